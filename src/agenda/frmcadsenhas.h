#pragma once
// Password and serial editor: adds or changes one row of table senhas.
#include <QString>
#include <optional>

#include "platform/forms.h"

class QLabel;

namespace platform {
class TextBox;
class MultiLineTextBox;
class Toolbar;
} // namespace platform

namespace agenda {

class frmcadsenhas : public platform::Form {
    Q_OBJECT
public:
    frmcadsenhas();

    void adicionar();
    void editar();

    void tbropcoes_ButtonClick(const QString &key);
    void txtdescricao_GotFocus();
    void txtdescricao_LostFocus();
    void txtsenha_GotFocus();
    void txtsenha_LostFocus();
    void txtcomentario_GotFocus();
    void txtcomentario_LostFocus();

    // Header band
    QWidget *Picture1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

    QLabel *Label3 = nullptr;
    platform::TextBox *txtdescricao = nullptr;
    QLabel *Label4 = nullptr;
    platform::TextBox *txtsenha = nullptr; // shown as typed
    QLabel *Label5 = nullptr;
    platform::MultiLineTextBox *txtcomentario = nullptr;
    QLabel *lbldescricao = nullptr; // hidden key: the stored description being changed
    // Out of sight with the key: the identity of the record being changed, as
    // the main window read it; without one the key label alone selects it.
    std::optional<qint64> identidade;
    platform::Toolbar *tbropcoes = nullptr;
};

} // namespace agenda
