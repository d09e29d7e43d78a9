#include "statusbar/tesselxpsb.h"

#include <QPainter>
#include <QResizeEvent>

#include "platform/fonts.h"
#include "platform/twips.h"
#include "statusbar/pictures.h"

namespace footrail {

using namespace platform::components;
using platform::placeTwips;
using platform::twipsToPixelsX;
using platform::twipsToPixelsY;

namespace {

constexpr int kHeight = 390;          // twips, whatever the host gives it
constexpr int kGripFromRight = 185;   // the grip's left edge, from the right edge
constexpr int kDesignWidth = 2535;
constexpr int kDesignHeight = 330;
const QString kDesignCaption = QStringLiteral(" Barra de status");
const QString kDefaultCaption = QStringLiteral(" StatusBar");

} // namespace

ImageBox::ImageBox(QWidget *parent, const QImage &picture, bool stretch, bool smooth)
    : QWidget(parent), m_picture(picture), m_stretch(stretch), m_smooth(smooth)
{
}

void ImageBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
    if (m_stretch)
        p.drawImage(rect(), m_picture);
    else
        p.drawImage(0, 0, m_picture);
}

TesselXpSB::TesselXpSB()
{
    setObjectName(QStringLiteral("TesselXpSB"));
    // Back to front: the strip, the caption, the grip, the logo. The strip
    // is one colour per row, so it stretches sideways without blending.
    Image1 = new ImageBox(this, backgroundStrip(), true, false);
    Image1->setObjectName(QStringLiteral("Image1"));
    placeTwips(Image1, 0, 0, 2535, 420);

    Label1 = new QLabel(kDesignCaption, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(false);
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
    Label1->setPalette(pal);
    placeTwips(Label1, 480, 90, 1110, 195);
    useLabelFont(newFont(platform::designFont(QStringLiteral("MS Sans Serif"), 8.25)));

    Image2 = new ImageBox(this, sizeGrip(), false, false);
    Image2->setObjectName(QStringLiteral("Image2"));
    placeTwips(Image2, 2355, 180, 165, 165);

    Image3 = new ImageBox(this, logo(), true, true);
    Image3->setObjectName(QStringLiteral("Image3"));
    placeTwips(Image3, 75, 75, 375, 255);

    resize(twipsToPixelsX(kDesignWidth), twipsToPixelsY(kDesignHeight));
    UserControl_Resize();
}

TesselXpSB::~TesselXpSB()
{
    if (m_labelFont)
        m_labelFont->unadvise(this);
}

void TesselXpSB::setSite(ControlSite *site)
{
    m_site = ComPtr<ControlSite>(site);
}

// Initialisation and every resize: the height back to 390 twips, the strip
// and the caption as wide as the control, the grip near its right end. The
// caption runs on past the right edge and is cut there.
void TesselXpSB::UserControl_Resize()
{
    const int h = twipsToPixelsY(kHeight);
    if (height() != h)
        resize(width(), h); // may come back here once; that pass changes nothing
    const int W = platform::pixelsToTwipsX(width());
    Image1->resize(twipsToPixelsX(W), Image1->height());
    Label1->resize(twipsToPixelsX(W), Label1->height());
    Image2->move(twipsToPixelsX(W - kGripFromRight), Image2->y());
}

void TesselXpSB::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    UserControl_Resize();
}

void TesselXpSB::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

void TesselXpSB::propertyChanged(const char *name)
{
    if (m_site)
        m_site->propertyChanged(QString::fromLatin1(name));
}

QFont TesselXpSB::ambientFont() const
{
    return m_site ? m_site->ambientFont() : font();
}

void TesselXpSB::setBackColor(std::int32_t v)
{
    store(m_backColor, v, "BackColor");
}

void TesselXpSB::setForeColor(std::int32_t v)
{
    store(m_foreColor, v, "ForeColor");
}

// Kept only: the control stays enabled.
void TesselXpSB::setEnabledValue(bool v)
{
    store(m_enabled, v, "Enabled");
}

void TesselXpSB::setBackStyle(std::int16_t v)
{
    store(m_backStyle, v, "BackStyle");
}

void TesselXpSB::setBorderStyle(std::int16_t v)
{
    store(m_borderStyle, v, "BorderStyle");
}

QString TesselXpSB::Caption() const
{
    return Label1->text();
}

void TesselXpSB::setCaption(const QString &v)
{
    Label1->setText(QStringLiteral(" ") + v);
    propertyChanged("Caption");
}

