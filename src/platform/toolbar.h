#pragma once
// Toolbar of keyed buttons: a click hands over the button's key; buttons are
// also addressable by position (1 = first, separators counted).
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

signals:
    void ButtonClick(const QString &key);

private:
    std::vector<ToolbarButton *> m_buttons;
    QHBoxLayout *m_layout;
    int m_buttonWidthTwips = 0;
    int m_buttonHeightTwips = 0;
};

} // namespace platform
