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
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

} // namespace

DatePicker::DatePicker(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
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
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        // Digits that make no date (31/02, a half-typed year) hold no value:
        // shown in red so the person sees it before leaving the box.
        bool anyDigit = false;
        for (QChar c : m_edit->text())
            anyDigit = anyDigit || c.isDigit();
        const bool bad = anyDigit && !date().isValid();
        QPalette p = m_edit->palette();
        p.setColor(QPalette::Text, bad ? QColor(192, 0, 0) : palette().color(QPalette::Text));
        m_edit->setPalette(p);
        m_edit->setToolTip(bad ? QStringLiteral("Data inválida: use dd/mm/aaaa") : QString());
        emit valueChanged();
    });
}

QString DatePicker::value() const
{
    const QDate d = date();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void DatePicker::setValue(const QString &text) { setDate(parseDate(text)); }

QDate DatePicker::date() const { return parseDate(m_edit->text()); }

void DatePicker::setDate(const QDate &d)
{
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
            if (event->type() == QEvent::FocusIn)
                emit FocusEnter();
            else
                emit FocusLeave();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DatePicker::popUpCalendar()
{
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
    cal->adjustSize();
    // Under the picker, or above it when the screen ends below.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + cal->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - cal->height());
        at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - cal->width())));
    }
    cal->move(at);
    cal->show();
    cal->setFocus();
}

} // namespace platform
