// The text comparison as one consistent order: an index sorted by it must
// be searchable by it, whatever characters the texts hold.
#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <random>
#include <vector>

#include "store/config.h"
#include "store/connection.h"
#include "store/jettext.h"
#include "store_fixtures.h"
#include "support/environment.h"
#include "support/integrity.h"

using namespace testing_support;
using store_tests::sign;

namespace {

QString q(const char *s) { return QString::fromUtf8(s); }

// Control characters the collator passes over, marks that weigh nothing or
// combine with the letter before them, case and accent variants, and the
// plain texts they sit beside.
QStringList trickyTexts()
{
    QStringList t = {
        "", " ", "a", "A", "b", "Ana", "ANA", "ana", "Ana ", "Anab", "Ana b", "AnaB",
        "Ana\x7f", "\x7f" "Ana", "An\x7f" "a", "Ana\x01", "Ana\x08", "Ana\x0e", "Ana\x1f",
        "Ana\x01\x7f", "Ana\x01" "b", "ANA\x7f", "\x01", "\x7f", "\x01\x02",
        "Ana\t", "Ana\n", "Ana\r\n", "a\tb", "a b",
        "é", "É", "e", "E", "ê", "Jose", "José", "JOSÉ", "josé ", "Jose\u0301", "JOSE\u0301",
        "Josê", "a\u0300", "à", "À", "A\u0300", "a\u0301\u0300", "a\u0300\u0301",
        "An\u00ada", "Ana\u200b", "A\u200dna", "Ana\ufeff", "An\u034fa",
        "São Paulo", "SÃO PAULO", "Sa\u0303o Paulo", "Sao Paulo", "São\x01 Paulo",
        "ß", "ss", "SS", "\u1e9e", "ﬁ", "fi", "Æ", "ae", "\u212a", "k", "K",
        "Maria", "MARIA", "Mária", "maria\x7f", "Ωμέγα", "ΩΜΈΓΑ", "\U0001d400", "😀", "😀a",
    };
    t << QString(QChar(0)) + "Ana" << "Ana" + QString(QChar(0))
      << "An" + QString(QChar(0)) + "a";
    return t;
}

// What the comparison promises, from the collator's sort keys and the
// texts' folded, composed code points: the collator decides wherever it
// tells two texts apart; texts it calls equal are equal only when they are
// the same but for letter case, and otherwise order by their code points.
QList<uint> folded(const QString &s)
{
    QList<uint> out = s.normalized(QString::NormalizationForm_C).toUcs4();
    for (uint &c : out)
        c = QChar::toCaseFolded(char32_t(c));
    return out;
}

int expectedOrder(const QCollator &col, const QString &a, const QString &b)
{
    const int byCollator = sign(col.sortKey(a).compare(col.sortKey(b)));
    if (byCollator != 0)
        return byCollator;
    const QList<uint> fa = folded(a), fb = folded(b);
    if (fa == fb)
        return 0;
    return std::lexicographical_compare(fa.begin(), fa.end(), fb.begin(), fb.end()) ? -1 : 1;
}

QCollator referenceCollator()
{
    QCollator col{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    col.setCaseSensitivity(Qt::CaseInsensitive);
    col.setIgnorePunctuation(false);
    return col;
}

std::string show(const QString &s)
{
    std::string out;
    for (char32_t c : s.toUcs4()) {
        if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            char buf[16];
            std::snprintf(buf, sizeof buf, "<U+%04X>", unsigned(c));
            out += buf;
        }
    }
    return '"' + out + '"';
}

} // namespace

TEST(JetOrder, TotalOrderOverTrickyTexts)
{
    const QStringList texts = trickyTexts();
    const qsizetype n = texts.size();
    std::vector<int> s(size_t(n * n));
    auto at = [&](qsizetype i, qsizetype j) -> int & { return s[size_t(i * n + j)]; };
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < n; ++j)
            at(i, j) = sign(store::jetCompare(texts[i], texts[j]));

    for (qsizetype i = 0; i < n; ++i) {
        ASSERT_EQ(at(i, i), 0) << show(texts[i]);
        for (qsizetype j = 0; j < n; ++j)
            ASSERT_EQ(at(i, j), -at(j, i)) << show(texts[i]) << " vs " << show(texts[j]);
    }
    // a <= b and b <= c give a <= c, strictly when either step is strict.
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < n; ++j) {
            if (at(i, j) > 0)
                continue;
            for (qsizetype k = 0; k < n; ++k) {
                if (at(j, k) > 0)
                    continue;
                const int expected = (at(i, j) < 0 || at(j, k) < 0) ? -1 : 0;
                ASSERT_EQ(at(i, k), expected)
                    << show(texts[i]) << " <= " << show(texts[j]) << " <= " << show(texts[k]);
            }
        }
}

