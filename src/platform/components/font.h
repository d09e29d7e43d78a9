#pragma once
// A font as a shared object: a control that takes a font by reference
// shows every later change made through any holder of that object.
#include <QFont>
#include <vector>

#include "platform/components/unknown.h"

namespace platform::components {

class FontSink {
public:
    virtual void fontChanged() = 0;

protected:
    ~FontSink() = default;
};

class Font : public Unknown {
public:
    static constexpr Guid IID{0x67275A67, 0x8EC8, 0x4128, {0x9F, 0xE6, 0x07, 0xBC, 0x8D, 0x46, 0xC3, 0x9E}};
    virtual QFont value() = 0;
    // Tells every sink when the font changes.
    virtual void setValue(const QFont &font) = 0;
    virtual void advise(FontSink *sink) = 0;
    virtual void unadvise(FontSink *sink) = 0;

protected:
    ~Font() = default;
};

// The standard font object.
class StdFont : public Font {
public:
    static ComPtr<Font> create(const QFont &font);

    Status queryInterface(const Guid &iid, void **out) override;
    std::uint32_t addRef() override;
    std::uint32_t release() override;
    QFont value() override { return m_font; }
    void setValue(const QFont &font) override;
    void advise(FontSink *sink) override;
    void unadvise(FontSink *sink) override;

protected:
    explicit StdFont(const QFont &font) : m_font(font) {}
    virtual ~StdFont() = default;

private:
    RefCount m_refs;
    QFont m_font;
    std::vector<FontSink *> m_sinks;
};

} // namespace platform::components
