#include "store/jettext.h"

#include <QChar>
#include <QCollator>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sqlcipher/sqlite3.h>

namespace store {

namespace {

// ---------------------------------------------------------------- collation

QCollator makeCollator()
{
    QCollator c{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    c.setCaseSensitivity(Qt::CaseInsensitive); // ICU: secondary strength
    c.setIgnorePunctuation(false);
    c.setNumericMode(false);
    return c;
}

QCollator &collator()
{
    thread_local QCollator c = makeCollator();
    return c;
}

// The collator is slow on the hot path (ORDER BY, index searches). Text made
// only of plain printable ASCII compares by a weight per character instead;
// the weights come from the collator itself, and the table is only used once
// it is shown to order every text of up to two such characters exactly as the
// collator does.
struct FastTable {
    std::array<unsigned char, 128> weight{}; // 0: not on the fast path
    bool active = false;
};

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int lexCompare(const std::array<unsigned char, 128> &w, const QByteArray &a, const QByteArray &b)
{
    const int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        const int wa = w[static_cast<unsigned char>(a[i])];
        const int wb = w[static_cast<unsigned char>(b[i])];
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool tableAgrees(const std::array<unsigned char, 128> &w, const std::string &alphabet)
{
    std::vector<QByteArray> texts;
    texts.reserve(alphabet.size() * (alphabet.size() + 1));
    for (char c : alphabet) {
        texts.push_back(QByteArray(1, c));
        for (char d : alphabet) {
            QByteArray t;
            t.append(c).append(d);
            texts.push_back(t);
        }
    }
    std::sort(texts.begin(), texts.end(),
              [&](const QByteArray &a, const QByteArray &b) { return lexCompare(w, a, b) < 0; });
    QCollator &col = collator();
    for (size_t i = 0; i + 1 < texts.size(); ++i) {
        const int expected = lexCompare(w, texts[i], texts[i + 1]);
        const int got = sign(col.compare(QString::fromLatin1(texts[i]), QString::fromLatin1(texts[i + 1])));
        if (expected != got)
            return false;
    }
    return true;
}

bool buildTable(FastTable &t, const std::string &alphabet)
{
    std::string chars = alphabet;
    QCollator &col = collator();
    std::stable_sort(chars.begin(), chars.end(), [&](char a, char b) {
        return col.compare(QString(QChar(a)), QString(QChar(b))) < 0;
    });
    t.weight.fill(0);
    int w = 1;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i > 0 && col.compare(QString(QChar(chars[i - 1])), QString(QChar(chars[i]))) != 0)
            ++w;
        t.weight[static_cast<unsigned char>(chars[i])] = static_cast<unsigned char>(w);
    }
    if (tableAgrees(t.weight, alphabet)) {
        t.active = true;
        return true;
    }
    t.weight.fill(0);
    return false;
}

const FastTable &fastTable()
{
    static const FastTable table = [] {
        FastTable t;
        std::string printable;
        for (char c = 0x20; c < 0x7f; ++c)
            printable.push_back(c);
        if (buildTable(t, printable))
            return t;
        std::string plain = " ";
        for (char c = '0'; c <= '9'; ++c)
            plain.push_back(c);
        for (char c = 'A'; c <= 'Z'; ++c) {
            plain.push_back(c);
            plain.push_back(static_cast<char>(c - 'A' + 'a'));
        }
        buildTable(t, plain);
        return t;
    }();
    return table;
}

inline int asciiFold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Letter case folded, ASCII without asking Qt.
inline char32_t fold(char32_t c)
{
    if (c < 0x80)
        return asciiFold(static_cast<unsigned char>(c));
    return QChar::toCaseFolded(c);
}

bool onFastPath(const std::array<unsigned char, 128> &w, const unsigned char *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] >= 0x80 || w[p[i]] == 0)
            return false;
    return true;
}

