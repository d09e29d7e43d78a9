// Text comparison of the database: letter case ignored, accents not,
// Portuguese order, and LIKE with Jet's wildcards and classes.
#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include "store/config.h"
#include "store/connection.h"
#include "store/jettext.h"
#include "store_fixtures.h"
#include "support/environment.h"

using namespace testing_support;
using store_tests::sign;

namespace {

// A pair of texts with the sign that comparing a to b must give. Each row is also run with the
// texts swapped, so it is written once and covers both directions.
struct CompareCase {
    const char *a;
    const char *b;
    int expected;
};

// Accents and trailing blanks count, letter case does not. Digits compare as characters, so
// "10:00" comes before "9:00", while dates written year first with padded months keep their
// calendar order.
const CompareCase compareCases[] = {
    {"ana", "Ana", 0},
    {"ANA", "ana", 0},
    {"é", "É", 0},
    {"São Paulo", "SÃO PAULO", 0},
    {"e", "é", -1},
    {"Jose", "José", -1},
    {"Álvaro", "ana", -1},
    {"Érica", "Beto", 1},
    {"Érica", "Zé", -1},
    {"Beto", "beto ", -1}, // the stored trailing blank makes it longer
    {"ab", "abc", -1},
    {"10:00", "9:00", -1}, // times order as text
    {"2026/01/31", "2026/12/01", -1},
    {"Zé", "ze", 1},
    {"çaro", "Caro", 1},
    {"a\nb", "A\nB", 0}, // line breaks leave the fast path
};

// The tables hold UTF-8 bytes, and the accented rows depend on this decoding.
QString q(const char *s) { return QString::fromUtf8(s); }

} // namespace

TEST(JetCompare, CaseIgnoredAccentsKept)
{
    for (const auto &c : compareCases) {
        // Only the sign is compared, so the size of the returned number does not matter.
        EXPECT_EQ(sign(store::jetCompare(q(c.a), q(c.b))), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(sign(store::jetCompare(q(c.b), q(c.a))), -c.expected) << c.b << " vs " << c.a;
    }
}

// The fast path must order plain text exactly as the collator does, or an
// index built by one would be searched by the other.
TEST(JetCompare, FastPathAgreesWithCollator)
{
    // With the fast path off, the loop below would say nothing about it, so its use is checked
    // first.
    EXPECT_TRUE(store::jetFastPathActive());
    QCollator col{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    col.setCaseSensitivity(Qt::CaseInsensitive);
    // Texts that the collator calls equal because it passes over a character, such as "Ana" beside
    // "Ana\x7f", do not belong here: jetCompare tells them apart on purpose, and this test demands
    // the collator's plain answer.
    const QStringList texts = {"a", "A", "b", "ab", "aB", "a b", "a-b", "a/b", "a.b", "a,b",
                               "1", "10", "9", "a1", "A_", "a(", "a@", "Z", "z ", "zz", " z",
                               "2026/12/19", "2026/12/19 ", "Maria", "mario", "MARIA DA SILVA",
                               "maria-da", "(11) 5555", "11 5555",
                               // a common start followed by accents or combining marks
                               "José Silva", "José santos", "Jose\u0301 Silva", "Jose", "Josefa",
                               "São Paulo ", "são paulo", "Sao Paulo", "Sa\u0303o Paulo", "Érica",
                               "Erica", "eríca", "Ana\nLinha", "Ana Linha"};
    for (const QString &a : texts)
        for (const QString &b : texts)
            EXPECT_EQ(sign(store::jetCompare(a, b)), sign(col.compare(a, b)))
                << a.toStdString() << " vs " << b.toStdString();
}

// Each test works on a new database of its own, reached through one open connection. The helpers
// read results through a recordset, and the statements that change data go straight to cn.
class JetSql : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file has to exist before the connection below opens it.
        env.makeDatabase();
        cn = store::Connection::create();
        cn->open(env.databasePath(), config::defaultSenhaBanco());
    }
    // Gives the first field of the first row, so the query must return at least one row. The
    // parameters fill the question marks in order.
    QVariant scalar(const QString &sql, const QVariantList &params = {})
    {
        auto rs = store::Recordset::create();
        rs->open(sql, cn, store::CursorType::Keyset, store::LockType::ReadOnly, params);
        return rs->value(rs->fieldName(0));
    }
    QStringList column(const QString &sql, const QString &field)
    {
        auto rs = store::Recordset::create();
        rs->open(sql, cn, store::CursorType::Keyset, store::LockType::ReadOnly);
        QStringList out;
        // Testing for the end before reading makes an empty result give an empty list.
        for (; !rs->eof(); rs->moveNext())
            out << rs->text(field);
        return out;
    }
    TestEnvironment env;
    // Declared after env, so the fixture lets go of the connection before the environment is torn
    // down.
    std::shared_ptr<store::Connection> cn;
};

