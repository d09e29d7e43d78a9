#pragma once
// Combo box with a text part, as the windows use it: typed text plus a list,
// or a list whose typing is blocked.
#include <QComboBox>

namespace platform {

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr, bool editable = true);

    QString text() const;
    void setText(const QString &t);
    void addListItem(const QString &item); // appended to the end, unsorted
    int listCount() const;
    QString listItem(int index) const;
    int listIndex() const;
    void setListIndex(int index);

    // Selection inside the text part (editable combos).
    int selStart() const;
    int selLength() const;
    void setSelection(int start, int length);

    // Typed characters are discarded; the value is chosen from the list.
    void setTypingBlocked(bool blocked);

signals:
    void Change();
    void GotFocus();
    void LostFocus();
    void KeyUp(int keyCode, int shift);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    bool m_typingBlocked = false;
};

} // namespace platform
