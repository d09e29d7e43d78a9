#pragma once
// Useful-phone editor: adds or changes one row of table uteis.
#include <QString>
#include <optional>

#include "platform/forms.h"

class QLabel;

namespace platform {
class TextBox;
class Toolbar;
} // namespace platform

namespace agenda {

class frmcadutil : public platform::Form {
    Q_OBJECT
public:
    frmcadutil();

    void Form_Load() override;
    void adicionar();
    void editar();

    void tbropcoes_ButtonClick(const QString &key);
    void txtdescricao_GotFocus();
    void txtdescricao_LostFocus();
    void txttel_GotFocus();
    void txttel_LostFocus();

    // Header band
    QWidget *Picture1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

    QLabel *Label3 = nullptr; // "Descrição:"
    platform::TextBox *txtdescricao = nullptr;
    QLabel *Label4 = nullptr; // "Telefone:"
    platform::TextBox *txttel = nullptr;
    QLabel *lbldescricao = nullptr; // hidden key: the stored description being changed
    // Out of sight with the key: the identity of the record being changed, as
    // the main window read it; without one the key label alone selects it.
    std::optional<qint64> identidade;
    platform::Toolbar *tbropcoes = nullptr;
};

} // namespace agenda
