// The shared connection routines: abrirconexao, executarsql, lerlogininicia.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "store/config.h"
#include "store/modules.h"
#include "store_fixtures.h"
#include "support/environment.h"

using namespace testing_support;
using namespace store_tests;
using platform::MsgIcon;

namespace {

// Runs the connection routines against a new TestEnvironment per test, or per table row, and
// judges them by the messages recorded in env.messages, the writes recorded in env.settings, and
// the shared ModfuncBasicas::cn and rs. Settings and the database file must be prepared before the
// call, because the routines look at them while opening. A failed open still leaves an object in
// cn, only closed, so the checks test the pointer and isOpen separately. The constants here hold
// the fixed parts of the expected texts; the variable part comes from the fixtures.
const QString prefixo = QStringLiteral("Ocorreu o seguinte erro ao tentar abrir o banco de dados: ");
const QString sufixo = QStringLiteral(" o banco de dados foi definido como local, reinicie o software.");
// Raised when a command or result set uses a connection that is not open. It appears bare as an
// error description and, in executarsql, behind "Ocorreu o seguinte erro: ".
const QString semConexao = QStringLiteral(
    "A conexão não pode ser usada para executar esta operação. Ela está fechada ou é inválida neste contexto.");

// Keeps file name and password fixed so that a test varies only the type and the stored settings.
// The password is asked for at call time, so a setting changed beforehand still counts.
void conectar(const QString &tipo = "access")
{
    ModfuncBasicas::abrirconexao("\\dados.mde", config::senhaBanco(), tipo);
}

// Puts the value straight into the stored values, past the list of writes, so preparing a test
// does not disturb the exact write count that expectResetSettings demands. "RedeLocal" ends up
// under "Dexlo/Configurações/RedeLocal".
void setSetting(TestEnvironment &env, const char *key, const QString &value)
{
    env.settings->values.insert(QStringLiteral("Dexlo/Configurações/") + key, value);
}

// Expects exactly these three writes in this order, so any additional setting written during the
// call fails it too. The size is asserted first because the loop indexes w directly; that
// assertion leaves only this helper, not the calling test.
void expectResetSettings(const TestEnvironment &env, const char *context)
{
    const auto &w = env.settings->writes;
    ASSERT_EQ(w.size(), 3u) << context;
    const char *expected[][2] = {{"EmRede", "0"}, {"RedeLocal", "SemRede"}, {"BackupID", "0"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(w[i].app, "Dexlo") << context;
        EXPECT_EQ(w[i].section, "Configurações") << context;
        EXPECT_EQ(w[i].key, expected[i][0]) << context;
        EXPECT_EQ(w[i].value, expected[i][1]) << context;
    }
}

} // namespace

TEST(Abrirconexao, OpensTheFileInTheProgramFolder)
{
    TestEnvironment env;
    env.makeDatabase();
    conectar();
    ASSERT_TRUE(ModfuncBasicas::cnIsOpen());
    EXPECT_EQ(ModfuncBasicas::cn->path(), env.databasePath());
    EXPECT_TRUE(env.messages->shown.empty());
    EXPECT_TRUE(env.settings->writes.empty());

    // Empty type opens too; a network path in RedeLocal is used unchanged.
    const QString rede = env.programFolder() + "/rede/dados.mde";
    // QFile::copy does not create folders, so the target folder has to exist first.
    QDir().mkpath(env.programFolder() + "/rede");
    QFile::copy(env.databasePath(), rede);
    setSetting(env, "RedeLocal", rede);
    conectar("");
    ASSERT_TRUE(ModfuncBasicas::cnIsOpen());
    EXPECT_EQ(ModfuncBasicas::cn->path(), rede);
}

TEST(Abrirconexao, FailureShowsTheMessageAndResetsTheLocation)
{
    // The expected description is a function of the environment, because the database path is
    // known only once the row's own environment exists.
    const struct {
        const char *name;
        std::function<void(TestEnvironment &)> prepare;
        std::function<QString(const TestEnvironment &)> description;
    } cases[] = {
        {"missing file", [](TestEnvironment &) {},
         [](const TestEnvironment &e) { return notFound(e.databasePath()); }},
        {"marker in small letters is a path",
         [](TestEnvironment &e) {
             // The database is present here, so the failure can only come from the setting:
             // "SemRede" is matched with its letter case, and "semrede" is taken as a file name.
             e.makeDatabase();
             setSetting(e, "RedeLocal", "semrede");
         },
         [](const TestEnvironment &) { return notFound("semrede"); }},
        {"wrong password",
         [](TestEnvironment &e) {
             // The file keeps its usual password while the setting supplies another one, so the
             // open fails on the key and not on a missing file.
             e.makeDatabase();
             setSetting(e, "SenhaBanco", "outra");
             setSetting(e, "EmRede", "0"); // written again though it holds "0"
         },
         [](const TestEnvironment &) { return badKey; }},
        {"damaged file",
         [](TestEnvironment &e) {
             // Damaged, foreign and one-byte files expect the same badKey text as a wrong
             // password: the message does not tell these causes apart.
             e.makeDatabase();
             damageFile(e.databasePath(), 16, 1000);
         },
         [](const TestEnvironment &) { return badKey; }},
        {"foreign file", [](TestEnvironment &e) { writeText(e.databasePath(), "Dexlo\r\nnotas\r\n"); },
         [](const TestEnvironment &) { return badKey; }},
        {"one-byte file", [](TestEnvironment &e) { writeText(e.databasePath(), "\n"); },
         [](const TestEnvironment &) { return badKey; }},
        {"unreachable share",
         [](TestEnvironment &e) { setSetting(e, "RedeLocal", "\\\\servidor\\agenda\\dados.mde"); },
         [](const TestEnvironment &) { return notFound("\\\\servidor\\agenda\\dados.mde"); }},
    };
    for (const auto &c : cases) {
        // A new environment per row keeps settings, files and messages of one row out of the next;
        // the single expected message depends on that.
        TestEnvironment env;
        c.prepare(env);
        conectar();
        ASSERT_EQ(env.messages->shown.size(), 1u) << c.name;
        const auto &m = env.messages->shown[0];
        EXPECT_EQ(m.text, prefixo + c.description(env) + sufixo) << c.name;
        EXPECT_EQ(m.icon, MsgIcon::Critical) << c.name;
        EXPECT_EQ(m.title, "Erro") << c.name;
        EXPECT_EQ(m.buttons, platform::MsgButtons::Ok) << c.name;
        expectResetSettings(env, c.name);
        // The failed attempt must leave a closed object rather than null, so later code gets an
        // error from the connection instead of dereferencing nothing.
        ASSERT_TRUE(ModfuncBasicas::cn) << c.name;
        EXPECT_FALSE(ModfuncBasicas::cn->isOpen()) << c.name;
    }
}

// After the reset the next connection looks in the program folder again.
TEST(Abrirconexao, NextCallUsesTheProgramFolder)
{
    TestEnvironment env;
    env.makeDatabase();
    // The first call fails on this missing path and resets RedeLocal to "SemRede"; the second then
    // finds the database made above. The message count staying at 1 shows that the second call was
    // silent.
    setSetting(env, "RedeLocal", env.programFolder() + "/sumiu.mde");
    conectar();
    EXPECT_FALSE(ModfuncBasicas::cnIsOpen());
    conectar();
    EXPECT_TRUE(ModfuncBasicas::cnIsOpen());
    EXPECT_EQ(env.messages->shown.size(), 1u);
}

TEST(Abrirconexao, OtherTypeOpensNothingAndSaysNothing)
{
    TestEnvironment env;
    env.makeDatabase();
    // The type is compared with its letter case: "access" and "" open the file, "Access" does not,
    // even though the database is there.
    conectar("Access");
    ASSERT_TRUE(ModfuncBasicas::cn);
    EXPECT_FALSE(ModfuncBasicas::cn->isOpen());
    EXPECT_TRUE(env.messages->shown.empty());
    EXPECT_TRUE(env.settings->writes.empty());
    // The step that follows fails on the unopened connection.
    auto rs = store::Recordset::create();
    try {
        rs->open("select * from agenda", ModfuncBasicas::cn);
        ADD_FAILURE() << "opened on an unopened connection";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.description(), semConexao);
    }
}

