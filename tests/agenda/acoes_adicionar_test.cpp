// The add commands of the main window: the editor shown with its add
// captions, and nothing else of it touched.
#include <QAction>
#include <QLabel>

#include "acoes_apoio.h"
#include "agenda/forms.h"
#include "agenda/frmcadagenda.h"
#include "platform/tabcontrol.h"
#include "platform/toolbar.h"

using namespace acoes_testing;

namespace {

class AcoesAdicionar : public AcoesBase, public ::testing::WithParamInterface<Tipo> {
protected:
    void SetUp() override
    {
        AcoesBase::SetUp();
        janela();
    }
    void descarregar(const Tipo &t)
    {
        if (t.carregado())
            t.editor().unload();
        platform::flushUnloadedForms();
    }
};

TEST_P(AcoesAdicionar, MostraOEditorComAsLegendasDeInclusao)
{
    const Tipo &t = GetParam();
    struct Caminho {
        const char *nome;
        std::function<void()> acionar;
    };
    std::vector<Caminho> caminhos = {{"menu", [&] { acionar(t.entradaAdicionar); }}};
    if (t.botaoAdicionar)
        caminhos.push_back({"barra", [&] { janela().tbrbarra->click(t.botaoAdicionar); }});

    for (const Caminho &c : caminhos) {
        SCOPED_TRACE(c.nome);
        descarregar(t);
        const QString desenho = t.editor().caption();
        descarregar(t);

        c.acionar();
        ASSERT_TRUE(t.carregado());
        platform::Form &f = t.editor();
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.isModal());
        EXPECT_EQ(f.caption(), t.legendaJanelaInclusao.isEmpty() ? desenho : t.legendaJanelaInclusao);
        EXPECT_EQ(t.barraEditor()->button(2).caption(), t.legendaOkInclusao);
    }
    EXPECT_TRUE(mensagens().empty()) << textoMensagens().toStdString();
}

// An editor open in change mode keeps its boxes, key label and (for
// appointments) its window caption; only the captions that decide the
// mode change.
TEST_P(AcoesAdicionar, SobreUmEditorAbertoSoTrocaAsLegendas)
{
    const Tipo &t = GetParam();
    platform::Form &f = t.editor();
    f.show();
    f.setCaption(t.legendaJanelaAlteracao);
    t.barraEditor()->button(2).setCaption(t.legendaOkAlteracao);
    t.marcar("valor ");
    const QStringList antes = t.conteudo();

    acionar(t.entradaAdicionar);

    EXPECT_EQ(t.conteudo(), antes);
    EXPECT_EQ(f.caption(),
              t.legendaJanelaInclusao.isEmpty() ? t.legendaJanelaAlteracao : t.legendaJanelaInclusao);
    EXPECT_EQ(t.barraEditor()->button(2).caption(), t.legendaOkInclusao);
}

// The caption set is the one the editor compares with: its ok then adds a
// new row, even over a record shown for a change.
TEST_P(AcoesAdicionar, OkDepoisDeAdicionarIncluiUmaCopia)
{
    const Tipo &t = GetParam();
    inserirLinha(t, "Original");
    recarregar();
    ASSERT_GE(selecionar(t, "Original"), 0);
    acionar(t.entradaEditar);
    ASSERT_TRUE(t.carregado());

    acionar(t.entradaAdicionar);
    // The contact editor first asks about the phone that is already stored.
    const bool contato = t.tabela == "agenda";
    if (contato)
        env.messages->answer(platform::MsgResult::Yes);
    t.barraEditor()->click("ok");

    EXPECT_EQ(nomesGravados(t), QStringList({"Original", "Original"}));
    EXPECT_EQ(mensagens().size(), contato ? 1u : 0u) << textoMensagens().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tipos, AcoesAdicionar, ::testing::ValuesIn(tipos()),
                         [](const auto &i) { return std::string(i.param.nome); });

TEST_F(AcoesBase, AdicionarContatoTrazAPrimeiraAbaEMantemAFoto)
{
    janela();
    agenda::frmcadagenda &f = forms::frmcadagenda();
    f.xtab->setActiveTab(1);
    const qint64 foto = f.imgfoto->pixmap().cacheKey();

    janela().tbrbarra->click("adcontato");

    EXPECT_EQ(f.xtab->activeTab(), 0);
    EXPECT_EQ(f.imgfoto->pixmap().cacheKey(), foto);
}

} // namespace