// Decides by the weight table when it can; false when the collator must.
bool fastCompare(const unsigned char *a, int na, const unsigned char *b, int nb, int &result)
{
    const FastTable &t = fastTable();
    if (!t.active)
        return false;
    const auto &w = t.weight;
    const int n = std::min(na, nb);
    for (int i = 0; i < n; ++i) {
        const unsigned ca = a[i], cb = b[i];
        if (ca >= 0x80 || cb >= 0x80)
            return false;
        const int wa = w[ca], wb = w[cb];
        if (wa == 0 || wb == 0)
            return false;
        if (wa != wb) {
            // A combining mark after the differing character could still
            // change how ICU weighs it: such text goes to the collator.
            if ((i + 1 < na && a[i + 1] >= 0x80) || (i + 1 < nb && b[i + 1] >= 0x80))
                return false;
            result = wa < wb ? -1 : 1;
            return true;
        }
    }
    // Equal so far: the rest must be plain too (an ignorable character would
    // make the longer text equal instead of greater).
    if (!onFastPath(w, a + n, na - n) || !onFastPath(w, b + n, nb - n))
        return false;
    if (na != nb) {
        result = na < nb ? -1 : 1;
        return true;
    }
    // The same but for letter case: the tie-break below, on ASCII.
    for (int i = 0; i < n; ++i) {
        const int fa = asciiFold(a[i]), fb = asciiFold(b[i]);
        if (fa != fb) {
            result = fa < fb ? -1 : 1;
            return true;
        }
    }
    result = 0;
    return true;
}

