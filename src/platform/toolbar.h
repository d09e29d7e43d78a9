#pragma once
// Toolbar of keyed buttons: a click hands over the button's key; buttons are
// also addressable by position (1 = first, separators counted). It is one
// stop in its window's tab order: the arrow keys move between its buttons,
// Enter or Space presses the one that shows the focus.
#include <QIcon>
#include <QString>
#include <QWidget>
#include <vector>

class QToolButton;
class QHBoxLayout;

namespace platform {

class Toolbar;

class ToolbarButton {
public:
    QString key() const;
    QString caption() const;
    void setCaption(const QString &caption);
    QString toolTip() const;
    bool isSeparator() const;
    QToolButton *widget() const { return m_widget; }

private:
    friend class Toolbar;
    QString m_key;
    bool m_separator = false;
    QToolButton *m_widget = nullptr; // null for a separator
    QWidget *m_spacer = nullptr;
};

class Toolbar : public QWidget {
    Q_OBJECT
public:
    explicit Toolbar(QWidget *parent = nullptr);
    ~Toolbar() override;

    // Button size in twips; 0 leaves it to the caption and picture.
    void setButtonSizeTwips(int width, int height);
    ToolbarButton &addButton(const QString &key, const QString &caption,
                             const QIcon &picture = {}, const QString &toolTip = {});
    ToolbarButton &addSeparator();

    int buttonCount() const;
    ToolbarButton &button(int position); // 1-based, throws platform::Error
    ToolbarButton *buttonByKey(const QString &key);

    // Runs a click of the button with that key, as a person's click would.
    void click(const QString &key);

    // The key of the button that the keyboard acts on ("" when none).
    QString currentKey() const;

signals:
    void ButtonClick(const QString &key);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    bool canTake(int index) const;
    void moveCurrent(int step);
    void showFocus();
    std::vector<ToolbarButton *> m_buttons;
    int m_current = -1; // index into m_buttons
    QHBoxLayout *m_layout;
    int m_buttonWidthTwips = 0;
    int m_buttonHeightTwips = 0;
};

} // namespace platform
