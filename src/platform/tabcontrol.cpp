/*
 * Builds a tab control from three kinds of sibling widgets: a self-painted strip of tabs, a
 * bordered panel, and one page per tab. The strip's currentChanged signal drives everything:
 * whether a click or setActiveTab() moves the current tab, the same handler shows the matching
 * page and then emits activeTabChanged. Page i belongs to tab i, so m_pages and the strip must
 * grow together. Pages cover the strip's area too, so the strip is raised again after pages are
 * added, switched or resized.
 */
#include "platform/tabcontrol.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QStyleOptionFocusRect>
#include <QTabBar>

#include "platform/twips.h"

namespace platform {

namespace {

constexpr int kIconSize = 16;
constexpr int kPadding = 10;   // left and right of a tab's content
constexpr int kIconGap = 5;    // between picture and caption
constexpr int kLift = 3;       // how much lower the tabs behind sit

// The look with every colour the caller left unset taken from the palette,
// so a tab control without a look of its own still looks like the desktop's.
TabLook resolvedLook(const TabLook &look, const QWidget *w)
{
    const QPalette pal = w->palette();
    TabLook r = look;
    if (!r.activeText.isValid())
        r.activeText = pal.color(QPalette::WindowText);
    if (!r.inactiveText.isValid())
        r.inactiveText = pal.color(QPalette::WindowText);
    if (!r.border.isValid())
        r.border = pal.color(QPalette::Mid);
    if (!r.activeFrom.isValid())
        r.activeFrom = pal.color(QPalette::Base);
    // Must follow activeFrom: a caller who sets only activeFrom gets a flat tab in that colour,
    // not a gradient towards the palette.
    if (!r.activeTo.isValid())
        r.activeTo = r.activeFrom;
    if (!r.inactiveFrom.isValid())
        r.inactiveFrom = pal.color(QPalette::Button);
    if (!r.inactiveTo.isValid())
        r.inactiveTo = pal.color(QPalette::Window);
    return r;
}

// The strip of tabs, painted in the control's look.
class TabStrip : public QTabBar {
public:
    explicit TabStrip(QWidget *parent) : QTabBar(parent)
    {
        // The base line is drawn in paintEvent() instead, where the active tab can cover it.
        setDrawBase(false);
        setExpanding(false);
        setUsesScrollButtons(true);
        // Captions are never shortened; with the minimum size equal to the full size hint, tabs
        // that don't fit are reached with the scroll buttons.
        setElideMode(Qt::ElideNone);
        setAttribute(Qt::WA_Hover);
        setMouseTracking(true);
    }

    void setLook(const TabLook &look)
    {
        m_look = look;
        m_fontsSet = true;
        // The strip's own font sets the scroll buttons' size and is the base
        // of the size hints; the widest of the two fonts leaves room for both.
        setFont(look.activeFont);
        updateGeometry();
        // Tab sizes are cached by QTabBar; a caption change refreshes them.
        for (int i = 0; i < count(); ++i)
            setTabText(i, tabText(i));
        update();
    }

    void setStripHeight(int h)
    {
        // Setting each caption to itself makes QTabBar ask tabSizeHint() again; without it the
        // tabs would keep the old height.
        m_height = h;
        for (int i = 0; i < count(); ++i)
            setTabText(i, tabText(i));
        update();
    }

    // The page takes the colour at the lower end of the active tab's gradient, so tab and page
    // meet without a visible edge.
    QColor pageColor() const { return resolvedLook(m_look, this).activeTo; }
    QColor borderColor() const { return resolvedLook(m_look, this).border; }

protected:
    // Measures the caption in both fonts and keeps the wider, so a tab doesn't change width when
    // it becomes active. A 50-pixel caption with a picture gives 50 + 16 + 5 + 20 = 91 pixels; a
    // 10-pixel caption without one gives 30, raised to the minimum of 40.
    QSize tabSizeHint(int index) const override
    {
        const QString text = tabText(index);
        int width = 0;
        for (const QFont &f : {activeFont(), inactiveFont()}) {
            const QFontMetrics fm(f);
            width = qMax(width, fm.size(Qt::TextShowMnemonic, text).width());
        }
        if (!tabIcon(index).isNull())
            width += kIconSize + kIconGap;
        width += 2 * kPadding;
        return QSize(qMax(width, 40), qMax(m_height, 12));
    }

    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    bool event(QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::HoverMove:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
            // The highlighted tab is worked out from the cursor position while painting, so each
            // hover change needs a repaint. The event still goes on to QTabBar.
            update();
            break;
        default:
            break;
        }
        return QTabBar::event(e);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, false);
        const TabLook look = resolvedLook(m_look, this);
        const int current = currentIndex();
        const int bottom = height() - 1;

        // The base line the tabs stand on; the active tab breaks it.
        p.setPen(look.border);
        p.drawLine(0, bottom, width() - 1, bottom);

        int hovered = -1;
        if (underMouse())
            hovered = tabAt(mapFromGlobal(QCursor::pos()));

