// The appointment editor: today's date at load, stored forms (the time
// loses its blank on a change), the id key, its own failure messages, and
// saves on a shared connection that is not open.
#include "agenda/forms.h"
#include "agenda/frmcadcompromisso.h"
#include "agenda/frmprincipal.h"
#include "editores_apoio.h"
#include "platform/datepicker.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "store/config.h"
#include "store/modules.h"

using namespace editores_testing;

namespace {

const QStringList kColunas{"Data", "hora", "Titulo", "local", "descricao"};

struct Caso {
    const char *nome;
    const char *data; // nullptr: the picker as loaded (today)
    QString hora, titulo, local, descricao;
    QStringList naInclusao;
    QString horaNaAlteracao;
};

const Caso casos[] = {
    {"brancos nas pontas", "19/12/2026", "  10:00  ", "  Dentista  ", "  Centro  ", "  levar exames  ",
     {"2026/12/19", "10:00 ", "Dentista", "Centro ", "levar exames "}, "10:00"},
    {"tudo vazio", nullptr, "", "", "", "", {"2026/12/21", " ", "", " ", " "}, ""},
    {"apostrofos ficam", "01/02/2027", "8'30", "O'Brien", "D'Ávila", "it's",
     {"2027/02/01", "8'30 ", "O'Brien", "D'Ávila ", "it's "}, "8'30"},
    {"quebras e tabulacoes ficam", "05/06/2026", "\t9h", "\tT", "L\t", "a\r\n b \r\n",
     {"2026/06/05", "\t9h ", "\tT", "L\t ", "a\r\n b \r\n "}, "\t9h"},
    {"sem data", "", "9h", "T", "L", "D", {"", "9h ", "T", "L ", "D "}, "9h"},
};

class FrmCadCompromisso : public EditorTeste {
protected:
    agenda::frmcadcompromisso &f() { return forms::frmcadcompromisso(); }
    Linhas linhas() { return consultar(env, "select * from compromisso order by id", kColunas); }
    void digitar(const Caso &c)
    {
        if (c.data)
            f().cbodata->setValue(c.data);
        f().txthora->setText(c.hora);
        f().txttitulo->setText(c.titulo);
        f().txtlocal->setText(c.local);
        f().txtdescricao->setText(c.descricao);
    }
    void editar(const QString &id)
    {
        f().tbropcoes->button(2).setCaption("Editar Compromisso");
        f().lblid->setText(id);
        f().tbropcoes->click("ok");
    }
    void compromisso(const QString &titulo)
    {
        inserir(env, "compromisso", {{"Data", "2026/01/01"}, {"hora", "8h "}, {"Titulo", titulo},
                                     {"local", "l "}, {"descricao", "d "}});
    }
    QStringList titulos()
    {
        QStringList r;
        for (const QStringList &l : linhas())
            r << l[2];
        return r;
    }
    bool aberto()
    {
        platform::flushUnloadedForms();
        return platform::isFormLoaded<agenda::frmcadcompromisso>();
    }
};

TEST_F(FrmCadCompromisso, DataDeHojeAoCarregar)
{
    EXPECT_EQ(f().cbodata->value(), "21/12/2026");
    EXPECT_EQ(f().lblid->text(), "Label6");
}

TEST_F(FrmCadCompromisso, FormasGravadasNaInclusaoENaAlteracao)
{
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        env.exec("delete from compromisso");
        digitar(c);
        f().tbropcoes->click("ok");
        const Linhas gravadas = linhas();
        ASSERT_EQ(gravadas.size(), 1u);
        EXPECT_EQ(gravadas.front(), c.naInclusao);

        // Changing the same appointment with the same input: the time
        // without its trailing blank, everything else the same.
        env.exec("update compromisso set hora = 'x', Titulo = 'x', local = 'x', descricao = 'x'");
        const QString id = consultar(env, "select id from compromisso", {"id"}).front().front();
        digitar(c);
        editar(id);
        QStringList esperado = c.naInclusao;
        esperado[1] = c.horaNaAlteracao;
        EXPECT_EQ(linhas(), Linhas({esperado}));
    }
    EXPECT_TRUE(env.messages->shown.empty()) << textos(*env.messages).join(" | ").toStdString();
}