TEST(JetOrder, CollatorDecidesThenFoldedCodePoints)
{
    const QCollator col = referenceCollator();
    const QStringList texts = trickyTexts();
    for (const QString &a : texts)
        for (const QString &b : texts)
            EXPECT_EQ(sign(store::jetCompare(a, b)), expectedOrder(col, a, b))
                << show(a) << " vs " << show(b);
}

TEST(JetOrder, CaseAndComposedFormsStayEqual)
{
    const char *pairs[][2] = {{"é", "É"}, {"Ana", "ANA"}, {"São Paulo", "SÃO PAULO"},
                              {"José", "JOSE\u0301"}, {"ana\x7f", "ANA\x7f"}, {"\u212a", "k"}};
    for (const auto &p : pairs)
        EXPECT_EQ(store::jetCompare(q(p[0]), q(p[1])), 0) << show(q(p[0])) << " vs " << show(q(p[1]));
    // An ignored character still tells two texts apart, one way round.
    EXPECT_LT(store::jetCompare("Ana", "Ana\x7f"), 0);
    EXPECT_LT(store::jetCompare("ANA", "Ana\x7f"), 0);
    EXPECT_GT(store::jetCompare("Ana\x7f", "ANA"), 0);
}

// A shared start (the shortcut), plain text (the fast path) and the rest
// (the collator) must all give the answer of the whole texts.
TEST(JetOrder, SharedStartChangesNothing)
{
    const QCollator col = referenceCollator();
    const QStringList texts = trickyTexts();
    const QStringList starts = {"A", "Ana ", "maria da silva ", "José ", "\x7f", "x\x01"};
    for (const QString &p : starts)
        for (const QString &a : texts)
            for (const QString &b : texts)
                ASSERT_EQ(sign(store::jetCompare(p + a, p + b)), expectedOrder(col, p + a, p + b))
                    << show(p + a) << " vs " << show(p + b);
}

namespace {

class JetIndex : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.makeDatabase();
        cn = store::Connection::create();
        cn->open(env.databasePath(), config::defaultSenhaBanco());
    }
    int count(const QString &sql, const QVariantList &params = {})
    {
        auto rs = store::Recordset::create();
        rs->open(sql, cn, store::CursorType::Keyset, store::LockType::ReadOnly, params);
        return rs->value(0).toInt();
    }
    void insertAll(const QStringList &names)
    {
        cn->execute("delete from agenda");
        for (const QString &n : names)
            cn->execute("insert into agenda (nome) values (?)", {n});
    }
    // The index on nome agrees with the table, and finds each name as a
    // scan by the same comparison does.
    void expectSound(const QStringList &names, const std::string &what)
    {
        ASSERT_EQ(integrityCheck(env.databasePath()), "ok") << what;
        for (const QString &n : names) {
            const auto expected = std::count_if(names.begin(), names.end(), [&](const QString &o) {
                return store::jetCompare(n, o) == 0;
            });
            ASSERT_EQ(count("select count(*) from agenda where nome = ?", {n}), expected)
                << what << ": " << show(n);
        }
        auto rs = store::Recordset::create();
        rs->open("select * from agenda order by nome", cn, store::CursorType::Keyset);
        ASSERT_EQ(rs->recordCount(), names.size()) << what;
    }
    TestEnvironment env;
    std::shared_ptr<store::Connection> cn;
};

} // namespace

TEST_F(JetIndex, NamesWithIgnoredCharactersInEveryOrder)
{
    QStringList names = {"Ana", "Ana\x7f", "ANA", "Ana"};
    std::sort(names.begin(), names.end());
    do {
        insertAll(names);
        expectSound(names, "added " + show(names.join('|')));
        // Remove the first and the third added, then look again.
        cn->execute("delete from agenda where rowid in (select min(rowid) from agenda)");
        cn->execute("delete from agenda where rowid in (select max(rowid) from agenda)");
        QStringList left = names.mid(1, 2);
        expectSound(left, "after removals of " + show(names.join('|')));
    } while (std::next_permutation(names.begin(), names.end()));
}

TEST_F(JetIndex, TrickyTextsInManyOrders)
{
    QStringList names = trickyTexts();
    std::mt19937 random(20261226);
    for (int round = 0; round < 12; ++round) {
        if (round == 1)
            std::sort(names.begin(), names.end());
        else if (round == 2)
            std::reverse(names.begin(), names.end());
        else if (round > 2)
            std::shuffle(names.begin(), names.end(), random);
        insertAll(names);
        expectSound(names, "round " + std::to_string(round));
        cn->execute("delete from agenda where rowid % 3 = 0");
        QStringList left;
        for (qsizetype i = 0; i < names.size(); ++i)
            if ((i + 1) % 3 != 0)
                left << names[i];
        expectSound(left, "round " + std::to_string(round) + " after removals");
    }
}
