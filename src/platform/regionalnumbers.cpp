/*
 * Converts numbers to and from text in a given locale; rejected input gives an empty optional, not
 * zero.
 */
#include "platform/regionalnumbers.h"

#include <cmath>

namespace platform {

std::optional<double> parseRegionalDouble(const QString &text, const QLocale &locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = locale.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<qint16> parseRegionalInt16(const QString &text, const QLocale &locale)
{
    const std::optional<double> v = parseRegionalDouble(text, locale);
    if (!v)
        return std::nullopt;
    const double r = std::nearbyint(*v); // the default rounding: half to even
    // Checked after rounding: 32767,4 becomes 32767, but 32767,5 becomes 32768 and gives nothing.
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return qint16(r);
}

QString regionalNumberText(double value, const QLocale &locale)
{
    if (value == 0)
        return QStringLiteral("0"); // no "-0"
    QLocale l = locale;
    // Otherwise 1234,5 would read 1.234,5 in a Brazilian locale.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    QString s = l.toString(value, 'g', 15);
    return s.replace(QLatin1Char('e'), QLatin1Char('E'));
}

} // namespace platform
