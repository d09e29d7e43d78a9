// Connection and result set over the encrypted file: opening and its
// failures, reading, writing back by row identity, the handle pool, and the
// database maker.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>

#include "platform/errors.h"
#include "store/config.h"
#include "store/connection.h"
#include "store/dbmaker.h"
#include "store_fixtures.h"
#include "support/environment.h"
#include "support/unprivileged.h"

using namespace testing_support;
using namespace store_tests;
using store::CursorType;
using store::LockType;

namespace {

// Exercises Connection and Recordset on real encrypted files, and compares many error texts word
// for word through describeThrow. A connection takes a handle from a pool when it opens and gives
// it back once its last user lets go, so some tests drop connections on purpose before they touch
// the file. A result set reads its rows on opening, keeps changes as pending values on the current
// row, and writes them on update. Tests therefore check both what the result set shows and what a
// fresh query, at times on a second connection, finds in the file.
const QString senha = config::defaultSenhaBanco();

// Gives each test its own environment with a newly made database, so counts and ids in one test do
// not depend on another.
class Store : public ::testing::Test {
protected:
    void SetUp() override { env.makeDatabase(); }
    QString path() const { return env.databasePath(); }
    TestEnvironment env;
};

} // namespace

TEST(StoreOpen, FailuresAreDescribed)
{
    // Expected texts are functions because some of them contain the database path, which exists
    // once the case's own environment has been made.
    const struct {
        const char *name;
        std::function<void(TestEnvironment &)> prepare;
        QString password;
        std::function<QString(const TestEnvironment &)> expected;
    } cases[] = {
        {"missing file", [](TestEnvironment &) {}, senha,
         [](const TestEnvironment &e) { return notFound(e.databasePath()); }},
        {"wrong password", [](TestEnvironment &e) { e.makeDatabase(); }, "outra senha",
         [](const TestEnvironment &) { return badKey; }},
        {"foreign file",
         [](TestEnvironment &e) { writeText(e.databasePath(), "isto não é um banco de dados\r\n"); },
         senha, [](const TestEnvironment &) { return badKey; }},
        {"empty file", [](TestEnvironment &e) { writeText(e.databasePath(), ""); }, senha,
         [](const TestEnvironment &) { return badKey; }},
        // Too short to be any database: the engine would take it for a new one.
        {"one-byte file", [](TestEnvironment &e) { writeText(e.databasePath(), "x"); }, senha,
         [](const TestEnvironment &) { return badKey; }},
        {"file of 511 bytes",
         [](TestEnvironment &e) { writeText(e.databasePath(), QByteArray(511, '\0')); }, senha,
         [](const TestEnvironment &) { return badKey; }},
        {"damaged file",
         [](TestEnvironment &e) {
             e.makeDatabase();
             damageFile(e.databasePath(), 0, 2048);
         },
         senha, [](const TestEnvironment &) { return badKey; }},
        {"a folder", [](TestEnvironment &e) { QDir().mkpath(e.databasePath()); }, senha,
         [](const TestEnvironment &e) {
             return QStringLiteral("Não foi possível abrir o arquivo '%1'.").arg(e.databasePath());
         }},
    };
    for (const auto &c : cases) {
        TestEnvironment env;
        c.prepare(env);
        // The bytes are kept to compare after the refusal. For the folder neither open succeeds,
        // so no contents are compared.
        QByteArray before;
        if (QFile f(env.databasePath()); f.open(QIODevice::ReadOnly))
            before = f.readAll();
        auto cn = store::Connection::create();
        EXPECT_EQ(describeThrow([&] { cn->open(env.databasePath(), c.password); }), c.expected(env))
            << c.name;
        if (QFile f(env.databasePath()); f.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(f.readAll(), before) << c.name << ": the refused file is left as it was";
        }
        EXPECT_FALSE(cn->isOpen()) << c.name;
        EXPECT_EQ(cn->state(), store::ObjectState::Closed) << c.name;
    }
}

