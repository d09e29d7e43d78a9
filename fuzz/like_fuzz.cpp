// The store's LIKE against a plain backtracking matcher written here from
// the operator's rules: % any run, _ one character, [abc] [a-z] [!a] one
// character of (or not of) a class, a '[' without its ']' or with nothing
// inside stands for itself, the escape character makes the next one
// literal (at the end it stands for itself), letter case is ignored by
// folding each character. Both the QString entry point and the SQL function
// (several rows against one pattern, as a filter runs it) must agree with it.
//
// Input: one byte choosing the escape (0: none), then the pattern and up to
// four texts separated by 0xFF.
#include <QList>
#include <QString>
#include <array>
#include <vector>

#include <sqlcipher/sqlite3.h>

#include "store/jettext.h"
#include "support/fuzz_support.h"

namespace {

constexpr std::array<char32_t, 8> kEscapes = {U'\\', U'!', U'%', U'_', U'[', U']', U'a', U'é'};

std::u32string folded(const QString &s)
{
    std::u32string out;
    for (char32_t c : s.toUcs4())
        out.push_back(QChar::toCaseFolded(c));
    return out;
}

// Memoised, so that patterns full of % stay quick; still the plain
// definition, one choice at a time.
class Reference {
public:
    Reference(std::u32string pattern, bool hasEscape, char32_t escape)
        : p(std::move(pattern)), esc(escape), hasEsc(hasEscape)
    {
    }

    bool matches(const std::u32string &text)
    {
        t = text;
        memo.assign((p.size() + 1) * (t.size() + 1), -1);
        return at(0, 0);
    }

private:
    std::u32string p, t;
    char32_t esc;
    bool hasEsc;
    std::vector<signed char> memo;

    bool at(size_t i, size_t j)
    {
        signed char &m = memo[i * (t.size() + 1) + j];
        if (m < 0)
            m = step(i, j) ? 1 : 0;
        return m == 1;
    }

    bool one(size_t next, size_t j, bool ok) { return ok && at(next, j + 1); }

    bool step(size_t i, size_t j)
    {
        const size_t n = p.size();
        if (i == n)
            return j == t.size();
        const char32_t c = p[i];
        const bool more = j < t.size();
        if (hasEsc && c == esc) {
            const char32_t lit = i + 1 < n ? p[i + 1] : c;
            return one(i + 1 < n ? i + 2 : i + 1, j, more && t[j] == lit);
        }
        if (c == U'%')
            return at(i + 1, j) || (more && at(i, j + 1));
        if (c == U'_')
            return one(i + 1, j, more);
        if (c == U'[') {
            size_t k = i + 1;
            const bool negated = k < n && p[k] == U'!';
            if (negated)
                ++k;
            const size_t start = k;
            while (k < n && p[k] != U']')
                ++k;
            if (k < n && k > start) {
                bool in = false;
                for (size_t m = start; m < k; ++m) {
                    char32_t lo = p[m], hi = p[m];
                    if (m + 2 < k && p[m + 1] == U'-') {
                        hi = p[m + 2];
                        m += 2;
                    }
                    if (lo > hi)
                        std::swap(lo, hi);
                    if (more && t[j] >= lo && t[j] <= hi)
                        in = true;
                }
                return one(k + 1, j, more && in != negated);
            }
        }
        return one(i + 1, j, more && t[j] == c);
    }
};

struct Db {
    sqlite3 *db = nullptr;
    sqlite3_stmt *put = nullptr;
    sqlite3_stmt *like2 = nullptr;
    sqlite3_stmt *like3 = nullptr;

    Db()
    {
        sqlite3_open(":memory:", &db);
        store::registerJetText(db);
        sqlite3_exec(db, "CREATE TABLE t (n INTEGER, v TEXT)", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO t (n, v) VALUES (?1, ?2)", -1, &put, nullptr);
        sqlite3_prepare_v2(db, "SELECT v LIKE ?1 FROM t ORDER BY n", -1, &like2, nullptr);
        sqlite3_prepare_v2(db, "SELECT v LIKE ?1 ESCAPE ?2 FROM t ORDER BY n", -1, &like3, nullptr);
    }

    std::vector<int> run(const QByteArray &pattern, const QByteArray *escape,
                         const std::vector<QByteArray> &texts)
    {
        sqlite3_exec(db, "DELETE FROM t", nullptr, nullptr, nullptr);
        for (size_t i = 0; i < texts.size(); ++i) {
            sqlite3_bind_int(put, 1, int(i));
            sqlite3_bind_text(put, 2, texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
            sqlite3_step(put);
            sqlite3_reset(put);
        }
        sqlite3_stmt *st = escape ? like3 : like2;
        sqlite3_bind_text(st, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        if (escape)
            sqlite3_bind_text(st, 2, escape->constData(), int(escape->size()), SQLITE_TRANSIENT);
        std::vector<int> out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out.push_back(sqlite3_column_int(st, 0));
        sqlite3_reset(st);
        return out;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Db db;
    fuzz::Input in(data, size);
    const uint8_t e = in.byte();
    const bool hasEscape = e != 0;
    const char32_t escape = kEscapes[e % kEscapes.size()];
    const QByteArray patternBytes = in.until(0xFF);
    std::vector<QByteArray> textBytes;
    while (textBytes.size() < 4 && !in.empty())
        textBytes.push_back(in.until(0xFF));
    if (patternBytes.size() > 200)
        return -1; // the reference is quadratic: keep the pattern short

    // The SQL function on the raw bytes, malformed ones too: it must not fail.
    const QString escapeText = QString::fromUcs4(&escape, 1);
    const QByteArray escapeBytes = escapeText.toUtf8();
    db.run(patternBytes, hasEscape ? &escapeBytes : nullptr, textBytes);

    // The rules apply to texts as the program holds them.
    const QString pattern = fuzz::strictText(patternBytes);
    Reference ref(folded(pattern), hasEscape, QChar::toCaseFolded(escape));
    std::vector<QByteArray> clean;
    for (const QByteArray &t : textBytes)
        clean.push_back(fuzz::strictText(t).toUtf8());
    const std::vector<int> sql = db.run(pattern.toUtf8(), hasEscape ? &escapeBytes : nullptr, clean);
    FUZZ_CHECK(sql.size() == clean.size(), QStringLiteral("the SQL LIKE gave %1 rows for %2 texts")
                                               .arg(sql.size()).arg(clean.size()));
    for (size_t i = 0; i < clean.size(); ++i) {
        const QString text = QString::fromUtf8(clean[i]);
        const bool expected = ref.matches(folded(text));
        const auto what = [&] { // only built when a check fails
            return QStringLiteral("text %1 LIKE %2%3: expected %4")
                .arg(fuzz::shown(text), fuzz::shown(pattern),
                     hasEscape ? QStringLiteral(" ESCAPE ") + fuzz::shown(escapeText) : QString(),
                     expected ? QStringLiteral("a match") : QStringLiteral("none"));
        };
        const bool got = hasEscape ? store::jetLike(text, pattern, escapeText.at(0))
                                   : store::jetLike(text, pattern);
        FUZZ_CHECK(got == expected, what() + QStringLiteral(", jetLike says otherwise"));
        FUZZ_CHECK(sql[i] == (expected ? 1 : 0),
                   what() + QStringLiteral(", the SQL function says otherwise (row %1)").arg(i));
    }
    return 0;
}
