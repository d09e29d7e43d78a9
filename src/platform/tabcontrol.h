#pragma once
// Tab control with captioned tabs, each with a picture and a page. Controls
// placed on a page use the tab control's own coordinates (tab strip
// included), as the windows are designed.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QWidget>
#include <vector>

class QTabBar;

namespace platform {

struct TabLook {
    QFont activeFont;
    QFont inactiveFont;
    QColor activeText;
    QColor inactiveText;
    QColor border;
    QColor activeFrom, activeTo;     // active tab background gradient
    QColor inactiveFrom, inactiveTo; // other tabs' gradient
};

class TabControl : public QWidget {
    Q_OBJECT
public:
    explicit TabControl(QWidget *parent = nullptr);

    QWidget *addTab(const QString &caption, const QIcon &picture = {}); // returns its page
    int tabCount() const;
    QWidget *page(int index) const;
    QString tabCaption(int index) const;
    void setTabCaption(int index, const QString &caption);

    int activeTab() const;
    void setActiveTab(int index);

    void setTabHeightTwips(int twips); // height of the tab strip
    void setLook(const TabLook &look);
    const TabLook &look() const { return m_look; }

signals:
    void activeTabChanged(int index);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void relayout();
    void applyLook();
    QTabBar *m_bar;
    std::vector<QWidget *> m_pages;
    TabLook m_look;
    int m_tabHeightTwips = 525;
};

} // namespace platform
