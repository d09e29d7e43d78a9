// What the record actions rely on in the store: the row identity of a
// read-only result, one immediate transaction around a read and its write,
// and telling a damaged file from other failures.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <functional>

#include "platform/errors.h"
#include "store/config.h"
#include "store/connection.h"
#include "store/physicalhandle.h"
#include "store_fixtures.h"
#include "support/environment.h"

using namespace store_tests;
using store::CursorType;
using store::LockType;

namespace {

// Gives each test its own new database, on which abrir can open several connections at once. The
// identity test reads rows through query and asks each for its rowIdentity; the transaction test
// sets two connections against each other on one file; the damage test alters the file between two
// opens. Handles are pooled beneath the connections, so a test that changes a handle or the file
// itself has to deal with the pool as well.
class RowIdentity : public ::testing::Test {
protected:
    testing_support::TestEnvironment env;
    void SetUp() override { env.makeDatabase(); }
    std::shared_ptr<store::Connection> abrir() { return openDb(env.databasePath()); }
};

TEST_F(RowIdentity, ReadOnlyQueryOfOneTableGivesEachRowsIdentity)
{
    auto cn = abrir();
    // The row ids 10, 4, 7 follow the order of the texts 'a ', 'b ', 'c ' but not numeric order,
    // so neither a row counter nor sorted ids could pass. The mixed spellings also show that LIKE
    // ignores ASCII letter case.
    cn->execute("insert into anotacoes (rowid, Titulo, anotacoes) values (10, 'Maria', 'a ')");
    cn->execute("insert into anotacoes (rowid, Titulo, anotacoes) values (4, 'MARIA', 'b ')");
    cn->execute("insert into anotacoes (rowid, Titulo, anotacoes) values (7, 'Maria', 'c ')");

    auto r = query(cn, "select * from anotacoes where Titulo like ? order by anotacoes", LockType::ReadOnly,
                   {"maria"});
    EXPECT_EQ(r->fieldCount(), 2); // the identity is no field
    std::vector<qint64> ids;
    for (; !r->eof(); r->moveNext())
        ids.push_back(r->rowIdentity());
    EXPECT_EQ(ids, (std::vector<qint64>{10, 4, 7}));
    EXPECT_THROW(r->rowIdentity(), platform::Error); // past the end

    // An appointment's identity is its id.
    cn->execute("insert into compromisso (Data, Titulo) values ('2026/01/01', 'A')");
    cn->execute("insert into compromisso (Data, Titulo) values ('2026/01/02', 'B')");
    r = query(cn, "Select * from compromisso order by data, hora");
    for (; !r->eof(); r->moveNext())
        EXPECT_EQ(r->rowIdentity(), r->value("id").toLongLong());

    // A query that is not of one table's rows has none.
    r = query(cn, "select Titulo from anotacoes");
    // The table has rows and the result stands on the first, so the error comes from the form of
    // the query, not from the position.
    EXPECT_THROW(r->rowIdentity(), platform::Error);
}

TEST_F(RowIdentity, ImmediateTransactionKeepsOtherWritersOutUntilItEnds)
{
    auto a = abrir();
    auto b = abrir();
    // Two connections sharing one handle would also share its transaction, and b would never be
    // kept out.
    ASSERT_NE(a->handle(), b->handle());
    sqlite3_busy_timeout(b->handle()->db, 0); // refused at once instead of waiting
    a->execute("insert into uteis (descricao, telefone) values ('Bombeiros', '193 ')");
    const QString busy = QStringLiteral("O banco de dados está bloqueado por outro usuário.");
    auto escreverEmB = [&] {
        try {
            b->execute("update uteis set telefone = '190 '");
            return QString();
        } catch (const platform::Error &e) {
            return e.description();
        }
    };
    auto telefone = [&] {
        auto r = query(b, "select * from uteis");
        return r->text("telefone");
    };

    {
        store::ImmediateTransaction tx(a);
        // a has written nothing yet: an immediate transaction takes the write lock when it begins,
        // not at its first write.
        EXPECT_EQ(escreverEmB(), busy);
        a->execute("update uteis set telefone = '192 '");
        // Dropped without a commit: rolled back.
    }
    // Still the original value: a's '192 ' was rolled back and b's '190 ' was refused.
    EXPECT_EQ(telefone(), "193 ");
    {
        store::ImmediateTransaction tx(a);
        a->execute("update uteis set telefone = '192 '");
        tx.commit();
        EXPECT_EQ(escreverEmB(), QString()); // free again before the end of its scope
    }
    EXPECT_EQ(telefone(), "190 ");
    // Turns waiting back on, up to 5000 ms, because the handle can outlive b in the pool.
    sqlite3_busy_timeout(b->handle()->db, 5000);

    auto fechada = store::Connection::create();
    EXPECT_THROW(store::ImmediateTransaction{fechada}, platform::Error);
    EXPECT_THROW(store::ImmediateTransaction{nullptr}, platform::Error);
}

TEST_F(RowIdentity, DamagedFileIsToldFromOtherFailures)
{
    auto cn = abrir();
    // Each row holds 400 hex digits, so 2000 rows make about 800 KB and the middle of the file
    // falls among this table's pages.
    cn->execute("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                "insert into anotacoes select 'nota ' || i, hex(randomblob(200)) from n");
    // The connection is released and its pooled handle dropped before the damage, so that the next
    // open reads the file anew and not pages a handle still holds in memory.
    cn.reset();
    store::dropPooledHandles(env.databasePath());
    damageFile(env.databasePath(), QFileInfo(env.databasePath()).size() / 2, 600);
    cn = abrir();

    // Returns how the failure was classified. If f does not throw, the test is marked failed, so a
    // false result cannot pass for a proper classification.
    auto falha = [&](const std::function<void()> &f) -> bool {
        try {
            f();
        } catch (const std::exception &e) {
            return store::isDamagedFile(e);
        }
        ADD_FAILURE() << "no failure";
        return false;
    };
    EXPECT_TRUE(falha([&] { query(cn, "select * from anotacoes"); }));
    EXPECT_FALSE(falha([&] { query(cn, "select * from tabela_que_nao_existe"); }));
    EXPECT_FALSE(falha([&] { cn->execute("insert into uteis (descricao) values (?)"); }));
    // The text speaks of damage, yet the answer is no: the classification does not rest on the
    // wording of a message.
    EXPECT_FALSE(falha([] { throw platform::Error(QStringLiteral("O arquivo de banco de dados está danificado.")); }));
}

} // namespace
