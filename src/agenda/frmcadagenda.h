#pragma once
// Contact editor: adds or changes one row of table agenda, with a photo
// chooser and address boxes that offer the values already stored.
#include <QString>
#include <optional>

#include "platform/commondialog.h"
#include "platform/forms.h"

class QLabel;

namespace platform {
class TextBox;
class MultiLineTextBox;
class ComboBox;
class DatePicker;
class TabControl;
class Toolbar;
} // namespace platform

namespace store {
class Recordset;
}

namespace agenda {

class frmcadagenda : public platform::Form {
    Q_OBJECT
public:
    frmcadagenda();

    void Form_Load() override;
    void adicionar();
    void editar();
    void carregar();

    void tbropcoes_ButtonClick(const QString &key);
    void imgfoto_Click();

    void cboestado_KeyUp(int keyCode, int shift);
    void cbocidade_KeyUp(int keyCode, int shift);
    void cbobairro_KeyUp(int keyCode, int shift);
    void cbocep_KeyUp(int keyCode, int shift);
    void txtendereco_KeyUp(int keyCode, int shift);

    void txtnome_GotFocus();
    void txtnome_LostFocus();
    void cbonascimento_GotFocus();
    void cbonascimento_LostFocus();
    void txtddd_GotFocus();
    void txtddd_LostFocus();
    void txttel_GotFocus();
    void txttel_LostFocus();
    void txtcel_GotFocus();
    void txtcel_LostFocus();
    void txtnextel_GotFocus();
    void txtnextel_LostFocus();
    void txtfax_GotFocus();
    void txtfax_LostFocus();
    void txtmsn_GotFocus();
    void txtmsn_LostFocus();
    void txtskype_GotFocus();
    void txtskype_LostFocus();
    void cboestado_GotFocus();
    void cboestado_LostFocus();
    void cbocidade_GotFocus();
    void cbocidade_LostFocus();
    void cbobairro_GotFocus();
    void cbobairro_LostFocus();
    void cbocep_GotFocus();
    void cbocep_LostFocus();
    void txtendereco_GotFocus();
    void txtendereco_LostFocus();
    void txtEmail_GotFocus();
    void txtEmail_LostFocus();
    void txtsite_GotFocus();
    void txtsite_LostFocus();
    void txtempresa_GotFocus();
    void txtempresa_LostFocus();
    void txttelemp_GotFocus();
    void txttelemp_LostFocus();
    void txtfaxemp_GotFocus();
    void txtfaxemp_LostFocus();
    void txtemailemp_GotFocus();
    void txtemailemp_LostFocus();
    void txtsiteemp_GotFocus();
    void txtsiteemp_LostFocus();
    void txtinfo_GotFocus();
    void txtinfo_LostFocus();

    // Header band
    QWidget *Picture1 = nullptr;
    QLabel *Image3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

    platform::TabControl *xtab = nullptr;
    QWidget *Image1 = nullptr; // first page's picture: gradient and photo frame
    QWidget *Image2 = nullptr; // second page's picture

    // First page
    QLabel *imgfoto = nullptr; // stretches its picture; a click chooses the photo
    platform::TextBox *txtnome = nullptr;
    platform::DatePicker *cbonascimento = nullptr;
    platform::TextBox *txtddd = nullptr;
    platform::TextBox *txttel = nullptr;
    platform::TextBox *txtcel = nullptr;
    platform::TextBox *txtnextel = nullptr;
    platform::TextBox *txtfax = nullptr;
    platform::TextBox *txtmsn = nullptr;
    platform::TextBox *txtskype = nullptr;
    platform::ComboBox *cboestado = nullptr;
    platform::ComboBox *cbocidade = nullptr;
    platform::ComboBox *cbobairro = nullptr;
    platform::ComboBox *cbocep = nullptr;
    platform::ComboBox *txtendereco = nullptr; // a combo box, despite its prefix
    platform::TextBox *txtEmail = nullptr;
    platform::TextBox *txtsite = nullptr;
    QLabel *lbllocal = nullptr; // hidden: the photo's path, "nenhum" when none

    // Second page
    platform::TextBox *txtempresa = nullptr;
    platform::TextBox *txttelemp = nullptr;
    platform::TextBox *txtfaxemp = nullptr;
    platform::TextBox *txtemailemp = nullptr;
    platform::TextBox *txtsiteemp = nullptr;
    platform::MultiLineTextBox *txtinfo = nullptr;

    QLabel *lblnome = nullptr; // hidden key: the stored name being changed
    // Out of sight with the key: the identity of the record being changed, as
    // the main window read it; without one the key label alone selects it.
    std::optional<qint64> identidade;
    platform::Toolbar *tbropcoes = nullptr;
    platform::CommonDialog dialogo;

private:
    // The 23 columns in their stored forms, in the order they are written.
    void gravarCampos(store::Recordset &r);
};

} // namespace agenda
