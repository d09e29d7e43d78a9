// The print entries of the main window: the list report of the four lists
// (font size 9 during the print and exactly the old size after it) and
// the contact report of the whole table.
#include <functional>

#include "agenda/frmprincipal_fixture.h"
#include <QAction>

#include "output/frmConfEtiqueta.h"
#include "output/relatorio_apoio.h"
#include "platform/combobox.h"
#include "platform/forms.h"
#include "platform/regionalnumbers.h"
#include "platform/errors.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "platform/report/document.h"

using namespace frmprincipal_testing;
using output_testing::textos;

namespace {

// Drives the print entries through the window's menu and toolbar and reads the documents captured
// in env.reports, so nothing reaches a printer. The four list reports run through one table of
// entries, which pairs a title with the menu action and the list it prints. The contact report and
// the label set-up window have their own tests. Rows must be inserted before the first janela()
// call, which fills the lists.
class FrmPrincipalImprimir : public FrmPrincipalBase {
protected:
    void preencherListas()
    {
        inserir("compromisso", {{"Data", "2026/12/24"}, {"hora", "10:00 "}, {"Titulo", "Ceia "},
                                {"local", "Casa "}, {"descricao", "d "}});
        inserir("anotacoes", {{"Titulo", "Nota "}, {"anotacoes", "texto "}});
        inserir("senhas", {{"descricao", "Banco"}, {"senha", "s "}, {"adicionais", "c "}});
        inserir("uteis", {{"descricao", "Pizza "}, {"telefone", "3333-0000 "}});
    }
    // Both functions take the window as an argument, so the table can be built without one.
    struct Entrada {
        const char *titulo;
        std::function<void(agenda::frmprincipal &)> clicar;
        std::function<platform::ListView *(agenda::frmprincipal &)> lista;
    };
    std::vector<Entrada> entradas()
    {
        return {
            {"LISTA DE COMPROMISSOS", [](auto &w) { w.menuEntry("mnucomplista")->trigger(); }, [](auto &w) { return w.lstcompromisso; }},
            {"LISTA DE ANOTAÇÕES", [](auto &w) { w.menuEntry("mnuimprimiran")->trigger(); }, [](auto &w) { return w.lstanotacoes; }},
            {"LISTA DE SENHAS/SERIAIS", [](auto &w) { w.menuEntry("mnuimprimirsn")->trigger(); }, [](auto &w) { return w.lstsenhas; }},
            {"LISTA DE TELEFONES ÚTEIS", [](auto &w) { w.menuEntry("mnuimprimirut")->trigger(); }, [](auto &w) { return w.lstuteis; }},
        };
    }
};

} // namespace

TEST_F(FrmPrincipalImprimir, EachEntryPrintsItsListAtSize9AndRestoresTheExactSize)
{
    preencherListas();
    agenda::frmprincipal &w = janela();
    for (const Entrada &e : entradas()) {
        // Emptied on each turn, so the size check and index 0 below concern this entry's report
        // alone.
        env.reports->previewed.clear();
        platform::ListView *lista = e.lista(w);
        ASSERT_EQ(lista->fontPointSize(), 9.75);
        double durante = 0;
        // The hook runs inside the preview, the one moment when the reduced size can be seen: 9.75
        // before, 9 during, 9.75 after.
        env.reports->duringPreview = [&] { durante = lista->fontPointSize(); };
        e.clicar(w);
        ASSERT_EQ(env.reports->previewed.size(), 1u) << e.titulo;
        const auto &d = env.reports->previewed[0];
        // The title literals are UTF-8 bytes and must be decoded as such, or the accented ones
        // would not compare equal.
        EXPECT_EQ(textos(d, "rpf_Titulo"), QStringList{QString::fromUtf8(e.titulo)});
        EXPECT_EQ(d.title, QString::fromUtf8(e.titulo));
        EXPECT_EQ(durante, 9) << e.titulo;
        EXPECT_EQ(lista->fontPointSize(), 9.75) << e.titulo;
        EXPECT_TRUE(textos(d, "rpf_Det(0)").isEmpty()) << "the hidden ID column";
        // One row was inserted in each table, so a printed column has one detail text.
        EXPECT_EQ(textos(d, "rpf_Det(1)").size(), 1) << e.titulo;
        EXPECT_EQ(d.textsOf(0, "rpf_Det(1)")[0]->font.pointSizeF(), 9);
    }
    // The loop cleared the earlier reports, so what remains is the last entry's, the useful
    // phones.
    const auto &uteis = env.reports->previewed.at(0);
    EXPECT_EQ(textos(uteis, "rpf_Det(1)"), QStringList{"Pizza "});
    EXPECT_EQ(textos(uteis, "rpf_Det(2)"), QStringList{"3333-0000 "});
    // The heading is printed once for the column.
    EXPECT_EQ(textos(uteis, "rpf_Cab(2)").size(), 1);
    EXPECT_TRUE(env.messages->shown.empty());
}

