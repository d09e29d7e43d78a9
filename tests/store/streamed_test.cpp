// A result set whose rows are read as they are walked: the same values as
// one read whole, navigation back, failures of a later row, and the handle
// a finished result set no longer holds.
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "store/config.h"
#include "store/connection.h"
#include "support/environment.h"

using store::CursorType;
using store::LockType;

namespace {

class Streamed : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.makeDatabase();
        cn = store::Connection::create();
        cn->open(env.databasePath(), config::defaultSenhaBanco());
        cn->execute("insert into uteis (descricao, telefone) values ('Bombeiros', '193 '), "
                    "('Polícia', NULL), ('Ambulância', '192 ')");
    }
    std::shared_ptr<store::Recordset> streamed(const QString &sql, const QVariantList &params = {})
    {
        auto rs = store::Recordset::create();
        rs->openStreamed(sql, cn, CursorType::Keyset, params);
        return rs;
    }
    testing_support::TestEnvironment env;
    std::shared_ptr<store::Connection> cn;
};

// Everything a reader asks of a row, for both kinds of result set.
QStringList walk(store::Recordset &rs)
{
    QStringList seen;
    const int d = rs.fieldIndex("descricao");
    const int t = rs.fieldIndex("telefone");
    for (; !rs.eof(); rs.moveNext()) {
        QByteArrayView utf8;
        const bool texto = rs.storedText(d, utf8);
        seen << QString::number(rs.rowIdentity()) + "|" + rs.text(d) + "|" + rs.textOrEmpty(t) + "|"
                    + (rs.value(t).isNull() ? "null" : rs.value(t).toString()) + "|"
                    + (texto ? QString::fromUtf8(utf8) : "-");
    }
    return seen;
}

} // namespace

TEST_F(Streamed, ReadsWhatAWholeReadGives)
{
    const QString sql = "select * from uteis order by descricao";
    auto whole = store::Recordset::create();
    whole->open(sql, cn, CursorType::Keyset, LockType::ReadOnly);
    const QStringList expected = walk(*whole);
    ASSERT_EQ(expected.size(), 3);
    auto rs = streamed(sql);
    EXPECT_FALSE(rs->bof());
    EXPECT_EQ(walk(*rs), expected);
    EXPECT_TRUE(rs->eof());
    EXPECT_THROW(rs->moveNext(), platform::Error);

    // A value not stored as text is not handed over as bytes.
    auto numero = streamed("select 42 as n, 'x' as t");
    QByteArrayView utf8;
    EXPECT_FALSE(numero->storedText(0, utf8));
    EXPECT_EQ(numero->textOrEmpty(0), "42");
    EXPECT_TRUE(numero->storedText(1, utf8));
    EXPECT_EQ(QString::fromUtf8(utf8), "x");

    auto vazio = streamed("select * from uteis where descricao = ?", {"nenhum"});
    EXPECT_TRUE(vazio->eof());
    EXPECT_TRUE(vazio->bof());
    EXPECT_EQ(vazio->recordCount(), 0);
}

TEST_F(Streamed, NavigatingBackReadsTheRowsAgain)
{
    auto rs = streamed("select * from uteis order by descricao");
    rs->moveNext();
    EXPECT_EQ(rs->text("descricao"), "Bombeiros");
    EXPECT_EQ(rs->recordCount(), 3); // read whole, still on its row
    EXPECT_EQ(rs->text("descricao"), "Bombeiros");
    rs->movePrevious();
    EXPECT_EQ(rs->text("descricao"), "Ambulância");
    rs->moveLast();
    EXPECT_EQ(rs->text("descricao"), "Polícia");

    auto walked = streamed("select * from uteis order by descricao");
    walk(*walked);
    walked->moveFirst();
    EXPECT_EQ(walked->text("descricao"), "Ambulância");
    EXPECT_EQ(walk(*walked).size(), 3);
}

TEST_F(Streamed, ALaterRowThatFailsIsThrownByTheMove)
{
    // abs() of the smallest integer overflows: the second row fails.
    auto rs = streamed("select abs(x) as v from (select 1 as x union all select -9223372036854775807 - 1)");
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value("v").toLongLong(), 1);
    EXPECT_THROW(rs->moveNext(), store::DatabaseError);
    EXPECT_TRUE(rs->eof());
}

// Walked to its end, or read whole and read-only, a result set holds no
// lock and, once the connection is let go elsewhere, no handle: the next
// open reuses it.
TEST_F(Streamed, FinishedResultSetsHoldNoLockAndNoHandle)
{
    auto walked = streamed("select * from uteis");
    walk(*walked);
    auto whole = store::Recordset::create();
    whole->open("select * from uteis order by descricao", cn, CursorType::Keyset, LockType::ReadOnly);

    auto other = store::Connection::create();
    other->open(env.databasePath(), config::defaultSenhaBanco());
    store::ImmediateTransaction tx(other);
    other->execute("insert into uteis (descricao) values ('Defesa Civil')");
    tx.commit();
    other.reset();

    walked.reset();
    const int opens = store::poolStats().physicalOpens;
    const int idle = store::poolStats().idleHandles;
    cn.reset(); // only the read-only result set still had it
    EXPECT_EQ(store::poolStats().idleHandles, idle + 1);
    EXPECT_EQ(whole->recordCount(), 3); // its rows are kept
    whole->moveLast();
    EXPECT_EQ(whole->text("descricao"), "Polícia");
    auto again = store::Connection::create();
    again->open(env.databasePath(), config::defaultSenhaBanco());
    EXPECT_EQ(store::poolStats().physicalOpens, opens);
}