void TesselXpSB::setAlignment(std::int16_t v)
{
    store(m_alignment, v, "Alignment");
}

void TesselXpSB::setFontObject(platform::components::Font *font)
{
    if (!font)
        return;
    useLabelFont(ComPtr<platform::components::Font>(font));
    propertyChanged("Font");
}

// The caption's font object: its changes are followed from now on.
void TesselXpSB::useLabelFont(ComPtr<platform::components::Font> font)
{
    if (m_labelFont)
        m_labelFont->unadvise(this);
    m_labelFont = std::move(font);
    m_labelFont->advise(this);
    Label1->setFont(m_labelFont->value());
}

void TesselXpSB::fontChanged()
{
    if (m_labelFont)
        Label1->setFont(m_labelFont->value());
}

void TesselXpSB::setImage(const Variant &v)
{
    store(m_image, v, "Image");
}

void TesselXpSB::UserControl_InitProperties()
{
    m_backColor = 0;
    m_foreColor = 0;
    m_enabled = false;
    m_backStyle = 0;
    m_borderStyle = 0;
    m_alignment = 0;
    m_image = Variant::int16(0);
}

// The same ten keys as saving, with the same defaults. A stored value that
// does not convert to its property's type leaves that property at its
// default, and the rest still load.
Status TesselXpSB::UserControl_ReadProperties(PropertyBag *bag)
{
    if (!bag)
        return kInvalidArgument;
    auto read = [bag](const char *key, const Variant &byDefault) {
        Variant v;
        return bag->read(QString::fromLatin1(key), v) == kOk ? v : byDefault;
    };
    auto int32 = [&](const char *key, std::int32_t &into) {
        std::int32_t v = 0;
        into = succeeded(read(key, Variant::int32(0)).toInt32(v)) ? v : 0;
    };
    auto int16 = [&](const char *key, std::int16_t &into) {
        std::int16_t v = 0;
        into = succeeded(read(key, Variant::int16(0)).toInt16(v)) ? v : 0;
    };

    int32("BackColor", m_backColor);
    int32("ForeColor", m_foreColor);
    bool enabled = false;
    m_enabled = succeeded(read("Enabled", Variant::boolean(false)).toBool(enabled)) && enabled;
    int16("BackStyle", m_backStyle);
    int16("BorderStyle", m_borderStyle);
    QString caption;
    if (!succeeded(read("Caption", Variant::string(kDefaultCaption)).toString(caption)))
        caption = kDefaultCaption;
    Label1->setText(caption);
    int16("Alignment", m_alignment);
    const Variant picture = read("ImageVisible", Variant());
    m_picture = picture.type() == Variant::Type::Picture ? picture.pictureValue() : QImage();
    update();
    ComPtr<platform::components::Font> font =
        queryAs<platform::components::Font>(read("Font", Variant()).objectValue());
    useLabelFont(font ? font : newFont(ambientFont()));
    m_image = read("Image", Variant::int16(0));
    return kOk;
}

// In this order, each value only when it differs from its default.
Status TesselXpSB::UserControl_WriteProperties(PropertyBag *bag)
{
    if (!bag)
        return kInvalidArgument;
    Status result = kOk;
    auto write = [&](const char *key, const Variant &value, const Variant &byDefault) {
        if (value.sameValue(byDefault))
            return;
        const Status s = bag->write(QString::fromLatin1(key), value);
        if (!succeeded(s) && succeeded(result))
            result = s;
    };
    write("BackColor", Variant::int32(m_backColor), Variant::int32(0));
    write("ForeColor", Variant::int32(m_foreColor), Variant::int32(0));
    write("Enabled", Variant::boolean(m_enabled), Variant::boolean(false));
    write("BackStyle", Variant::int16(m_backStyle), Variant::int16(0));
    write("BorderStyle", Variant::int16(m_borderStyle), Variant::int16(0));
    write("Caption", Variant::string(Label1->text()), Variant::string(kDefaultCaption));
    write("Alignment", Variant::int16(m_alignment), Variant::int16(0));
    write("ImageVisible", m_picture.isNull() ? Variant() : Variant::picture(m_picture), Variant());
    // The font is stored as it is now, not as the live object.
    const QFont labelFont = m_labelFont ? m_labelFont->value() : Label1->font();
    if (labelFont != ambientFont()) {
        ComPtr<platform::components::Font> copy = newFont(labelFont);
        write("Font", Variant::object(copy.get()), Variant());
    }
    write("Image", m_image, Variant::int16(0));
    return result;
}

} // namespace footrail
