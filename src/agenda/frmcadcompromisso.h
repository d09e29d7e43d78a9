#pragma once
// Appointment editor: adds or changes one row of table compromisso.
#include <QString>
#include <optional>

#include "platform/forms.h"

class QLabel;

namespace platform {
class TextBox;
class MultiLineTextBox;
class DatePicker;
class Toolbar;
} // namespace platform

namespace agenda {

class frmcadcompromisso : public platform::Form {
    Q_OBJECT
public:
    frmcadcompromisso();

    void Form_Load() override;
    void adicionar();
    void editar();

    void tbropcoes_ButtonClick(const QString &key);

    // Header band
    QWidget *Picture1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

    QLabel *Label3 = nullptr; // "Data:"
    platform::DatePicker *cbodata = nullptr;
    QLabel *Label4 = nullptr; // "Hora:"
    platform::TextBox *txthora = nullptr;
    QLabel *Label5 = nullptr; // "Título:"
    platform::TextBox *txttitulo = nullptr;
    QLabel *Label7 = nullptr; // "Local:"
    platform::TextBox *txtlocal = nullptr;
    QLabel *Label8 = nullptr; // "Descrição:"
    platform::MultiLineTextBox *txtdescricao = nullptr;
    QLabel *lblid = nullptr; // hidden key: the id of the appointment being changed
    // Out of sight with the key: the identity of the record being changed, as
    // the main window read it; without one the key label alone selects it.
    std::optional<qint64> identidade;
    platform::Toolbar *tbropcoes = nullptr;
};

} // namespace agenda
