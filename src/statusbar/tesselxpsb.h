#pragma once
// TesselXpSB: the XP-looking status bar. A caption over a fixed background
// strip, a logo at its left end and a size grip at its right end, always
// 390 twips high. Apart from Caption and Font, which go to the caption
// label, its properties are only kept and saved with the host's form.
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <cstdint>

#include "platform/components/control.h"
#include "platform/components/font.h"

namespace footrail {

using platform::components::ComPtr;
using platform::components::Status;
using platform::components::Variant;

// A picture constituent; stretched pictures fill the image's box.
class ImageBox : public QWidget {
public:
    ImageBox(QWidget *parent, const QImage &picture, bool stretch, bool smooth);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QImage m_picture;
    bool m_stretch;
    bool m_smooth;
};

// Fonts the control makes count as its library's objects.
ComPtr<platform::components::Font> newFont(const QFont &font);

class TesselXpSB : public QWidget, private platform::components::FontSink {
    Q_OBJECT
    // For hosts that read the caption as a widget property.
    Q_PROPERTY(QString Caption READ Caption STORED false)
public:
    TesselXpSB(); // UserControl_Initialize
    ~TesselXpSB() override;

    void setSite(platform::components::ControlSite *site);

    std::int32_t BackColor() const { return m_backColor; }
    void setBackColor(std::int32_t v);
    std::int32_t ForeColor() const { return m_foreColor; }
    void setForeColor(std::int32_t v);
    bool Enabled() const { return m_enabled; }
    void setEnabledValue(bool v);
    std::int16_t BackStyle() const { return m_backStyle; }
    void setBackStyle(std::int16_t v);
    std::int16_t BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(std::int16_t v);
    void Refresh() {}
    QString Caption() const;
    void setCaption(const QString &v); // one blank goes in front
    std::int16_t Alignment() const { return m_alignment; }
    void setAlignment(std::int16_t v);
    ComPtr<platform::components::Font> Font() const { return m_labelFont; }
    void setFontObject(platform::components::Font *font);
    Variant Image() const { return m_image; }
    void setImage(const Variant &v);

    void UserControl_InitProperties();
    Status UserControl_ReadProperties(platform::components::PropertyBag *bag);
    Status UserControl_WriteProperties(platform::components::PropertyBag *bag);

    // Constituents, named as designed.
    ImageBox *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    ImageBox *Image2 = nullptr;
    ImageBox *Image3 = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void UserControl_Resize();
    void fontChanged() override;
    void useLabelFont(ComPtr<platform::components::Font> font);
    void propertyChanged(const char *name);
    // A kept property's put: the value stored, the host told.
    template <class T>
    void store(T &field, const T &value, const char *name)
    {
        field = value;
        propertyChanged(name);
    }
    QFont ambientFont() const;

    std::int32_t m_backColor = 0;
    std::int32_t m_foreColor = 0;
    bool m_enabled = false;
    std::int16_t m_backStyle = 0;
    std::int16_t m_borderStyle = 0;
    std::int16_t m_alignment = 0;
    Variant m_image = Variant::int16(0);
    QImage m_picture; // the control's own background picture, behind the strip
    ComPtr<platform::components::Font> m_labelFont;
    ComPtr<platform::components::ControlSite> m_site;
};

} // namespace footrail