TEST_F(JetSql, OrderByFollowsPortuguese)
{
    for (const char *nome : {"Zé", "Érica", "ana", "Beto", "Ana", "Álvaro"})
        cn->execute("insert into agenda (nome) values (?)", {q(nome)});
    const QStringList got = column("select * from agenda order by nome", "nome");
    // Guards the indexing in the loop below.
    ASSERT_EQ(got.size(), 6);
    const QStringList expected = {"Álvaro", "ana", "Ana", "Beto", "Érica", "Zé"};
    for (int i = 0; i < 6; ++i) // ana and Ana are equal: either comes first
        EXPECT_EQ(got[i].toCaseFolded(), expected[i].toCaseFolded()) << i;
}

TEST_F(JetSql, EqualityIgnoresCaseNotAccents)
{
    cn->execute("insert into uteis (descricao) values ('Polícia'), ('policia'), ('POLÍCIA')");
    // "polícia" finds "Polícia" and "POLÍCIA" but not the unaccented row; the next query finds
    // that row alone.
    EXPECT_EQ(scalar("select count(*) from uteis where descricao = ?", {"polícia"}).toInt(), 2);
    EXPECT_EQ(scalar("select count(*) from uteis where descricao = ?", {"Policia"}).toInt(), 1);
}

TEST_F(JetSql, LoadersOrderByIndex)
{
    const struct {
        const char *query;
        // The name is searched for in the query plan, so renaming an index in the schema means
        // changing it here too.
        const char *index;
    } plans[] = {
        {"select * from agenda order by nome", "agenda_nome"},
        {"select * from uteis order by descricao", "uteis_descricao"},
        {"select * from anotacoes order by titulo", "anotacoes_titulo"},
        {"select * from senhas order by descricao", "senhas_descricao"},
        {"Select * from compromisso order by data, hora", "compromisso_data_hora"},
    };
    for (const auto &p : plans) {
        const QString plan = column(QString("explain query plan ") + p.query, "detail").join(" | ");
        EXPECT_TRUE(plan.contains(p.index)) << p.query << ": " << plan.toStdString();
        // Naming the index is not enough: SQLite can use one and still sort part of the result in
        // a temporary B-tree, for example when only data and not hora comes in order.
        EXPECT_FALSE(plan.contains("TEMP B-TREE")) << p.query << ": " << plan.toStdString();
    }
}