// A damaged page further into the file shows when it is read.
TEST_F(Store, DamagedPageIsReportedWhenRead)
{
    auto cn = openDb(path());
    // Each note holds 200 random bytes written as 400 hex digits, about 800,000 characters over
    // 2000 rows, so the middle of the file lies well inside the notes.
    cn->execute("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                "insert into anotacoes select 'nota ' || i, hex(randomblob(200)) from n");
    cn.reset();
    // Connection and pooled handle both go first, so the next open reads the file anew and not
    // through a handle that may have pages in memory.
    store::dropPooledHandles(path());
    damageFile(path(), QFileInfo(path()).size() / 2, 600);
    // Opening still succeeds because the start of the file is intact; the error comes from the
    // query that reaches the damaged part.
    cn = openDb(path());
    EXPECT_EQ(describeThrow([&] { query(cn, "select * from anotacoes"); }), damaged);
}

TEST_F(Store, ConnectionStates)
{
    auto cn = store::Connection::create();
    EXPECT_FALSE(cn->isOpen());
    EXPECT_THROW(cn->execute("select 1"), platform::Error);
    // Closing is not idempotent: on a connection that is not open it throws, like executing.
    EXPECT_THROW(cn->close(), platform::Error);
    cn->open(path(), senha);
    EXPECT_EQ(cn->state(), store::ObjectState::Open);
    // Opening twice is an error too, and the connection stays open for the close that follows.
    EXPECT_THROW(cn->open(path(), senha), platform::Error);
    cn->close();
    EXPECT_EQ(cn->state(), store::ObjectState::Closed);
    EXPECT_THROW(cn->execute("select 1"), platform::Error);
    auto rs = store::Recordset::create();
    EXPECT_THROW(rs->open("agenda", cn), platform::Error);
    EXPECT_THROW(rs->open("agenda", nullptr), platform::Error);
    EXPECT_FALSE(rs->isOpen());
    // A result set that failed to open counts -1 rows, which tells it from an open and empty one
    // with 0.
    EXPECT_EQ(rs->recordCount(), -1);
}

TEST_F(Store, ExecuteRejectsWrongParameterCountAndBadSql)
{
    auto cn = openDb(path());
    // One placeholder and no value: the count is checked and reported, not filled in with Null.
    EXPECT_EQ(describeThrow([&] { cn->execute("insert into uteis (descricao) values (?)"); }),
              "O comando espera 1 parâmetro(s), mas recebeu 0.");
    EXPECT_EQ(describeThrow([&] { cn->execute("delete from nada"); }),
              "A tabela 'nada' não existe no banco de dados.");
    EXPECT_EQ(query(cn, "select count(*) as n from uteis")->value("n").toInt(), 0);
}

TEST_F(Store, SchemaIsAsTheProgramExpects)
{
    auto cn = openDb(path());
    // Column order is part of the check, since inserts without a column list, as in these tests,
    // rely on it.
    const struct {
        const char *table;
        QStringList columns;
    } tables[] = {
        {"agenda", {"nome", "ddd", "tel", "msn", "skype", "estado", "cidade", "bairro", "endereco", "site",
                    "email", "nascimento", "cel", "nextel", "fax", "cep", "empresa", "telemp", "faxemp",
                    "emailemp", "siteemp", "adicional", "local"}},
        {"compromisso", {"id", "Data", "hora", "Titulo", "local", "descricao"}},
        {"senhas", {"descricao", "senha", "adicionais"}},
        {"uteis", {"descricao", "telefone"}},
        {"anotacoes", {"Titulo", "anotacoes"}},
        {"login", {"id", "login", "senha", "email", "login_inicia"}},
    };
    for (const auto &t : tables) {
        auto rs = query(cn, QString("select * from ") + t.table);
        QStringList names;
        for (int i = 0; i < rs->fieldCount(); ++i)
            names << rs->fieldName(i);
        EXPECT_EQ(names, t.columns) << t.table;
    }
    auto login = query(cn, "select * from login");
    ASSERT_EQ(login->recordCount(), 1);
    EXPECT_EQ(login->value("id").toInt(), 1);
    // text throws on Null, so these also show that the made row holds empty texts.
    for (const char *c : {"login", "senha", "email"})
        EXPECT_EQ(login->text(c), "") << c;
    EXPECT_EQ(login->text("login_inicia"), "0");

    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.read(16).startsWith("SQLite format 3")); // encrypted
    // Nothing is left beside it.
    EXPECT_EQ(QDir(env.programFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"dados.mde"});
}