        // The active tab is painted last because it overlaps its left neighbour by a pixel and
        // must cover the base line.
        for (int i = 0; i < count(); ++i)
            if (i != current)
                paintTab(p, i, look, false, i == hovered);
        if (current >= 0)
            paintTab(p, current, look, true, false);
    }

private:
    QFont activeFont() const { return m_fontsSet ? m_look.activeFont : font(); }
    QFont inactiveFont() const { return m_fontsSet ? m_look.inactiveFont : font(); }

    void paintTab(QPainter &p, int index, const TabLook &look, bool active, bool hovered)
    {
        // With a 35-pixel strip and tab rectangles starting at 0, the base line is row 34. The
        // active tab fills rows 0 to 34 and hides it, while the others fill rows 3 to 33 and leave
        // it showing.
        QRect r = tabRect(index);
        if (!r.isValid() || !rect().intersects(r))
            return;
        const int bottom = height() - 1;
        if (active) {
            r.setBottom(bottom); // covers the base line: the tab opens into its page
            r.adjust(index == 0 ? 0 : -1, 0, 0, 0);
        } else {
            r.setTop(r.top() + kLift);
            r.setBottom(bottom - 1);
        }

        QColor from = active ? look.activeFrom : look.inactiveFrom;
        QColor to = active ? look.activeTo : look.inactiveTo;
        if (hovered) {
            from = from.lighter(104);
            to = to.lighter(104);
        }

        // Tab body with softly rounded top corners.
        const qreal radius = 3.0;
        QPainterPath body;
        // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps its
        // straight edges sharp under antialiasing.
        const QRectF rf = QRectF(r).adjusted(0.5, 0.5, -0.5, 0);
        body.moveTo(rf.left(), rf.bottom() + 0.5);
        body.lineTo(rf.left(), rf.top() + radius);
        body.quadTo(rf.left(), rf.top(), rf.left() + radius, rf.top());
        body.lineTo(rf.right() - radius, rf.top());
        body.quadTo(rf.right(), rf.top(), rf.right(), rf.top() + radius);
        // The path is left open at the bottom: filling closes it by itself, but drawPath() then
        // strokes no line between the active tab and its page.
        body.lineTo(rf.right(), rf.bottom() + 0.5);

        QLinearGradient grad(r.topLeft(), r.bottomLeft());
        grad.setColorAt(0, from);
        grad.setColorAt(1, to);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillPath(body, grad);
        p.setPen(QPen(look.border, 1));
        p.drawPath(body);
        if (active) {
            // A thin accent along the top of the tab in front.
            QColor accent = look.activeText;
            accent.setAlpha(150);
            p.setPen(QPen(accent, 2));
            p.drawLine(QPointF(rf.left() + radius, rf.top() + 1.5),
                       QPointF(rf.right() - radius, rf.top() + 1.5));
        }
        p.setRenderHint(QPainter::Antialiasing, false);

        // Picture and caption, centred together.
        const QFont f = active ? activeFont() : inactiveFont();
        const QFontMetrics fm(f);
        const QString text = tabText(index);
        const QSize textSize = fm.size(Qt::TextShowMnemonic, text);
        const QIcon icon = tabIcon(index);
        const int contentWidth =
            textSize.width() + (icon.isNull() ? 0 : kIconSize + kIconGap);
        int x = r.left() + (r.width() - contentWidth) / 2;
        // The extra pixel for the active tab keeps the picture level in both states. In a 35-pixel
        // strip the active tab gives 0 + 36 / 2 = 18 and one behind gives 3 + 31 / 2 = 18, so the
        // picture starts at row 10 either way.
        const int midY = r.top() + (r.height() + (active ? 1 : 0)) / 2;
        if (!icon.isNull()) {
            const QIcon::Mode mode = isTabEnabled(index) ? QIcon::Normal : QIcon::Disabled;
            icon.paint(&p, QRect(x, midY - kIconSize / 2, kIconSize, kIconSize),
                       Qt::AlignCenter, mode);
            x += kIconSize + kIconGap;
        }
        const QRect textRect(x, r.top(), textSize.width() + 1, r.height() + (active ? 1 : 0));
        p.setFont(f);
        p.setPen(isTabEnabled(index) ? (active ? look.activeText : look.inactiveText)
                                     : palette().color(QPalette::Disabled, QPalette::WindowText));
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text);

        if (active && hasFocus()) {
            QStyleOptionFocusRect opt;
            opt.initFrom(this);
            // Shrinks the full-height text rectangle to the caption plus one pixel above and
            // below. For a 36-pixel rectangle and 16-pixel text, 9 pixels come off each end,
            // leaving 18.
            opt.rect = textRect.adjusted(-2, (textRect.height() - textSize.height()) / 2 - 1, 2,
                                         -(textRect.height() - textSize.height()) / 2 + 1);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
        }
    }

    TabLook m_look;
    // Until setLook() has run, the strip's own font stands in for both caption fonts.
    bool m_fontsSet = false;
    int m_height = 35;
};

