#include "output/exportwriter.h"

#include <QFileDevice>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <type_traits>
#include <utility>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "output/cp1252.h"
#include "platform/errors.h"
#include "platform/fileerrors.h"

namespace output {

namespace {

constexpr qsizetype kBufferSize = qsizetype(1) << 20; // bytes written out at a time
constexpr qsizetype kChunk = 4096;                 // UTF-16 units encoded per step
constexpr qsizetype kMaxBytesPerUnit = 8; // "&#65533;", "&quot;", "&#1114111;" for two

// ASCII characters a page must not take as they are from a list text.
constexpr bool isMarkup(char16_t c)
{
    return c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\'';
}

char *appendMarkupEscape(char *p, char16_t c)
{
    const char *e = nullptr;
    switch (c) {
    case u'&': e = "&amp;"; break;
    case u'<': e = "&lt;"; break;
    case u'>': e = "&gt;"; break;
    case u'"': e = "&quot;"; break;
    default: e = "&#39;"; break;
    }
    const size_t n = std::strlen(e);
    std::memcpy(p, e, n);
    return p + n;
}

char *appendReference(char *p, char32_t cp)
{
    char digits[8];
    int n = 0;
    do {
        digits[n++] = char('0' + cp % 10);
        cp /= 10;
    } while (cp != 0);
    *p++ = '&';
    *p++ = '#';
    while (n > 0)
        *p++ = digits[--n];
    *p++ = ';';
    return p;
}

// Eight units at once when all are plain printable ASCII (and, in a page,
// none is markup): the common case of a list text, one byte each. A control
// character (a line break among them) takes the careful way.
template <bool Escape>
inline bool plainEight(const char16_t *u, char *p)
{
#ifdef __SSE2__
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(u));
    __m128i ok = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xFF80))),
                                 _mm_setzero_si128());
    ok = _mm_andnot_si128(_mm_cmplt_epi16(v, _mm_set1_epi16(0x20)), ok);
    if constexpr (Escape) {
        __m128i markup = _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('&')),
                                      _mm_cmpeq_epi16(v, _mm_set1_epi16('<')));
        markup = _mm_or_si128(markup, _mm_cmpeq_epi16(v, _mm_set1_epi16('>')));
        markup = _mm_or_si128(markup, _mm_cmpeq_epi16(v, _mm_set1_epi16('"')));
        markup = _mm_or_si128(markup, _mm_cmpeq_epi16(v, _mm_set1_epi16('\'')));
        ok = _mm_andnot_si128(markup, ok);
    }
    if (_mm_movemask_epi8(ok) != 0xFFFF)
        return false;
    _mm_storel_epi64(reinterpret_cast<__m128i *>(p), _mm_packus_epi16(v, v));
    return true;
#else
    (void)u;
    (void)p;
    return false;
#endif
}

#ifdef __SSE2__
// The Latin-1 bytes of v that are not written as they are: the code page
// keeps Latin-1's 0xA0 to 0xFF, and what falls below 0x20 once the top bit
// is dropped is a control character (C0 or C1); in a page, markup too.
template <bool Escape>
inline __m128i latin1NotPlain(__m128i v)
{
    __m128i bad = _mm_cmplt_epi8(_mm_and_si128(v, _mm_set1_epi8(0x7F)), _mm_set1_epi8(0x20));
    if constexpr (Escape) {
        bad = _mm_or_si128(bad, _mm_cmpeq_epi8(v, _mm_set1_epi8('&')));
        bad = _mm_or_si128(bad, _mm_cmpeq_epi8(v, _mm_set1_epi8('<')));
        bad = _mm_or_si128(bad, _mm_cmpeq_epi8(v, _mm_set1_epi8('>')));
        bad = _mm_or_si128(bad, _mm_cmpeq_epi8(v, _mm_set1_epi8('"')));
        bad = _mm_or_si128(bad, _mm_cmpeq_epi8(v, _mm_set1_epi8('\'')));
    }
    return bad;
}
#endif

// The same for a Latin-1 text: eight bytes copied as they are.
template <bool Escape>
inline bool plainEight(const uchar *u, char *p)
{
#ifdef __SSE2__
    const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(u));
    if ((_mm_movemask_epi8(latin1NotPlain<Escape>(v)) & 0xFF) != 0)
        return false;
    _mm_storel_epi64(reinterpret_cast<__m128i *>(p), v);
    return true;
#else
    (void)u;
    (void)p;
    return false;
#endif
}