TEST_F(Store, MakeDatabaseNeverOverwrites)
{
    // A copy to compare with, since the refused call must leave each byte of the database in
    // place.
    const QString before = path() + ".antes";
    QFile::copy(path(), before);
    EXPECT_EQ(describeThrow([&] { store::makeDatabase(path(), senha); }),
              QStringLiteral("O arquivo '%1' já existe.").arg(path()));
    QFile a(path()), b(before);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    const QString text = env.programFolder() + "/notas.txt";
    writeText(text, "conteúdo");
    // A file that is no database is protected just the same: existing at all is enough to refuse.
    EXPECT_THROW(store::makeDatabase(text, senha), platform::Error);
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("conteúdo"));

    EXPECT_THROW(store::makeDatabase(env.programFolder() + "/nao/existe.mde", senha), platform::Error);
    EXPECT_FALSE(QFileInfo::exists(env.programFolder() + "/nao"));
}

TEST_F(Store, NavigationAndFields)
{
    auto cn = openDb(path());
    auto rs = query(cn, "select * from uteis");
    // On an empty result set both ends are true at once, and there is no current row to move from
    // or read.
    EXPECT_TRUE(rs->eof());
    EXPECT_TRUE(rs->bof());
    EXPECT_EQ(rs->recordCount(), 0);
    EXPECT_THROW(rs->moveNext(), platform::Error);
    EXPECT_THROW(rs->value("descricao"), platform::Error);

    for (const char *d : {"b", "a", "c"})
        cn->execute("insert into uteis (descricao, telefone) values (?, null)", {d});
    rs = query(cn, "select * from uteis order by descricao");
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_FALSE(rs->bof());
    EXPECT_EQ(rs->text("DESCRICAO"), "a"); // field names ignore letter case
    EXPECT_TRUE(rs->hasField("Telefone"));
    EXPECT_FALSE(rs->hasField("fone"));
    EXPECT_THROW(rs->value("fone"), platform::Error);
    EXPECT_TRUE(rs->value("telefone").isNull());
    EXPECT_EQ(describeThrow([&] { rs->text("telefone"); }), "Uso inválido de Null");
    rs->moveLast();
    EXPECT_EQ(rs->text("descricao"), "c");
    // From the last row one step reaches the end, where there is no row; a further step throws.
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_THROW(rs->moveNext(), platform::Error);
    // The first step back from the end lands on c, the second on b.
    rs->movePrevious();
    rs->movePrevious();
    EXPECT_EQ(rs->text("descricao"), "b");
    rs->moveFirst();
    // Stepping back from the first row gives the position before it, and one more step throws.
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    EXPECT_THROW(rs->movePrevious(), platform::Error);
    rs->close();
    EXPECT_THROW(rs->close(), platform::Error);
    EXPECT_FALSE(rs->isOpen());
}

