// Typing into the date picker never leaves an impossible date: whole parts
// are corrected as typed, unfinished ones completed from the date held
// before (today's when none) when the focus leaves; erasing every digit is
// the one way to leave it without a date.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/datepicker.h"
#include "support/environment.h"

using namespace platform;

namespace {

// Typed into an empty box.
const std::pair<const char *, const char *> digitados[] = {
    {"31022026", "28/02/2026"},
    {"30022024", "29/02/2024"},
    {"29022025", "28/02/2025"},
    {"29022024", "29/02/2024"},
    {"01132026", "01/12/2026"},
    {"32012026", "31/01/2026"},
    {"31042026", "30/04/2026"},
    {"00002026", "01/01/2026"},
    {"15000000", "15/01/0001"},
    {"99999999", "31/12/9999"},
    {"17051980", "17/05/1980"},
    // Unfinished, with no date held: the rest from today (21/12/2026).
    {"1502", "15/02/2026"},
    {"3", "03/12/2026"},
    // A two-digit year, as the desktop reads it: 00-29 is 20xx, 30-99 19xx.
    {"310220", "29/02/2020"},
    {"150380", "15/03/1980"},
    {"010129", "01/01/2029"},
    {"010130", "01/01/1930"},
    {"0101202", "01/01/2026"},
};

// Over a date held: the part selected is erased, then the digits typed.
struct Edicao {
    const char *antes;
    int inicio, tamanho;
    const char *digitado;
    const char *depois;
};
const Edicao edicoes[] = {
    {"10/03/1990", 6, 4, "", "10/03/1990"},
    {"10/03/1990", 6, 4, "20", "10/03/2020"},
    {"10/03/1990", 6, 4, "7", "10/03/1990"},
    {"10/03/1990", 0, 2, "", "10/03/1990"},
    {"10/02/1990", 0, 2, "3", "03/02/1990"},
    {"31/01/2026", 3, 2, "02", "28/02/2026"},
    {"29/02/2024", 6, 4, "2025", "28/02/2025"},
    {"15/08/2026", 3, 2, "1", "15/01/2026"},
};

class DatePickerTyping : public ::testing::Test {
protected:
    testing_support::TestEnvironment env; // today: 21/12/2026
    QWidget window;
    DatePicker *picker = new DatePicker(&window);
    QLineEdit *other = new QLineEdit(&window);
    QLineEdit *edit = nullptr;

    void SetUp() override
    {
        other->move(0, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit = picker->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
    }
    void digitar(const char *antes, const char *teclas)
    {
        picker->setValue(QString::fromLatin1(antes));
        picker->setFocus(Qt::TabFocusReason);
        edit->home(false);
        QTest::keyClicks(edit, QString::fromLatin1(teclas));
    }
};

TEST_F(DatePickerTyping, ImpossibleOrUnfinishedDatesBecomeRealOnes)
{
    const auto confere = [&](const char *esperado) {
        // Read before the focus leaves (a click on a toolbar takes none) ...
        EXPECT_EQ(picker->value(), QString::fromLatin1(esperado));
        // ... and shown as such once it has left.
        other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(picker->value(), QString::fromLatin1(esperado));
        EXPECT_EQ(edit->text(), QString::fromLatin1(esperado));
    };
    for (const auto &[teclas, esperado] : digitados) {
        SCOPED_TRACE(teclas);
        digitar("", teclas);
        confere(esperado);
    }
    for (const Edicao &e : edicoes) {
        SCOPED_TRACE(std::string(e.antes) + " " + std::to_string(e.inicio) + " " + e.digitado);
        digitar(e.antes, "");
        edit->setSelection(e.inicio, e.tamanho);
        QTest::keyClick(edit, Qt::Key_Delete);
        edit->setCursorPosition(e.inicio);
        QTest::keyClicks(edit, QString::fromLatin1(e.digitado));
        confere(e.depois);
    }
}

TEST_F(DatePickerTyping, ErasingEveryDigitLeavesNoDate)
{
    digitar("17/05/1980", "");
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(picker->value(), "");
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(picker->value(), "");
    EXPECT_FALSE(picker->date().isValid());
}

TEST_F(DatePickerTyping, DayFollowsTheMonthAsItIsTyped)
{
    digitar("", "31");
    EXPECT_EQ(edit->displayText(), "31/__/____");
    QTest::keyClicks(edit, "02");
    EXPECT_EQ(edit->displayText(), "29/02/____"); // any year could have it
    QTest::keyClicks(edit, "2026");
    EXPECT_EQ(edit->displayText(), "28/02/2026");
}

} // namespace
