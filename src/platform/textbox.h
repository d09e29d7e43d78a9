#pragma once
// Text boxes with the events the windows answer: Change, GotFocus,
// LostFocus, KeyUp (Windows key code and shift state).
#include <QLineEdit>
#include <QPlainTextEdit>

namespace platform {

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);
    QString text() const { return QLineEdit::text(); }
    void setText(const QString &t) { QLineEdit::setText(t); }
    // 0: no limit (QLineEdit's own 0 would refuse every character).
    void setMaxLength(int n) { QLineEdit::setMaxLength(n > 0 ? n : 32767); }

signals:
    void Change();
    void GotFocus();
    void LostFocus();
    void KeyUp(int keyCode, int shift);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
};

// Multi-line box with a vertical scroll bar. Its text carries every line
// break as CR LF, as the desktop's multi-line text box gives it, whatever
// was typed, pasted or set (LF, CR or CR LF).
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget *parent = nullptr);
    QString text() const;
    void setText(const QString &t);

    // A run this long without a place to break a line is wrapped anywhere:
    // the word-boundary wrap looks for a boundary from every line of such a
    // run, which takes seconds for a few hundred kilobytes.
    static constexpr qsizetype kLongRun = 500;

signals:
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void chooseWrap(bool longRun);
};

} // namespace platform
