// The engine's failures reach the person in Portuguese, in words of our own;
// its English text goes only to the developer's log, without the values a
// command was given.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <sys/stat.h>

#include "platform/errors.h"
#include "store/config.h"
#include "store/connection.h"
#include "store/physicalhandle.h"
#include "store/sqliteerrors.h"
#include "store_fixtures.h"
#include "support/environment.h"
#include "support/unprivileged.h"

using namespace testing_support;
using namespace store_tests;

namespace {

// Words of the engine's messages that must never reach a person.
const QRegularExpression englishWords(QStringLiteral(
    "\\b(no such|syntax|error|near|database|locked|readonly|disk|full|malformed|constraint|failed|"
    "unable|open|file|permission|denied|table|column|values|supplied|not|is|the)\\b"));

// A Qt message handler is a plain function pointer and cannot capture a list, so what it catches
// goes into this shared one. It outlives a test and has to be cleared before use.
QStringList collected;

void collect(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The category may be null, and equal C strings may have different addresses, hence the check
    // and the comparison by content. Dropping other categories lets a test count the store's
    // messages exactly.
    if (context.category && QByteArray(context.category) == "dexlo.store")
        collected << message;
}

} // namespace

TEST(SqliteErrors, CommonFailuresHavePortugueseDescriptions)
{
    const QString file = "/dados/dados.mde";
    // An extended code keeps its primary code in the low byte: SQLITE_IOERR | (3 << 8) is 10 + 768
    // = 778, and must still read as an I/O failure. Many rows share SQLITE_ERROR, so only the
    // engine's text can tell those apart.
    const struct {
        int rc;
        const char *engine;
        QString path;
        QString expected;
    } cases[] = {
        {SQLITE_ERROR, "no such table: anotacoes", {}, "A tabela 'anotacoes' não existe no banco de dados."},
        {SQLITE_ERROR, "no such table: main.agenda", {}, "A tabela 'agenda' não existe no banco de dados."},
        {SQLITE_ERROR, "no such column: titulo", {}, "A coluna 'titulo' não existe no banco de dados."},
        {SQLITE_ERROR, "near \"form\": syntax error", {}, "O comando contém um erro de sintaxe."},
        {SQLITE_ERROR, "incomplete input", {}, "O comando contém um erro de sintaxe."},
        {SQLITE_ERROR, "table uteis has 2 columns but 3 values were supplied", {},
         "O número de valores do comando não corresponde ao número de colunas."},
        {SQLITE_ERROR, "ESCAPE expression must be a single character", {},
         "A expressão ESCAPE deve ser um único caractere."},
        {SQLITE_ERROR, "something the engine never said before", {}, "O banco de dados recusou o comando."},
        {SQLITE_BUSY, "database is locked", {}, "O banco de dados está bloqueado por outro usuário."},
        {SQLITE_LOCKED, "database table is locked", {}, "O banco de dados está bloqueado por outro usuário."},
        {SQLITE_ERROR, "database is locked", {}, "O banco de dados está bloqueado por outro usuário."},
        {SQLITE_READONLY, "attempt to write a readonly database", {},
         "O banco de dados é somente leitura: não é possível gravar nele."},
        {SQLITE_FULL, "database or disk is full", {}, "Não há espaço em disco para gravar no banco de dados."},
        {SQLITE_IOERR | (3 << 8), "disk I/O error", {}, "Erro de leitura ou gravação no arquivo de banco de dados."},
        {SQLITE_CORRUPT, "database disk image is malformed", {}, damaged},
        {SQLITE_ERROR, "malformed database schema (agenda_nome)", {}, damaged},
        {SQLITE_NOTADB, "file is encrypted or is not a database", {}, badKey},
        {SQLITE_CONSTRAINT, "NOT NULL constraint failed: agenda.nome", {},
         "A coluna 'nome' não aceita valor nulo."},
        {SQLITE_CONSTRAINT, "UNIQUE constraint failed: login.id", {},
         "Já existe um registro com o mesmo valor na coluna 'id'."},
        {SQLITE_CONSTRAINT, "CHECK constraint failed: x", {}, "O valor viola uma regra do banco de dados."},
        {SQLITE_CANTOPEN, "unable to open database file", file,
         "Não foi possível abrir o arquivo '/dados/dados.mde'."},
        {SQLITE_CANTOPEN, "unable to open database file", {},
         "Não foi possível criar o arquivo '/dados/dados.mde-journal', de que o banco de dados precisa "
         "para gravar. Verifique se a pasta permite criar arquivos."},
        {SQLITE_PERM, "access permission denied", {}, "Acesso negado ao arquivo de banco de dados."},
        {SQLITE_AUTH, "not authorized", {}, "Acesso negado ao arquivo de banco de dados."},
    };
    // The database's own path is handed over only when the case names no file. That separates the
    // two SQLITE_CANTOPEN rows: with a path the message names that file, without one it names the
    // database path plus "-journal".
    for (const auto &c : cases)
        EXPECT_EQ(store::describeSqliteFailure(c.rc, c.engine, c.path, c.path.isEmpty() ? file : QString()),
                  c.expected)
            << c.engine;
}

