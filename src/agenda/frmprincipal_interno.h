#pragma once
// What the main window's source files share among themselves.
#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;

namespace agenda::interno {

// A stored date "yyyy/mm/dd" (blanks at its ends ignored); invalid when the
// text is not one.
QDate lerDataGravada(const QString &s);

// The contact filter's field names, in the order cbonome lists them.
QStringList camposDoFiltro();

// "mailto:" and the address, percent-encoded as one recipient.
QString enderecoMailto(const QString &email);

// The web address a contact's stored site may be opened as; empty when it
// is not one (another scheme, a file path, an empty text).
QString enderecoDoSite(const QString &site);

// A list query that the database refused because the file is damaged is
// told to the person ("Ocorreu o seguinte erro: " and the description), so
// that an empty list does not read as records gone; every other loader
// failure stays silent.
void avisarBancoDanificado(QWidget *dono, const QString &descricao);

// While one lives, the loaders' damage messages wait, and its end shows
// one message for them all (the load step runs five loaders).
class LoteDeCargas {
public:
    explicit LoteDeCargas(QWidget *dono);
    ~LoteDeCargas();
    LoteDeCargas(const LoteDeCargas &) = delete;
    LoteDeCargas &operator=(const LoteDeCargas &) = delete;

private:
    QWidget *m_dono;
};

} // namespace agenda::interno