TEST_F(FrmPrincipalImprimir, AnEmptyListPrintsNothingAndShowsNothing)
{
    agenda::frmprincipal &w = janela();
    for (const Entrada &e : entradas()) {
        // A size other than the usual 9.75 shows that the list keeps its own size and is not set
        // to a fixed one.
        e.lista(w)->setFontPointSize(11.25);
        e.clicar(w);
        EXPECT_EQ(e.lista(w)->fontPointSize(), 11.25) << e.titulo;
    }
    EXPECT_TRUE(env.reports->previewed.empty());
    EXPECT_TRUE(env.messages->shown.empty());
}

TEST_F(FrmPrincipalImprimir, AFailedPrintShowsTheCommonMessageAndStillRestoresTheFont)
{
    preencherListas();
    agenda::frmprincipal &w = janela();
    // Throws from within the preview, after the font has been reduced, so the restoring has to
    // happen on the error path too.
    env.reports->duringPreview = [] { throw platform::Error("A impressora recusou o trabalho."); };
    w.menuEntry("mnuimprimirut")->trigger();
    // The error does not leave the handler: trigger() returns normally and the list is back at its
    // old size.
    EXPECT_EQ(w.lstuteis->fontPointSize(), 9.75);
    ASSERT_EQ(env.messages->shown.size(), 1u);
    EXPECT_EQ(env.messages->shown[0].text, "Ocorreu o seguinte erro: A impressora recusou o trabalho.");
    EXPECT_EQ(env.messages->shown[0].title, "Erro");
    EXPECT_EQ(env.messages->shown[0].icon, platform::MsgIcon::Critical);
}

TEST_F(FrmPrincipalImprimir, TheContactReportPrintsEveryContactWhateverTheFilter)
{
    inserir("agenda", {{"nome", "Beto "}, {"tel", "1 "}});
    // Inserted after Beto but expected before it, so the report sorts by name and does not follow
    // the order of insertion.
    inserir("agenda", {{"nome", "Ana "}, {"tel", "2 "}});
    agenda::frmprincipal &w = janela();
    // The filter boxes name Beto, yet the report must still hold both contacts, as it reads the
    // table and not the list on the window.
    w.cbonome->setText("Nome");
    w.txtfiltro->setText("Beto");
    w.menuEntry("mnuimprimirtel")->trigger();
    ASSERT_EQ(env.reports->previewed.size(), 1u);
    EXPECT_EQ(textos(env.reports->previewed[0], "rpfDet(0)"), (QStringList{"Ana ", "Beto "}));
    w.menuEntry("mnuimprimirtel")->trigger(); // the window is made again for the next print
    EXPECT_EQ(env.reports->previewed.size(), 2u);
}

TEST_F(FrmPrincipalImprimir, TheContactReportAfterAFailedConnectionShowsBothMessages)
{
    agenda::frmprincipal &w = janela();
    // The path is changed after the window has loaded, so the lists were filled normally and the
    // report's own connection is the one that fails.
    env.settings->values["Dexlo/Configurações/RedeLocal"] = "/nao/existe/dados.mde";
    env.messages->shown.clear();
    w.menuEntry("mnuimprimirtel")->trigger();
    EXPECT_TRUE(env.reports->previewed.empty());
    // The order matters: first the connection's message, then the one of the report that could not
    // go on without it.
    ASSERT_EQ(env.messages->shown.size(), 2u) << textoMensagens().toStdString();
    EXPECT_TRUE(env.messages->shown[0].text.startsWith("Ocorreu o seguinte erro ao tentar abrir o banco de dados: "));
    EXPECT_TRUE(env.messages->shown[1].text.startsWith("Ocorreu o seguinte erro: "));
}

TEST_F(FrmPrincipalImprimir, TheLabelEntryAndButtonOpenTheSetUpWindowOnceAndNotModal)
{
    agenda::frmprincipal &w = janela();
    // The menu entry and the toolbar button must behave alike, so both run the same checks.
    const std::vector<std::function<void()>> caminhos = {
        [&] { w.menuEntry("mnuetiquetas")->trigger(); },
        [&] { w.tbrbarra->click("etiqueta"); },
    };
    for (const auto &abrir : caminhos) {
        abrir();
        ASSERT_TRUE(platform::isFormLoaded<output::frmConfEtiqueta>());
        output::frmConfEtiqueta &f = platform::sharedForm<output::frmConfEtiqueta>();
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.isModal());
        EXPECT_EQ(f.cmbModelo->text(), "Pimaco 6082/6182/6282/62582");
        // Choosing it again while it is open changes nothing in it.
        f.txtLinIni->setText("3");
        // Choosing a model fills in its measures, and the height below becomes 84.7 in the
        // regional number format.
        f.cmbModelo->setText("Pimaco 6084/6184/6284");
        abrir();
        // The same address means the second call found the open window and did not make another.
        EXPECT_EQ(&platform::sharedForm<output::frmConfEtiqueta>(), &f);
        EXPECT_EQ(f.txtLinIni->text(), "3");
        EXPECT_EQ(f.cmbModelo->text(), "Pimaco 6084/6184/6284");
        EXPECT_EQ(f.txtAltura->text(), platform::regionalNumberText(84.7));
        // Unloaded and flushed so that the second path starts from a new window, where the first
        // model is expected again.
        f.unload();
        platform::flushUnloadedForms();
    }
    EXPECT_TRUE(env.messages->shown.empty());
}
