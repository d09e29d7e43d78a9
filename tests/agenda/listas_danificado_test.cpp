// A list whose query the database refuses because the file is damaged
// says so, instead of showing an empty list that reads as "all my records
// are gone"; the load step's five lists say it once. Other refusals stay
// silent.
#include <QFile>
#include <QFileInfo>

#include "agenda/forms.h"
#include "agenda/frmprincipal.h"
#include "frmprincipal_fixture.h"
#include "platform/listview.h"
#include "store/config.h"
#include "store/connection.h"

using platform::MsgIcon;

namespace {

const QString kDanificado = "Ocorreu o seguinte erro: O arquivo de banco de dados está danificado.";

// Overwrites quantos bytes of the file from inicio on with garbage (all
// that follow when quantos is -1).
void danificar(const QString &caminho, qint64 inicio, qint64 quantos = -1)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), inicio);
    QByteArray lixo(quantos < 0 ? f.size() - inicio : quantos, '\0');
    for (qsizetype i = 0; i < lixo.size(); ++i)
        lixo[i] = char((i * 37 + 11) & 0xff);
    f.seek(inicio);
    f.write(lixo);
}

class ListasDanificadas : public frmprincipal_testing::FrmPrincipalBase {
protected:
    // The pages of the five lists' tables and of their indexes damaged
    // (each fits in its first page); the schema, which opening reads, intact.
    void danificarTabelas()
    {
        auto c = store::Connection::create();
        c->open(env.databasePath(), config::defaultSenhaBanco());
        auto r = store::Recordset::create();
        r->open("pragma page_size", c);
        const qint64 pagina = r->value(0).toLongLong();
        r = store::Recordset::create();
        r->open("select rootpage from sqlite_master where tbl_name in "
                "('agenda', 'compromisso', 'senhas', 'uteis', 'anotacoes')",
                c);
        std::vector<qint64> raizes;
        for (; !r->eof(); r->moveNext())
            raizes.push_back(r->value(0).toLongLong());
        r.reset();
        c.reset();
        store::dropPooledHandles(env.databasePath());
        ASSERT_EQ(raizes.size(), 10u);
        for (const qint64 raiz : raizes)
            danificar(env.databasePath(), (raiz - 1) * pagina, pagina);
    }
    void esperarUmaMensagemDeDano()
    {
        ASSERT_EQ(env.messages->shown.size(), 1u) << textoMensagens().toStdString();
        const platform::MessageRequest &m = env.messages->shown.front();
        EXPECT_EQ(m.text, kDanificado);
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_EQ(m.title, "Erro");
    }
};

TEST_F(ListasDanificadas, InicioMostraUmaMensagemParaAsCincoListas)
{
    inserir("anotacoes", {{"Titulo", "Nota"}, {"anotacoes", "texto "}});
    danificarTabelas();

    agenda::frmprincipal &w = janela();

    esperarUmaMensagemDeDano();
    EXPECT_EQ(w.lstanotacoes->itemCount(), 0);
}

TEST_F(ListasDanificadas, CadaCargaDepoisDoInicioAvisa)
{
    agenda::frmprincipal &w = janela();
    ASSERT_TRUE(env.messages->shown.empty()) << textoMensagens().toStdString();
    danificarTabelas();

    w.carregaranotacoes();
    esperarUmaMensagemDeDano();

    env.messages->shown.clear();
    w.carregarcompromisso("Select * from compromisso");
    esperarUmaMensagemDeDano();
}

// Only the damaged table's list speaks; the others fill as usual.
TEST_F(ListasDanificadas, SoAListaDaTabelaDanificada)
{
    env.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
             "insert into anotacoes select 'nota ' || i, hex(randomblob(200)) from n");
    inserir("uteis", {{"descricao", "Bombeiros"}, {"telefone", "193 "}});
    store::dropPooledHandles(env.databasePath());
    danificar(env.databasePath(), QFileInfo(env.databasePath()).size() / 2, 600);

    agenda::frmprincipal &w = janela();

    esperarUmaMensagemDeDano();
    EXPECT_EQ(w.lstanotacoes->itemCount(), 0);
    EXPECT_EQ(w.lstuteis->itemCount(), 1);
}

// A refusal for another reason leaves the list empty without a message.
TEST_F(ListasDanificadas, OutraRecusaFicaEmSilencio)
{
    agenda::frmprincipal &w = janela();
    env.exec("drop table anotacoes");
    w.carregaranotacoes();
    EXPECT_EQ(w.lstanotacoes->itemCount(), 0);
    EXPECT_TRUE(env.messages->shown.empty()) << textoMensagens().toStdString();
}

} // namespace