// UTF-8 to UTF-16 into a buffer kept between calls (no allocation on the
// hot path); malformed bytes become U+FFFD.
QStringView decodeInto(const unsigned char *p, int n, QString &buf)
{
    if (buf.size() < n)
        buf.resize(n); // UTF-16 never needs more units than UTF-8 bytes
    char16_t *out = reinterpret_cast<char16_t *>(buf.data());
    int o = 0;
    for (int i = 0; i < n;) {
        const unsigned c = p[i];
        if (c < 0x80) {
            out[o++] = static_cast<char16_t>(c);
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (!ok) {
            out[o++] = 0xFFFD;
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            out[o++] = QChar::highSurrogate(cp);
            out[o++] = QChar::lowSurrogate(cp);
        } else {
            out[o++] = static_cast<char16_t>(cp);
        }
        i += len;
    }
    return QStringView(buf.constData(), o);
}

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

char32_t codePointAt(const QString &s, qsizetype &i)
{
    const char16_t c = s[i++].unicode();
    if (QChar::isHighSurrogate(c) && i < s.size() && QChar::isLowSurrogate(s[i].unicode()))
        return QChar::surrogateToUcs4(c, s[i++].unicode());
    return c;
}

// The collator calls some different texts equal: an ignored control
// character or mark, a letter written with a combining accent instead of
// precomposed. An index needs one order among them, or a search by one
// comparison misses what another put there: such texts go by their code
// points, composed and with letter case folded, so the same name in other
// letters, or in another composition, stays equal.
int foldedOrder(QStringView a, QStringView b)
{
    if (a == b)
        return 0;
    const QString ca = a.toString().normalized(QString::NormalizationForm_C);
    const QString cb = b.toString().normalized(QString::NormalizationForm_C);
    qsizetype i = 0, j = 0;
    while (i < ca.size() && j < cb.size()) {
        const char32_t fa = fold(codePointAt(ca, i));
        const char32_t fb = fold(codePointAt(cb, j));
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (i < ca.size())
        return 1;
    return j < cb.size() ? -1 : 0;
}

int collateUtf8(const void *a, int na, const void *b, int nb)
{
    const auto *pa = static_cast<const unsigned char *>(a);
    const auto *pb = static_cast<const unsigned char *>(b);
    // An identical start weighs the same in both, for the collator and the
    // tie-break alike: compare what follows it.
    const int n = std::min(na, nb);
    int k = 0;
    while (k < n && pa[k] == pb[k])
        ++k;
    if (k == na && k == nb)
        return 0;
    while (k > 0 && ((k < na && continuation(pa[k])) || (k < nb && continuation(pb[k]))))
        --k;
    // A combining mark (or any non-ASCII character) right after the common
    // start could change how ICU weighs its last character: compare all.
    if (k > 0 && ((k < na && pa[k] >= 0x80) || (k < nb && pb[k] >= 0x80)))
        k = 0;
    pa += k;
    pb += k;
    na -= k;
    nb -= k;
    int r = 0;
    if (fastCompare(pa, na, pb, nb, r))
        return r;
    thread_local QString bufA, bufB;
    const QStringView ta = decodeInto(pa, na, bufA), tb = decodeInto(pb, nb, bufB);
    r = sign(collator().compare(ta, tb));
    return r != 0 ? r : foldedOrder(ta, tb);
}

int jetCollationCallback(void *, int na, const void *a, int nb, const void *b)
{
    return collateUtf8(a, na, b, nb);
}

// --------------------------------------------------------------------- like

// The code point at p[i], letter case folded, and i moved past it; a
// malformed byte becomes U+FFFD and is passed alone.
inline char32_t nextFolded(const unsigned char *p, int n, int &i)
{
    const unsigned c = p[i];
    if (c < 0x80) {
        ++i;
        return asciiFold(static_cast<unsigned char>(c));
    }
    int len = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
    bool ok = len > 0 && i + len <= n;
    for (int k = 1; ok && k < len; ++k) {
        if ((p[i + k] & 0xC0) != 0x80)
            ok = false;
        else
            cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if (!ok) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return fold(cp);
}

// Decodes UTF-8, folding letter case.
void decodeFolded(const unsigned char *p, int n, std::u32string &out)
{
    out.clear();
    out.reserve(n);
    for (int i = 0; i < n;)
        out.push_back(nextFolded(p, n, i));
}

struct CharClass {
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;
    bool matches(char32_t c) const
    {
        bool in = false;
        for (const auto &r : ranges)
            if (c >= r.first && c <= r.second) {
                in = true;
                break;
            }
        return in != negated;
    }
};

struct Token {
    enum Kind { Literal, One, Star, Class } kind;
    char32_t ch = 0;
    int cls = -1;
};

struct Pattern {
    std::vector<Token> tokens;
    std::vector<CharClass> classes;
    char32_t escape = 0;
    bool hasEscape = false;

    // A pattern of literal runs between % (the filters' "%text%" and
    // "text%") is matched by searching the runs, without backtracking.
    bool runsOnly = false;
    bool asciiRuns = false; // every run plain ASCII: matched on the bytes
    bool anchoredStart = false;
    bool anchoredEnd = false;
    std::vector<std::u32string> runs;
};

void findRuns(Pattern &p)
{
    p.runs.clear();
    p.runsOnly = true;
    p.asciiRuns = true;
    std::u32string run;
    for (const Token &t : p.tokens) {
        if (t.kind == Token::Literal) {
            run.push_back(t.ch);
            if (t.ch >= 0x80)
                p.asciiRuns = false;
        } else if (t.kind == Token::Star) {
            if (!run.empty())
                p.runs.push_back(std::move(run));
            run.clear();
        } else {
            p.runsOnly = false;
            p.runs.clear();
            return;
        }
    }
    if (!run.empty())
        p.runs.push_back(std::move(run));
    p.anchoredStart = !p.tokens.empty() && p.tokens.front().kind != Token::Star;
    p.anchoredEnd = !p.tokens.empty() && p.tokens.back().kind != Token::Star;
}

// Parses a folded pattern. A '[' without its ']' (or with nothing inside)
// stands for itself.
void parsePattern(const std::u32string &p, bool hasEscape, char32_t escape, Pattern &out)
{
    out.tokens.clear();
    out.classes.clear();
    out.hasEscape = hasEscape;
    out.escape = escape;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = p[i];
        if (hasEscape && c == escape) {
            if (i + 1 < n)
                ++i;
            out.tokens.push_back({Token::Literal, p[i]});
            continue;
        }
        if (c == U'%') {
            if (out.tokens.empty() || out.tokens.back().kind != Token::Star)
                out.tokens.push_back({Token::Star});
            continue;
        }
        if (c == U'_') {
            out.tokens.push_back({Token::One});
            continue;
        }
        if (c == U'[') {
            size_t j = i + 1;
            CharClass cls;
            if (j < n && p[j] == U'!') {
                cls.negated = true;
                ++j;
            }
            const size_t start = j;
            while (j < n && p[j] != U']')
                ++j;
            if (j < n && j > start) {
                for (size_t k = start; k < j; ++k) {
                    char32_t lo = p[k], hi = p[k];
                    if (k + 2 < j && p[k + 1] == U'-') {
                        hi = p[k + 2];
                        k += 2;
                    }
                    if (lo > hi)
                        std::swap(lo, hi);
                    cls.ranges.emplace_back(lo, hi);
                }
                out.classes.push_back(std::move(cls));
                out.tokens.push_back({Token::Class, 0, static_cast<int>(out.classes.size() - 1)});
                i = j;
                continue;
            }
        }
        out.tokens.push_back({Token::Literal, c});
    }
    findRuns(out);
}

bool tokenMatches(const Pattern &p, const Token &t, char32_t c)
{
    switch (t.kind) {
    case Token::Literal: return t.ch == c;
    case Token::One: return true;
    case Token::Class: return p.classes[t.cls].matches(c);
    case Token::Star: return false;
    }
    return false;
}

// Iterative matching with one backtrack point (the last %): no recursion,
// at most text x pattern steps. The text is read as UTF-8 where it lies,
// folded one character at a time, so a row costs no copy.
bool matchPattern(const Pattern &p, const unsigned char *s, int n)
{
    const auto &tok = p.tokens;
    const size_t m = tok.size();
    size_t pi = 0;
    int si = 0;
    size_t starP = SIZE_MAX;
    int starS = 0;
    while (si < n) {
        if (pi < m && tok[pi].kind == Token::Star) {
            starP = pi++;
            starS = si;
            continue;
        }
        if (pi < m) {
            int next = si;
            const char32_t c = nextFolded(s, n, next);
            if (tokenMatches(p, tok[pi], c)) {
                ++pi;
                si = next;
                continue;
            }
        }
        if (starP != SIZE_MAX) {
            pi = starP + 1;
            nextFolded(s, n, starS);
            si = starS;
            continue;
        }
        return false;
    }
    while (pi < m && tok[pi].kind == Token::Star)
        ++pi;
    return pi == m;
}

// Text characters for the run search: plain ASCII bytes folded on the fly,
// or code points already folded.
struct AsciiText {
    const unsigned char *s;
    static char32_t at(const unsigned char *s, size_t i) { return asciiFold(s[i]); }
    char32_t operator[](size_t i) const { return at(s, i); }
};

struct FoldedText {
    const char32_t *s;
    char32_t operator[](size_t i) const { return s[i]; }
};

template <class Text>
bool runAt(const Text &s, size_t i, const std::u32string &run)
{
    for (size_t k = 0; k < run.size(); ++k)
        if (s[i + k] != run[k])
            return false;
    return true;
}

// The first place at or after from where run lies wholly before end.
template <class Text>
size_t findRun(const Text &s, size_t from, size_t end, const std::u32string &run)
{
    const char32_t first = run[0];
    for (size_t i = from; i + run.size() <= end; ++i)
        if (s[i] == first && runAt(s, i, run))
            return i;
    return SIZE_MAX;
}

// The runs in order, each at its leftmost place after the one before: for
// literals and % alone that finds a match whenever there is one.
template <class Text>
bool matchRuns(const Pattern &p, const Text &s, size_t n)
{
    const auto &runs = p.runs;
    const size_t k = runs.size();
    if (k == 0)
        return !p.tokens.empty() || n == 0; // "%" takes anything, "" only ""
    size_t pos = 0, end = n, first = 0, last = k;
    if (p.anchoredStart) {
        if (runs[0].size() > n || !runAt(s, 0, runs[0]))
            return false;
        pos = runs[0].size();
        first = 1;
        if (k == 1 && p.anchoredEnd)
            return pos == n; // no % at all: the whole value
    }
    if (p.anchoredEnd && last > first) {
        const std::u32string &run = runs[k - 1];
        if (run.size() > n - pos)
            return false;
        end = n - run.size();
        if (!runAt(s, end, run))
            return false;
        last = k - 1;
    }
    for (size_t j = first; j < last; ++j) {
        const size_t at = findRun(s, pos, end, runs[j]);
        if (at == SIZE_MAX)
            return false;
        pos = at + runs[j].size();
    }
    return true;
}

bool isAscii(const unsigned char *s, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, s + i, 8);
        if (w & 0x8080808080808080ull)
            return false;
    }
    for (; i < n; ++i)
        if (s[i] >= 0x80)
            return false;
    return true;
}

