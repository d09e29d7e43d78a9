// The protocol that the note, password, useful-phone and contact editors
// share: mode by the ok caption, required input on additions only, saves by
// key, failures, and what follows a save or a cancel. One table of editors.
#include <QStringList>

#include "agenda/forms.h"
#include "agenda/frmprincipal.h"
#include "editores_apoio.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/toolbar.h"

using namespace editores_testing;

namespace {

// Start of the message for a failed change in all four editors. A failed addition uses
// prefixoFalhaInclusao instead, which differs for the contact editor.
const QString kFalhaSalvar = QStringLiteral("Ocorreu o seguinte erro ao tentar incluír os dados: ");

class EditorProtocolo : public EditorTeste, public ::testing::WithParamInterface<Editor> {
protected:
    const Editor &ed() const { return GetParam(); }

    // The row goes in behind the program's back: a main window already loaded keeps its old list
    // until something reloads it.
    void linha(const QString &chave)
    {
        Campos c{{ed().colunaChave, chave}};
        c.insert(c.end(), ed().linhaBase.begin(), ed().linhaBase.end());
        inserir(env, ed().tabela, c);
    }
    // Here rowid order is insertion order, and a change keeps its row's place, so tests can
    // compare whole lists.
    QStringList chaves() const
    {
        QStringList r;
        for (const QStringList &l :
             consultar(env, "select * from " + ed().tabela + " order by rowid", {ed().colunaChave}))
            r << l.front();
        return r;
    }
    // Toolbar buttons are counted from 1; ok is the second, after a separator.
    void legenda(const QString &l) { ed().barra()->button(2).setCaption(l); }
    void ok() { ed().barra()->click(QStringLiteral("ok")); }
    // Puts the editor in the state it has for a change: the caption selects the mode, the hidden
    // label holds the key the row is found by, and the box holds the new one. Setting the caption
    // also loads the editor if it isn't open.
    void editarPara(const QString &chaveAntiga, const QString &novaChave)
    {
        legenda(ed().legendaEditar);
        ed().digitarChave(novaChave);
        ed().definirRotulo(chaveAntiga);
        ok();
    }
    // Unloading is deferred, so pending unloads are carried out before asking whether the editor
    // is still there.
    bool aberto()
    {
        platform::flushUnloadedForms();
        return ed().carregado();
    }
    QStringList chavesDaLista() const
    {
        QStringList r;
        const platform::ListView *l = ed().lista();
        for (int i = 0; i < l->itemCount(); ++i)
            r << l->subItem(i, 1);
        return r;
    }
};

TEST_P(EditorProtocolo, DesenhoInicialIncluiComBotaoOkNaSegundaPosicao)
{
    platform::Toolbar *b = ed().barra();
    ASSERT_EQ(b->buttonCount(), 4);
    EXPECT_TRUE(b->button(1).isSeparator());
    EXPECT_EQ(b->button(2).key(), "ok");
    EXPECT_EQ(b->button(2).caption(), ed().legendaAdicionar);
    EXPECT_TRUE(b->button(3).isSeparator());
    EXPECT_EQ(b->button(4).key(), "cancelar");
    EXPECT_EQ(b->button(4).caption(), "Cancelar");

    // Shown without any caption set, the editor adds.
    ed().digitarChave("Nova");
    ok();
    EXPECT_EQ(chaves(), QStringList{"Nova"});
    EXPECT_TRUE(env.messages->shown.empty()) << textos(*env.messages).join(" | ").toStdString();
}

TEST_P(EditorProtocolo, ModoLidoDaLegendaDoOkComparacaoExata)
{
    struct Caso {
        QString legenda;
        bool inclui;
    };
    // Only the exact add caption adds. Another case or one trailing blank makes ok a change, so
    // Antiga is replaced by Nova instead of being joined by it.
    const Caso casos[] = {
        {ed().legendaAdicionar, true},
        {ed().legendaAdicionar.toLower(), false},
        {ed().legendaAdicionar.toUpper(), false},
        {ed().legendaAdicionar + " ", false},
        {ed().legendaEditar, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.legenda.toStdString());
        env.exec("delete from " + ed().tabela);
        linha("Antiga");
        // The boxes were filled for a change; the caption alone decides.
        legenda(c.legenda);
        ed().digitarChave("Nova");
        ed().definirRotulo("Antiga");
        ok();
        EXPECT_EQ(chaves(), c.inclui ? QStringList({"Antiga", "Nova"}) : QStringList({"Nova"}));
        EXPECT_FALSE(aberto());
    }
    EXPECT_TRUE(env.messages->shown.empty()) << textos(*env.messages).join(" | ").toStdString();
}

TEST_P(EditorProtocolo, ChaveEmBrancoRecusadaSoNaInclusao)
{
    ed().digitarChave("   ");
    ok();
    ASSERT_EQ(env.messages->shown.size(), 1u);
    const platform::MessageRequest &m = env.messages->shown.front();
    EXPECT_EQ(m.text, ed().mensagemObrigatoria);
    EXPECT_EQ(m.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(m.title, "Erro");
    EXPECT_TRUE(chaves().isEmpty());
    EXPECT_TRUE(aberto());

    // The same input on a change is saved as typed, in its stored form.
    linha("Antiga");
    // The refusal left the window open, so this reuses it; the count of 1 below shows that the
    // change raised no second message.
    editarPara("Antiga", "   ");
    EXPECT_EQ(chaves(), QStringList{ed().chaveArmazenada("   ")});
    EXPECT_EQ(env.messages->shown.size(), 1u);
    EXPECT_FALSE(aberto());
}

TEST_P(EditorProtocolo, AlteracaoSemLinhaDaChaveFalhaSemGravarNemRecarregar)
{
    linha("Antiga");
    // Must load before the outside row is written: that row's absence from the list at the end
    // then shows that the failed save did not reload.
    forms::frmprincipal(); // the main window is up with its lists loaded
    linha("Gravada por fora");
    editarPara("Removida", "Nova");

    ASSERT_EQ(env.messages->shown.size(), 1u);
    const platform::MessageRequest &m = env.messages->shown.front();
    EXPECT_TRUE(m.text.startsWith(kFalhaSalvar)) << m.text.toStdString();
    EXPECT_GT(m.text.size(), kFalhaSalvar.size()); // with a description
    EXPECT_EQ(m.icon, platform::MsgIcon::Critical);
    EXPECT_EQ(m.title, "Erro");
    EXPECT_EQ(chaves(), QStringList({"Antiga", "Gravada por fora"}));
    EXPECT_TRUE(aberto());
    EXPECT_FALSE(chavesDaLista().contains("Gravada por fora"));
}

TEST_P(EditorProtocolo, ChaveComCuringasAlteraSoALinhaDeTextoIgual)
{
    // Each key beside a row that its characters would match as wildcards.
    const QStringList linhas{"50%", "50 por cento", "a_b", "axb", "[a]", "a", "c:\\pasta", "c:pasta"};
    // Read as a pattern, 50% would also match 50 por cento, a_b would match axb, [a] would match
    // a, and a backslash taken as an escape would match c:pasta.
    for (const QString &chave : {QString("50%"), QString("a_b"), QString("[a]"), QString("c:\\pasta")}) {
        SCOPED_TRACE(chave.toStdString());
        env.exec("delete from " + ed().tabela);
        for (const QString &l : linhas)
            linha(l);
        editarPara(chave, "alterada");
        // Only the row with the identical text may change: for a_b that is index 2, while axb at
        // index 3 stays.
        QStringList esperado = linhas;
        esperado[linhas.indexOf(chave)] = "alterada";
        EXPECT_EQ(chaves(), esperado);
    }
    EXPECT_TRUE(env.messages->shown.empty()) << textos(*env.messages).join(" | ").toStdString();
}

TEST_P(EditorProtocolo, VariasLinhasComAChaveSoAPrimeiraMuda)
{
    linha("Repetida");
    linha("Outra");
    linha("Repetida");
    // The key isn't unique, so the change must stop at the first match: the first and third rows
    // match, and only the first changes.
    editarPara("Repetida", "Primeira");
    EXPECT_EQ(chaves(), QStringList({"Primeira", "Outra", "Repetida"}));
}

TEST_P(EditorProtocolo, SalvarRecarregaAListaEDescarregaAJanela)
{
    forms::frmprincipal();
    // Written after the list was loaded, so it can show up there only if the save reads the table
    // again.
    linha("Gravada por fora");
    ed().digitarChave("Nova");
    ok();
    EXPECT_FALSE(aberto());
    const QStringList lista = chavesDaLista();
    EXPECT_TRUE(lista.contains("Nova")) << lista.join(" | ").toStdString();
    EXPECT_TRUE(lista.contains("Gravada por fora")) << lista.join(" | ").toStdString();

    // A change reloads too and shows the new key instead of the old one.
    editarPara("Nova", "Renomeada");
    EXPECT_FALSE(aberto());
    EXPECT_TRUE(chavesDaLista().contains("Renomeada"));
    EXPECT_FALSE(chavesDaLista().contains("Nova"));
}

TEST_P(EditorProtocolo, CancelarDescartaEReabreNoDesenhoInicial)
{
    legenda(ed().legendaEditar);
    ed().digitarChave("Digitada");
    ed().barra()->click(QStringLiteral("cancelar"));
    EXPECT_FALSE(aberto());
    EXPECT_TRUE(chaves().isEmpty());
    // The next use starts from the design state: add caption, empty boxes.
    EXPECT_EQ(ed().barra()->button(2).caption(), ed().legendaAdicionar);
    // With nothing typed, ok must give the required-key message, which shows both that the new
    // window's box is empty and that its mode is add.
    ok();
    EXPECT_EQ(textos(*env.messages), QStringList{ed().mensagemObrigatoria});
}

TEST_P(EditorProtocolo, BancoInacessivelMostraAsDuasMensagensENadaGrava)
{
    ed().digitarChave("Nova"); // loaded while the database was there
    // The path points into a folder that isn't there, and is set only after the editor has loaded
    // so that the failure falls on the save.
    env.settings->values.insert("Dexlo/Configurações/RedeLocal", env.programFolder() + "/falta/dados.mde");
    ok();
    const QStringList t = textos(*env.messages);
    // The first message comes from opening the database, the last from the editor; the count is a
    // minimum, so messages between them are allowed.
    ASSERT_GE(t.size(), 2) << t.join(" | ").toStdString();
    EXPECT_TRUE(t.front().startsWith("Ocorreu o seguinte erro ao tentar abrir o banco de dados: "));
    EXPECT_TRUE(t.back().startsWith(ed().prefixoFalhaInclusao)) << t.back().toStdString();
    EXPECT_TRUE(aberto());
    EXPECT_TRUE(chaves().isEmpty());
}

TEST_P(EditorProtocolo, ChaveDeQualquerTextoGravadaERelidaExatamente)
{
    // Mixes scripts, double quotes, pattern characters and an emoji that takes two UTF-16 units,
    // then adds 40000 letters to pass QLineEdit's default limit of 32767, so a loss at any of
    // these shows.
    const QString chave = QString("Ωμέγα \"aspas\" 50% [x] _ 日本語 🎉 ") + QString(40000, QChar(u'é'));
    ed().digitarChave(chave);
    ok();
    ASSERT_EQ(chaves(), QStringList{ed().chaveArmazenada(chave)});
    // And the change finds it by that very text.
    editarPara(ed().chaveArmazenada(chave), "Curta");
    EXPECT_EQ(chaves(), QStringList{"Curta"});
    EXPECT_TRUE(env.messages->shown.empty()) << textos(*env.messages).join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Editores, EditorProtocolo, ::testing::ValuesIn(editoresComChave()),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
