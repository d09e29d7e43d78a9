// The multi-line box gives its line breaks as CR LF, however they came in,
// and keeps a long text without breaks whole.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/textbox.h"

using namespace platform;

TEST(MultiLineTextBox, LineBreaksComeOutAsCrLf)
{
    const struct {
        const char *set;
        const char *read;
    } cases[] = {
        {"a\nb", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\n\nb\n", "a\r\n\r\nb\r\n"},
        {"\r\n", "\r\n"},
        {"a\r\n\nb", "a\r\n\r\nb"},
        {"sem quebra", "sem quebra"},
    };
    for (const auto &c : cases) {
        MultiLineTextBox box;
        box.setText(QString::fromLatin1(c.set));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.read)) << QByteArray(c.set).toPercentEncoding().constData();
        // Set back as read, nothing changes.
        box.setText(box.text());
        EXPECT_EQ(box.text(), QString::fromLatin1(c.read));
    }
}

TEST(MultiLineTextBox, TypedAndPastedBreaksAndNoBreakSpaces)
{
    QWidget window;
    auto *box = new MultiLineTextBox(&window);
    box->resize(300, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    QTest::keyClicks(box, "um");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "dois");
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier); // a line separator in Qt
    QTest::keyClicks(box, "tres");
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    box->insertPlainText(QString::fromUtf8("colado\nfim\u00a0nbsp"));
    EXPECT_EQ(box->text(), QString::fromUtf8("um\r\ndois\r\ntres\r\ncolado\r\nfim\u00a0nbsp"));
    EXPECT_FALSE(box->text().contains(QRegularExpression("[^\r]\n")));
}

TEST(MultiLineTextBox, LongRunWithoutBreaksRoundTripsAndWrapsAnywhere)
{
    QWidget window;
    auto *box = new MultiLineTextBox(&window);
    box->resize(300, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QString longo;
    for (int i = 0; i < 200000; ++i)
        longo += QChar(u'a' + i % 26);
    box->setText(longo);
    EXPECT_EQ(box->text(), longo);
    EXPECT_EQ(box->wordWrapMode(), QTextOption::WrapAnywhere);

    // Ordinary text goes back to wrapping at word boundaries.
    box->setText("duas palavras\nmais uma linha");
    EXPECT_EQ(box->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    // Typing a run that grows past the limit switches as it grows; taking
    // it away switches back.
    box->setText("");
    box->setFocus();
    const QString run(MultiLineTextBox::kLongRun, QChar(u'x'));
    box->insertPlainText("inicio ");
    box->insertPlainText(run.left(run.size() - 1));
    EXPECT_EQ(box->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTest::keyClick(box, Qt::Key_X);
    EXPECT_EQ(box->wordWrapMode(), QTextOption::WrapAnywhere);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_EQ(box->text(), "inicio " + run.left(run.size() - 1));
}
