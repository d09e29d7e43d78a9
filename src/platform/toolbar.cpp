/*
 * Lays out buttons and gaps in one row and reports a press as a ButtonClick with the button's key.
 * The mouse, click() and the Enter or Space key all go through the button's clicked signal, which
 * addButton ties to ButtonClick. The buttons take no focus themselves: the toolbar holds it,
 * m_current says which button the keys act on, moveCurrent changes that index and showFocus paints
 * it. A separator stands in the same list with a null m_widget, so code that walks the list must
 * test for null.
 */
#include "platform/toolbar.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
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
    // At 96 DPI a 600 twip button is 40 pixels high; with a font height of 16 the room is 40 - 16
    // - 8 = 16, so the picture is 16 by 16. Too little room, even a negative one, still gives 12.
    const int room = twipsToPixelsY(buttonHeightTwips) - w->fontMetrics().height() - 8;
    const int side = qBound(12, room, 24);
    return QSize(side, side);
}

// A toolbar button that can show the toolbar's keyboard focus: raised as
// under the pointer, with the focus rectangle inside.
class KeyedButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    void setFocusShown(bool shown)
    {
        if (m_focusShown != shown) {
            m_focusShown = shown;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        if (!m_focusShown) {
            QToolButton::paintEvent(e);
            return;
        }
        QStylePainter p(this);
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        opt.state |= QStyle::State_MouseOver | QStyle::State_Raised | QStyle::State_HasFocus;
        p.drawComplexControl(QStyle::CC_ToolButton, opt);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }

private:
    bool m_focusShown = false;
};

} // namespace

Toolbar::Toolbar(QWidget *parent) : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(2, 0, 2, 0);
    m_layout->setSpacing(1);
    // The stretch stays the last layout item and takes the spare width; new items go in just
    // before it, at count() - 1.
    m_layout->addStretch(1);
    // Reached with Tab, not by a click: a click presses a button and leaves
    // the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

Toolbar::~Toolbar()
{
    // These records are plain objects that Qt does not own; the button and gap widgets are
    // children of the toolbar and go with its QWidget base.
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
    auto *w = new KeyedButton(this);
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
    // Of two buttons with the same key the first added is found. Separators are passed over, as
    // their key is empty.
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

QString Toolbar::currentKey() const
{
    // The current button may have been disabled or hidden since it was chosen, so it is tested
    // again here.
    return canTake(m_current) ? m_buttons[size_t(m_current)]->m_key : QString();
}

bool Toolbar::canTake(int index) const
{
    if (index < 0 || index >= int(m_buttons.size()))
        return false;
    const QToolButton *w = m_buttons[size_t(index)]->m_widget;
    return w && w->isEnabled() && !w->isHidden();
}

// step +1 / -1: the next or previous button that can take the keyboard,
// round the ends; 0: the current one, or the first that can.
void Toolbar::moveCurrent(int step)
{
    const int n = int(m_buttons.size());
    if (n == 0)
        return;
    if (step == 0 && canTake(m_current))
        return;
    // With no current button the start lies one step before the first try: -1 going forward, which
    // tries 0 first, and 0 going back, which with four buttons tries (0 - 1 + 4) % 4 = 3 first.
    int i = m_current < 0 ? (step < 0 ? 0 : -1) : m_current;
    const int by = step == 0 ? 1 : step;
    // One full round at most, so a row with nothing usable ends the loop and leaves m_current as
    // it was.
    for (int tries = 0; tries < n; ++tries) {
        i = ((i + by) % n + n) % n;
        if (canTake(i)) {
            m_current = i;
            break;
        }
    }
    showFocus();
}

void Toolbar::showFocus()
{
    // The cast relies on addButton making every m_widget a KeyedButton.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (auto *w = static_cast<KeyedButton *>(m_buttons[i]->m_widget))
            w->setFocusShown(hasFocus() && int(i) == m_current);
}

void Toolbar::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    moveCurrent(0);
    // moveCurrent returns without painting when the current button is still usable, so the focus
    // is painted here.
    showFocus();
}

void Toolbar::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    // m_current is kept, so the focus comes back to the same button if that can still take it.
    showFocus();
}

void Toolbar::keyPressEvent(QKeyEvent *e)
{
    // Keypad arrows and the keypad's Enter carry the keypad modifier, so that one alone is let
    // through.
    if (e->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveCurrent(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveCurrent(+1);
        break;
    case Qt::Key_Home:
        // Without a current index the search starts at an end of the row: Home finds the first
        // usable button, End the last.
        m_current = -1;
        moveCurrent(+1);
        break;
    case Qt::Key_End:
        m_current = -1;
        moveCurrent(-1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (canTake(m_current)) {
            // The click may unload the window and this toolbar with it.
            m_buttons[size_t(m_current)]->m_widget->click();
        }
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

} // namespace platform
