// Mouse on the lists: the right button pops up the list's own menu, a
// double-click runs its "Editar".
#include <QMenu>
#include <QTest>

#include "acoes_apoio.h"
#include "platform/listview.h"
#include "platform/tabcontrol.h"

using namespace acoes_testing;

namespace {

// Sends real mouse events to the list of each kind of record. The fixture stores three rows, shows
// the window on the tab of that kind and replaces the popup call with one that only notes the
// menu, so no menu opens and blocks the test. One test compares the noted menu with the one the
// kind declares, the other the editor reached by double-click with the editor reached by the
// entry.
class AcoesLista : public AcoesBase, public ::testing::WithParamInterface<Tipo> {
protected:
    std::vector<QMenu *> menus;

    void SetUp() override
    {
        AcoesBase::SetUp();
        const Tipo &t = GetParam();
        // Stored before janela() is called, with no recarregar() after it; the item count below
        // checks that the rows reached the list.
        for (const char *n : {"Alfa", "Beta", "Gama"})
            inserirLinha(t, n);
        agenda::frmprincipal &w = janela();
        w.popUpMenu = [this](QMenu *m) { menus.push_back(m); };
        w.show();
        w.xtab->setActiveTab(t.aba);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(lista(t)->isVisible());
        ASSERT_EQ(lista(t)->itemCount(), 3);
    }
    // The point is in viewport coordinates, as visualRect() gives them, so events aimed with it
    // must go to viewport() and not to the list.
    QPoint pontoDaLinha(int i)
    {
        platform::ListView *l = lista(GetParam());
        return l->visualRect(l->model()->index(i, 1)).center();
    }
};

TEST_P(AcoesLista, BotaoDireitoMostraOMenuDaListaNaLinhaSobOPonteiro)
{
    const Tipo &t = GetParam();
    platform::ListView *l = lista(t);
    struct Caso {
        const char *nome;
        Qt::MouseButton botao;
        Qt::KeyboardModifiers teclas;
        bool mostra;
    };
    const Caso casos[] = {
        {"esquerdo", Qt::LeftButton, {}, false},
        {"meio", Qt::MiddleButton, {}, false},
        {"direito", Qt::RightButton, {}, true},
        {"direito com shift e ctrl", Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        menus.clear();
        QTest::mousePress(l->viewport(), c.botao, c.teclas, pontoDaLinha(2));
        QTest::mouseRelease(l->viewport(), c.botao, c.teclas, pontoDaLinha(2));
        if (c.mostra) {
            ASSERT_EQ(menus.size(), 1u);
            EXPECT_EQ(menus[0], janela().*(t.menu));
        } else {
            EXPECT_TRUE(menus.empty());
        }
    }
    // A press and release on a row, the left button included, must not open the editor.
    EXPECT_FALSE(t.carregado());
}

TEST_P(AcoesLista, DuploCliqueAbreOEditorDaLinhaComoEditar)
{
    const Tipo &t = GetParam();
    platform::ListView *l = lista(t);
    const int i = 1;
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, pontoDaLinha(i));

    ASSERT_TRUE(t.carregado());
    const QString nome = l->subItem(i, colunaNome(t)).trimmed();
    const QStringList porDuploClique = t.conteudo();
    EXPECT_EQ(porDuploClique, t.preenchido(nome, l->itemText(i)));
    EXPECT_EQ(t.editor().caption(), t.legendaJanelaAlteracao);

    // Without the unload and the flush, the second reading could come from the editor the
    // double-click left open, and the comparison would prove nothing.
    t.editor().unload();
    platform::flushUnloadedForms();
    l->setSelectedIndex(i);
    acionar(t.entradaEditar);
    EXPECT_EQ(t.conteudo(), porDuploClique);
    EXPECT_TRUE(mensagens().empty()) << textoMensagens().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tipos, AcoesLista, ::testing::ValuesIn(tipos()),
                         [](const auto &i) { return std::string(i.param.nome); });

} // namespace
