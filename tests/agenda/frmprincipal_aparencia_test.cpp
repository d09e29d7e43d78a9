// The main window's look: the menu bar in its menus' font, the toolbar's
// captions whole at the designed width, and list rows one line high even
// when a cell holds line breaks.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "agenda/frmprincipal.h"
#include "frmprincipal_fixture.h"
#include "platform/listview.h"
#include "platform/toolbar.h"
#include "platform/twips.h"

using namespace frmprincipal_testing;

namespace {

// Opens the main window over the fixture database and measures what Qt made of it: resolved fonts,
// button widths and row heights. The two tests that read geometry show the window and wait until
// it is exposed, since layouts settle only then.
TEST_F(FrmPrincipalBase, BarraDeMenusNaFonteDosMenus)
{
    agenda::frmprincipal &j = janela();
    ASSERT_NE(j.mnu1, nullptr);
    EXPECT_EQ(j.menuBar->font(), j.mnu1->font());
    // QFont holds the size asked for and QFontInfo the one really used, so both are compared.
    EXPECT_EQ(QFontInfo(j.menuBar->font()).pointSizeF(), QFontInfo(j.mnu1->font()).pointSizeF());
}

TEST_F(FrmPrincipalBase, LegendasDaBarraInteirasNaLarguraProjetada)
{
    agenda::frmprincipal &j = janela();
    // Twips are 1440 to the inch, so at 96 dpi the 13260 become 884 pixels.
    j.resize(platform::twipsToPixelsX(13260), j.height());
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
    QApplication::processEvents();
    for (int i = 1; i <= j.tbrbarra->buttonCount(); ++i) {
        const QToolButton *b = j.tbrbarra->button(i).widget();
        // An entry without a tool button has no width to measure.
        if (!b)
            continue;
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_GE(b->width(), b->sizeHint().width());
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()));
    }
}

TEST_F(FrmPrincipalBase, LinhasDaListaComQuebraTemUmaSoAltura)
{
    inserir("senhas", {{"descricao", "Servidor"}, {"senha", "abc "}, {"adicionais", "linha 1\r\nlinha 2\nlinha 3 "}});
    inserir("senhas", {{"descricao", "Banco"}, {"senha", "x "}, {"adicionais", "um "}});
    agenda::frmprincipal &j = janela();
    j.carregarsenhas();
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
    platform::ListView *l = j.lstsenhas;
    ASSERT_EQ(l->itemCount(), 2);
    // The loader decides the order, so the row is found by its content and 1 - comQuebra is the
    // other one.
    const int comQuebra = l->subItem(0, 3).contains('\n') ? 0 : 1;
    EXPECT_EQ(l->subItem(comQuebra, 3), "linha 1\r\nlinha 2\nlinha 3 "); // as stored, for the exports
    const QModelIndex celula = l->model()->index(comQuebra, 3);
    // A \r\n pair gives one blank, not two, and the closing blank of the stored text stays.
    EXPECT_EQ(celula.data().toString(), "linha 1 linha 2 linha 3 ");
    const int altura = l->visualRect(l->model()->index(1 - comQuebra, 1)).height();
    EXPECT_EQ(l->visualRect(l->model()->index(comQuebra, 1)).height(), altura);
    EXPECT_EQ(l->sizeHintForIndex(celula).height(), l->sizeHintForIndex(l->model()->index(1 - comQuebra, 3)).height());
}

} // namespace