// "text LIKE pattern" on UTF-8 text as SQLite holds it.
bool matchText(const Pattern &p, const unsigned char *s, int n)
{
    if (!p.runsOnly)
        return matchPattern(p, s, n);
    if (p.asciiRuns && isAscii(s, n))
        return matchRuns(p, AsciiText{s}, size_t(n));
    thread_local std::vector<char32_t> folded;
    if (folded.size() < size_t(n))
        folded.resize(size_t(n)); // never more characters than bytes
    size_t m = 0;
    for (int i = 0; i < n;)
        folded[m++] = nextFolded(s, n, i);
    return matchRuns(p, FoldedText{folded.data()}, m);
}

std::u32string foldedUcs4(const QString &s)
{
    const QByteArray u = s.toUtf8();
    std::u32string out;
    decodeFolded(reinterpret_cast<const unsigned char *>(u.constData()), u.size(), out);
    return out;
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // like(pattern, text[, escape]) implements "text LIKE pattern".
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return; // NULL result
    bool hasEscape = false;
    char32_t escape = 0;
    if (argc == 3) {
        const unsigned char *e = sqlite3_value_text(argv[2]);
        const int ne = sqlite3_value_bytes(argv[2]);
        int used = 0;
        if (e && ne > 0)
            escape = nextFolded(e, ne, used);
        if (!e || ne == 0 || used != ne) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        hasEscape = true;
    }
    auto *pattern = static_cast<Pattern *>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern || pattern->hasEscape != hasEscape || pattern->escape != escape) {
        std::u32string p;
        decodeFolded(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), p);
        auto *parsed = new Pattern;
        parsePattern(p, hasEscape, escape, *parsed);
        sqlite3_set_auxdata(ctx, 0, parsed, [](void *v) { delete static_cast<Pattern *>(v); });
        pattern = static_cast<Pattern *>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) { // SQLite could not keep it (out of memory): already freed
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    const unsigned char *t = sqlite3_value_text(argv[1]);
    const int n = t ? sqlite3_value_bytes(argv[1]) : 0; // an empty blob gives no text
    sqlite3_result_int(ctx, matchText(*pattern, t, n) ? 1 : 0);
}

} // namespace

int jetCompare(const QString &a, const QString &b)
{
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return collateUtf8(ua.constData(), ua.size(), ub.constData(), ub.size());
}

bool jetLike(const QString &text, const QString &pattern, QChar escape)
{
    Pattern p;
    const bool hasEscape = !escape.isNull();
    parsePattern(foldedUcs4(pattern), hasEscape, hasEscape ? fold(escape.unicode()) : 0, p);
    const QByteArray t = text.toUtf8();
    return matchText(p, reinterpret_cast<const unsigned char *>(t.constData()), int(t.size()));
}

bool jetFastPathActive() { return fastTable().active; }

int registerJetText(sqlite3 *db)
{
    int rc = sqlite3_create_collation(db, jetCollationName, SQLITE_UTF8, nullptr, jetCollationCallback);
    if (rc != SQLITE_OK)
        return rc;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    rc = sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    return sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
}

} // namespace store
