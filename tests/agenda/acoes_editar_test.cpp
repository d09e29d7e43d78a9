// The change commands of the main window: the chosen record read by its
// key into the editor, in change mode.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>

#include "acoes_apoio.h"
#include "agenda/forms.h"
#include "agenda/frmcadagenda.h"
#include "agenda/frmcadanotacoes.h"
#include "agenda/frmcadcompromisso.h"
#include "editores_apoio.h"
#include "platform/datepicker.h"
#include "platform/listview.h"
#include "platform/tabcontrol.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "store/modules.h"

using namespace acoes_testing;

namespace {

const QString kErro = "Ocorreu o seguinte erro: ";

class AcoesEditar : public AcoesBase, public ::testing::WithParamInterface<Tipo> {
protected:
    void SetUp() override
    {
        AcoesBase::SetUp();
        janela();
    }
    // Stores the rows named, fills the lists and selects the row named n;
    // gives the text of its list row.
    QString prepararESelecionar(const Tipo &t, const QStringList &nomes, const QString &n)
    {
        for (const QString &nome : nomes)
            inserirLinha(t, nome);
        recarregar();
        const int i = selecionar(t, n);
        EXPECT_GE(i, 0) << n.toStdString();
        return i < 0 ? QString() : lista(t)->itemText(i);
    }
    void editar(const Tipo &t) { acionar(t.entradaEditar); }
    void esperarModoAlteracao(const Tipo &t)
    {
        ASSERT_TRUE(t.carregado());
        EXPECT_TRUE(t.editor().isVisible());
        EXPECT_EQ(t.editor().caption(), t.legendaJanelaAlteracao);
        EXPECT_EQ(t.barraEditor()->button(2).caption(), t.legendaOkAlteracao);
    }
};

TEST_P(AcoesEditar, PreencheCadaControleComOSelecionado)
{
    const Tipo &t = GetParam();
    const QString id = prepararESelecionar(t, {"Alfa", "Beta", "Gama"}, "Beta");

    editar(t);

    esperarModoAlteracao(t);
    EXPECT_FALSE(t.editor().isModal());
    EXPECT_EQ(t.conteudo(), t.preenchido("Beta", id));
    EXPECT_TRUE(mensagens().empty()) << textoMensagens().toStdString();
}

// The editor's ok then writes back the same record, unchanged.
TEST_P(AcoesEditar, OkSemMudancaRegravaOMesmoRegistro)
{
    const Tipo &t = GetParam();
    prepararESelecionar(t, {"Alfa", "Beta"}, "Beta");
    QStringList colunas;
    for (const auto &campo : t.linha("x"))
        colunas << campo.first;
    const QString todas = "select * from " + t.tabela + " order by rowid";
    const auto antes = editores_testing::consultar(env, todas, colunas);

    editar(t);
    t.barraEditor()->click("ok");
    platform::flushUnloadedForms();

    EXPECT_FALSE(t.carregado());
    EXPECT_EQ(editores_testing::consultar(env, todas, colunas), antes);
    EXPECT_TRUE(mensagens().empty()) << textoMensagens().toStdString();
}

TEST_P(AcoesEditar, ListaVaziaNaoFazNada)
{
    const Tipo &t = GetParam();
    editar(t);
    emit lista(t)->DblClick();
    EXPECT_FALSE(t.carregado());
    EXPECT_TRUE(mensagens().empty()) << textoMensagens().toStdString();
}

// Mended: a step that closed the shared connection (a good sign-in, the
// sign-in administration's save) or left none no longer makes the change
// open an empty editor.
TEST_P(AcoesEditar, AbreORegistroDepoisQueAConexaoFoiFechada)
{
    const Tipo &t = GetParam();
    const QString id = prepararESelecionar(t, {"Alfa", "Beta"}, "Beta");
    struct Caso {
        const char *nome;
        std::function<void()> fechar;
    };
    const Caso casos[] = {{"fechada", [] { ModfuncBasicas::cn->close(); }},
                          {"sem conexao", [] { ModfuncBasicas::cn.reset(); }}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (t.carregado())
            t.editor().unload();
        platform::flushUnloadedForms();
        c.fechar();
        editar(t);
        esperarModoAlteracao(t);
        EXPECT_EQ(t.conteudo(), t.preenchido("Beta", id));
    }
    EXPECT_TRUE(mensagens().empty()) << textoMensagens().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tipos, AcoesEditar, ::testing::ValuesIn(tipos()),
                         [](const auto &i) { return std::string(i.param.nome); });

// ---- the four kinds keyed by a text, which pass over failing steps -------

class AcoesEditarTexto : public AcoesEditar {};

// Mended: the record of the chosen row opens, not the first whose key
// matches it in another letter case.
TEST_P(AcoesEditarTexto, LetrasDiferentesSoNaCaixaAbremOEscolhido)
{
    const Tipo &t = GetParam();
    prepararESelecionar(t, {"Compras", "COMPRAS", "Compras 2"}, "COMPRAS");
    editar(t);
    EXPECT_EQ(t.conteudo(), t.preenchido("COMPRAS", {}));
}

// Wildcards and character classes in a key match only themselves: the
// rows that they would match otherwise are stored first.
TEST_P(AcoesEditarTexto, ChavesComCuringasEApostrofoAbremSoOExato)
{
    const Tipo &t = GetParam();
    const QStringList iscas = {"500", "50% off", "axb", "x", "a", "!", "D'Ávila e filhos", "c:\\x"};
    const QStringList chaves = {"50%", "a_b", "[x]", "%", "[!a]", "D'Ávila", "c:\\%"};
    for (const QString &n : iscas + chaves)
        inserirLinha(t, n);
    recarregar();
    for (const QString &n : chaves) {
        SCOPED_TRACE(n.toStdString());
        ASSERT_GE(selecionar(t, n), 0);
        editar(t);
        EXPECT_EQ(t.conteudo(), t.preenchido(n, {}));
    }
    EXPECT_TRUE(mensagens().empty()) << textoMensagens().toStdString();
}

// A record removed meanwhile, a list with no row selected: nothing is
// read, the editor opens in change mode with what it held.
TEST_P(AcoesEditarTexto, NadaLidoDeixaOEditorComoEstava)
{
    const Tipo &t = GetParam();
    prepararESelecionar(t, {"Alfa", "Beta"}, "Alfa");
    editar(t);
    const QStringList alfa = t.conteudo();
    ASSERT_EQ(alfa, t.preenchido("Alfa", {}));

    struct Caso {
        const char *nome;
        std::function<void()> preparar;
    };
    const Caso casos[] = {
        {"removido por outro computador",
         [&] {
             ASSERT_GE(selecionar(t, "Beta"), 0);
             env.exec("delete from " + t.tabela + " where " + t.colunaNome + " = 'Beta'");
         }},
        {"nenhuma linha selecionada", [&] { lista(t)->setSelectedIndex(-1); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Add captions first, so that the change captions are seen to be set.
        acionar(t.entradaAdicionar);
        c.preparar();
        editar(t);
        esperarModoAlteracao(t);
        EXPECT_EQ(t.conteudo(), alfa);
    }
    EXPECT_TRUE(mensagens().empty()) << textoMensagens().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tipos, AcoesEditarTexto, ::testing::ValuesIn(tiposTextuais()),
                         [](const auto &i) { return std::string(i.param.nome); });

// ---- single kinds ----------------------------------------------------------

class AcoesEditarUm : public AcoesBase {
protected:
    void SetUp() override
    {
        AcoesBase::SetUp();
        janela();
    }
    const Tipo &tipo(const QString &tabela)
    {
        for (const Tipo &t : tipos())
            if (t.tabela == tabela)
                return t;
        throw std::logic_error("tipo");
    }
};

TEST_F(AcoesEditarUm, ColunaNulaDeixaSeuControleComoEstava)
{
    const Tipo &t = tipo("anotacoes");
    inserirLinha(t, "Alfa");
    inserir("anotacoes", {{"Titulo", "Beta"}, {"anotacoes", QVariant()}});
    recarregar();
    selecionar(t, "Alfa");
    acionar(t.entradaEditar);
    selecionar(t, "Beta");
    acionar(t.entradaEditar);
    EXPECT_EQ(t.conteudo(), QStringList({"Beta", "texto Alfa ", "Beta"}));
    EXPECT_TRUE(mensagens().empty()) << textoMensagens().toStdString();
}

// The blank the contact editor stores for "no birth date" clears the
// picker; a Null leaves it. A stored path that names no picture empties the
// photo box rather than leaving the previous contact's photo in it.
TEST_F(AcoesEditarUm, DataDeNascimentoEFotoDoContato)
{
    const Tipo &t = tipo("agenda");
    QImage foto(4, 3, QImage::Format_RGB32);
    foto.fill(Qt::red);
    const QString arquivo = QDir(env.programFolder()).filePath("foto.bmp");
    ASSERT_TRUE(foto.save(arquivo));
    QFile nenhuma(QDir(env.programFolder()).filePath("texto.jpg"));
    ASSERT_TRUE(nenhuma.open(QIODevice::WriteOnly));
    nenhuma.write("isto nao e uma figura");
    nenhuma.close();

    inserir("agenda", {{"nome", "Alfa"}, {"nascimento", "1980/03/15 "}, {"local", arquivo}});
    inserir("agenda", {{"nome", "Beta"}, {"nascimento", " "}, {"local", nenhuma.fileName()}});
    inserir("agenda", {{"nome", "Gama"}, {"nascimento", QVariant()}, {"local", "nenhum"}});
    recarregar();
    agenda::frmcadagenda &f = forms::frmcadagenda();
    const qint64 semFoto = f.imgfoto->pixmap().cacheKey();

    selecionar(t, "Alfa");
    acionar(t.entradaEditar);
    EXPECT_EQ(f.cbonascimento->value(), "15/03/1980");
    EXPECT_EQ(f.lbllocal->text(), arquivo);
    EXPECT_EQ(f.imgfoto->pixmap().size(), QSize(4, 3));
    const qint64 fotoAlfa = f.imgfoto->pixmap().cacheKey();
    EXPECT_NE(fotoAlfa, semFoto);

    selecionar(t, "Gama");
    acionar(t.entradaEditar);
    EXPECT_EQ(f.cbonascimento->value(), "15/03/1980");
    EXPECT_EQ(f.lbllocal->text(), "nenhum");
    EXPECT_TRUE(f.imgfoto->pixmap().isNull());

    selecionar(t, "Alfa");
    acionar(t.entradaEditar);
    ASSERT_EQ(f.imgfoto->pixmap().size(), QSize(4, 3));
    selecionar(t, "Beta");
    acionar(t.entradaEditar);
    EXPECT_EQ(f.cbonascimento->value(), "");
    EXPECT_EQ(f.lbllocal->text(), nenhuma.fileName());
    EXPECT_TRUE(f.imgfoto->pixmap().isNull());

    // A record no longer stored is not read: the photo shown stays.
    selecionar(t, "Alfa");
    acionar(t.entradaEditar);
    const qint64 deNovo = f.imgfoto->pixmap().cacheKey();
    selecionar(t, "Gama");
    env.exec("delete from agenda where nome = 'Gama'");
    acionar(t.entradaEditar);
    EXPECT_EQ(f.lbllocal->text(), arquivo);
    EXPECT_EQ(f.imgfoto->pixmap().cacheKey(), deNovo);
    EXPECT_TRUE(mensagens().empty()) << textoMensagens().toStdString();
}

TEST_F(AcoesEditarUm, EditarContatoTrazAPrimeiraAba)
{
    const Tipo &t = tipo("agenda");
    inserirLinha(t, "Alfa");
    recarregar();
    forms::frmcadagenda().xtab->setActiveTab(1);
    acionar(t.entradaEditar);
    EXPECT_EQ(forms::frmcadagenda().xtab->activeTab(), 0);
}

// The appointment change stops at its first failure with the message.
TEST_F(AcoesEditarUm, CompromissoParaNaPrimeiraFalha)
{
    const Tipo &t = tipo("compromisso");
    inserirLinha(t, "Alfa");
    inserir("compromisso", {{"Data", "2026/12/26"}, {"hora", QVariant()}, {"Titulo", "Beta"},
                            {"local", "L "}, {"descricao", "sobre Beta "}});
    inserirLinha(t, "Gama");
    recarregar();
    // A fresh editor: today's date (the test clock's) from its load step,
    // the rest as designed.
    const QStringList fresco = t.conteudo();
    ASSERT_EQ(fresco[3], "21/12/2026");
    QStringList horaNula = fresco;
    horaNula[0] = "sobre Beta ";

    struct Caso {
        const char *nome;
        std::function<void()> preparar;
        bool editorMostrado;
        QStringList conteudo; // when shown
        QString descricao;    // after "Ocorreu o seguinte erro: "; empty: any
    };
    const Caso casos[] = {
        {"nenhuma linha selecionada", [&] { lista(t)->setSelectedIndex(-1); }, false, {},
         "Nenhum item selecionado na lista."},
        {"removido por outro computador",
         [&] {
             selecionar(t, "Gama");
             env.exec("delete from compromisso where Titulo = 'Gama'");
         },
         true, fresco, ""},
        {"hora nula", [&] { selecionar(t, "Beta"); }, true, horaNula, "Uso inválido de Null"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (t.carregado())
            t.editor().unload();
        platform::flushUnloadedForms();
        mensagens().clear();
        c.preparar();
        acionar(t.entradaEditar);

        ASSERT_EQ(mensagens().size(), 1u);
        const auto &m = mensagens().front();
        if (c.descricao.isEmpty()) {
            EXPECT_TRUE(m.text.startsWith(kErro)) << m.text.toStdString();
            EXPECT_GT(m.text.size(), kErro.size());
        } else {
            EXPECT_EQ(m.text, kErro + c.descricao);
        }
        EXPECT_EQ(m.icon, platform::MsgIcon::Critical);
        EXPECT_EQ(m.title, "Erro");
        ASSERT_EQ(t.carregado(), c.editorMostrado);
        if (c.editorMostrado) {
            EXPECT_EQ(t.editor().caption(), t.legendaJanelaAlteracao);
            EXPECT_EQ(t.barraEditor()->button(2).caption(), t.legendaOkAlteracao);
            EXPECT_EQ(t.conteudo(), c.conteudo);
        }
    }
}

// An appointment stored without a date (the editor stores an empty Data
// when its picker holds none) opens with an empty picker and every other
// control filled, so that it can be changed; a stored text that is no date
// ends the change at that step with the message.
TEST_F(AcoesEditarUm, CompromissoSemDataAbreComOSeletorVazio)
{
    const Tipo &t = tipo("compromisso");
    struct Caso {
        QString data;
        bool falha;
    };
    const Caso casos[] = {{"", false}, {" ", false}, {"2026/13/40", true}, {"amanhã", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.data.toStdString());
        if (t.carregado())
            t.editor().unload();
        platform::flushUnloadedForms();
        mensagens().clear();
        env.exec("delete from compromisso");
        Campos linha = t.linha("Beta");
        linha[0].second = c.data;
        inserir("compromisso", linha);
        recarregar();
        ASSERT_GE(selecionar(t, "Beta"), 0);
        const QString id = lista(t)->itemText(lista(t)->selectedIndex());

        acionar(t.entradaEditar);

        ASSERT_TRUE(t.carregado());
        if (c.falha) {
            ASSERT_EQ(mensagens().size(), 1u);
            EXPECT_TRUE(mensagens()[0].text.startsWith(kErro));
            EXPECT_GT(mensagens()[0].text.size(), kErro.size());
        } else {
            EXPECT_TRUE(mensagens().empty()) << textoMensagens().toStdString();
            QStringList esperado = t.preenchido("Beta", id);
            esperado[3] = "";
            EXPECT_EQ(t.conteudo(), esperado);
        }
    }
}

// With no database to reach, the connection routine shows its message and
// the appointment change ends before the editor is shown.
TEST_F(AcoesEditarUm, CompromissoSemBancoNaoMostraOEditor)
{
    const Tipo &t = tipo("compromisso");
    inserirLinha(t, "Alfa");
    recarregar();
    ModfuncBasicas::cn->close();
    ASSERT_TRUE(QFile::rename(env.databasePath(), env.databasePath() + ".fora"));

    acionar(t.entradaEditar);

    ASSERT_EQ(mensagens().size(), 2u) << textoMensagens().toStdString();
    EXPECT_TRUE(mensagens()[0].text.startsWith(
        "Ocorreu o seguinte erro ao tentar abrir o banco de dados: "));
    EXPECT_TRUE(mensagens()[1].text.startsWith(kErro));
    EXPECT_EQ(mensagens()[1].title, "Erro");
    EXPECT_FALSE(t.carregado());
}

} // namespace
