#pragma once
// Date picker whose value is written and read as "dd/mm/yyyy" text, with a
// calendar pop-up. An empty value means no date: the picker holds none
// when the program sets none, or when the person erases every digit.
//
// Typing never leaves an impossible date, as with the desktop's date
// controls: each part is corrected as soon as it is whole (day 1 to the
// month's last, month 1 to 12, year from 1), and a part left unfinished
// takes its value from the date held before, or today's when none, once
// the focus leaves; the value reads the same before it does.
#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace platform {

// A two-digit year as the desktop reads one: 00-29 is 20xx, 30-99 19xx.
int fullYear(int twoDigits);

class DatePicker : public QWidget {
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);

    QString value() const;               // "dd/mm/yyyy", or "" when it holds no date
    void setValue(const QString &text);  // "dd/mm/yyyy" (d/m/yyyy accepted); other text clears
    QDate date() const;                  // invalid when it holds no date
    void setDate(const QDate &d);

    void setBackColor(const QColor &c);
    QColor backColor() const;

signals:
    void FocusEnter();
    void FocusLeave();
    void valueChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void popUpCalendar();
    void correctTyping();
    QLineEdit *m_edit;
    QToolButton *m_button;
    QDate m_last; // the last whole date the picker held; invalid: none
};

} // namespace platform
