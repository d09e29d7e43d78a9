#include "platform/combobox.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "platform/keycodes.h"

namespace platform {

namespace {

// A key that would put a character into the text part.
bool typesCharacter(const QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString t = e->text();
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c.isPrint())
            return true;
    return false;
}

bool editsText(const QKeyEvent *e)
{
    if (typesCharacter(e))
        return true;
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
        return true;
    return e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)
           || e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo);
}

} // namespace

ComboBox::ComboBox(QWidget *parent, bool editable) : QComboBox(parent)
{
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    if (QLineEdit *le = lineEdit()) {
        setCompleter(nullptr);
        le->installEventFilter(this);
    }
    installEventFilter(this);
    connect(this, &QComboBox::editTextChanged, this, [this] { emit Change(); });
    if (!editable)
        connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Change(); });
}

QString ComboBox::text() const { return currentText(); }

void ComboBox::setText(const QString &t)
{
    const int match = findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QLineEdit *le = lineEdit();
    if (!le) {
        setCurrentIndex(match);
        return;
    }
    // The list's choice follows the text, as the list shows the item the
    // text matches. Choosing or clearing the item rewrites the text on its
    // way; one Change for the whole write, as the text box gives.
    const QString before = le->text();
    {
        const QSignalBlocker quiet(this);
        if (match != currentIndex())
            setCurrentIndex(match);
        if (le->text() != t)
            le->setText(t);
    }
    if (le->text() != before)
        emit Change();
}

void ComboBox::addListItem(const QString &item)
{
    // QComboBox chooses the first item added to an empty list; a combo box
    // of the windows keeps its text and no choice until one is made.
    if (currentIndex() != -1) {
        addItem(item);
        return;
    }
    const QString typed = lineEdit() ? lineEdit()->text() : QString();
    const int cursor = lineEdit() ? lineEdit()->cursorPosition() : 0;
    const QSignalBlocker quiet(this);
    addItem(item);
    if (currentIndex() != -1) {
        setCurrentIndex(-1);
        if (QLineEdit *le = lineEdit()) {
            le->setText(typed);
            le->setCursorPosition(cursor);
        }
    }
}

int ComboBox::listCount() const { return count(); }

QString ComboBox::listItem(int index) const { return itemText(index); }

int ComboBox::listIndex() const { return currentIndex(); }

void ComboBox::setListIndex(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

int ComboBox::selStart() const
{
    QLineEdit *le = lineEdit();
    if (!le)
        return 0;
    return le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
}

int ComboBox::selLength() const
{
    QLineEdit *le = lineEdit();
    return le && le->hasSelectedText() ? le->selectionLength() : 0;
}

void ComboBox::setSelection(int start, int length)
{
    QLineEdit *le = lineEdit();
    if (!le)
        return;
    const int size = int(le->text().size());
    start = qBound(0, start, size);
    length = qBound(0, length, size - start);
    if (length > 0)
        le->setSelection(start, length);
    else {
        le->deselect();
        le->setCursorPosition(start);
    }
}

void ComboBox::setTypingBlocked(bool blocked) { m_typingBlocked = blocked; }

bool ComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // Keys and focus reach the combo itself, which hands them to its text
    // part directly; what reaches the text part on its own is the mouse
    // (middle-button paste, drops, its context menu with Paste).
    if (m_typingBlocked) {
        if (watched == this && event->type() == QEvent::InputMethod)
            return true;
        if (watched == lineEdit()) {
            switch (event->type()) {
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton)
                    return true;
                break;
            case QEvent::Drop:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::ContextMenu:
                return true;
            default:
                break;
            }
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void ComboBox::focusInEvent(QFocusEvent *e)
{
    QComboBox::focusInEvent(e);
    // Opening and closing the list moves no focus as far as the window is
    // concerned.
    if (e->reason() != Qt::PopupFocusReason)
        emit GotFocus();
}

void ComboBox::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason)
        emit LostFocus();
}

void ComboBox::keyPressEvent(QKeyEvent *e)
{
    // Blocked typing drops characters, deletions and pastes; the arrows,
    // paging and F4 still choose from the list.
    if (m_typingBlocked && (lineEdit() ? editsText(e) : typesCharacter(e))) {
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void ComboBox::keyReleaseEvent(QKeyEvent *e)
{
    QComboBox::keyReleaseEvent(e);
    if (!e->isAutoRepeat())
        emit KeyUp(windowsKeyCode(e), windowsShiftState(e));
}

void ComboBox::paintEvent(QPaintEvent *e)
{
    if (isEditable()) {
        QComboBox::paintEvent(e);
        return;
    }
    // A list-only combo box of the windows looks like a text box with a
    // drop-down button, its field in the background colour (yellow while it
    // has the focus); the style would draw a button face instead.
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.editable = true;
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                QStyle::SC_ComboBoxEditField, this);
    p.fillRect(field, palette().color(QPalette::Base));
    QRect textRect = field.adjusted(2, 0, -1, 0);
    if (!opt.currentIcon.isNull()) {
        const QRect iconRect(textRect.left(), textRect.top() + (textRect.height() - opt.iconSize.height()) / 2,
                             opt.iconSize.width(), opt.iconSize.height());
        opt.currentIcon.paint(&p, iconRect);
        textRect.setLeft(iconRect.right() + 4);
    }
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(opt.currentText, Qt::ElideRight, textRect.width()));
    if (hasFocus()) {
        QStyleOptionFocusRect fr;
        fr.initFrom(this);
        fr.rect = field.adjusted(1, 1, -1, -1);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, fr);
    }
}

} // namespace platform
