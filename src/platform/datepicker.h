#pragma once
// Date picker whose value is written and read as "dd/mm/yyyy" text, with a
// calendar pop-up. An empty value means no date.
#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace platform {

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
    QLineEdit *m_edit;
    QToolButton *m_button;
};

} // namespace platform