// Each call puts a new object in cn; the old one goes back to the pool once
// no result set uses it.
TEST(Abrirconexao, ReplacedConnectionIsReleased)
{
    TestEnvironment env;
    env.makeDatabase();
    conectar();
    auto first = ModfuncBasicas::cn;
    ModfuncBasicas::rs = store::Recordset::create();
    ModfuncBasicas::rs->open("uteis", ModfuncBasicas::cn, store::CursorType::Keyset,
                             store::LockType::Optimistic);
    // The weak pointer watches the old connection without keeping it alive. Once first is dropped,
    // its owners are cn and the result set; the next conectar takes cn away, and resetting rs
    // removes the last one.
    std::weak_ptr<store::Connection> old = first;
    first.reset();
    conectar();
    EXPECT_NE(ModfuncBasicas::cn, old.lock());
    EXPECT_FALSE(old.expired()); // the result set still uses it
    ModfuncBasicas::rs.reset();
    EXPECT_TRUE(old.expired());
}

TEST(Garantirconexao, OpensOnlyWhenNotOpen)
{
    TestEnvironment env;
    env.makeDatabase();
    // garantirconexao takes no arguments and works from the module values, so they have to be set
    // before it.
    env.setModuleDefaults();
    ModfuncBasicas::garantirconexao();
    ASSERT_TRUE(ModfuncBasicas::cnIsOpen());
    // Holding this copy keeps the first object alive, so a new connection cannot land at the same
    // address and make the final inequality check meaningless.
    auto same = ModfuncBasicas::cn;
    ModfuncBasicas::garantirconexao();
    EXPECT_EQ(ModfuncBasicas::cn, same);
    // Closing leaves the object in cn, so this covers a connection that is present but closed, not
    // an empty cn.
    ModfuncBasicas::cn->close();
    ModfuncBasicas::garantirconexao();
    EXPECT_TRUE(ModfuncBasicas::cnIsOpen());
    EXPECT_NE(ModfuncBasicas::cn, same);
}

