#pragma once
// Numbers typed and shown in the user's regional format (a Brazilian user
// types and reads 33,9), converted as the desktop's own number boxes do.
#include <QLocale>
#include <QString>
#include <optional>

namespace platform {

// A real number; blanks around it are allowed; empty, not a number or not
// finite gives nothing.
std::optional<double> parseRegionalDouble(const QString &text, const QLocale &locale = QLocale());

// A signed 16-bit whole number: a fraction goes to the nearest whole number
// and a half to the even neighbour (2,5 -> 2, 3,5 -> 4); outside -32768 to
// 32767 gives nothing.
std::optional<qint16> parseRegionalInt16(const QString &text, const QLocale &locale = QLocale());

// The number's standard text: at most 15 significant digits, no trailing
// zeros, no group separators ("12,5", "7", "1E+20").
QString regionalNumberText(double value, const QLocale &locale = QLocale());

} // namespace platform