// Reading by position gives what reading by name gives, over enough rows and
// long values to fill several of the store's blocks, Null and empty texts
// included.
TEST_F(Store, FieldsByPositionReadAsByName)
{
    auto cn = openDb(path());
    const QString longo(300000, QChar(u'ç'));
    // Row 7 gets a Null local, row 5 an empty descricao and row 35 both. Rows 1, 1001 and 2001 get
    // the long text, whose 300,000 letters take two bytes each in UTF-8.
    cn->execute("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2500) "
                "insert into compromisso (Data, hora, Titulo, local, descricao) "
                "select '2026/12/19', i, 'título ' || i, case when i % 7 = 0 then null else "
                "'local ' || i end, case when i % 1000 = 1 then ? when i % 5 = 0 then '' "
                "else 'descrição ' || i end from n",
                {longo});
    auto rs = query(cn, "select * from compromisso order by id");
    ASSERT_EQ(rs->recordCount(), 2500);
    const int id = rs->fieldIndex("ID");
    const int titulo = rs->fieldIndex("titulo");
    const int local = rs->fieldIndex("Local");
    const int descricao = rs->fieldIndex("descricao");
    EXPECT_EQ(rs->fieldName(titulo), "Titulo");
    int k = 0;
    for (; !rs->eof(); rs->moveNext()) {
        ++k;
        ASSERT_EQ(rs->value(id).toInt(), k);
        EXPECT_EQ(rs->textOrEmpty(id), QString::number(k));
        EXPECT_EQ(rs->text(titulo), QString::fromUtf8("título %1").arg(k));
        const QString esperado = k % 1000 == 1 ? longo
                                 : k % 5 == 0  ? QString("")
                                               : QString::fromUtf8("descrição %1").arg(k);
        EXPECT_EQ(rs->text(descricao), esperado) << k;
        EXPECT_FALSE(rs->value(descricao).isNull()) << k; // an empty text is not Null
        if (k % 7 == 0) {
            EXPECT_TRUE(rs->value(local).isNull()) << k;
            EXPECT_EQ(rs->textOrEmpty(local), QString());
            EXPECT_EQ(describeThrow([&] { rs->text(local); }), "Uso inválido de Null");
        } else {
            EXPECT_EQ(rs->textOrEmpty(local), QString("local %1").arg(k));
        }
        for (int f = 0; f < rs->fieldCount(); ++f)
            EXPECT_EQ(rs->value(f), rs->value(rs->fieldName(f))) << k << " " << f;
    }
    EXPECT_EQ(k, 2500);
    EXPECT_THROW(rs->value(id), platform::Error); // at the end
    EXPECT_THROW(rs->textOrEmpty(id), platform::Error);
    // Back on a row, so that the errors below come from the bad name or position and not from
    // standing at the end.
    rs->moveFirst();
    EXPECT_EQ(describeThrow([&] { rs->fieldIndex("fone"); }),
              "O item 'fone' não foi encontrado na coleção correspondente ao nome ou ao ordinal "
              "solicitado.");
    // These are the positions just outside the valid range, which runs from 0 to fieldCount() - 1.
    for (int bad : {-1, rs->fieldCount()})
        EXPECT_EQ(describeThrow([&] { rs->value(bad); }),
                  QString("O item '%1' não foi encontrado na coleção correspondente ao nome ou ao "
                          "ordinal solicitado.")
                      .arg(bad));
    rs->close();
    EXPECT_THROW(rs->fieldIndex("id"), platform::Error);
    EXPECT_THROW(rs->textOrEmpty(0), platform::Error);
}

// A row being changed or added shows its pending values by position too.
TEST_F(Store, FieldsByPositionSeeTheRowBeingEdited)
{
    auto cn = openDb(path());
    cn->execute("insert into uteis (descricao, telefone) values ('antes', '1 ')");
    auto rs = query(cn, "select * from uteis", LockType::Optimistic);
    const int descricao = rs->fieldIndex("descricao");
    const int telefone = rs->fieldIndex("telefone");
    // The change is pending until update, yet reading shows it at once; telefone was not set and
    // keeps its stored value.
    rs->setValue("descricao", "depois");
    EXPECT_EQ(rs->text(descricao), "depois");
    EXPECT_EQ(rs->textOrEmpty(telefone), "1 ");
    rs->update();
    // The new row starts with Null in descricao: textOrEmpty turns that into an empty text, while
    // text throws.
    rs->addNew();
    EXPECT_TRUE(rs->value(descricao).isNull());
    EXPECT_EQ(rs->textOrEmpty(descricao), QString());
    EXPECT_THROW(rs->text(descricao), platform::Error);
    rs->setValue("telefone", "2 ");
    EXPECT_EQ(rs->textOrEmpty(telefone), "2 ");
    rs->update();
    // The added row stays current after update, and descricao, which was not set, is Null and not
    // an empty text.
    EXPECT_EQ(rs->textOrEmpty(telefone), "2 ");
    EXPECT_TRUE(rs->value(descricao).isNull());
}

