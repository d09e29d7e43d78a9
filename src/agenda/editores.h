#pragma once
// What the five editor windows share: the stored text forms of typed
// values, the header band, the ok/cancel toolbar, the focus highlight and
// the picture widgets of the contact editor.
#include <QFont>
#include <QLabel>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/textbox.h"
#include "platform/twips.h"
#include "store/connection.h"

namespace platform {
class Form;
class Toolbar;
class TextBox;
}

namespace agenda::editores {

// ---- Stored text forms -------------------------------------------------

// Removes the spaces (U+0020 only) at both ends; tabs and line breaks stay.
QString aparar(const QString &texto);
// Trimmed, then one space appended (an empty text becomes a single space).
QString maisUmBranco(const QString &texto);
// Every apostrophe (') removed.
QString semApostrofos(const QString &texto);
// A date picker's value "dd/mm/yyyy" as stored: "yyyy/mm/dd". A text that
// is not a date passes unchanged, so an empty picker gives an empty text.
QString dataArmazenada(const QString &valor);

// ---- Saves through the shared connection and result set ----------------

// Puts a new result set into the shared place and opens the table itself
// on the shared connection, keyset, with the lock given (additions).
store::Recordset &abrirTabela(const QString &tabela, store::LockType trava);
// The condition (" where ...") and its parameters that pick a record by
// its key column matching the key text as a whole value (its wildcards made
// to match only themselves, letter case ignored as the store compares);
// with the record's identity, that record alone, while it still carries the
// key.
struct Selecao {
    QString condicao;
    QVariantList parametros;
};
Selecao selecaoDoRegistro(const QString &coluna, const QString &chave,
                          std::optional<qint64> identidade);

// Puts a new result set into the shared place and opens the rows that
// selecaoDoRegistro picks. Throws when no row matches.
store::Recordset &abrirPorChave(const QString &tabela, const QString &coluna,
                                const QString &chave, store::LockType trava,
                                std::optional<qint64> identidade = std::nullopt);
// Closes the shared result set and empties its place.
void fecharRegistros();

// The save of the small editors (notes, passwords, useful numbers): opens
// the table for an addition, or the row whose key column holds the key for
// a change; writes the columns in the order given, updates, closes, runs
// the reload and unloads the window. A change reads and writes its record
// inside one immediate transaction, so no other user's write falls between. Any failure shows
// "<falha><description>" and leaves the window open.
struct Chave {
    QString coluna;
    QString texto;
    std::optional<qint64> identidade; // the record the editor was filled from
};
using Campos = std::vector<std::pair<QString, QString>>;
void gravarRegistro(platform::Form *janela, const QString &tabela, store::LockType trava,
                    const std::optional<Chave> &chave, const Campos &campos,
                    const std::function<void()> &recarregar, const QString &falha);

// The ok/cancel toolbar of those editors: ok adds while the ok button
// still carries the adding caption and changes otherwise; cancel unloads.
void botaoEditor(platform::Form *janela, platform::Toolbar *barra, const QString &key,
                 const QString &legendaAdicionar, const std::function<void()> &adicionar,
                 const std::function<void()> &editar);

// ---- Window building ---------------------------------------------------

// White, fixed-size window with its client area in twips, centred on the
// screen.
void prepararJanela(QWidget *janela, int larguraTwips, int alturaTwips);

struct Cabecalho {
    QWidget *faixa = nullptr;  // the band, system window colour
    QLabel *imagem = nullptr;  // picture at its left
    QLabel *titulo = nullptr;  // heading
    QLabel *dica = nullptr;    // hint line
};
// The header band along the top: picture, heading and hint, with the
// objectNames given (band, picture, heading, hint).
Cabecalho montarCabecalho(QWidget *janela, int larguraTwips, const QString &figura,
                          const QString &titulo, const QString &dica,
                          const QStringList &nomes);

// Separator, ok (key "ok"), separator, cancel (key "cancelar"), along the
// bottom of the window, buttons of the width given. Escape in the window
// is the cancel button.
void montarBarra(platform::Toolbar *barra, QWidget *janela, int topoTwips,
                 int larguraTwips, const QString &legendaOk, int larguraBotaoTwips = 2100);

// A caption label over a field (also the field's accessible name).
QLabel *rotulo(QWidget *pai, const QString &nome, const QString &texto, QWidget *campo,
               int left, int top, int width, int height);

// A one-line box that takes text of any length (a line edit's own default
// stops at 32767 characters).
void semLimite(platform::TextBox *caixa);

// A field control of a window: named, in the window's font, at its designed
// place; text boxes take any length unless the caller limits them.
template <class T>
T *campo(QWidget *pai, const char *nome, const QFont &fonte, int left, int top, int width,
         int height)
{
    auto *c = new T(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setFont(fonte);
    platform::placeTwips(c, left, top, width, height);
    if constexpr (std::is_same_v<T, platform::TextBox>)
        semLimite(c);
    return c;
}


// Hidden label that carries a key or a path for the save.
QLabel *rotuloOculto(QWidget *pai, const QString &nome, const QString &texto);

// ---- Focus highlight ---------------------------------------------------

void realcar(QWidget *campo);  // light yellow while focused
void restaurar(QWidget *campo); // system window colour

// ---- Messages ----------------------------------------------------------

// "<prefixo><description>", critical icon, title "Erro".
void erro(QWidget *dono, const QString &prefixo, const std::exception &e);
// Required input missing: exclamation icon, title "Erro".
void faltaDado(QWidget *dono, const QString &mensagem);

// ---- Contact editor pictures -------------------------------------------

// Photo box: stretches its picture to its size; a click raises Click().
class CaixaFoto : public QLabel {
    Q_OBJECT
public:
    explicit CaixaFoto(QWidget *pai = nullptr);

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};

// Page background: a gradient from white at the top to blue at the bottom,
// with white frames drawn around the rectangles given (the photo box).
class PaginaGradiente : public QWidget {
    Q_OBJECT
public:
    explicit PaginaGradiente(QWidget *pai = nullptr);
    void adicionarMoldura(const QRect &retanguloTwips);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    std::vector<QRect> m_molduras;
};

// A field caption in white capitals outlined in black, over the gradient.
class LegendaContorno : public QLabel {
    Q_OBJECT
public:
    explicit LegendaContorno(const QString &texto, QWidget *pai = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;
};

} // namespace agenda::editores
