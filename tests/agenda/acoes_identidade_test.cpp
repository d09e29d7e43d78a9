// A change or a removal reaches the record that the chosen list row was
// loaded from, and no other: not one whose key differs only in letter
// case, not one with the same key, not one that took the identity of a
// record removed meanwhile. Every kind of record, one table.
#include <algorithm>
#include <set>

#include <QTest>

#include "acoes_apoio.h"
#include "agenda/forms.h"
#include "editores_apoio.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/toolbar.h"
#include "store/config.h"
#include "store/connection.h"
#include "store/modules.h"

using namespace acoes_testing;
using platform::MsgResult;

namespace {

// Every stored row of a table as its identity and its values, typed, in
// the order of the identities.
using Gravados = std::vector<std::pair<qint64, QStringList>>;

Gravados gravados(const testing_support::TestEnvironment &env, const QString &tabela,
                  const QString &ordem = "rowid")
{
    auto c = store::Connection::create();
    c->open(env.databasePath(), config::defaultSenhaBanco());
    auto r = store::Recordset::create();
    r->open("select rowid as identidade, * from " + tabela + " order by " + ordem, c);
    Gravados g;
    for (; !r->eof(); r->moveNext()) {
        QStringList valores;
        for (int i = 1; i < r->fieldCount(); ++i) {
            const QVariant v = r->value(i);
            valores << QString::fromLatin1(v.typeName()) + ':' + v.toString();
        }
        g.emplace_back(r->value(0).toLongLong(), valores);
    }
    return g;
}

// The loader's own ordering of each table, to know which record a list
// row was loaded from without asking the list.
QString ordemDaLista(const Tipo &t)
{
    if (t.tabela == "compromisso")
        return "data, hora";
    if (t.tabela == "agenda")
        return "nome";
    if (t.tabela == "anotacoes")
        return "titulo";
    return "descricao";
}

class AcoesIdentidade : public AcoesBase, public ::testing::WithParamInterface<Tipo> {
protected:
    void SetUp() override
    {
        AcoesBase::SetUp();
        janela();
    }
    // A row named n, told apart from a namesake by a column other than its
    // key (the second row of a pair gets "(2)" there).
    void inserirMarcada(const Tipo &t, const QString &n, int vez)
    {
        Campos c = t.linha(n);
        for (auto &[coluna, valor] : c) {
            if (coluna != t.colunaNome && coluna != "Data" && coluna != "nascimento"
                && coluna != "ddd" && coluna != "hora") {
                valor = valor.toString() + QString("(%1)").arg(vez);
                break;
            }
        }
        inserir(t.tabela, c);
    }
    void fecharEditor(const Tipo &t)
    {
        if (t.carregado())
            t.editor().unload();
        platform::flushUnloadedForms();
    }
};

TEST_P(AcoesIdentidade, AlteraERemoveSoORegistroDaLinhaEscolhida)
{
    const Tipo &t = GetParam();
    struct Par {
        const char *nome;
        QString primeiro, segundo;
    };
    const Par pares[] = {{"so na caixa", "Maria", "MARIA"}, {"iguais", "Maria", "Maria"}};
    // A change saved by a click or from the keyboard (the toolbar in focus,
    // Enter), one cancelled by Escape, a removal.
    enum class Acao { Alterar, AlterarTeclado, Escape, Remover };
    const auto nomeAcao = [](Acao a) {
        switch (a) {
        case Acao::Alterar: return ", alterar";
        case Acao::AlterarTeclado: return ", alterar pelo teclado";
        case Acao::Escape: return ", escape";
        case Acao::Remover: return ", remover";
        }
        return "";
    };
    for (const Par &par : pares) {
        for (const Acao acao : {Acao::Alterar, Acao::AlterarTeclado, Acao::Escape, Acao::Remover}) {
            const bool altera = acao == Acao::Alterar || acao == Acao::AlterarTeclado;
            std::set<qint64> alcancados;
            for (int linha = 0; linha < 2; ++linha) {
                SCOPED_TRACE(::testing::Message()
                             << par.nome << nomeAcao(acao)
                             << ", linha " << linha);
                fecharEditor(t);
                mensagens().clear();
                env.exec("delete from " + t.tabela);
                inserirMarcada(t, par.primeiro, 1);
                inserirMarcada(t, par.segundo, 2);
                recarregar();
                const Gravados antes = gravados(env, t.tabela);
                ASSERT_EQ(antes.size(), 2u);
                const qint64 escolhido = gravados(env, t.tabela, ordemDaLista(t))[size_t(linha)].first;
                ASSERT_EQ(lista(t)->itemCount(), 2);
                lista(t)->setSelectedIndex(linha);
                const QString mostrado = lista(t)->subItem(linha, colunaNome(t));

                if (acao != Acao::Remover) {
                    acionar(t.entradaEditar);
                    ASSERT_TRUE(t.carregado());
                    t.digitarNome("Novo");
                    platform::Form &f = t.editor();
                    if (acao == Acao::Alterar) {
                        t.barraEditor()->click("ok");
                    } else {
                        f.activateWindow();
                        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
                        t.barraEditor()->setFocus(Qt::TabFocusReason);
                        QTest::keyClick(t.barraEditor(),
                                        acao == Acao::Escape ? Qt::Key_Escape : Qt::Key_Return);
                    }
                    platform::flushUnloadedForms();
                    EXPECT_FALSE(t.carregado());
                } else {
                    env.messages->answer(MsgResult::Yes);
                    acionar(t.entradaRemover);
                    ASSERT_EQ(mensagens().size(), 2u) << textoMensagens().toStdString();
                    EXPECT_EQ(mensagens()[0].text,
                              t.inicioPergunta + mostrado + " do banco de dados?");
                    EXPECT_EQ(mensagens()[1].text, t.confirmacao);
                }

                const Gravados depois = gravados(env, t.tabela);
                ASSERT_EQ(depois.size(), acao == Acao::Remover ? 1u : 2u);
                for (const auto &[id, valores] : antes) {
                    if (id == escolhido && acao != Acao::Escape)
                        continue;
                    // The other record, byte for byte as it was.
                    const auto outro = std::find_if(depois.begin(), depois.end(),
                                                    [&](const auto &g) { return g.first == id; });
                    ASSERT_NE(outro, depois.end());
                    EXPECT_EQ(outro->second, valores);
                }
                if (acao == Acao::Escape) {
                    EXPECT_TRUE(mensagens().empty()) << textoMensagens().toStdString();
                }
                if (altera) {
                    const auto mudado = std::find_if(depois.begin(), depois.end(), [&](const auto &g) {
                        return g.first == escolhido;
                    });
                    ASSERT_NE(mudado, depois.end());
                    EXPECT_TRUE(mudado->second.contains("QString:Novo")) << mudado->second.join(" | ").toStdString();
                    EXPECT_TRUE(mensagens().empty()) << textoMensagens().toStdString();
                }
                alcancados.insert(escolhido);
            }
            EXPECT_EQ(alcancados.size(), 2u); // each row reached its own record
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tipos, AcoesIdentidade, ::testing::ValuesIn(tipos()),
                         [](const auto &i) { return std::string(i.param.nome); });

// ---- a record removed and replaced meanwhile by another computer ---------

class AcoesSubstituido : public AcoesIdentidade {
protected:
    // Removes the record named n as another computer would and stores a
    // new record "Outro", which takes the identity n had.
    void substituir(const Tipo &t, const QString &n)
    {
        const Gravados antes = gravados(env, t.tabela);
        qint64 id = -1;
        for (const auto &[i, valores] : antes)
            if (valores.contains("QString:" + n))
                id = i;
        ASSERT_GE(id, 0);
        env.exec("delete from " + t.tabela + " where rowid = ?", {id});
        inserir(t.tabela, t.linha("Outro"));
        bool tomou = false;
        for (const auto &[i, valores] : gravados(env, t.tabela))
            tomou = tomou || (i == id && valores.contains("QString:Outro"));
        ASSERT_TRUE(tomou) << "the new record did not take the identity";
    }
    // BETA, Alfa and Beta, loaded into the list: Beta is the last record,
    // so a new one takes its identity, and BETA matches its key in another
    // letter case.
    void tresRegistros(const Tipo &t)
    {
        inserirLinha(t, "BETA");
        inserirLinha(t, "Alfa");
        inserirLinha(t, "Beta");
        recarregar();
    }
};

TEST_P(AcoesSubstituido, AlteracaoNaoAbreOutroRegistro)
{
    const Tipo &t = GetParam();
    tresRegistros(t);
    ASSERT_GE(selecionar(t, "Alfa"), 0);
    acionar(t.entradaEditar);
    const QStringList alfa = t.conteudo();
    ASSERT_EQ(alfa, t.preenchido("Alfa", {}));
    ASSERT_GE(selecionar(t, "Beta"), 0);
    substituir(t, "Beta");
    const Gravados antes = gravados(env, t.tabela);

    acionar(t.entradaEditar);

    // As for a record removed meanwhile: change mode, nothing read.
    ASSERT_TRUE(t.carregado());
    EXPECT_EQ(t.editor().caption(), t.legendaJanelaAlteracao);
    EXPECT_EQ(t.barraEditor()->button(2).caption(), t.legendaOkAlteracao);
    EXPECT_EQ(t.conteudo(), alfa);
    EXPECT_TRUE(mensagens().empty()) << textoMensagens().toStdString();
    EXPECT_EQ(gravados(env, t.tabela), antes);
}

TEST_P(AcoesSubstituido, RemocaoNaoApagaOutroRegistro)
{
    const Tipo &t = GetParam();
    tresRegistros(t);
    ASSERT_GE(selecionar(t, "Beta"), 0);
    substituir(t, "Beta");
    const Gravados antes = gravados(env, t.tabela);
    env.messages->answer(MsgResult::Yes);

    acionar(t.entradaRemover);

    // Nothing matches, the confirmation is still shown, the list reloaded.
    ASSERT_EQ(mensagens().size(), 2u) << textoMensagens().toStdString();
    EXPECT_EQ(mensagens()[1].text, t.confirmacao);
    EXPECT_EQ(gravados(env, t.tabela), antes);
    EXPECT_EQ(nomesNaLista(t).size(), 3);
}

// The editor was filled from Beta; meanwhile Beta went and a new record
// took its identity: the save writes into neither of the other records.
TEST_P(AcoesSubstituido, GravacaoNaoEscreveEmOutroRegistro)
{
    const Tipo &t = GetParam();
    tresRegistros(t);
    ASSERT_GE(selecionar(t, "Beta"), 0);
    acionar(t.entradaEditar);
    ASSERT_EQ(t.conteudo(), t.preenchido("Beta", {}));
    substituir(t, "Beta");
    const Gravados antes = gravados(env, t.tabela);

    t.barraEditor()->click("ok");
    platform::flushUnloadedForms();

    ASSERT_EQ(mensagens().size(), 1u) << textoMensagens().toStdString();
    EXPECT_TRUE(mensagens()[0].text.startsWith("Ocorreu o seguinte erro ao tentar incluír os dados: "))
        << mensagens()[0].text.toStdString();
    EXPECT_TRUE(t.carregado());
    EXPECT_EQ(gravados(env, t.tabela), antes);
}

INSTANTIATE_TEST_SUITE_P(Tipos, AcoesSubstituido, ::testing::ValuesIn(tiposTextuais()),
                         [](const auto &i) { return std::string(i.param.nome); });

} // namespace