TEST_F(FrmCadCompromisso, AlteracaoPeloIdInteiroSemCuringa)
{
    for (int i = 1; i <= 11; ++i)
        compromisso(QString("c%1").arg(i));
    digitar({"", "02/02/2026", "h", "Novo", "l", "d", {}, {}});
    editar("1");
    QStringList esperado;
    for (int i = 1; i <= 11; ++i)
        esperado << (i == 1 ? QString("Novo") : QString("c%1").arg(i));
    EXPECT_EQ(titulos(), esperado);
}

TEST_F(FrmCadCompromisso, FalhasComAsMensagensDoEditor)
{
    struct Caso {
        const char *nome;
        const char *legenda;
        const char *id;
        QString mensagem;
    };
    const Caso falhas[] = {
        {"id do desenho", "Editar Compromisso", "Label6", "Ocorreu o seguinte erro ao tentar editar os dados: "},
        {"compromisso removido", "Editar Compromisso", "99", "Ocorreu o seguinte erro ao tentar editar os dados: "},
    };
    compromisso("c1");
    forms::frmprincipal();
    compromisso("gravado por fora");
    for (const Caso &c : falhas) {
        SCOPED_TRACE(c.nome);
        env.messages->shown.clear();
        f().txttitulo->setText("Novo");
        f().tbropcoes->button(2).setCaption(c.legenda);
        f().lblid->setText(c.id);
        f().tbropcoes->click("ok");
        ASSERT_EQ(env.messages->shown.size(), 1u);
        const auto &m = env.messages->shown.front();
        EXPECT_TRUE(m.text.startsWith(c.mensagem)) << m.text.toStdString();
        EXPECT_EQ(m.icon, platform::MsgIcon::Critical);
        EXPECT_EQ(m.title, "Erro");
        EXPECT_TRUE(aberto());
        EXPECT_EQ(f().txttitulo->text(), "Novo");
    }
    EXPECT_EQ(titulos(), QStringList({"c1", "gravado por fora"}));
    EXPECT_EQ(forms::frmprincipal().lstcompromisso->itemCount(), 1); // not reloaded
}

TEST_F(FrmCadCompromisso, InclusaoSemBancoMostraAMensagemDeCadastro)
{
    env.settings->values.insert("Dexlo/Configurações/RedeLocal", env.programFolder() + "/falta/dados.mde");
    f().txttitulo->setText("Novo");
    f().tbropcoes->click("ok");
    const QStringList t = textos(*env.messages);
    ASSERT_EQ(t.size(), 2) << t.join(" | ").toStdString();
    EXPECT_TRUE(t[0].startsWith("Ocorreu o seguinte erro ao tentar abrir o banco de dados: "));
    EXPECT_TRUE(t[1].startsWith("Ocorreu o seguinte erro ao tentar cadastrar os dados: "));
    EXPECT_TRUE(aberto());
    EXPECT_TRUE(titulos().isEmpty());
}

// Mended: the saves open a connection when the shared one is not open,
// where they used to fail until some other step opened one.
TEST_F(FrmCadCompromisso, SalvaComAConexaoCompartilhadaFechadaOuVazia)
{
    compromisso("c1");
    const std::function<void()> estados[] = {
        [] { ModfuncBasicas::cn.reset(); },
        [] {
            ModfuncBasicas::abrirconexao(modLocal::arqbanco, config::senhaBanco(), modLocal::tipobanco);
            ModfuncBasicas::cn->close();
        },
    };
    int n = 0;
    for (const auto &estado : estados) {
        SCOPED_TRACE(n++);
        estado();
        f().txttitulo->setText("incluido");
        f().tbropcoes->click("ok");
        EXPECT_FALSE(aberto());

        estado();
        f().txttitulo->setText("alterado");
        editar("1");
        EXPECT_FALSE(aberto());
    }
    EXPECT_EQ(titulos(), QStringList({"alterado", "incluido", "incluido"}));
    EXPECT_TRUE(env.messages->shown.empty()) << textos(*env.messages).join(" | ").toStdString();
}

TEST_F(FrmCadCompromisso, SalvarRecarregaTodosOsCompromissos)
{
    compromisso("c1");
    agenda::frmprincipal &p = forms::frmprincipal();
    compromisso("gravado por fora");
    f().txttitulo->setText("Novo");
    f().tbropcoes->click("ok");
    EXPECT_FALSE(aberto());
    EXPECT_EQ(p.lstcompromisso->itemCount(), 3);
}

} // namespace
