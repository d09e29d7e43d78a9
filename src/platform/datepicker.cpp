/*
 * Keeps a masked line edit, the remembered date m_last and a pop-up calendar in step. What the
 * person types goes through correctTyping, which rewrites parts out of range; the textChanged
 * handler then updates m_last, the text colour and the tooltip, and emits valueChanged. Dates set
 * by the program or picked in the calendar enter through setDate and reach the same handler when
 * they change the text. Reading goes through date(), which completes unfinished text from m_last,
 * so m_last must keep its old value while a date is being typed.
 */
#include "platform/datepicker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QRegularExpression>
#include <QToolButton>

#include "platform/services.h"

namespace platform {

namespace {

QDate parseDate(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return {};
    // Captures are day, month, year and QDate takes them reversed. An impossible date such as
    // 31/02/2024 matches the pattern but gives an invalid QDate.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

// The digits typed in each part of the box's "dd/mm/yyyy" as shown.
struct Parts {
    QString day, month, year;
    bool none() const { return day.isEmpty() && month.isEmpty() && year.isEmpty(); }
    bool whole() const { return day.size() == 2 && month.size() == 2 && year.size() == 4; }
    bool unfinished() const { return !none() && !whole(); }
};

// Works on displayText(), where the mask's blanks show as underscores and every part keeps its
// fixed position; text() drops the blanks and would shift the parts.
Parts partsOf(const QString &shown)
{
    const auto digits = [&](int from, int length) {
        QString d;
        for (QChar c : QStringView(shown).mid(from, length))
            if (c.isDigit())
                d += c;
        return d;
    };
    return {digits(0, 2), digits(3, 2), digits(6, 4)};
}

// Days in the month; February has 29 while the year is not known.
int daysIn(int month, int year)
{
    // 2000 is a leap year, but any year would do for the other months. The month must already be
    // within 1 to 12.
    if (year <= 0)
        return month == 2 ? 29 : QDate(2000, month, 1).daysInMonth();
    return QDate(year, month, 1).daysInMonth();
}

QString padded(const QString &digits, int length)
{
    return digits + QString(length - digits.size(), QChar(u'_'));
}

} // namespace

int fullYear(int twoDigits)
{
    return (twoDigits < 30 ? 2000 : 1900) + twoDigits;
}

DatePicker::DatePicker(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    // The signals are connected only after the mask and the empty text are set, so building the
    // picker emits no valueChanged.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    m_edit->setInputMask(QStringLiteral("00/00/0000;_"));
    m_edit->setText(QString());
    m_button->setArrowType(Qt::DownArrow);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setToolTip(QStringLiteral("Calendário"));
    setFocusProxy(m_edit);
    setFocusPolicy(Qt::StrongFocus);
    m_edit->installEventFilter(this);
    connect(m_button, &QToolButton::clicked, this, &DatePicker::popUpCalendar);
    connect(m_edit, &QLineEdit::textEdited, this, &DatePicker::correctTyping);
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        const Parts p = partsOf(m_edit->displayText());
        // Unfinished text matches neither branch and leaves m_last alone, since date() still needs
        // it to fill the missing parts.
        if (p.none())
            m_last = QDate();
        else if (p.whole())
            m_last = date();
        // A date still being typed shows in red until it is whole.
        const bool unfinished = p.unfinished();
        // Starting from the edit's own palette keeps a colour given by setBackColor. The normal
        // text colour comes from the picker's palette, because the edit's may be red by now.
        QPalette pal = m_edit->palette();
        pal.setColor(QPalette::Text, unfinished ? QColor(192, 0, 0) : palette().color(QPalette::Text));
        m_edit->setPalette(pal);
        m_edit->setToolTip(unfinished ? QStringLiteral("Data incompleta: use dd/mm/aaaa") : QString());
        emit valueChanged();
    });
}