// Whatever the user types comes back exactly as it went in.
TEST_F(Store, AddedTextComesBackExactly)
{
    // The samples cover empty and blank texts, quotes, wildcards, both kinds of line end, a
    // character outside the basic plane, a long text and one that would be SQL if it were pasted
    // into a command.
    const QString texts[] = {
        "",
        " ",
        "O'Brien \"aspas\" 100% _sublinhado_ [colchete]",
        "linha 1\r\nlinha 2\nlinha 3\ttab",
        "Ωμέγα 😀 São João ção",
        QString(200000, QChar(u'é')) + "fim",
        "'; drop table anotacoes; --",
    };
    auto cn = openDb(path());
    for (const QString &t : texts) {
        auto rs = query(cn, "anotacoes", LockType::Optimistic);
        rs->addNew();
        rs->setValue("titulo", t);
        // The added blank shows that trailing blanks survive, and the odd case of the names that
        // fields are matched regardless of it.
        rs->setValue("ANOTACOES", t + " ");
        rs->update();
        rs->close();
    }
    // With no order by, the comparison relies on rows coming back in the order they were added.
    auto rs = query(cn, "select * from anotacoes");
    ASSERT_EQ(rs->recordCount(), static_cast<int>(std::size(texts)));
    for (const QString &t : texts) {
        EXPECT_EQ(rs->text("Titulo"), t);
        EXPECT_EQ(rs->text("anotacoes"), t + " ");
        rs->moveNext();
    }
}

TEST_F(Store, AddedRowGetsItsIdAndStaysCurrent)
{
    auto cn = openDb(path());
    // A row already there takes id 1, so the new one must report 2.
    cn->execute("insert into compromisso (Data, Titulo) values ('2026/01/01', 'antes')");
    auto rs = query(cn, "compromisso", LockType::Optimistic);
    rs->addNew();
    EXPECT_TRUE(rs->value("Titulo").isNull());
    rs->setValue("Data", "2026/12/19");
    rs->setValue("hora", "10:00 ");
    rs->setValue("Titulo", "Dentista");
    EXPECT_EQ(rs->text("titulo"), "Dentista");
    rs->update();
    EXPECT_EQ(rs->value("id").toInt(), 2);
    EXPECT_EQ(rs->text("Titulo"), "Dentista");
    EXPECT_TRUE(rs->value("local").isNull()); // never set: Null
    EXPECT_EQ(rs->recordCount(), 2);

    // Further changes go to that very row.
    rs->setValue("local", "Centro ");
    // After the first update the row is an existing one, so this writes to it and adds none: the
    // count stays at 2.
    rs->update();
    auto check = query(cn, "select * from compromisso where id = 2");
    EXPECT_EQ(check->text("local"), "Centro ");
    EXPECT_EQ(query(cn, "select count(*) as n from compromisso")->value("n").toInt(), 2);
}