namespace {

// One row serves both the SQL operator and the direct call to jetLike, which must give the same
// answer.
struct LikeCase {
    const char *text;
    const char *pattern;
    bool escaped; // pattern passed with ESCAPE '\'
    bool expected;
};

// The pattern must cover the whole text. "ab%ba" needs at least 4 letters, so "aba" fails and
// "abba" matches. The long run of a's against a pattern ending in c has a huge number of ways to
// fail, so a matcher that tried them all would stall there.
const LikeCase likeCases[] = {
    {"São Paulo", "SÃO%", false, true},
    {"São Paulo", "sao%", false, false},
    {"Maria da Silva", "%SILVA", false, true},
    {"Maria da Silva", "%da%", false, true},
    {"Maria", "Mari_", false, true},
    {"Maria", "Mar_", false, false},
    {"Ωμέγα 😀", "ωμέγα _", false, true}, // one character, though two UTF-16 units
    {"Ωμέγα 😀", "%😀", false, true},
    {"abc", "[a-c]bc", false, true},
    {"Bbc", "[a-c]bc", false, true},
    {"dbc", "[a-c]bc", false, false},
    {"xyz", "[!x]yz", false, false},
    {"ayz", "[!x]yz", false, true},
    {"cat", "[bc]at", false, true},
    {"[x", "[x", false, true}, // an unclosed class stands for itself
    {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "%a%a%a%a%a%a%a%a%c", false, false},
    {"", "%", false, true},
    {"", "_", false, false},
    {" ", "", false, false},
    {"50% off", "50\\% off", true, true},
    {"50x off", "50\\% off", true, false},
    {"a_b", "a\\_b", true, true},
    {"axb", "a\\_b", true, false},
    {"[a-c]", "\\[a-c]", true, true},
    {"b", "\\[a-c]", true, false},
    {"C:\\dir", "c:\\\\dir", true, true},
    // literal runs between %: anchors, overlaps, letter case beyond ASCII
    {"aba", "ab%ba", false, false}, // prefix and suffix may not share letters
    {"abba", "ab%ba", false, true},
    {"ab", "abc%", false, false},
    {"abcabc", "%abc", false, true},
    {"a", "a%a", false, false},
    {"aa", "a%a", false, true},
    {"xaybz", "%a%b%", false, true},
    {"xbyaz", "%a%b%", false, false},
    {"JOÃO DA SILVA", "%joão%", false, true},
    {"joao", "%joão%", false, false},
    {"\u212A", "%k%", false, true}, // the Kelvin sign folds to k
    {"Maria ", "maria", false, false}, // a whole value: the stored blank counts
    {"Maria ", "maria ", false, true},
};

} // namespace

TEST_F(JetSql, LikeCases)
{
    for (const auto &c : likeCases) {
        // Without the clause a backslash is an ordinary character, so only the escaped rows add
        // it. The doubled backslash in the source reaches SQL as one.
        const QString sql = c.escaped ? "select ? like ? escape '\\'" : "select ? like ?";
        EXPECT_EQ(scalar(sql, {q(c.text), q(c.pattern)}).toInt(), c.expected ? 1 : 0)
            << c.text << " LIKE " << c.pattern;
        // A null QChar means that no escape character is in force, matching the SQL form without
        // the clause.
        EXPECT_EQ(store::jetLike(q(c.text), q(c.pattern), c.escaped ? QChar('\\') : QChar()),
                  c.expected)
            << c.text << " LIKE " << c.pattern;
    }
}

// Patterns of literal runs and % are matched by searching the runs; the same
// pattern with its first letter written as a one-letter class goes through
// the general matcher. Over every short text and pattern both must agree.
TEST(JetLike, RunSearchAgreesWithGeneralMatcher)
{
    // Builds every string of up to the given length, shortest first, by extending entries of the
    // list it is still filling. Four letters and a length of 4 give 1 + 4 + 16 + 64 + 256 = 341
    // strings.
    auto all = [](const QStringList &letters, int longest) {
        QStringList out{QString()};
        // Goes by index and asks for the size anew each time, because the list grows inside the
        // loop and iterators would not survive that.
        for (qsizetype from = 0; from < out.size(); ++from)
            if (out[from].size() < longest)
                for (const QString &l : letters)
                    out << out[from] + l;
        return out;
    };
    const QStringList texts = all({"a", "B", "Ã", " "}, 4);
    // The letters are in the opposite case to those of the texts, so a match between them also
    // exercises case folding, and the blank in the texts can only be covered by %.
    const QStringList patterns = all({"a", "b", "ã", "%"}, 4);
    int compared = 0;
    for (const QString &p : patterns) {
        const qsizetype letter = p.indexOf(QRegularExpression("[^%]"));
        // A pattern made only of % has no letter to put in brackets; there are 5 of these,
        // counting the empty one.
        if (letter < 0)
            continue;
        // For "%ab" the first letter is at 1 and the result is "%[a]b", which means the same but
        // is no longer just runs and %.
        const QString general = p.left(letter) + '[' + p[letter] + ']' + p.mid(letter + 1);
        for (const QString &t : texts) {
            ASSERT_EQ(store::jetLike(t, p), store::jetLike(t, general))
                << t.toStdString() << " LIKE " << p.toStdString();
            ++compared;
        }
    }
    // Keeps the test from passing on almost nothing: 336 patterns against 341 texts should give
    // 114576 comparisons.
    EXPECT_GT(compared, 40000);
}