// Whatever the code, the engine's own words stay out of the description.
TEST(SqliteErrors, NoCodeShowsTheEngineText)
{
    // Runs through the primary codes up to SQLITE_NOTADB, 26, with the engine's standard text for
    // each code as the input.
    for (int rc = 1; rc <= SQLITE_NOTADB; ++rc) {
        const QString engine = QString::fromUtf8(sqlite3_errstr(rc));
        const QString d = store::describeSqliteFailure(rc, engine, {}, "/x/dados.mde");
        EXPECT_FALSE(d.isEmpty()) << rc;
        EXPECT_FALSE(d.contains(engine)) << rc << ": " << d.toStdString();
        // Catches single words where the check above catches only the whole text. The pattern asks
        // for "no such" and not a bare "no", which is also Portuguese, as in "no banco de dados".
        // The path given above must hold none of the listed words, or a message naming it would
        // fail here.
        EXPECT_FALSE(englishWords.match(d).hasMatch()) << rc << ": " << d.toStdString();
    }
}

namespace {

class SqliteFailures : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.makeDatabase();
        cn = store::Connection::create();
        cn->open(env.databasePath(), config::defaultSenhaBanco());
        // A temporary table belongs to the connection that made it, so the constraint cases must
        // run on cn; the tables in the file stay as they were made.
        cn->execute("create temp table regras (chave text not null unique)");
    }
    // Declared before cn and so destroyed after it: the connection is let go before the
    // environment drops the pooled handles and removes the folder.
    TestEnvironment env;
    std::shared_ptr<store::Connection> cn;
};

} // namespace

TEST_F(SqliteFailures, RealFailuresReadInPortuguese)
{
    const struct {
        const char *sql;
        QVariantList params;
        QString expected;
    } cases[] = {
        {"select * from nada", {}, "A tabela 'nada' não existe no banco de dados."},
        {"select naoexiste from agenda", {}, "A coluna 'naoexiste' não existe no banco de dados."},
        {"selec * from agenda", {}, "O comando contém um erro de sintaxe."},
        {"insert into uteis values (?, ?, ?)", {"a", "b", "c"},
         "O número de valores do comando não corresponde ao número de colunas."},
        {"insert into regras values (?)", {QVariant()}, "A coluna 'chave' não aceita valor nulo."},
        {"select 'a' like 'a' escape 'xy'", {}, "A expressão ESCAPE deve ser um único caractere."},
    };
    for (const auto &c : cases) {
        // A statement that runs without an error yields "<no error>", which matches no expected
        // text, so an unexpected success fails too.
        const QString d = describeThrow([&] { cn->execute(c.sql, c.params); });
        EXPECT_EQ(d, c.expected) << c.sql;
        EXPECT_FALSE(englishWords.match(d).hasMatch()) << c.sql << ": " << d.toStdString();
    }
}

TEST_F(SqliteFailures, ReadOnlyFile)
{
    const QByteArray file = QFile::encodeName(env.databasePath());
    ::chmod(QFile::encodeName(env.programFolder()).constData(), 0755);
    ::chmod(file.constData(), 0444);
    // Permissions are checked when a file is opened, so a handle from before the chmod could still
    // write. Idle ones are dropped to make the open below meet the new mode.
    store::dropPooledHandles(env.databasePath());
    QString d;
    {
        // Root can write whatever the mode says, so the open and the insert both happen while this
        // object lives. ro is declared after it and is destroyed first at the end of the block.
        Unprivileged user;
        auto ro = store::Connection::create();
        ro->open(env.databasePath(), config::defaultSenhaBanco());
        d = describeThrow([&] { ro->execute("insert into uteis values ('Polícia', '190 ')"); });
    }
    ::chmod(file.constData(), 0644);
    EXPECT_EQ(d, "O banco de dados é somente leitura: não é possível gravar nele.");
}

// The developer's log keeps the engine's words, never a value the command
// was given.
TEST_F(SqliteFailures, LogHasTheEngineTextWithoutValues)
{
    const QString secret = "s3nh4-muito-secreta";
    cn->execute("insert into regras values (?)", {secret});
    collected.clear();
    // The handler is process-wide, so it is in place for this one command and put back before the
    // checks. describeThrow catches the store's error, which lets the restoring line be reached.
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    const QString d = describeThrow([&] { cn->execute("insert into regras values (?)", {secret}); });
    qInstallMessageHandler(previous);
    EXPECT_EQ(d, "Já existe um registro com o mesmo valor na coluna 'chave'.");
    // Stops the test when nothing was logged, as collected[0] would then be out of range.
    ASSERT_EQ(collected.size(), 1);
    EXPECT_TRUE(collected[0].contains("UNIQUE constraint failed: regras.chave")) << collected[0].toStdString();
    EXPECT_FALSE(collected[0].contains(secret));
}