// Two rows share a key: the change writes the first, and only the column set.
TEST_F(Store, UpdateWritesOnlyItsRowAndItsColumns)
{
    for (auto lock : {LockType::Optimistic, LockType::Pessimistic}) {
        // Stands in place of the fixture's env inside the loop, so each lock type works on a
        // database of its own.
        TestEnvironment env;
        env.makeDatabase();
        auto cn = openDb(env.databasePath());
        // The descricao texts differ in letter case alone, and like ignores that for these
        // letters, so BANCO matches both rows and cannot tell which one to write.
        cn->execute("insert into senhas values ('Banco', 'a ', 'primeiro '), ('banco', 'b ', 'segundo ')");
        auto rs = query(cn, QString("select * from senhas where descricao like ?") + store::likeEscapeClause,
                        lock, {store::likeEscapeKey("BANCO")});
        ASSERT_EQ(rs->recordCount(), 2);
        // Another user changes a column this result set does not write.
        auto other = openDb(env.databasePath());
        other->execute("update senhas set adicionais = 'mudado ' where senha = 'a '");
        rs->setValue("senha", "nova ");
        rs->update();
        EXPECT_EQ(rs->text("senha"), "nova ");
        EXPECT_EQ(rs->text("adicionais"), "mudado "); // read back after writing

        // Sorted this way, the row with mudado comes before the one with segundo, so the first is
        // the changed one.
        auto all = query(other, "select * from senhas order by adicionais");
        ASSERT_EQ(all->recordCount(), 2);
        EXPECT_EQ(all->text("descricao"), "Banco");
        EXPECT_EQ(all->text("senha"), "nova ");
        EXPECT_EQ(all->text("adicionais"), "mudado ");
        all->moveNext();
        EXPECT_EQ(all->text("senha"), "b ");
        EXPECT_EQ(all->text("adicionais"), "segundo ");
    }
}

TEST_F(Store, UpdateOfARowDeletedMeanwhileFails)
{
    auto cn = openDb(path());
    cn->execute("insert into uteis values ('Polícia', '190 ')");
    auto rs = query(cn, "select * from uteis where descricao like ?", LockType::Pessimistic, {"polícia"});
    // The row goes after it was read, so rs still holds it and finds out at update.
    openDb(path())->execute("delete from uteis");
    rs->setValue("telefone", "191 ");
    EXPECT_EQ(describeThrow([&] { rs->update(); }),
              "Não foi possível localizar a linha para atualização. Ela pode ter sido excluída por outro usuário.");
    EXPECT_EQ(query(cn, "select count(*) as n from uteis")->value("n").toInt(), 0);
}

// A folder that takes no new file: the database itself may be writable, but
// the journal that every write keeps beside it cannot be made.
TEST_F(Store, JournalThatCannotBeMadeIsNamed)
{
    // Opened while the folder still takes files; the bits are changed afterwards. The file itself
    // is made writable to anyone, which leaves the journal as the one obstacle.
    auto cn = openDb(path());
    const QByteArray folder = QFile::encodeName(env.programFolder());
    ::chmod(QFile::encodeName(path()).constData(), 0666);
    ::chmod(folder.constData(), 0555);
    QString description;
    {
        // Permission bits do not stop root, so the insert has to run as an ordinary user. The
        // block ends before the folder's bits are put back.
        Unprivileged user;
        description = describeThrow([&] { cn->execute("insert into uteis values ('Polícia', '190 ')"); });
    }
    ::chmod(folder.constData(), 0755);
    EXPECT_EQ(description, QStringLiteral("Não foi possível criar o arquivo '%1', de que o banco de "
                                          "dados precisa para gravar. Verifique se a pasta permite "
                                          "criar arquivos.")
                               .arg(path() + "-journal"));
    EXPECT_EQ(query(cn, "select count(*) as n from uteis")->value("n").toInt(), 0);
}

TEST_F(Store, ReadOnlyAndUnwritableResultSetsRefuseWrites)
{
    auto cn = openDb(path());
    cn->execute("insert into uteis values ('a', '1')");
    const QString refused = "O conjunto de registros atual não permite atualização. Isso pode ser uma "
                            "limitação do provedor ou do tipo de bloqueio selecionado.";
    auto ro = query(cn, "select * from uteis");
    EXPECT_EQ(describeThrow([&] { ro->addNew(); }), refused);
    EXPECT_EQ(describeThrow([&] { ro->setValue("telefone", "2"); }), refused);
    // A row of a distinct query may stand for several rows of the table, so there is no single one
    // to write to, whatever the lock type.
    auto distinct = query(cn, "select DISTINCT [descricao] from [uteis]", LockType::Optimistic);
    EXPECT_EQ(describeThrow([&] { distinct->setValue("descricao", "b"); }), refused);
    EXPECT_EQ(query(cn, "select * from uteis")->text("telefone"), "1");
}