// The panel under the pages: the page colour inside the border.
class PageFrame : public QWidget {
public:
    PageFrame(QWidget *parent, TabStrip *strip) : QWidget(parent), m_strip(strip) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Colours are fetched from the strip at each paint, so a new look needs only a repaint
        // here and no second copy to keep in step.
        p.fillRect(rect(), m_strip->pageColor());
        p.setPen(m_strip->borderColor());
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    TabStrip *m_strip;
};

// The cast is unchecked; it holds because the constructor creates m_bar as a TabStrip.
TabStrip *strip(QTabBar *bar) { return static_cast<TabStrip *>(bar); }

} // namespace

// The strip is created first because the frame keeps a pointer to it. The frame's object name is
// how relayout() finds it again, so the two strings must match.
TabControl::TabControl(QWidget *parent) : QWidget(parent), m_bar(new TabStrip(this))
{
    auto *frame = new PageFrame(this, strip(m_bar));
    frame->setObjectName(QStringLiteral("tabcontrol_frame"));
    frame->lower();
    // The strip takes focus from the Tab key but not from a mouse click, so clicking a tab leaves
    // the focus where it was.
    m_bar->setFocusPolicy(Qt::TabFocus);
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        // An index of -1, meaning no current tab, hides every page.
        for (int i = 0; i < int(m_pages.size()); ++i)
            m_pages[size_t(i)]->setVisible(i == index);
        m_bar->raise();
        emit activeTabChanged(index);
    });
    relayout();
}

QWidget *TabControl::addTab(const QString &caption, const QIcon &picture)
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabpage_%1").arg(m_pages.size()));
    // The page must be in the list before m_bar->addTab(), because adding the first tab fires
    // currentChanged at once and the handler looks the page up in m_pages.
    m_pages.push_back(page);
    page->setGeometry(rect());
    // Hiding it explicitly keeps Qt from showing the page along with its parent.
    page->setVisible(false);
    m_bar->addTab(picture, caption); // the first tab becomes the active one here
    const int current = m_bar->currentIndex();
    for (int i = 0; i < int(m_pages.size()); ++i)
        m_pages[size_t(i)]->setVisible(i == current);
    // A new child widget is stacked on top of its siblings, so without this the page would cover
    // the tabs.
    m_bar->raise();
    return page;
}

int TabControl::tabCount() const { return int(m_pages.size()); }

// The page stays owned by the control as its Qt parent; an index outside the list gives a null
// pointer.
QWidget *TabControl::page(int index) const
{
    if (index < 0 || index >= int(m_pages.size()))
        return nullptr;
    return m_pages[size_t(index)];
}

QString TabControl::tabCaption(int index) const { return m_bar->tabText(index); }

void TabControl::setTabCaption(int index, const QString &caption)
{
    m_bar->setTabText(index, caption);
}

int TabControl::activeTab() const { return m_bar->currentIndex(); }

// An index out of range is ignored. Choosing the tab already in front emits no activeTabChanged,
// since QTabBar signals only a real change.
void TabControl::setActiveTab(int index)
{
    if (index < 0 || index >= tabCount())
        return;
    m_bar->setCurrentIndex(index);
}

void TabControl::setTabHeightTwips(int twips)
{
    // Negative heights are treated as zero.
    m_tabHeightTwips = qMax(0, twips);
    relayout();
}

void TabControl::setLook(const TabLook &look)
{
    m_look = look;
    applyLook();
}

void TabControl::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    relayout();
}

// Places strip, frame and pages from the current size and tab height; it runs from the
// constructor, on each resize and on a height change. The frame overlaps the strip by one row:
// with a 35-pixel strip in a 300-pixel control it starts at row 34 and is 266 high, ending on the
// last row. The search covers direct children only, so a tab control nested in a page keeps its
// own frame.
void TabControl::relayout()
{
    const int h = twipsToPixelsY(m_tabHeightTwips);
    strip(m_bar)->setStripHeight(h);
    m_bar->setGeometry(0, 0, width(), h);
    // The page panel starts under the strip's base line, which it shares.
    if (auto *frame = findChild<QWidget *>(QStringLiteral("tabcontrol_frame"), Qt::FindDirectChildrenOnly))
        frame->setGeometry(0, qMax(0, h - 1), width(), qMax(0, height() - h + 1));
    // Pages cover the whole control, so controls on them are placed in the
    // control's own coordinates.
    for (QWidget *p : m_pages)
        p->setGeometry(rect());
    m_bar->raise();
}

void TabControl::applyLook()
{
    strip(m_bar)->setLook(m_look);
    update();
    // The frame paints with the strip's colours, so it has to be repainted as well; the cast skips
    // children that aren't widgets.
    for (QObject *o : children())
        if (auto *w = qobject_cast<QWidget *>(o))
            w->update();
}

} // namespace platform