// Each whole part is brought within its range as soon as it is typed, and
// the day within its month once the month (and the year) are known.
void DatePicker::correctTyping()
{
    const QString shown = m_edit->displayText();
    const Parts p = partsOf(shown);
    // In these three values 0 means the part is not whole yet. With "31/02/____" the year is 0, so
    // the day becomes 29; once 2023 is typed it becomes 28.
    const int year = p.year.size() == 4 ? qMax(1, p.year.toInt()) : 0;
    const int month = p.month.size() == 2 ? qBound(1, p.month.toInt(), 12) : 0;
    const int day = p.day.size() == 2 ? qBound(1, p.day.toInt(), month ? daysIn(month, year) : 31) : 0;
    // A part brought within range shows zero-padded; one not whole keeps
    // its digits and the blanks after them.
    const auto part = [](int value, const QString &digits, int length) {
        return value ? QStringLiteral("%1").arg(value, length, 10, QChar(u'0')) : padded(digits, length);
    };
    const QString fixed =
        part(day, p.day, 2) + u'/' + part(month, p.month, 2) + u'/' + part(year, p.year, 4);
    if (fixed == shown)
        return;
    // setText moves the cursor to the end, so its place is restored for typing to go on. setText
    // does not emit textEdited, so this slot is not entered again.
    const int cursor = m_edit->cursorPosition();
    m_edit->setText(fixed);
    m_edit->setCursorPosition(cursor);
}

QString DatePicker::value() const
{
    const QDate d = date();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void DatePicker::setValue(const QString &text) { setDate(parseDate(text)); }

QDate DatePicker::date() const
{
    const Parts p = partsOf(m_edit->displayText());
    if (p.none())
        return {};
    if (p.whole())
        return parseDate(m_edit->text());
    // Unfinished: the parts not typed come from the date held before.
    const QDate before = m_last.isValid() ? m_last : platform::now().date();
    // A year of one or three digits is too ambiguous to use and gives way to the year held before;
    // two digits go through fullYear, so 25 reads as 2025.
    const int year = p.year.size() == 4   ? qMax(1, p.year.toInt())
                     : p.year.size() == 2 ? fullYear(p.year.toInt())
                                          : before.year();
    const int month = p.month.isEmpty() ? before.month() : qBound(1, p.month.toInt(), 12);
    // The day is bounded last, once month and year are settled. With 31/01/2023 held and only
    // month 02 typed, day 31 is carried over and cut to 28, giving 28/02/2023.
    const int day = qBound(1, p.day.isEmpty() ? before.day() : p.day.toInt(), daysIn(month, year));
    return QDate(year, month, day);
}

void DatePicker::setDate(const QDate &d)
{
    // An invalid date empties the box and means no date. Setting the text already shown emits no
    // valueChanged, as textChanged fires only on a real change.
    m_last = d;
    if (d.isValid())
        m_edit->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    else
        m_edit->setText(QString());
}

void DatePicker::setBackColor(const QColor &c)
{
    QPalette p = m_edit->palette();
    p.setColor(QPalette::Base, c);
    m_edit->setPalette(p);
}

QColor DatePicker::backColor() const { return m_edit->palette().color(QPalette::Base); }

bool DatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The calendar pop-up takes the focus and gives it back; for the
        // window the focus never left the picker.
        const auto *fe = static_cast<QFocusEvent *>(event);
        if (fe->reason() != Qt::PopupFocusReason) {
            if (event->type() == QEvent::FocusIn) {
                emit FocusEnter();
            } else {
                // What was left unfinished shows as the date it stands for.
                const Parts p = partsOf(m_edit->displayText());
                // Completed before FocusLeave is emitted, so its listeners find the final text in
                // the box; valueChanged therefore comes first.
                if (p.unfinished())
                    setDate(date());
                emit FocusLeave();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DatePicker::popUpCalendar()
{
    // Each opening makes a new calendar, which deletes itself when closed, so no pointer to it is
    // kept beyond the handlers below.
    auto *cal = new QCalendarWidget(this);
    cal->setWindowFlags(Qt::Popup);
    cal->setAttribute(Qt::WA_DeleteOnClose);
    cal->setGridVisible(true);
    cal->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    cal->setFirstDayOfWeek(Qt::Sunday);
    cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const QDate d = date();
    cal->setSelectedDate(d.isValid() ? d : platform::now().date());
    connect(cal, &QCalendarWidget::clicked, this, [this, cal](QDate chosen) {
        setDate(chosen);
        cal->close();
        m_edit->setFocus(Qt::OtherFocusReason);
    });
    connect(cal, &QCalendarWidget::activated, this, [this, cal](QDate chosen) {
        setDate(chosen);
        cal->close();
        m_edit->setFocus(Qt::OtherFocusReason);
    });
    // The size must be settled before the placement below reads the calendar's width and height.
    cal->adjustSize();
    // Under the picker, or above it when the screen ends below.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + cal->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - cal->height());
        // The inner qMax keeps the upper bound from falling below the lower one when the calendar
        // is wider than the screen; it then starts at the left edge.
        at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - cal->width())));
    }
    cal->move(at);
    cal->show();
    cal->setFocus();
}

} // namespace platform
