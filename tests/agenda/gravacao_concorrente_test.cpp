// Two computers on one database file: a change save reads its record and
// writes it back under one lock, so another computer's write that comes
// between the two is refused, never overwritten unseen.
#include <cstring>

#include "acoes_apoio.h"
#include "agenda/forms.h"
#include "editores_apoio.h"
#include "platform/forms.h"
#include "platform/toolbar.h"
#include "store/config.h"
#include "store/connection.h"
#include "store/modules.h"
#include "store/physicalhandle.h"

using namespace acoes_testing;

namespace {

// The other computer: its own connection, which gives up at once when the
// file is locked, and the write it makes as soon as the save has read its
// record.
struct OutroComputador {
    sqlite3 *db = nullptr;
    QByteArray escrita;
    QByteArray leituraDoRegistro; // how the save's read of its record begins
    bool leu = false;              // the save has read its record
    bool escreveu = false;         // the write was tried
    int resultado = SQLITE_OK;
};

OutroComputador *outro = nullptr;

int rastrear(unsigned, void *, void *, void *x)
{
    if (!outro || outro->escreveu)
        return 0;
    const char *sql = static_cast<const char *>(x);
    if (outro->leu) {
        // The save's next statement: the other computer writes first.
        outro->escreveu = true;
        outro->resultado = sqlite3_exec(outro->db, outro->escrita.constData(), nullptr, nullptr, nullptr);
    } else if (sql && strncasecmp(sql, outro->leituraDoRegistro.constData(),
                                  size_t(outro->leituraDoRegistro.size())) == 0
               && std::strstr(sql, " like ?")) {
        outro->leu = true;
    }
    return 0;
}

// Every handle opened from now on reports its statements to rastrear.
int instalarRastro(sqlite3 *db, char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, rastrear, nullptr);
    return SQLITE_OK;
}

class GravacaoConcorrente : public AcoesBase, public ::testing::WithParamInterface<Tipo> {
protected:
    void SetUp() override
    {
        AcoesBase::SetUp();
        janela();
    }
    void TearDown() override
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(instalarRastro));
        outro = nullptr;
    }
};

TEST_P(GravacaoConcorrente, EscritaDeOutroComputadorEntreLeituraEGravacaoNaoSePerde)
{
    const Tipo &t = GetParam();
    inserirLinha(t, "Alfa");
    inserirLinha(t, "Beta");
    recarregar();
    ASSERT_GE(selecionar(t, "Beta"), 0);
    const auto ids = editores_testing::consultar(
        env, "select rowid as id from " + t.tabela + " where " + t.colunaNome + " = 'Beta'", {"id"});
    ASSERT_EQ(ids.size(), 1u);
    acionar(t.entradaEditar);
    t.digitarNome("Beta deste computador");

    auto cnOutro = store::Connection::create();
    cnOutro->open(env.databasePath(), config::defaultSenhaBanco());
    OutroComputador o;
    o.db = cnOutro->handle()->db;
    sqlite3_busy_timeout(o.db, 0);
    o.escrita = QString("update %1 set %2 = 'Beta do outro' where rowid = %3")
                    .arg(t.tabela, t.colunaNome)
                    .arg(ids[0][0])
                    .toUtf8();
    o.leituraDoRegistro = QString("select %1.rowid").arg(t.tabela).toUtf8();
    outro = &o;
    // The save opens a handle of its own, which reports its statements.
    ModfuncBasicas::cn.reset();
    store::dropPooledHandles(env.databasePath());
    ASSERT_EQ(sqlite3_auto_extension(reinterpret_cast<void (*)()>(instalarRastro)), SQLITE_OK);

    t.barraEditor()->click("ok");
    platform::flushUnloadedForms();
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(instalarRastro));
    outro = nullptr;
    sqlite3_busy_timeout(o.db, 5000);

    ASSERT_TRUE(o.escreveu) << "the save's read of its record was not seen";
    // The other computer learns that its write did not happen...
    EXPECT_EQ(o.resultado, SQLITE_BUSY);
    // ...and this one's save stands.
    EXPECT_TRUE(mensagens().empty()) << textoMensagens().toStdString();
    EXPECT_FALSE(t.carregado());
    EXPECT_EQ(nomesGravados(t), QStringList({"Alfa", "Beta deste computador"}));
}

INSTANTIATE_TEST_SUITE_P(Tipos, GravacaoConcorrente, ::testing::ValuesIn(tipos()),
                         [](const auto &i) { return std::string(i.param.nome); });

} // namespace