// A key passed through likeEscapeKey matches only itself, whatever it holds.
TEST_F(JetSql, EscapedKeyMatchesOnlyItself)
{
    const char *keys[] = {"100% certo", "a_b", "[a-c]", "x]y", "d'Ávila", "C:\\pasta", "50%_[!]"};
    // Near misses that a key could match if its special characters kept their meaning: "100x
    // certo" for "100% certo", "axb" for "a_b", "b" for "[a-c]".
    const char *others[] = {"100x certo", "100% certo e mais", "axb", "b", "xy", "d Ávila", "C:pasta",
                            "50a_b!]"};
    for (const char *k : keys)
        cn->execute("insert into anotacoes (Titulo) values (?)", {q(k)});
    // All 15 texts are stored before the first search, so each key is tried against the other keys
    // as well.
    for (const char *o : others)
        cn->execute("insert into anotacoes (Titulo) values (?)", {q(o)});
    for (const char *k : keys) {
        // The escaped key works only together with this clause, which tells the operator which
        // character does the escaping.
        const QString sql =
            QString("select Titulo from anotacoes where Titulo like ?") + store::likeEscapeClause;
        auto rs = store::Recordset::create();
        rs->open(sql, cn, store::CursorType::Keyset, store::LockType::ReadOnly,
                 {store::likeEscapeKey(q(k))});
        ASSERT_EQ(rs->recordCount(), 1) << k;
        EXPECT_EQ(rs->text("titulo"), q(k));
        // Letter case is still ignored.
        rs = store::Recordset::create();
        // The key is put in upper case before it is escaped, so the escaping applies to the text
        // actually searched for.
        rs->open(sql, cn, store::CursorType::Keyset, store::LockType::ReadOnly,
                 {store::likeEscapeKey(q(k).toUpper())});
        EXPECT_EQ(rs->recordCount(), 1) << k;
    }
}

TEST_F(JetSql, LikeOnNumbersAndNull)
{
    cn->execute("insert into compromisso (Titulo) values ('a')");
    cn->execute("insert into agenda (nome, tel) values ('x', null)");
    // The id is a number, yet it matches as the text "1", the first row's id in a new table.
    EXPECT_EQ(scalar("select count(*) from compromisso where id like ?", {"1"}).toInt(), 1);
    // A null value matches no pattern, not even one made only of wildcards, so the row without a
    // telephone is not counted.
    EXPECT_EQ(scalar("select count(*) from agenda where tel like ?", {"%%"}).toInt(), 0);
    // A null operand gives null rather than 0, which keeps "unknown" apart from "does not match".
    EXPECT_TRUE(scalar("select ? like ?", {QVariant(), "%"}).isNull());
}

TEST_F(JetSql, EscapeMustBeOneCharacter)
{
    auto rs = store::Recordset::create();
    // The error must come out of open itself, as the program's own error type, instead of the
    // first character being taken and the rest dropped.
    EXPECT_THROW(rs->open("select 'a' like 'a' escape 'xy'", cn), platform::Error);
}
