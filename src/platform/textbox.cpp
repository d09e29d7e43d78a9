#include "platform/textbox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>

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

namespace {

// Whether the text holds a run of kLongRun characters with no space or
// line break in it.
bool hasLongRun(QStringView text)
{
    qsizetype run = 0;
    for (QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run >= MultiLineTextBox::kLongRun)
            return true;
    }
    return false;
}

bool documentHasLongRun(const QTextDocument *d)
{
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        if (b.length() > MultiLineTextBox::kLongRun && hasLongRun(b.text()))
            return true;
    return false;
}

} // namespace

MultiLineTextBox::MultiLineTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { emit Change(); });
    // Typing or pasting may make or end a long run; the layout of the
    // changed text follows this signal, so the choice comes first.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        const bool anywhere = wordWrapMode() == QTextOption::WrapAnywhere;
        if (!anywhere && added < kLongRun) {
            // Only the blocks at the ends of a short change can have grown
            // a long run.
            const auto grown = [this](int at) {
                const QTextBlock b = document()->findBlock(at);
                return b.length() > kLongRun && hasLongRun(b.text());
            };
            if (!grown(position) && !grown(position + added))
                return;
        }
        chooseWrap(documentHasLongRun(document()));
    });
}

void MultiLineTextBox::chooseWrap(bool longRun)
{
    const QTextOption::WrapMode mode =
        longRun ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != mode)
        setWordWrapMode(mode);
}

QString MultiLineTextBox::text() const
{
    // The raw text: the plain one would also turn no-break spaces into spaces.
    QString t = document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    t.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    return t;
}

void MultiLineTextBox::setText(const QString &t)
{
    if (t == text())
        return;
    // The wrap anywhere comes before a long run is laid out, and the word
    // wrap only once it has gone. The document reads CR LF, CR and LF each
    // as one line break.
    const bool longRun = hasLongRun(t);
    if (longRun)
        chooseWrap(true);
    setPlainText(t);
    if (!longRun)
        chooseWrap(false);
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
