/*
 * Cuts a fuzzer's raw bytes into values and texts, and turns failed checks into a readable message
 * and an abort. The Input readers share one pointer and one remaining count, so pieces come out in
 * the order of the calls. Both text decoders run the same UTF-8 loop and differ in the unit they
 * put in place of a bad byte; the well-formedness test uses the same sequence parser.
 */
#include "support/fuzz_support.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

uint8_t Input::byte()
{
    if (m_n == 0)
        return 0;
    --m_n;
    return *m_p++;
}

uint16_t Input::word()
{
    // The low byte is read in its own statement because the operands of | may be evaluated in
    // either order.
    const uint16_t lo = byte();
    return uint16_t(lo | (uint16_t(byte()) << 8));
}

QByteArray Input::until(uint8_t sep)
{
    size_t k = 0;
    while (k < m_n && m_p[k] != sep)
        ++k;
    QByteArray out(reinterpret_cast<const char *>(m_p), qsizetype(k));
    // The separator is skipped but not returned: with sep 0xFF, the bytes 41 42 FF 43 give "AB"
    // and leave 43. If no separator is found, nothing extra is skipped.
    const size_t used = k < m_n ? k + 1 : k;
    m_p += used;
    m_n -= used;
    return out;
}

QByteArray Input::rest()
{
    QByteArray out(reinterpret_cast<const char *>(m_p), qsizetype(m_n));
    m_p += m_n;
    m_n = 0;
    return out;
}

namespace {

// Length of the well-formed UTF-8 sequence at p (RFC 3629: no overlong
// forms, no surrogates, nothing above U+10FFFF), or 0; cp gets its value.
int sequenceAt(const unsigned char *p, qsizetype left, char32_t &cp)
{
    const unsigned c = p[0];
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    int len;
    char32_t min;
    // C0 and C1 could start only overlong forms and F5 upwards only values above U+10FFFF, so they
    // are refused here.
    if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; min = 0x80; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; min = 0x800; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; min = 0x10000; }
    else return 0;
    if (left < len)
        return 0;
    for (int k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    // Catches what the lead byte lets through: E0 80 80 gives 0, below the minimum 0x800, and ED
    // A0 80 gives the surrogate 0xD800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

template <class Bad>
QString decode(const QByteArray &bytes, Bad bad)
{
    QString out;
    out.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        char32_t cp = 0;
        const int len = sequenceAt(p + i, n - i, cp);
        if (len == 0) {
            out.append(QChar(bad(p[i])));
            // Moves on by one byte, so the next one is tried as a new start: E2 82 41 gives two
            // replacements and then "A".
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(cp)));
            out.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            out.append(QChar(char16_t(cp)));
        }
        i += len;
    }
    return out;
}

} // namespace

QString looseText(const QByteArray &bytes)
{
    return decode(bytes, [](unsigned char b) {
        // Bad bytes are 0x80 or above, so the results stay within the surrogate ranges: 80 81
        // becomes D880 DC81, a valid pair.
        return char16_t((b & 1) ? 0xDC00 + b : 0xD800 + b);
    });
}

QString strictText(const QByteArray &bytes)
{
    return decode(bytes, [](unsigned char) { return char16_t(0xFFFD); });
}

bool isWellFormedUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t cp;
        const int len = sequenceAt(p + i, bytes.size() - i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

QString shown(const QString &s)
{
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // Backslash and quote are escaped too, so that the escapes and the closing quote stay
        // unambiguous.
        if (u >= 0x20 && u < 0x7f && u != '\\' && u != '"')
            out += c;
        else
            out += QStringLiteral("\\u{%1}").arg(unsigned(u), 0, 16);
    }
    return out + '"';
}

QString shownBytes(const QByteArray &b)
{
    QString out = QStringLiteral("\"");
    for (char ch : b) {
        const auto u = static_cast<unsigned char>(ch);
        if (u >= 0x20 && u < 0x7f && u != '\\' && u != '"')
            out += QChar(u);
        else
            out += QStringLiteral("\\x%1").arg(unsigned(u), 2, 16, QChar('0'));
    }
    return out + '"';
}

void fail(const char *file, int line, const char *condition, const QString &detail)
{
    std::fprintf(stderr, "\n%s:%d: check failed: %s\n%s\n", file, line, condition,
                 detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

void ensureApplication()
{
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "dexlo-fuzz";
    static char *argv[] = {name, nullptr};
    // Kept for the whole run (libFuzzer ends the process without unwinding);
    // held here, so the leak check sees it as still in use.
    static QApplication *app = nullptr;
    if (app || QApplication::instance())
        return;
    // Must happen before the constructor, which picks the platform plugin; a value already set
    // wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QApplication(argc, argv);
}

} // namespace fuzz
