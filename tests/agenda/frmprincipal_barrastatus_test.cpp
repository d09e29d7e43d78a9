// The main window's status bar, made from the status bar library by class,
// and the window without it when the library is not there.
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

#include "agenda/frmprincipal_fixture.h"
#include "platform/fonts.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "support/componentfolder.h"

using namespace frmprincipal_testing;

namespace {

// Loads the main window once with the status bar library in reach and once with the component
// folder pointing to an empty directory. The first test looks up the bar's parts by object name
// and checks that it follows the window's bottom and right edges on a resize. The second checks
// that the window still lays out its toolbar, loads a list and unloads without a message.
class FrmPrincipalBarraStatus : public FrmPrincipalBase {};

TEST_F(FrmPrincipalBarraStatus, CriadaDaBibliotecaComOTextoDeBoasVindas)
{
    agenda::frmprincipal &w = janela();
    ASSERT_TRUE(w.TesselXpSB1);
    EXPECT_EQ(w.TesselXpSB1->objectName(), "TesselXpSB1");
    EXPECT_EQ(w.TesselXpSB1->parentWidget(), w.areaCliente);
    auto *legenda = w.TesselXpSB1->findChild<QLabel *>("Label1");
    ASSERT_TRUE(legenda);
    EXPECT_EQ(legenda->text(), "  Seja bem vindo ao software") << "two blanks, none added on loading";
    EXPECT_EQ(legenda->font().family(), platform::designFont("MS Sans Serif", 8.25).family());
    EXPECT_DOUBLE_EQ(legenda->font().pointSizeF(), 8.25);
    for (const char *parte : {"Image1", "Image2", "Image3"})
        EXPECT_TRUE(w.TesselXpSB1->findChild<QWidget *>(parte)) << parte;

    w.show();
    QApplication::processEvents();
    w.resize(900, 600);
    QApplication::processEvents();
    EXPECT_EQ(w.TesselXpSB1->height(), platform::twipsToPixelsY(390));
    EXPECT_EQ(w.TesselXpSB1->mapTo(&w, QPoint(0, w.TesselXpSB1->height())).y(), w.height());
    const int W = platform::pixelsToTwipsX(w.TesselXpSB1->width());
    // Image2 is placed from the right edge in twips, so the expected position starts from the
    // bar's width converted back to twips.
    EXPECT_EQ(w.TesselXpSB1->findChild<QWidget *>("Image2")->x(), platform::twipsToPixelsX(W - 185));
}

TEST_F(FrmPrincipalBarraStatus, SemABibliotecaAJanelaAbreSemABarra)
{
    QTemporaryDir vazia;
    // The empty folder is put in place before janela() makes the form, because the bar is already
    // present or absent once that call returns.
    testing_support::PastaDeComponentes pasta(vazia.path());
    {
        agenda::frmprincipal &w = janela();
        EXPECT_FALSE(w.TesselXpSB1);
        w.show();
        QApplication::processEvents();
        w.resize(1000, 700);
        QApplication::processEvents();
        EXPECT_EQ(w.tbrbarra->width(), w.width());
        inserir("anotacoes", {{"Titulo", "Lembrete "}, {"anotacoes", "texto "}});
        w.carregaranotacoes();
        EXPECT_EQ(w.lstanotacoes->itemCount(), 1);
        EXPECT_TRUE(env.messages->shown.empty()) << textoMensagens().toStdString();
        w.unload();
        // Finishes the unload while the empty folder is still set.
        platform::flushUnloadedForms();
    }
}

} // namespace
