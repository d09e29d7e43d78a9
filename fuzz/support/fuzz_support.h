#pragma once
// What the fuzz targets share: reading an input piece by piece, texts that
// reach every UTF-16 unit the program may hold, a check that stops the run
// with a readable account (libFuzzer then keeps the input as a crash file),
// and the Qt application for targets that need widgets.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// The input, read from its start. Reading past the end gives zeros and
// empty pieces, so every input is a valid one.
class Input {
public:
    Input(const uint8_t *data, size_t size) : m_p(data), m_n(size) {}
    bool empty() const { return m_n == 0; }
    uint8_t byte();
    uint16_t word(); // two bytes, little-endian
    // The bytes up to the next sep (which is consumed), or to the end.
    QByteArray until(uint8_t sep);
    QByteArray rest();

private:
    const uint8_t *m_p;
    size_t m_n;
};

// Well-formed UTF-8 decoded; every byte that is not part of well-formed
// UTF-8 becomes a lone surrogate (odd bytes low, even bytes high), so two
// such bytes in a row may also make a pair.
QString looseText(const QByteArray &bytes);
// Well-formed UTF-8 kept, every other byte replaced by U+FFFD.
QString strictText(const QByteArray &bytes);
bool isWellFormedUtf8(const QByteArray &bytes);

// The text with everything outside printable ASCII written as \u{hex}.
QString shown(const QString &s);
QString shownBytes(const QByteArray &b);

[[noreturn]] void fail(const char *file, int line, const char *condition, const QString &detail);

// The Qt application, offscreen, made at the first call.
void ensureApplication();

} // namespace fuzz

#define FUZZ_CHECK(condition, detail)                                                   \
    do {                                                                                \
        if (!(condition))                                                               \
            ::fuzz::fail(__FILE__, __LINE__, #condition, (detail));                     \
    } while (0)