// Whether n Latin-1 bytes would all be written as they are.
template <bool Escape>
bool plainLatin1(const uchar *u, qsizetype n)
{
    const auto plainByte = [](uchar b) { return (b & 0x7F) >= 0x20 && !(Escape && isMarkup(b)); };
#ifdef __SSE2__
    const auto bad16 = [](const uchar *at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        return _mm_movemask_epi8(latin1NotPlain<Escape>(v)) != 0;
    };
    if (n >= 16) {
        qsizetype i = 0;
        for (; i + 16 <= n; i += 16) {
            if (bad16(u + i))
                return false;
        }
        // The last sixteen, overlapping what was looked at.
        return i == n || !bad16(u + n - 16);
    }
#endif
    for (qsizetype i = 0; i < n; ++i) {
        if (!plainByte(u[i]))
            return false;
    }
    return true;
}

// A list row keeps its texts back to back: when the cells (the empty ones
// aside) are Latin-1 and follow each other in memory, they are one span
// that can be looked at in one go. Empty when they are not.
std::pair<const uchar *, qsizetype> latin1Span(const QAnyStringView *cells, int count)
{
    const char *from = nullptr;
    const char *to = nullptr;
    for (int c = 0; c < count; ++c) {
        const qsizetype n = cells[c].size();
        if (n == 0)
            continue;
        bool latin1 = false;
        cells[c].visit([&](auto v) { latin1 = std::is_same_v<decltype(v), QLatin1StringView>; });
        if (!latin1)
            return {};
        const char *d = static_cast<const char *>(cells[c].data());
        if (!from)
            from = d;
        else if (d != to)
            return {};
        to = d + n;
    }
    if (!from)
        return {reinterpret_cast<const uchar *>(""), 0};
    return {reinterpret_cast<const uchar *>(from), to - from};
}

// The copied rows put their short pieces with stores of a fixed size,
// which the compiler makes a couple of instructions, instead of a call per
// piece: their room has kSlack bytes to spare, so a store may run past its
// piece (what comes next writes over that).
constexpr qsizetype kSlack = 32;

// A piece of markup kept in kSlack bytes, to be put with one store.
class Piece {
public:
    explicit Piece(std::string_view s) : m_text(s)
    {
        if (s.size() <= size_t(kSlack))
            std::memcpy(m_bytes, s.data(), s.size());
    }
    char *put(char *p) const
    {
        if (m_text.size() <= size_t(kSlack))
            std::memcpy(p, m_bytes, size_t(kSlack));
        else
            std::memcpy(p, m_text.data(), m_text.size());
        return p + m_text.size();
    }

private:
    std::string_view m_text;
    char m_bytes[kSlack] = {};
};

// n bytes at s, which lies in a span ending at spanEnd: sixteen at once
// while the span has them.
inline char *putBytes(char *p, const char *s, qsizetype n, const uchar *spanEnd)
{
    if (n <= 0) // an empty cell may have no text at all
        return p;
    if (n <= 16 && reinterpret_cast<const uchar *>(s) + 16 <= spanEnd)
        std::memcpy(p, s, 16);
    else
        std::memcpy(p, s, size_t(n));
    return p + n;
}

inline char *putBlanks(char *p, qsizetype n)
{
    static constexpr char kBlanks[kSlack + 1] = "                                ";
    if (n <= kSlack)
        std::memcpy(p, kBlanks, size_t(kSlack));
    else
        std::memset(p, ' ', size_t(n));
    return p + std::max<qsizetype>(0, n);
}

// Encodes n units (neither a surrogate pair nor a CR LF split by the
// caller) at p; the caller has room for n * kMaxBytesPerUnit bytes (2 * n
// for a text file). With Breaks (a list text), any line break comes out as
// the file's own CR LF: a lone LF or CR too.
template <bool Html, bool Escape, bool Breaks, class Unit>
char *encodeUnits(char *p, const Unit *u, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        while (i + 8 <= n && plainEight<Escape>(u + i, p)) {
            i += 8;
            p += 8;
        }
        if (i >= n)
            break;
        const char16_t c = char16_t(u[i]);
        if (c < 0x80) {
            if (Breaks && (c == u'\r' || c == u'\n')) {
                if (c == u'\r' && i + 1 < n && u[i + 1] == '\n')
                    ++i;
                *p++ = '\r';
                *p++ = '\n';
            } else if (Escape && isMarkup(c)) {
                p = appendMarkupEscape(p, c);
            } else {
                *p++ = char(c);
            }
            continue;
        }
        char32_t cp = c;
        if constexpr (Html && sizeof(Unit) == 2) {
            // A page names the whole character; a broken pair stands for
            // nothing.
            if (QChar::isSurrogate(c)) {
                if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
                    cp = QChar::surrogateToUcs4(c, u[i + 1]);
                    ++i;
                } else {
                    cp = 0xFFFD;
                }
            }
        }
        // The text file keeps one byte per unit the list counts, so a
        // character beyond 16 bits shows as two "?" and the columns stay
        // aligned.
        const int b = cp1252::byteFor(cp);
        if (b >= 0)
            *p++ = char(b);
        else if constexpr (Html)
            p = appendReference(p, cp);
        else
            *p++ = '?';
    }
    return p;
}

