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

namespace output {

namespace {

constexpr qsizetype kChunk = 4096;        // UTF-16 units encoded per step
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

// Copies the leading run of plain units (ASCII and, when escaping, no markup
// character) as bytes, eight at a time; returns how many units it took.
// Most list texts are plain, so this is where the time goes.
template <bool Escape>
inline qsizetype copyPlainRun(const char16_t *u, qsizetype n, char *p)
{
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i nonAscii = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    auto plain = [&](const char16_t *at, __m128i &v) {
        v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        __m128i ok = _mm_cmpeq_epi16(_mm_and_si128(v, nonAscii), zero);
        if constexpr (Escape) {
            __m128i m = _mm_cmpeq_epi16(v, _mm_set1_epi16('&'));
            m = _mm_or_si128(m, _mm_cmpeq_epi16(v, _mm_set1_epi16('<')));
            m = _mm_or_si128(m, _mm_cmpeq_epi16(v, _mm_set1_epi16('>')));
            m = _mm_or_si128(m, _mm_cmpeq_epi16(v, _mm_set1_epi16('"')));
            m = _mm_or_si128(m, _mm_cmpeq_epi16(v, _mm_set1_epi16('\'')));
            ok = _mm_andnot_si128(m, ok);
        }
        return _mm_movemask_epi8(ok) == 0xFFFF;
    };
    __m128i v;
    for (; i + 8 <= n; i += 8) {
        if (!plain(u + i, v))
            return i;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(p + i), _mm_packus_epi16(v, v));
    }
    // The tail as one more block that ends with the text, overlapping the
    // last one; everything before it was plain, so the bytes line up.
    if (i < n && n >= 8 && plain(u + n - 8, v)) {
        _mm_storel_epi64(reinterpret_cast<__m128i *>(p + n - 8), _mm_packus_epi16(v, v));
        i = n;
    }
#else
    (void)u;
    (void)n;
    (void)p;
#endif
    return i;
}

// Encodes n units (a surrogate pair never split by the caller) at p; the
// caller has room for n * kMaxBytesPerUnit bytes (n for a text file).
template <bool Html, bool Escape>
inline char *encodeUnits(char *p, const char16_t *u, qsizetype n)
{
    qsizetype i = 0;
    while (i < n) {
        const qsizetype run = copyPlainRun<Escape>(u + i, n - i, p);
        i += run;
        p += run;
        // The next few units one by one: the tail, or the block that held
        // something to convert.
        const qsizetype stop = std::min(n, i + 8);
        for (; i < stop; ++i) {
            const char16_t c = u[i];
            if (c < 0x80) {
                if constexpr (Escape) {
                    if (isMarkup(c)) {
                        p = appendMarkupEscape(p, c);
                        continue;
                    }
                }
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
    }
    return p;
}

} // namespace

ExportWriter::ExportWriter(QIODevice &device, Mode mode)
    : m_device(&device), m_mode(mode), m_buffer(new char[size_t(2 * kFlushAt)]),
      m_capacity(2 * kFlushAt), m_spare(new char[size_t(2 * kFlushAt)]),
      m_spareCapacity(2 * kFlushAt)
{
}

ExportWriter::ExportWriter(Mode mode)
    : m_mode(mode), m_buffer(new char[size_t(kFlushAt / 4)]), m_capacity(kFlushAt / 4)
{
}

ExportWriter::~ExportWriter()
{
    if (m_writing.valid())
        m_writing.wait();
}

char *ExportWriter::reserve(qsizetype n)
{
    if (m_size + n > m_capacity) {
        const qsizetype capacity = std::max(2 * m_capacity, m_size + n);
        std::unique_ptr<char[]> bigger(new char[size_t(capacity)]);
        std::memcpy(bigger.get(), m_buffer.get(), size_t(m_size));
        m_buffer = std::move(bigger);
        m_capacity = capacity;
    }
    return m_buffer.get() + m_size;
}

ExportWriter::Resultado ExportWriter::writeOut(const char *data, qsizetype size)
{
    errno = 0;
    const qint64 written = m_device->write(data, size);
    Resultado r;
    if (written != size) {
        r.ok = false;
        r.err = errno;
        if (auto *file = qobject_cast<QFileDevice *>(m_device);
            file && file->error() == QFileDevice::ResourceError)
            r.err = ENOSPC;
    }
    return r;
}

std::unique_ptr<ExportWriter> ExportWriter::waitForWrite()
{
    if (!m_writing.valid())
        return nullptr;
    const Resultado r = m_writing.get();
    std::unique_ptr<ExportWriter> piece = std::move(m_writingPiece);
    if (!r.ok) {
        m_size = 0;
        throw platform::Error(descricaoFalhaGravacao(r.err));
    }
    return piece;
}

std::unique_ptr<ExportWriter> ExportWriter::handOver()
{
    std::unique_ptr<ExportWriter> done = waitForWrite();
    std::swap(m_buffer, m_spare);
    std::swap(m_capacity, m_spareCapacity);
    const char *data = m_spare.get();
    const qsizetype size = m_size;
    m_size = 0;
    m_writing = std::async(std::launch::async, [this, data, size] { return writeOut(data, size); });
    return done;
}

void ExportWriter::flush()
{
    waitForWrite();
    if (m_size == 0 || !m_device)
        return;
    const Resultado r = writeOut(m_buffer.get(), m_size);
    m_size = 0;
    if (!r.ok)
        throw platform::Error(descricaoFalhaGravacao(r.err));
}

void ExportWriter::ascii(std::string_view markup)
{
    char *p = reserve(qsizetype(markup.size()));
    std::memcpy(p, markup.data(), markup.size());
    m_size += qsizetype(markup.size());
    flushIfFull();
}

std::unique_ptr<ExportWriter> ExportWriter::append(std::unique_ptr<ExportWriter> piece)
{
    if (!m_device) {
        ascii(std::string_view(piece->m_buffer.get(), size_t(piece->m_size)));
        return piece;
    }
    std::unique_ptr<ExportWriter> done;
    if (m_size > 0)
        done = handOver();
    if (std::unique_ptr<ExportWriter> d = waitForWrite())
        done = std::move(d);
    m_writingPiece = std::move(piece);
    const char *data = m_writingPiece->m_buffer.get();
    const qsizetype size = m_writingPiece->m_size;
    m_writing = std::async(std::launch::async, [this, data, size] { return writeOut(data, size); });
    return done;
}

void ExportWriter::blanks(qsizetype n)
{
    if (n <= 0)
        return;
    char *p = reserve(n);
    std::memset(p, ' ', size_t(n));
    m_size += n;
    flushIfFull();
}

void ExportWriter::endLine()
{
    char *p = reserve(2);
    p[0] = '\r';
    p[1] = '\n';
    m_size += 2;
    flushIfFull();
}

void ExportWriter::text(QStringView s)
{
    if (m_mode == Mode::Html)
        encode<true, false>(s);
    else
        encode<false, false>(s);
}

void ExportWriter::listText(QStringView s)
{
    if (m_mode == Mode::Html)
        encode<true, true>(s);
    else
        encode<false, false>(s);
}

void ExportWriter::listText(QStringView s, qsizetype blanksAfter)
{
    blanksAfter = std::max<qsizetype>(blanksAfter, 0);
    if (s.size() > kChunk) {
        listText(s);
        blanks(blanksAfter);
        return;
    }
    const bool html = m_mode == Mode::Html;
    char *const start = reserve((html ? s.size() * kMaxBytesPerUnit : s.size()) + blanksAfter);
    char *p = html ? encodeUnits<true, true>(start, s.utf16(), s.size())
                   : encodeUnits<false, false>(start, s.utf16(), s.size());
    std::memset(p, ' ', size_t(blanksAfter));
    p += blanksAfter;
    m_size += p - start;
    flushIfFull();
}

void ExportWriter::listText(std::string_view before, QStringView s, std::string_view after)
{
    if (s.size() > kChunk) {
        ascii(before);
        listText(s);
        ascii(after);
        return;
    }
    const bool html = m_mode == Mode::Html;
    char *const start = reserve(qsizetype(before.size() + after.size())
                                + (html ? s.size() * kMaxBytesPerUnit : s.size()));
    std::memcpy(start, before.data(), before.size());
    char *p = start + before.size();
    p = html ? encodeUnits<true, true>(p, s.utf16(), s.size())
             : encodeUnits<false, false>(p, s.utf16(), s.size());
    std::memcpy(p, after.data(), after.size());
    p += after.size();
    m_size += p - start;
    flushIfFull();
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
        char *const start = reserve(Html ? n * kMaxBytesPerUnit : n);
        char *const p = encodeUnits<Html, Escape>(start, u, n);
        m_size += p - start;
        u += n;
        left -= n;
        flushIfFull();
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
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("Disco cheio");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Permissão negada");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Caminho não encontrado");
    case EISDIR:
        return QStringLiteral("Erro de acesso ao caminho/arquivo");
    default:
        return QStringLiteral("Erro de E/S de dispositivo");
    }
}

} // namespace output
