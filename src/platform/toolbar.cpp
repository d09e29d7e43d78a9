#include "platform/toolbar.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "platform/errors.h"
#include "platform/twips.h"

namespace platform {

QString ToolbarButton::key() const { return m_key; }

QString ToolbarButton::caption() const { return m_widget ? m_widget->text() : QString(); }

void ToolbarButton::setCaption(const QString &caption)
{
    if (m_widget)
        m_widget->setText(caption);
}

QString ToolbarButton::toolTip() const { return m_widget ? m_widget->toolTip() : QString(); }

bool ToolbarButton::isSeparator() const { return m_separator; }

namespace {

// The picture's size in a button: 24 pixels, less when a designed button
// height leaves no room for it above the caption.
QSize pictureSize(const QToolButton *w, int buttonHeightTwips)
{
    if (buttonHeightTwips <= 0)
        return QSize(24, 24);
    const int room = twipsToPixelsY(buttonHeightTwips) - w->fontMetrics().height() - 8;
    const int side = qBound(12, room, 24);
    return QSize(side, side);
}

} // namespace

Toolbar::Toolbar(QWidget *parent) : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(2, 0, 2, 0);
    m_layout->setSpacing(1);
    m_layout->addStretch(1);
}

Toolbar::~Toolbar()
{
    for (ToolbarButton *b : m_buttons)
        delete b;
}

void Toolbar::setButtonSizeTwips(int width, int height)
{
    m_buttonWidthTwips = width;
    m_buttonHeightTwips = height;
    for (ToolbarButton *b : m_buttons) {
        if (!b->m_widget)
            continue;
        if (width > 0)
            b->m_widget->setFixedWidth(twipsToPixelsX(width));
        if (height > 0)
            b->m_widget->setFixedHeight(twipsToPixelsY(height));
        b->m_widget->setIconSize(pictureSize(b->m_widget, height));
    }
}

ToolbarButton &Toolbar::addButton(const QString &key, const QString &caption,
                                  const QIcon &picture, const QString &toolTip)
{
    auto *b = new ToolbarButton;
    b->m_key = key;
    auto *w = new QToolButton(this);
    w->setObjectName(key);
    w->setText(caption);
    w->setIcon(picture);
    w->setIconSize(pictureSize(w, m_buttonHeightTwips));
    w->setToolTip(toolTip);
    w->setAutoRaise(true);
    w->setFocusPolicy(Qt::NoFocus);
    w->setToolButtonStyle(picture.isNull() ? Qt::ToolButtonTextOnly
                                           : Qt::ToolButtonTextUnderIcon);
    if (m_buttonWidthTwips > 0)
        w->setFixedWidth(twipsToPixelsX(m_buttonWidthTwips));
    if (m_buttonHeightTwips > 0)
        w->setFixedHeight(twipsToPixelsY(m_buttonHeightTwips));
    b->m_widget = w;
    connect(w, &QToolButton::clicked, this, [this, key] { emit ButtonClick(key); });
    m_layout->insertWidget(m_layout->count() - 1, w);
    m_buttons.push_back(b);
    return *b;
}

ToolbarButton &Toolbar::addSeparator()
{
    auto *b = new ToolbarButton;
    b->m_separator = true;
    auto *gap = new QWidget(this);
    gap->setFixedWidth(8);
    b->m_spacer = gap;
    m_layout->insertWidget(m_layout->count() - 1, gap);
    m_buttons.push_back(b);
    return *b;
}

int Toolbar::buttonCount() const { return int(m_buttons.size()); }

ToolbarButton &Toolbar::button(int position)
{
    if (position < 1 || position > int(m_buttons.size()))
        throw Error(QStringLiteral("Índice fora do intervalo: %1").arg(position));
    return *m_buttons[size_t(position - 1)];
}

ToolbarButton *Toolbar::buttonByKey(const QString &key)
{
    for (ToolbarButton *b : m_buttons)
        if (!b->m_separator && b->m_key == key)
            return b;
    return nullptr;
}

void Toolbar::click(const QString &key)
{
    if (ToolbarButton *b = buttonByKey(key))
        b->m_widget->click();
}

} // namespace platform
