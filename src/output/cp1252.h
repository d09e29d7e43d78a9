#pragma once
// Windows-1252, the ANSI code page the export files are written in.
#include <QString>

namespace output::cp1252 {

// The byte that stands for the code point, or -1 when the code page has none.
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the C1 controls of the same value, as Windows maps them.
inline int byteFor(char32_t cp);

// The code point a byte stands for.
char32_t toUnicode(unsigned char byte);

// Decodes a whole 1252 text (for reading files back).
QString decode(const QByteArray &bytes);

namespace detail {
int byteForHigh(char32_t cp); // cp >= 0x80
}

inline int byteFor(char32_t cp)
{
    return cp < 0x80 ? int(cp) : detail::byteForHigh(cp);
}

} // namespace output::cp1252
