/*
 * Implements a reference-counted font object that passes changes on to the sinks registered with
 * it. Setting a different font stores it before the sinks are called, so a sink that asks for the
 * value inside its callback gets the new one. Sinks are held as plain pointers, so each must
 * unadvise before it is destroyed.
 */
#include "platform/components/font.h"

#include <algorithm>

namespace platform::components {

ComPtr<Font> StdFont::create(const QFont &font)
{
    return ComPtr<Font>::adopt(new StdFont(font));
}

Status StdFont::queryInterface(const Guid &iid, void **out)
{
    if (!out)
        return kInvalidArgument;
    if (iid == Unknown::IID || iid == Font::IID) {
        *out = static_cast<Font *>(this);
        addRef();
        return kOk;
    }
    *out = nullptr;
    return kNoInterface;
}

std::uint32_t StdFont::addRef()
{
    return m_refs.increment();
}

std::uint32_t StdFont::release()
{
    return m_refs.release([this] { delete this; });
}

void StdFont::setValue(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    // A sink may unadvise itself while told.
    const std::vector<FontSink *> sinks = m_sinks;
    // The live list is searched again before each call, so a sink removed by an earlier one is
    // skipped; one added meanwhile waits for the next change.
    for (FontSink *s : sinks)
        if (std::find(m_sinks.begin(), m_sinks.end(), s) != m_sinks.end())
            s->fontChanged();
}

void StdFont::advise(FontSink *sink)
{
    if (sink && std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end())
        m_sinks.push_back(sink);
}

void StdFont::unadvise(FontSink *sink)
{
    m_sinks.erase(std::remove(m_sinks.begin(), m_sinks.end(), sink), m_sinks.end());
}

} // namespace platform::components
