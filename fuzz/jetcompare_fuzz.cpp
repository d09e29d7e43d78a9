// The JET collation must be a total order SQLite can keep its indexes with:
// the same answer both ways round, transitive, and equal exactly when the
// texts differ at most in letter case and composition (é written whole or
// as e and a combining accent). Checked on the bytes SQLite hands the
// collation (well-formed UTF-8 or not), against the QString entry point,
// and through an index that PRAGMA integrity_check then reads back.
//
// Input: up to three texts separated by 0xFF (a byte UTF-8 never uses).
#include <QList>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include <sqlcipher/sqlite3.h>

#include "store/jettext.h"
#include "support/fuzz_support.h"

namespace {

struct Db {
    sqlite3 *db = nullptr;
    sqlite3_stmt *cmp = nullptr;
    sqlite3_stmt *insert = nullptr;
    sqlite3_stmt *check = nullptr;

    Db()
    {
        sqlite3_open(":memory:", &db);
        store::registerJetText(db);
        sqlite3_exec(db, "CREATE TABLE t (v TEXT COLLATE JET); CREATE INDEX t_v ON t (v);", nullptr,
                     nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "SELECT CASE WHEN ?1 = ?2 COLLATE JET THEN 0"
                           " WHEN ?1 < ?2 COLLATE JET THEN -1 ELSE 1 END",
                           -1, &cmp, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO t (v) VALUES (?1)", -1, &insert, nullptr);
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    }

    static void bind(sqlite3_stmt *st, int i, const QByteArray &b)
    {
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }

    // The collation as SQLite calls it, on the raw bytes.
    int compare(const QByteArray &a, const QByteArray &b)
    {
        bind(cmp, 1, a);
        bind(cmp, 2, b);
        sqlite3_step(cmp);
        const int r = sqlite3_column_int(cmp, 0);
        sqlite3_reset(cmp);
        return r;
    }

    QString indexCheck(const std::vector<QByteArray> &texts)
    {
        sqlite3_exec(db, "DELETE FROM t", nullptr, nullptr, nullptr);
        for (const QByteArray &t : texts) {
            bind(insert, 1, t);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        QString out;
        while (sqlite3_step(check) == SQLITE_ROW)
            out += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)));
        sqlite3_reset(check);
        return out;
    }
};

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The text as the collation must see it when it calls two texts equal:
// composed, each character's letter case folded.
std::u32string folded(const QString &s)
{
    std::u32string out;
    for (char32_t c : s.normalized(QString::NormalizationForm_C).toUcs4())
        out.push_back(QChar::toCaseFolded(c));
    return out;
}

QString pair(const QByteArray &a, const QByteArray &b)
{
    return QStringLiteral("a = %1\nb = %2").arg(fuzz::shownBytes(a), fuzz::shownBytes(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Db db;
    fuzz::Input in(data, size);
    std::vector<QByteArray> t;
    while (t.size() < 3 && !in.empty())
        t.push_back(in.until(0xFF));
    while (t.size() < 3)
        t.push_back(QByteArray());

    std::array<std::array<int, 3>, 3> c{};
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            c[i][j] = db.compare(t[i], t[j]);

    for (size_t i = 0; i < 3; ++i) {
        FUZZ_CHECK(c[i][i] == 0, QStringLiteral("a text differs from itself\n")
                                     + pair(t[i], t[i]));
        for (size_t j = 0; j < 3; ++j)
            FUZZ_CHECK(c[i][j] == -c[j][i],
                       QStringLiteral("a<>b gives %1, b<>a gives %2\n").arg(c[i][j]).arg(c[j][i])
                           + pair(t[i], t[j]));
    }
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            for (size_t k = 0; k < 3; ++k)
                if (c[i][j] <= 0 && c[j][k] <= 0)
                    FUZZ_CHECK(c[i][k] <= 0 && (c[i][k] < 0 || (c[i][j] == 0 && c[j][k] == 0)),
                               QStringLiteral("not transitive: a<>b %1, b<>c %2, a<>c %3\n")
                                       .arg(c[i][j]).arg(c[j][k]).arg(c[i][k])
                                   + pair(t[i], t[j])
                                   + QStringLiteral("\nc = %1").arg(fuzz::shownBytes(t[k])));

    // Well-formed texts: equal exactly when they differ at most in letter
    // case, and the QString entry point agrees with SQLite's.
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j) {
            if (!fuzz::isWellFormedUtf8(t[i]) || !fuzz::isWellFormedUtf8(t[j]))
                continue;
            const QString a = QString::fromUtf8(t[i]), b = QString::fromUtf8(t[j]);
            const bool sameFolded = folded(a) == folded(b);
            FUZZ_CHECK((c[i][j] == 0) == sameFolded,
                       QStringLiteral("compare gives %1 but the case-folded texts are %2\n")
                               .arg(c[i][j])
                               .arg(sameFolded ? "equal" : "different")
                           + pair(t[i], t[j]));
            const int q = sign(store::jetCompare(a, b));
            FUZZ_CHECK(q == c[i][j], QStringLiteral("jetCompare gives %1, SQLite's collation %2\n")
                                         .arg(q).arg(c[i][j])
                                         + pair(t[i], t[j]));
        }

    const QString integrity = db.indexCheck(t);
    FUZZ_CHECK(integrity == QLatin1String("ok"),
               QStringLiteral("integrity_check: %1\n").arg(integrity) + pair(t[0], t[1])
                   + QStringLiteral("\nc = %1").arg(fuzz::shownBytes(t[2])));
    return 0;
}
