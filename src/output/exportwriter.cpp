#include "output/exportwriter.h"

#include <QFileDevice>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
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

// Eight units at once when all are plain ASCII (and, in a page, none is
// markup): the common case of a list text, one byte each.
template <bool Escape>
inline bool plainEight(const char16_t *u, char *p)
{
#ifdef __SSE2__
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(u));
    __m128i ok = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xFF80))),
                                 _mm_setzero_si128());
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

// Encodes n units (a surrogate pair never split by the caller) at p; the
// caller has room for n * kMaxBytesPerUnit bytes (n for a text file).
template <bool Html, bool Escape>
char *encodeUnits(char *p, const char16_t *u, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        while (i + 8 <= n && plainEight<Escape>(u + i, p)) {
            i += 8;
            p += 8;
        }
        if (i >= n)
            break;
        const char16_t c = u[i];
        if (c < 0x80) {
            if (Escape && isMarkup(c))
                p = appendMarkupEscape(p, c);
            else
                *p++ = char(c);
            continue;
        }
        char32_t cp = c;
        if constexpr (Html) {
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
        encode<true, false>(s);
    else
        encode<false, false>(s);
}

namespace {

// A line break inside a list text that is not CR LF: a lone LF or CR.
bool hasBareBreak(QStringView s)
{
    if (!s.contains(u'\n') && !s.contains(u'\r'))
        return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n')
            ++i;
        else if (s[i] == u'\r' || s[i] == u'\n')
            return true;
    }
    return false;
}

QString withCrLf(QStringView s)
{
    QString out;
    out.reserve(s.size() + 16);
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r' || s[i] == u'\n') {
            if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
            out += QLatin1String("\r\n");
        } else {
            out += s[i];
        }
    }
    return out;
}

} // namespace

void ExportWriter::listText(QStringView s)
{
    // The file's lines end in CR LF; so do the breaks inside a list text,
    // whatever form a stored text has them in.
    if (hasBareBreak(s)) {
        const QString fixed = withCrLf(s);
        listText(QStringView(fixed));
        return;
    }
    if (m_mode == Mode::Html)
        encode<true, true>(s);
    else
        encode<false, false>(s);
}

// A cell is written with one look at the buffer: its room is taken once
// for the text and what goes around it (a short cell; longer ones in steps).
void ExportWriter::listText(QStringView s, qsizetype blanksAfter)
{
    const qsizetype pad = std::max<qsizetype>(0, blanksAfter);
    if (s.size() > kChunk || m_mode != Mode::Text || hasBareBreak(s)) {
        listText(s);
        blanks(pad);
        return;
    }
    char *p = reserve(s.size() + pad);
    p = encodeUnits<false, false>(p, s.utf16(), s.size());
    std::memset(p, ' ', size_t(pad));
    commit(p + pad);
}

void ExportWriter::listText(std::string_view before, QStringView s, std::string_view after)
{
    if (s.size() > kChunk || m_mode != Mode::Html || hasBareBreak(s)) {
        ascii(before);
        listText(s);
        ascii(after);
        return;
    }
    char *p = reserve(qsizetype(before.size()) + s.size() * kMaxBytesPerUnit
                      + qsizetype(after.size()));
    std::memcpy(p, before.data(), before.size());
    p = encodeUnits<true, true>(p + before.size(), s.utf16(), s.size());
    std::memcpy(p, after.data(), after.size());
    commit(p + after.size());
}

template <bool Html, bool Escape>
void ExportWriter::encode(QStringView s)
{
    const char16_t *u = s.utf16();
    qsizetype left = s.size();
    while (left > 0) {
        qsizetype n = std::min(left, kChunk);
        // A surrogate pair stays in one step.
        if (n < left && QChar::isHighSurrogate(u[n - 1]))
            --n;
        char *const p = reserve(Html ? n * kMaxBytesPerUnit : n);
        commit(encodeUnits<Html, Escape>(p, u, n));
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