// Room for n units of a list text: a text file's line break may take two
// bytes.
constexpr qsizetype roomFor(bool html, qsizetype n)
{
    return html ? n * kMaxBytesPerUnit : 2 * n;
}

} // namespace

ExportWriter::ExportWriter(QIODevice &device, Mode mode)
    : m_device(device), m_mode(mode), m_buffer(new char[size_t(kBufferSize)]),
      m_capacity(kBufferSize)
{
}

// n more bytes do not fit: what is buffered is written out first, and only
// a piece larger than the whole buffer makes it grow.
char *ExportWriter::makeRoom(qsizetype n)
{
    flush();
    if (n > m_capacity) {
        m_buffer.reset(new char[size_t(n)]);
        m_capacity = n;
    }
    return m_buffer.get();
}

void ExportWriter::flush()
{
    if (m_size == 0)
        return;
    const qsizetype size = m_size;
    m_size = 0;
    errno = 0;
    if (m_device.write(m_buffer.get(), size) == size)
        return;
    int err = errno;
    if (auto *file = qobject_cast<QFileDevice *>(&m_device);
        file && file->error() == QFileDevice::ResourceError)
        err = ENOSPC;
    throw platform::Error(descricaoFalhaGravacao(err));
}

void ExportWriter::text(QStringView s)
{
    if (m_mode == Mode::Html)
        encode<true, false, false>(s.utf16(), s.size());
    else
        encode<false, false, false>(s.utf16(), s.size());
}

namespace {

// A list text's units: UTF-16 or Latin-1 as they are; any other form (a
// caller's UTF-8) as UTF-16.
template <class F>
void withUnits(QAnyStringView s, F &&f)
{
    s.visit([&](auto v) {
        using V = decltype(v);
        if constexpr (std::is_same_v<V, QStringView>) {
            f(v.utf16(), v.size());
        } else if constexpr (std::is_same_v<V, QLatin1StringView>) {
            f(reinterpret_cast<const uchar *>(v.data()), v.size());
        } else {
            const QString t = v.toString();
            f(QStringView(t).utf16(), t.size());
        }
    });
}

} // namespace

// The file's lines end in CR LF; so do the breaks inside a list text,
// whatever form a stored text has them in.
template <class Unit>
void ExportWriter::listUnits(const Unit *u, qsizetype n)
{
    if (m_mode == Mode::Html)
        encode<true, true, true>(u, n);
    else
        encode<false, false, true>(u, n);
}

// A cell is written with one look at the buffer: its room is taken once
// for the text and what goes around it (a short cell; longer ones in steps).
template <class Unit>
void ExportWriter::listUnits(const Unit *u, qsizetype n, qsizetype blanksAfter)
{
    const qsizetype pad = std::max<qsizetype>(0, blanksAfter);
    if (n > kChunk || m_mode != Mode::Text) {
        listUnits(u, n);
        blanks(pad);
        return;
    }
    char *p = reserve(roomFor(false, n) + pad);
    p = encodeUnits<false, false, true>(p, u, n);
    std::memset(p, ' ', size_t(pad));
    commit(p + pad);
}

template <class Unit>
void ExportWriter::listUnits(std::string_view before, const Unit *u, qsizetype n,
                             std::string_view after)
{
    if (n > kChunk || m_mode != Mode::Html) {
        ascii(before);
        listUnits(u, n);
        ascii(after);
        return;
    }
    char *p = reserve(qsizetype(before.size()) + roomFor(true, n) + qsizetype(after.size()));
    std::memcpy(p, before.data(), before.size());
    p = encodeUnits<true, true, true>(p + before.size(), u, n);
    std::memcpy(p, after.data(), after.size());
    commit(p + after.size());
}

void ExportWriter::listText(QAnyStringView s)
{
    withUnits(s, [&](const auto *u, qsizetype n) { listUnits(u, n); });
}

void ExportWriter::listText(QAnyStringView s, qsizetype blanksAfter)
{
    withUnits(s, [&](const auto *u, qsizetype n) { listUnits(u, n, blanksAfter); });
}

void ExportWriter::listText(std::string_view before, QAnyStringView s, std::string_view after)
{
    withUnits(s, [&](const auto *u, qsizetype n) { listUnits(before, u, n, after); });
}

