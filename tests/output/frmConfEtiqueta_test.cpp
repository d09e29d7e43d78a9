// The label set-up window: the models, the boxes' checks on leaving them.
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

#include "etiquetas_apoio.h"
#include "output/frmConfEtiqueta.h"
#include "output/modEtiquetas.h"
#include "platform/combobox.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "support/environment.h"

namespace {

using output::frmConfEtiqueta;

// Millimetres, except for colunas, which is a count. The left margin stands third here but fifth
// in the list that medidas() returns further down, so figures cannot be copied from one to the
// other in the same order.
struct Medidas {
    double altura, largura, esq, sup, inf, colunas;
};

TEST(ModelosDeEtiqueta, TabelaDosCincoModelos)
{
    const std::pair<const char *, Medidas> tabela[] = {
        {"Pimaco 6080/6180", {25.4, 69.8, 4.8, 12.7, 12.7, 3}},
        {"Pimaco 6081/6181/6281/62581", {25.4, 106.3, 4.8, 12.7, 12.7, 2}},
        {"Pimaco 6082/6182/6282/62582", {33.9, 106.3, 4.0, 21.2, 21.2, 2}},
        {"Pimaco 6083/6183/6283", {50.8, 106.3, 4.0, 12.7, 12.7, 2}},
        {"Pimaco 6084/6184/6284", {84.7, 106.3, 4.0, 12.7, 12.7, 2}},
    };
    QStringList textos;
    for (const auto &[texto, m] : tabela) {
        textos << QString::fromLatin1(texto);
        // The model is loaded into variables shared by the whole program, so the checks of a row
        // must come right after its own load. ASSERT stops here on a failed load, because the
        // lines below would then compare the figures of the row before.
        ASSERT_TRUE(modEtiquetas::carregarModelo(QString::fromLatin1(texto)));
        EXPECT_EQ(modEtiquetas::EtqAltura, m.altura) << texto;
        EXPECT_EQ(modEtiquetas::EtqLargura, m.largura) << texto;
        EXPECT_EQ(modEtiquetas::EtqMargemEsq, m.esq) << texto;
        EXPECT_EQ(modEtiquetas::EtqMargemSup, m.sup) << texto;
        EXPECT_EQ(modEtiquetas::EtqMargemInf, m.inf) << texto;
        EXPECT_EQ(modEtiquetas::EtqColunas, m.colunas) << texto;
    }
    // The list must have the same texts in the same order as the table, since the window offers
    // them to the user.
    EXPECT_EQ(modEtiquetas::modelos(), textos);
    // A text that is none of them leaves the current model as it was.
    EXPECT_FALSE(modEtiquetas::carregarModelo("pimaco 6080/6180"));
    // 84.7 is the height in the last row of the table, loaded by the final turn of the loop. The
    // text just tried differs from the first model by its small p alone, so the match is
    // case-sensitive.
    EXPECT_EQ(modEtiquetas::EtqAltura, 84.7);
}

class ConfEtiqueta : public output_testing::EtiquetasBase {
protected:
    QStringList medidas()
    {
        // The window is asked for at each call and not kept in the fixture, because a reference
        // would dangle once the form is unloaded.
        frmConfEtiqueta &j = janela();
        return {j.txtAltura->text(), j.txtLargura->text(), j.txtMSup->text(),
                j.txtMInf->text(),   j.txtMEsq->text(),    j.txtColunas->text()};
    }
};

TEST_F(ConfEtiqueta, AbreComOModeloPadrao)
{
    frmConfEtiqueta &j = janela();
    EXPECT_EQ(j.caption(), "Configura Etiqueta");
    EXPECT_EQ(j.cmbModelo->listCount(), 5);
    EXPECT_EQ(j.cmbModelo->text(), "Pimaco 6082/6182/6282/62582");
    // The boxes use a decimal comma and drop trailing zeros: the left margin 4.0 reads "4".
    EXPECT_EQ(medidas(), (QStringList{"33,9", "106,3", "21,2", "21,2", "4", "2"}));
    EXPECT_EQ(j.txtLinIni->text(), "1");
    EXPECT_EQ(j.txtColIni->text(), "1");
    // Opening the window also loads the default model into the shared variables, not just into the
    // boxes.
    EXPECT_EQ(modEtiquetas::EtqAltura, 33.9);
    // ASSERT, because lbl[12] is dereferenced just below.
    for (size_t i = 0; i < j.lbl.size(); ++i)
        ASSERT_NE(j.lbl[i], nullptr) << i;
    EXPECT_EQ(j.lbl[12]->text(), "Iniciar impressão na Etiqueta da");
    // As a default button it would be pressed by Enter typed in one of the boxes, and start a
    // print.
    EXPECT_FALSE(j.cmdImprimir->isDefault());
}

TEST_F(ConfEtiqueta, CadaControleNoSeuLugarComASuaFonte)
{
    frmConfEtiqueta &j = janela();
    EXPECT_EQ(j.size(), platform::twipsRect(0, 0, 5595, 2475).size());
    // Places and sizes are in twips, 1440 to the inch. A null texto marks a text box or the combo
    // box, which have no caption to compare.
    struct Caso {
        QWidget *c;
        const char *texto;
        int left, top, width, height;
        bool negrito;
    };
    // The order of the rows counts: with the labels left out, it is the tab order expected at the
    // end of the test. A new control has to be put at its place in that order.
    const Caso casos[] = {
        {j.lbl[0], "Modelo", 210, 105, 630, 195, true},
        {j.cmbModelo, nullptr, 195, 315, 2880, 330, false},
        {j.lbl[1], "Altura:", 3780, 225, 570, 195, true},
        {j.txtAltura, nullptr, 4455, 165, 765, 315, false},
        {j.lbl[2], "mm", 5310, 225, 240, 195, false},
        {j.lbl[3], "Largura:", 3660, 585, 720, 195, true},
        {j.txtLargura, nullptr, 4455, 525, 765, 315, false},
        {j.lbl[4], "mm", 5310, 585, 240, 195, false},
        {j.lbl[5], "Margem Sup:", 3240, 945, 1125, 195, true},
        {j.txtMSup, nullptr, 4455, 885, 765, 315, false},
        {j.lbl[6], "mm", 5310, 945, 240, 195, false},
        {j.lbl[7], "Margem Inf:", 3360, 1305, 1020, 195, true},
        {j.txtMInf, nullptr, 4455, 1245, 765, 315, false},
        {j.lbl[8], "mm", 5310, 1305, 240, 195, false},
        {j.lbl[9], "Margem Esq:", 3240, 1665, 1110, 195, true},
        {j.txtMEsq, nullptr, 4455, 1605, 765, 315, false},
        {j.lbl[10], "mm", 5310, 1665, 240, 195, false},
        {j.lbl[11], "Colunas:", 3555, 2025, 750, 195, true},
        {j.txtColunas, nullptr, 4455, 1965, 765, 315, false},
        {j.lbl[12], "Iniciar impressão na Etiqueta da", 210, 810, 2370, 195, false},
        {j.lbl[13], "Linha", 210, 1125, 480, 195, true},
        {j.txtLinIni, nullptr, 705, 1065, 465, 315, false},
        {j.lbl[14], "Coluna", 1290, 1125, 600, 195, true},
        {j.txtColIni, nullptr, 1890, 1065, 465, 315, false},
        {j.chkVisualizar, "Visualizar Impressão", 210, 1605, 2205, 270, true},
        {j.cmdImprimir, "IMPRIMIR", 240, 2040, 2175, 375, false},
    };
    QStringList ordemEsperada;
    for (const Caso &c : casos) {
        const std::string nome = c.c->objectName().toStdString();
        EXPECT_EQ(c.c->geometry(), platform::twipsRect(c.left, c.top, c.width, c.height)) << nome;
        EXPECT_EQ(c.c->font().bold(), c.negrito) << nome;
        // True for the text boxes and the combo, which use Arial. The check box and the button are
        // not labels either, but they have a texto and so count with the labels as MS Sans Serif.
        const bool caixa = qobject_cast<QLabel *>(c.c) == nullptr && !c.texto;
        EXPECT_EQ(c.c->font().family(),
                  platform::designFont(caixa ? "Arial" : "MS Sans Serif", 8.25).family())
            << nome;
        EXPECT_DOUBLE_EQ(c.c->font().pointSizeF(), 8.25) << nome;
        if (auto *l = qobject_cast<QLabel *>(c.c)) {
            EXPECT_EQ(l->text(), QString::fromUtf8(c.texto));
        } else if (auto *b = qobject_cast<QAbstractButton *>(c.c)) {
            // QAbstractButton covers both the check box and the push button.
            EXPECT_EQ(b->text(), QString::fromUtf8(c.texto));
        }
        if (!qobject_cast<QLabel *>(c.c))
            ordemEsperada << c.c->objectName();
    }
    QStringList ordem;
    QWidget *f = j.cmbModelo;
    // The focus chain is a ring, so the walk starts at the combo and ends on coming back to it;
    // with do-while the first test does not stop it at once. The chain also holds labels and inner
    // widgets, hence the filter on tab focus, and the window check leaves out widgets in a window
    // of their own, such as a drop-down list.
    do {
        if (f->focusPolicy() & Qt::TabFocus && f->window() == &j)
            ordem << f->objectName();
        f = f->nextInFocusChain();
    } while (f != j.cmbModelo);
    EXPECT_EQ(ordem, ordemEsperada);
}

TEST_F(ConfEtiqueta, OutroModeloGuardaInicioEVisualizacao)
{
    frmConfEtiqueta &j = janela();
    // All three values differ from those of a freshly opened window, so a reset by the change of
    // model would show.
    j.txtLinIni->setText("3");
    j.txtColIni->setText("2");
    j.chkVisualizar->setChecked(false);
    // Setting the text acts like a choice by the user: the six measures are filled in anew from
    // the model.
    j.cmbModelo->setText("Pimaco 6080/6180");
    EXPECT_EQ(medidas(), (QStringList{"25,4", "69,8", "12,7", "12,7", "4,8", "3"}));
    EXPECT_EQ(j.txtLinIni->text(), "3");
    EXPECT_EQ(j.txtColIni->text(), "2");
    EXPECT_FALSE(j.chkVisualizar->isChecked());
}

TEST_F(ConfEtiqueta, SegundaAberturaNaoMudaNada)
{
    janela().txtAltura->setText("50");
    // A second janela() returns the window already open, with the typed 50 still in it.
    EXPECT_EQ(janela().txtAltura->text(), "50");
    janela().unload();
    // unload() alone does not finish the removal; the flush does. The next janela() then builds a
    // new window with the default height, 33,9.
    platform::flushUnloadedForms();
    EXPECT_EQ(janela().txtAltura->text(), "33,9");
}

TEST_F(ConfEtiqueta, ValidarCampoAoSairDaCaixa)
{
    frmConfEtiqueta &j = janela();
    struct Caso {
        // Box and handler are kept as pointers to members, so the handler can be called directly,
        // without moving the real focus, which would need an active window.
        platform::TextBox *frmConfEtiqueta::*caixa;
        void (frmConfEtiqueta::*sair)();
        const char *digitado;
        const char *fica;
    };
    // Text that is no number becomes 0 in a measure, but 1 in the columns and in the start row and
    // column. Whole numbers round halves to the even side: 2,5 gives 2 and 3,5 gives 4. 40000 is
    // beyond 16 bits (32767) and falls back to 1, while 0 and -3 are numbers and stay. 300 columns
    // also pass here and fail later, at printing.
    const Caso casos[] = {
        {&frmConfEtiqueta::txtAltura, &frmConfEtiqueta::txtAltura_LostFocus, "abc", "0"},
        {&frmConfEtiqueta::txtAltura, &frmConfEtiqueta::txtAltura_LostFocus, "", "0"},
        {&frmConfEtiqueta::txtLargura, &frmConfEtiqueta::txtLargura_LostFocus, "12,50", "12,5"},
        {&frmConfEtiqueta::txtMEsq, &frmConfEtiqueta::txtMEsq_LostFocus, "007", "7"},
        {&frmConfEtiqueta::txtMSup, &frmConfEtiqueta::txtMSup_LostFocus, "-3", "-3"},
        {&frmConfEtiqueta::txtMInf, &frmConfEtiqueta::txtMInf_LostFocus, "0", "0"},
        {&frmConfEtiqueta::txtColunas, &frmConfEtiqueta::txtColunas_LostFocus, "abc", "1"},
        {&frmConfEtiqueta::txtColunas, &frmConfEtiqueta::txtColunas_LostFocus, "2,5", "2"},
        {&frmConfEtiqueta::txtColunas, &frmConfEtiqueta::txtColunas_LostFocus, "3,5", "4"},
        {&frmConfEtiqueta::txtColunas, &frmConfEtiqueta::txtColunas_LostFocus, "300", "300"},
        {&frmConfEtiqueta::txtLinIni, &frmConfEtiqueta::txtLinIni_LostFocus, "40000", "1"},
        {&frmConfEtiqueta::txtLinIni, &frmConfEtiqueta::txtLinIni_LostFocus, "0", "0"},
        {&frmConfEtiqueta::txtColIni, &frmConfEtiqueta::txtColIni_LostFocus, "", "1"},
        {&frmConfEtiqueta::txtColIni, &frmConfEtiqueta::txtColIni_LostFocus, "007", "7"},
    };
    for (const Caso &c : casos) {
        (j.*c.caixa)->setText(QString::fromUtf8(c.digitado));
        (j.*c.sair)();
        EXPECT_EQ((j.*c.caixa)->text(), QString::fromUtf8(c.fica)) << c.digitado;
    }
    // Wrong input is replaced silently; no box interrupts the user on leaving a field.
    EXPECT_TRUE(env.messages->shown.empty());
}

} // namespace
