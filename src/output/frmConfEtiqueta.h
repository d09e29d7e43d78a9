#pragma once
// The label set-up window: a sheet model, its measurements in millimetres,
// the first free label on a partly used sheet, preview or print.
#include <QString>
#include <array>

#include "platform/forms.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace platform {
class ComboBox;
class TextBox;
} // namespace platform

namespace output {

class frmConfEtiqueta : public platform::Form {
    Q_OBJECT
public:
    frmConfEtiqueta();

    void Form_Load() override;

    // Loads the model whose list text is exactly tipo into the current model
    // and from there into the six measurement boxes.
    void carregarEtiquetas(const QString &tipo);

    // Kind codes of validarcampo.
    static constexpr short kReal = 5;
    static constexpr short kInteiro = 2;

    void cmbModelo_Click();
    void txtAltura_LostFocus();
    void txtLargura_LostFocus();
    void txtMEsq_LostFocus();
    void txtMSup_LostFocus();
    void txtMInf_LostFocus();
    void txtColunas_LostFocus();
    void txtLinIni_LostFocus();
    void txtColIni_LostFocus();
    void cmdImprimir_Click();

    std::array<QLabel *, 15> lbl{};
    platform::ComboBox *cmbModelo = nullptr;
    platform::TextBox *txtAltura = nullptr;
    platform::TextBox *txtLargura = nullptr;
    platform::TextBox *txtMSup = nullptr;
    platform::TextBox *txtMInf = nullptr;
    platform::TextBox *txtMEsq = nullptr;
    platform::TextBox *txtColunas = nullptr;
    platform::TextBox *txtLinIni = nullptr;
    platform::TextBox *txtColIni = nullptr;
    QCheckBox *chkVisualizar = nullptr;
    QPushButton *cmdImprimir = nullptr;

private:
    void validarcampo(platform::TextBox *caixa, short tipo, const QString &padrao);
};

} // namespace output