void ExportWriter::listRow(std::string_view start, std::string_view before,
                           const QAnyStringView *cells, int count, std::string_view after,
                           std::string_view end)
{
    qsizetype units = 0;
    for (int c = 0; c < count; ++c)
        units += cells[c].size();
    // Written as cell by cell would write it; a long row takes that way.
    if (m_mode != Mode::Html || units > kChunk) {
        ascii(start);
        for (int c = 0; c < count; ++c)
            listText(before, cells[c], after);
        ascii(end);
        return;
    }
    const qsizetype frame = qsizetype(start.size() + end.size())
                          + count * qsizetype(before.size() + after.size());
    const auto [span, spanSize] = latin1Span(cells, count);
    if (span && plainLatin1<true>(span, spanSize)) {
        // Latin-1 cells with nothing to escape or convert: copied as they are.
        const Piece first(before), last(after);
        char *p = reserve(frame + units + kSlack);
        std::memcpy(p, start.data(), start.size());
        p += start.size();
        for (int c = 0; c < count; ++c) {
            p = first.put(p);
            p = putBytes(p, static_cast<const char *>(cells[c].data()), cells[c].size(),
                         span + spanSize);
            p = last.put(p);
        }
        std::memcpy(p, end.data(), end.size());
        commit(p + end.size());
        return;
    }
    char *p = reserve(frame + roomFor(true, units));
    std::memcpy(p, start.data(), start.size());
    p += start.size();
    for (int c = 0; c < count; ++c) {
        std::memcpy(p, before.data(), before.size());
        p += before.size();
        withUnits(cells[c],
                  [&](const auto *u, qsizetype n) { p = encodeUnits<true, true, true>(p, u, n); });
        std::memcpy(p, after.data(), after.size());
        p += after.size();
    }
    std::memcpy(p, end.data(), end.size());
    commit(p + end.size());
}

void ExportWriter::tableLine(const QAnyStringView *cells, const qsizetype *take,
                             const qsizetype *blanksAfter, int count)
{
    qsizetype room = 2;
    for (int c = 0; c < count; ++c)
        room += take[c] + std::max<qsizetype>(0, blanksAfter[c]);
    const auto [span, spanSize] = latin1Span(cells, count);
    // The common line: Latin-1 cells with nothing to convert, copied as
    // they are.
    if (m_mode == Mode::Text && span && room <= kChunk && plainLatin1<false>(span, spanSize)) {
        char *p = reserve(room + kSlack);
        for (int c = 0; c < count; ++c) {
            p = putBytes(p, static_cast<const char *>(cells[c].data()), take[c], span + spanSize);
            p = putBlanks(p, blanksAfter[c]);
        }
        *p++ = '\r';
        *p++ = '\n';
        commit(p);
        return;
    }
    for (int c = 0; c < count; ++c) {
        const qsizetype n = take[c];
        // A UTF-8 cell's take counts bytes; its converted text may be shorter.
        withUnits(cells[c], [&](const auto *u, qsizetype m) {
            listUnits(u, std::min(n, m), blanksAfter[c]);
        });
    }
    endLine();
}

template <bool Html, bool Escape, bool Breaks, class Unit>
void ExportWriter::encode(const Unit *u, qsizetype left)
{
    while (left > 0) {
        qsizetype n = std::min(left, kChunk);
        // A surrogate pair, and a CR LF, stay in one step.
        if (n < left) {
            if (sizeof(Unit) == 2 && QChar::isHighSurrogate(char16_t(u[n - 1])))
                --n;
            else if (Breaks && u[n - 1] == '\r')
                --n;
        }
        char *const p = reserve(roomFor(Html, n));
        commit(encodeUnits<Html, Escape, Breaks>(p, u, n));
        u += n;
        left -= n;
    }
}

QString descricaoFalhaAbertura(const QString &caminho)
{
    const QFileInfo alvo(caminho);
    if (alvo.isDir())
        return QStringLiteral("Erro de acesso ao caminho/arquivo");
    const QFileInfo pasta(alvo.absolutePath());
    if (!pasta.exists() || !pasta.isDir())
        return QStringLiteral("Caminho não encontrado");
    return QStringLiteral("Permissão negada");
}

QString descricaoFalhaGravacao(int errnoValue)
{
    switch (errnoValue) {
    case EROFS:
        return QStringLiteral("Permissão negada");
    case ENOENT:
        return QStringLiteral("Caminho não encontrado");
    case EISDIR:
        return QStringLiteral("Erro de acesso ao caminho/arquivo");
    default:
        return platform::describeFileError(errnoValue);
    }
}

} // namespace output
