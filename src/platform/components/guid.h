#pragma once
// 128-bit identifiers of component classes, interfaces and type libraries,
// written "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". The layout is plain data
// so it crosses the C entry points of a component library as it is.
#include <QString>
#include <cstdint>
#include <optional>

namespace platform::components {

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::uint8_t data4[8] = {};

    friend constexpr bool operator==(const Guid &a, const Guid &b)
    {
        if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.data4[i] != b.data4[i])
                return false;
        return true;
    }
};

// Upper-case hex in braces.
QString toString(const Guid &g);
// Accepts the braced form, with or without braces, either letter case.
std::optional<Guid> parseGuid(const QString &text);

} // namespace platform::components
