// The removals of the main window: one question, the chosen row's record
// deleted, one confirmation, the list reloaded.
#include <QFile>
#include <QPushButton>

#include "acoes_apoio.h"
#include "platform/datepicker.h"
#include "platform/listview.h"
#include "store/modules.h"

using namespace acoes_testing;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

// Runs the removal entry for each kind of record and checks three things after it: the messages in
// the order they came, the rows left in the table and the rows left in the list. A test stores its
// rows and reloads the list, selects one row, sets the answer to the question and only then
// triggers the entry. The expected texts are built from the same table of kinds that supplies the
// entry. Two further fixtures narrow this to the textual kinds and to single kinds picked by
// table.
const QString kErro = "Ocorreu o seguinte erro: ";

class AcoesRemover : public AcoesBase, public ::testing::WithParamInterface<Tipo> {
protected:
    void SetUp() override
    {
        AcoesBase::SetUp();
        janela();
    }
    // The window already exists when the rows are stored, so the list does not show them until
    // recarregar(). The order of nomes matters to the tests that compare it with nomesGravados().
    void preparar(const Tipo &t, const QStringList &nomes)
    {
        for (const QString &n : nomes)
            inserirLinha(t, n);
        recarregar();
    }
    // Uses the name as the list shows it, not as stored. For an appointment that adds a blank, so
    // "Dentista" gives "Dentista  do banco de dados?" with two blanks before "do".
    QString pergunta(const Tipo &t, const QString &n)
    {
        return t.inicioPergunta + comoMostrado(t, n) + " do banco de dados?";
    }
    void esperarPergunta(const platform::MessageRequest &m, const QString &texto)
    {
        EXPECT_EQ(m.text, texto);
        EXPECT_EQ(m.icon, MsgIcon::Question);
        EXPECT_EQ(m.buttons, MsgButtons::YesNo);
        EXPECT_EQ(m.defaultButton, MsgResult::Yes);
        EXPECT_EQ(m.title, "Confirmar?");
    }
    void esperarConfirmacao(const platform::MessageRequest &m, const Tipo &t)
    {
        EXPECT_EQ(m.text, t.confirmacao);
        EXPECT_EQ(m.icon, MsgIcon::Information);
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
        EXPECT_EQ(m.title, "Info");
    }
    // Exactly one message also proves that no question was asked. The ASSERT leaves only this
    // helper, not the calling test, but it keeps the lines below from indexing an empty list.
    void esperarErro(const QString &descricao)
    {
        ASSERT_EQ(mensagens().size(), 1u) << textoMensagens().toStdString();
        EXPECT_EQ(mensagens()[0].text, kErro + descricao);
        EXPECT_EQ(mensagens()[0].icon, MsgIcon::Critical);
        EXPECT_EQ(mensagens()[0].title, "Erro");
    }
};

TEST_P(AcoesRemover, SimApagaConfirmaERecarrega)
{
    const Tipo &t = GetParam();
    preparar(t, {"Alfa", "Beta", "Gama"});
    ASSERT_EQ(lista(t)->itemCount(), 3);
    // Read before the removal, while Gama is the third row. Afterwards Gama is the last of two: a
    // textual kind then shows "2" there, an appointment still this value.
    const QString ultimo = lista(t)->itemText(2);
    ASSERT_GE(selecionar(t, "Beta"), 0);
    env.messages->answer(MsgResult::Yes);

    acionar(t.entradaRemover);

    ASSERT_EQ(mensagens().size(), 2u) << textoMensagens().toStdString();
    esperarPergunta(mensagens()[0], pergunta(t, "Beta"));
    esperarConfirmacao(mensagens()[1], t);
    EXPECT_EQ(nomesGravados(t), QStringList({"Alfa", "Gama"}));
    EXPECT_EQ(nomesNaLista(t), QStringList({comoMostrado(t, "Alfa"), comoMostrado(t, "Gama")}));
    // Renumbered; appointments show their own id.
    EXPECT_EQ(frmprincipal_testing::coluna(lista(t), 0).last(), t.textual ? "2" : ultimo);
}