// Rows are read when the result set opens, so it holds no lock on the file:
// a second connection (another computer on the share) can write at once.
TEST_F(Store, OpenResultSetDoesNotBlockWriters)
{
    auto cn = openDb(path());
    cn->execute("with recursive n(i) as (select 1 union all select i + 1 from n where i < 500) "
                "insert into agenda (nome) select 'contato ' || i from n");
    auto reading = query(cn, "select * from agenda order by nome");
    auto table = query(cn, "agenda", LockType::Optimistic);
    EXPECT_EQ(reading->recordCount(), 500);
    auto other = openDb(path());
    QElapsedTimer t;
    t.start();
    other->execute("delete from agenda where nome like 'contato 1%'");
    other->execute("insert into agenda (nome) values ('novo')");
    EXPECT_LT(t.elapsed(), 2000); // no wait for the busy timeout
    // Still 500, since the rows were loaded on opening and later deletes do not reach them.
    EXPECT_EQ(reading->recordCount(), 500);
    table->addNew();
    table->setValue("nome", "mais um");
    table->update();
    // The pattern takes contato 1, 10 to 19 and 100 to 199, which is 1 + 10 + 100 = 111. Two rows
    // are added afterwards, one on each connection, so 391 remain.
    EXPECT_EQ(query(other, "select count(*) as n from agenda")->value("n").toInt(), 500 - 111 + 2);
}

TEST_F(Store, PoolReusesHandlesAndNoticesReplacedFiles)
{
    { auto warm = openDb(path()); }
    // The warm connection has ended and left its handle in the pool. Each temporary in the loop
    // gives it back at the end of its statement, so no pass needs a physical open.
    const int opens = store::poolStats().physicalOpens;
    for (int i = 0; i < 3; ++i)
        openDb(path())->execute("insert into uteis (descricao) values ('x')");
    EXPECT_EQ(store::poolStats().physicalOpens, opens);
    EXPECT_GE(store::poolStats().idleHandles, 1);

    // Another file put in its place (a restore): its contents are seen.
    const QString other = env.programFolder() + "/outro.mde";
    store::makeDatabase(other, senha);
    openDb(other)->execute("insert into uteis (descricao) values ('do outro')");
    // On Unix an open handle goes on reading a removed file, so the pool has to look at the path
    // again and not rely on the handle it kept.
    ASSERT_TRUE(QFile::remove(path()));
    EXPECT_EQ(describeThrow([&] { openDb(path()); }), notFound(path()));
    ASSERT_TRUE(QFile::rename(other, path()));
    auto rs = query(openDb(path()), "select * from uteis");
    // One row, from the other file, and not the three added in the loop.
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->text("descricao"), "do outro");

    // Damaged in place while a handle waits in the pool.
    rs.reset();
    // Releasing rs also released its connection, so a handle for this file is waiting when the
    // bytes change.
    damageFile(path(), 0, 4096);
    EXPECT_EQ(describeThrow([&] { openDb(path()); }), badKey);

    // A pooled handle never serves another password.
    TestEnvironment second;
    second.makeDatabase();
    { auto warm = openDb(second.databasePath()); }
    EXPECT_EQ(describeThrow([&] { openDb(second.databasePath(), "errada"); }), badKey);
}

TEST_F(Store, ReleasedConnectionGoesBackToThePool)
{
    auto cn = openDb(path());
    auto rs = query(cn, "uteis", LockType::Optimistic);
    // Counted while the connection is in use, so its handle is not among the idle ones.
    const int idle = store::poolStats().idleHandles;
    cn.reset(); // the result set still uses it
    EXPECT_EQ(store::poolStats().idleHandles, idle);
    rs->addNew();
    rs->setValue("descricao", "ainda funciona");
    rs->update();
    // The result set was the last owner, so its release sends the handle back and the idle count
    // grows by one.
    rs.reset();
    EXPECT_EQ(store::poolStats().idleHandles, idle + 1);
}
