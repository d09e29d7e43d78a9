#pragma once
// Note editor: adds or changes one row of table anotacoes.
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

class frmcadanotacoes : public platform::Form {
    Q_OBJECT
public:
    frmcadanotacoes();

    void adicionar();
    void editar();

    void tbropcoes_ButtonClick(const QString &key);
    void txttitulo_GotFocus();
    void txttitulo_LostFocus();
    void txtanotacoes_GotFocus();
    void txtanotacoes_LostFocus();

    // Header band
    QWidget *Picture1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

    QLabel *Label3 = nullptr; // "Título:"
    platform::TextBox *txttitulo = nullptr;
    QLabel *Label4 = nullptr; // "Anotação:"
    platform::MultiLineTextBox *txtanotacoes = nullptr;
    QLabel *lblanotacoes = nullptr; // hidden key: the stored title being changed
    // Out of sight with the key: the identity of the record being changed, as
    // the main window read it; without one the key label alone selects it.
    std::optional<qint64> identidade;
    platform::Toolbar *tbropcoes = nullptr;
};

} // namespace agenda