TEST_P(AcoesRemover, NaoNaoMudaNada)
{
    const Tipo &t = GetParam();
    preparar(t, {"Alfa", "Beta"});
    ASSERT_GE(selecionar(t, "Alfa"), 0);
    // Whole rows are kept, not just names, so a change in any column of the list would show.
    const auto lista0 = frmprincipal_testing::linhas(lista(t));
    env.messages->answer(MsgResult::No);

    acionar(t.entradaRemover);

    ASSERT_EQ(mensagens().size(), 1u) << textoMensagens().toStdString();
    esperarPergunta(mensagens()[0], pergunta(t, "Alfa"));
    EXPECT_EQ(nomesGravados(t), QStringList({"Alfa", "Beta"}));
    EXPECT_EQ(frmprincipal_testing::linhas(lista(t)), lista0);
}

TEST_P(AcoesRemover, SemLinhaSelecionadaMostraOErroSemPerguntar)
{
    const Tipo &t = GetParam();
    acionar(t.entradaRemover); // empty list
    esperarErro("Nenhum item selecionado na lista.");

    // esperarErro() counts every message since the last clear, so the error from the empty list
    // has to go first.
    mensagens().clear();
    preparar(t, {"Alfa"});
    // The second case: the list has a row, but none is selected. The stored row must survive.
    lista(t)->setSelectedIndex(-1);
    acionar(t.entradaRemover);
    esperarErro("Nenhum item selecionado na lista.");
    EXPECT_EQ(nomesGravados(t), QStringList({"Alfa"}));
}

// Removed meanwhile from another computer: nothing matches, and the
// removal still confirms and reloads.
TEST_P(AcoesRemover, RegistroJaRemovidoAindaConfirma)
{
    const Tipo &t = GetParam();
    preparar(t, {"Alfa", "Beta"});
    ASSERT_GE(selecionar(t, "Beta"), 0);
    // Deleted directly in the database, without a reload, so the list still shows Beta and keeps
    // it selected when the entry runs.
    env.exec("delete from " + t.tabela + " where " + t.colunaNome + " = 'Beta'");
    env.messages->answer(MsgResult::Yes);

    acionar(t.entradaRemover);

    ASSERT_EQ(mensagens().size(), 2u) << textoMensagens().toStdString();
    esperarConfirmacao(mensagens()[1], t);
    EXPECT_EQ(nomesNaLista(t), QStringList({comoMostrado(t, "Alfa")}));
}

// GoogleTest builds the test names from nome, so each must be unique and hold only ASCII letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tipos, AcoesRemover, ::testing::ValuesIn(tipos()),
                         [](const auto &i) { return std::string(i.param.nome); });

// A type of its own, so that its tests can be instantiated with the textual kinds alone. The tests
// of AcoesRemover are not run again for it.
class AcoesRemoverTexto : public AcoesRemover {};

// Mended: only the chosen record goes, not every one whose key matches
// it in another letter case.
TEST_P(AcoesRemoverTexto, LetrasDiferentesSoNaCaixaSaiSoAEscolhida)
{
    const Tipo &t = GetParam();
    // Besides the pair that differs in case, a longer and a shorter neighbour would reveal a match
    // on part of the key.
    preparar(t, {"Compras", "COMPRAS", "Compras 2", "compra"});
    ASSERT_GE(selecionar(t, "COMPRAS"), 0);
    env.messages->answer(MsgResult::Yes);

    acionar(t.entradaRemover);

    ASSERT_EQ(mensagens().size(), 2u) << textoMensagens().toStdString();
    esperarPergunta(mensagens()[0], pergunta(t, "COMPRAS"));
    EXPECT_EQ(nomesGravados(t), QStringList({"Compras", "Compras 2", "compra"}));
}

TEST_P(AcoesRemoverTexto, ChavesComCuringasEApostrofoRemovemSoOExato)
{
    const Tipo &t = GetParam();
    // Each decoy is a row that a key below would also hit if read as a pattern: "50%" would take
    // "500" and "50% off", "a_b" would take "axb", "[x]" would take "x". The apostrophe would end
    // a quoted SQL literal early.
    const QStringList iscas = {"500", "50% off", "axb", "x", "a", "!", "D'Ávila e filhos"};
    const QStringList chaves = {"50%", "a_b", "[x]", "[!a]", "D'Ávila", "%"};
    preparar(t, iscas + chaves);
    QStringList restam = iscas + chaves;
    // Thirteen rows at the start, one fewer after each key, and the seven decoys at the end. "%"
    // comes last: as a pattern it would empty the table.
    for (const QString &n : chaves) {
        SCOPED_TRACE(n.toStdString());
        ASSERT_GE(selecionar(t, n), 0);
        mensagens().clear();
        env.messages->answer(MsgResult::Yes);
        acionar(t.entradaRemover);
        ASSERT_EQ(mensagens().size(), 2u) << textoMensagens().toStdString();
        EXPECT_EQ(mensagens()[0].text, pergunta(t, n));
        restam.removeOne(n);
        EXPECT_EQ(nomesGravados(t), restam);
    }
}

