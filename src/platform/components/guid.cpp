/*
 * Converts identifiers to one fixed text spelling and back, so that the text can serve as a lookup
 * key.
 */
#include "platform/components/guid.h"

#include <QRegularExpression>

namespace platform::components {

QString toString(const Guid &g)
{
    QString s = QStringLiteral("{%1-%2-%3-")
                    .arg(g.data1, 8, 16, QChar('0'))
                    .arg(g.data2, 4, 16, QChar('0'))
                    .arg(g.data3, 4, 16, QChar('0'));
    for (int i = 0; i < 8; ++i) {
        // The dash after the second byte splits data4 into groups of 4 and 12 digits.
        if (i == 2)
            s += QChar('-');
        s += QStringLiteral("%1").arg(g.data4[i], 2, 16, QChar('0'));
    }
    s += QChar('}');
    return s.toUpper();
}

std::optional<Guid> parseGuid(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        "^\\{?([0-9A-Fa-f]{8})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{12})\\}?$"));
    const QString t = text.trimmed();
    const auto m = form.match(t);
    // The pattern lets either brace be absent on its own, so this comparison rejects text that has
    // only one of them.
    if (!m.hasMatch() || t.startsWith('{') != t.endsWith('}'))
        return std::nullopt;
    Guid g;
    g.data1 = m.captured(1).toUInt(nullptr, 16);
    g.data2 = std::uint16_t(m.captured(2).toUInt(nullptr, 16));
    g.data3 = std::uint16_t(m.captured(3).toUInt(nullptr, 16));
    // The two groups joined give 16 digits, two for each byte: i = 3 reads the digits at 6 and 7.
    const QString rest = m.captured(4) + m.captured(5);
    for (int i = 0; i < 8; ++i)
        g.data4[i] = std::uint8_t(rest.mid(i * 2, 2).toUInt(nullptr, 16));
    return g;
}

} // namespace platform::components
