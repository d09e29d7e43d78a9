#include "platform/textbox.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "platform/keycodes.h"

namespace platform {

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    // Every change of the text, typed or set by the program, is a Change.
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

void TextBox::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // A context menu or pop-up moves no focus as far as the window is concerned.
    if (e->reason() != Qt::PopupFocusReason)
        emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason)
        emit LostFocus();
}

void TextBox::keyReleaseEvent(QKeyEvent *e)
{
    QLineEdit::keyReleaseEvent(e);
    if (!e->isAutoRepeat())
        emit KeyUp(windowsKeyCode(e), windowsShiftState(e));
}

MultiLineTextBox::MultiLineTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { emit Change(); });
}

QString MultiLineTextBox::text() const { return toPlainText(); }

void MultiLineTextBox::setText(const QString &t)
{
    if (t == toPlainText())
        return;
    setPlainText(t);
}

void MultiLineTextBox::focusInEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusInEvent(e);
    // A context menu or pop-up moves no focus as far as the window is concerned.
    if (e->reason() != Qt::PopupFocusReason)
        emit GotFocus();
}

void MultiLineTextBox::focusOutEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason)
        emit LostFocus();
}

} // namespace platform