INSTANTIATE_TEST_SUITE_P(Tipos, AcoesRemoverTexto, ::testing::ValuesIn(tiposTextuais()),
                         [](const auto &i) { return std::string(i.param.nome); });

// For tests that fit one kind only. They are written with TEST_F and have no parameter, so they
// must call tipo() and not GetParam(), which GoogleTest aborts on there.
class AcoesRemoverUm : public AcoesRemover {
protected:
    const Tipo &tipo(const QString &tabela)
    {
        for (const Tipo &t : tipos())
            if (t.tabela == tabela)
                return t;
        // A table name that no kind has ends the test as a failure, since GoogleTest reports the
        // exception.
        throw std::logic_error("tipo");
    }
};

// The question names the title as the list shows it (with the blank the
// list appends); afterwards the list shows every appointment again.
TEST_F(AcoesRemoverUm, CompromissoPerguntaPeloTituloEMostraTodosDepois)
{
    const Tipo &t = tipo("compromisso");
    inserir("compromisso", {{"Data", "2026/01/10"}, {"hora", "08:00"}, {"Titulo", "Janeiro"}});
    inserir("compromisso", {{"Data", "2026/03/10"}, {"hora", "08:00"}, {"Titulo", "Dentista"}});
    inserir("compromisso", {{"Data", "2026/03/11"}, {"hora", "09:00"}, {"Titulo", "Reunião"}});
    inserir("compromisso", {{"Data", "2026/06/10"}, {"hora", "08:00"}, {"Titulo", "Junho"}});
    recarregar();
    agenda::frmprincipal &w = janela();
    // The pickers take day/month/year, while the rows are stored as year/month/day. March leaves
    // two of the four appointments in the list, with one hidden on either side of the range.
    w.cbodata1->setValue("01/03/2026");
    w.cbodata2->setValue("31/03/2026");
    w.cmdfiltrar->click();
    ASSERT_EQ(nomesNaLista(t), QStringList({"Dentista ", "Reunião "}));

    ASSERT_GE(selecionar(t, "Dentista"), 0);
    env.messages->answer(MsgResult::Yes);
    acionar(t.entradaRemover);

    ASSERT_EQ(mensagens().size(), 2u) << textoMensagens().toStdString();
    EXPECT_EQ(mensagens()[0].text,
              "Tem certeza que deseja remover o compromisso Dentista  do banco de dados?");
    // Three rows, not the one that the March range would leave.
    EXPECT_EQ(nomesNaLista(t), QStringList({"Janeiro ", "Reunião ", "Junho "}));
}

// A database that cannot be opened: the connection routine's message, the
// question all the same, and Yes ends in the failure message.
TEST_F(AcoesRemoverUm, BancoInacessivelTerminaNaMensagemDeErro)
{
    const Tipo &t = tipo("anotacoes");
    preparar(t, {"Alfa"});
    ASSERT_GE(selecionar(t, "Alfa"), 0);
    // With the file moved away after the list was loaded, the row can still be selected, but
    // opening the database fails.
    ASSERT_TRUE(QFile::rename(env.databasePath(), env.databasePath() + ".fora"));
    env.messages->answer(MsgResult::Yes);

    acionar(t.entradaRemover);

    ASSERT_EQ(mensagens().size(), 3u) << textoMensagens().toStdString();
    EXPECT_TRUE(mensagens()[0].text.startsWith(
        "Ocorreu o seguinte erro ao tentar abrir o banco de dados: "));
    EXPECT_EQ(mensagens()[1].text, pergunta(t, "Alfa"));
    EXPECT_TRUE(mensagens()[2].text.startsWith(kErro));
    // Some description must follow the prefix; its wording is left open.
    EXPECT_GT(mensagens()[2].text.size(), kErro.size());
    EXPECT_EQ(mensagens()[2].icon, MsgIcon::Critical);
    EXPECT_EQ(nomesNaLista(t), QStringList({"Alfa"})); // not reloaded
}

} // namespace