TEST(Executarsql, RunsTheCommandAndLeavesCnEmpty)
{
    TestEnvironment env;
    env.makeDatabase();
    // The values are bound to the question marks in order, which is why the quote in "s'gredo"
    // needs no escaping. The last one, "1", is the login_inicia read back below.
    ModfuncBasicas::executarsql("update login set login = ?, senha = ?, email = ?, login_inicia = ? where id = 1",
                                {"ana", "s'gredo", "a@b", "1"}, "\\dados.mde", config::senhaBanco(), "access");
    EXPECT_TRUE(env.messages->shown.empty());
    EXPECT_FALSE(ModfuncBasicas::cn);
    // cn is empty by now, so this read opens its own connection and proves that the update reached
    // the file.
    EXPECT_EQ(modFuncoes::lerlogininicia("\\dados.mde", config::senhaBanco(), "access"), "1");
}

TEST(Executarsql, RefusedCommandShowsOneMessageWithoutTitle)
{
    TestEnvironment env;
    env.makeDatabase();
    // The database opens normally and only the command fails, hence one message and no reset of
    // the settings to check.
    ModfuncBasicas::executarsql("update nada set x = 1", {}, "\\dados.mde", config::senhaBanco(), "access");
    ASSERT_EQ(env.messages->shown.size(), 1u);
    EXPECT_EQ(env.messages->shown[0].text,
              "Ocorreu o seguinte erro: O banco de dados recusou o comando (no such table: nada).");
    EXPECT_EQ(env.messages->shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(env.messages->shown[0].title, "");
    // Neither closed nor emptied.
    EXPECT_TRUE(ModfuncBasicas::cnIsOpen());
}

TEST(Executarsql, UnopenableDatabaseShowsBothMessages)
{
    TestEnvironment env;
    // No database was made, so opening fails first. executarsql does not stop there: it still
    // tries the command on the closed connection, which produces the second message.
    ModfuncBasicas::executarsql("delete from uteis", {}, "\\dados.mde", config::senhaBanco(), "access");
    ASSERT_EQ(env.messages->shown.size(), 2u);
    EXPECT_EQ(env.messages->shown[0].text, prefixo + notFound(env.databasePath()) + sufixo);
    EXPECT_EQ(env.messages->shown[0].title, "Erro");
    EXPECT_EQ(env.messages->shown[1].text, "Ocorreu o seguinte erro: " + semConexao);
    EXPECT_EQ(env.messages->shown[1].icon, MsgIcon::Critical);
    EXPECT_EQ(env.messages->shown[1].title, "");
    ASSERT_TRUE(ModfuncBasicas::cn);
    EXPECT_FALSE(ModfuncBasicas::cn->isOpen());
    expectResetSettings(env, "executarsql");
}

TEST(Lerlogininicia, ReadsTheSwitchOrGivesEmptyText)
{
    // An empty result covers a missing row, a Null, a missing table and a missing database, while
    // a switch that is off reads "0". Query failures stay silent; only a failed open shows a
    // message.
    const struct {
        const char *name;
        const char *fixture; // run on a new database; null: no database at all
        const char *expected;
        size_t messages;
    } cases[] = {
        {"new database", "", "0", 0},
        {"switched on", "update login set login_inicia = '1' where id = 1", "1", 0},
        {"no row 1", "update login set id = 2", "", 0},
        {"Null", "update login set login_inicia = null", "", 0},
        {"no table", "drop table login", "", 0},
        {"no database", nullptr, "", 1}, // only the connection message
    };
    for (const auto &c : cases) {
        TestEnvironment env;
        // Null and "" differ: null makes no database at all, "" makes one and leaves it untouched,
        // and other text is run on it as SQL.
        if (c.fixture) {
            env.makeDatabase();
            if (*c.fixture)
                env.exec(c.fixture);
        }
        EXPECT_EQ(modFuncoes::lerlogininicia("\\dados.mde", config::senhaBanco(), "access"), c.expected)
            << c.name;
        EXPECT_EQ(env.messages->shown.size(), c.messages) << c.name;
        // Without the table the query cannot open, and without a database there is nothing to
        // query, so rs is checked only for the remaining rows.
        if (c.fixture && std::string(c.name) != "no table") {
            // The result set stays in rs.
            ASSERT_TRUE(ModfuncBasicas::rs) << c.name;
            EXPECT_TRUE(ModfuncBasicas::rs->isOpen()) << c.name;
        }
    }
}
