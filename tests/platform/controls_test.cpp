// Toolbar, tab control, date picker, text boxes and combo boxes.
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/colors.h"
#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/errors.h"
#include "platform/tabcontrol.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "support/environment.h"

using namespace platform;

// ---- Toolbar ---------------------------------------------------------------

namespace {
// The editors' toolbar: separator, ok, separator, cancel.
void fillEditorBar(Toolbar &bar)
{
    bar.addSeparator();
    bar.addButton("ok", "Adicionar Contato", {}, "Salvar");
    bar.addSeparator();
    bar.addButton("cancelar", "Cancelar");
}
} // namespace

TEST(Toolbar, PositionsCountSeparatorsAndCaptionsReachTheButton)
{
    Toolbar bar;
    fillEditorBar(bar);
    // Four entries for two real buttons: separators take up positions, and positions start at 1.
    // "ok" is therefore 2 and "cancelar" 4.
    ASSERT_EQ(bar.buttonCount(), 4);
    EXPECT_TRUE(bar.button(1).isSeparator());
    EXPECT_EQ(bar.button(1).widget(), nullptr);
    EXPECT_EQ(bar.button(2).key(), "ok");
    EXPECT_EQ(bar.button(2).caption(), "Adicionar Contato");
    EXPECT_EQ(bar.button(2).toolTip(), "Salvar");
    EXPECT_EQ(bar.button(4).key(), "cancelar");

    bar.button(2).setCaption("Editar contato");
    EXPECT_EQ(bar.button(2).caption(), "Editar contato");
    EXPECT_EQ(bar.button(2).widget()->text(), "Editar contato");
    // Finding the widget by "ok" works because the key is also its Qt object name.
    EXPECT_EQ(bar.findChild<QToolButton *>("ok"), bar.button(2).widget());
    // The addresses are compared, so both ways of looking up a button must lead to the same stored
    // object and not to a copy.
    EXPECT_EQ(bar.buttonByKey("cancelar"), &bar.button(4));
    EXPECT_EQ(bar.buttonByKey("nada"), nullptr);

    // One below the first position, one past the last, and a negative number. Each must throw
    // platform::Error with a description; any other exception type is not caught here and fails
    // the test.
    for (int bad : {0, 5, -1}) {
        try {
            bar.button(bad);
            ADD_FAILURE() << "no error for position " << bad;
        } catch (const Error &e) {
            EXPECT_FALSE(e.description().isEmpty());
        }
    }
}

TEST(Toolbar, ClicksHandOverTheKey)
{
    Toolbar bar;
    fillEditorBar(bar);
    bar.setButtonSizeTwips(2100, 570);
    bar.resize(600, 60);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    // Sizes come in twips at 15 to the pixel: 2100 / 15 = 140 and 570 / 15 = 38.
    EXPECT_EQ(bar.button(2).widget()->size(), QSize(140, 38));

    QStringList keys;
    QObject::connect(&bar, &Toolbar::ButtonClick, [&](const QString &k) { keys << k; });
    // A click made from code and one made with the mouse must arrive through the same signal. The
    // unknown key adds nothing, so the list ends with exactly two entries in the order of the
    // clicks.
    bar.click("cancelar");
    bar.click("nada"); // no such button: nothing
    QToolButton *ok = bar.button(2).widget();
    QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    EXPECT_EQ(keys, (QStringList{"cancelar", "ok"}));
}

// ---- TabControl ------------------------------------------------------------

TEST(TabControl, OnlyTheActivePageShowsAndPagesCoverTheControl)
{
    TabControl tabs;
    // In pixels this is 0, 48, 881 by 561, from division by 15.
    placeTwips(&tabs, 0, 720, 13215, 8415);
    QWidget *contacts = tabs.addTab("Agenda de contatos");
    QWidget *appointments = tabs.addTab("Compromissos");
    // Qt reads a single & in a tab text as a shortcut mark and && as a literal one. The caption
    // has to come back with both, just as it was given.
    QWidget *passwords = tabs.addTab("Senhas && Serias");
    auto *list = new QWidget(passwords);
    placeTwips(list, 0, 1200, 13095, 5775);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));

    EXPECT_EQ(tabs.tabCount(), 3);
    EXPECT_EQ(tabs.activeTab(), 0);
    EXPECT_EQ(tabs.tabCaption(2), "Senhas && Serias");
    EXPECT_EQ(tabs.page(3), nullptr);
    // Page coordinates are the control's own, tab strip included.
    EXPECT_EQ(passwords->geometry(), tabs.rect());
    // The list sits at 1200 twips, and 1200 / 15 = 80 pixels from the top of the control. Pages
    // that started below the tab strip would push it further down.
    EXPECT_EQ(list->mapTo(&tabs, QPoint(0, 0)), QPoint(0, 80));

    // The spy is attached after the tabs are added, so that signals sent during set-up cannot blur
    // the count of one.
    QSignalSpy changed(&tabs, &TabControl::activeTabChanged);
    tabs.setActiveTab(2);
    EXPECT_EQ(tabs.activeTab(), 2);
    EXPECT_TRUE(passwords->isVisible());
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(contacts->isVisible());
    EXPECT_FALSE(appointments->isVisible());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);

    tabs.setActiveTab(7); // out of range: stays
    EXPECT_EQ(tabs.activeTab(), 2);
    tabs.setTabCaption(1, "Agenda");
    EXPECT_EQ(tabs.tabCaption(1), "Agenda");

    tabs.resize(400, 300); // pages follow the control
    // The page checked is a hidden one, since tab 2 is active. Pages must follow a resize even
    // while they are not showing.
    EXPECT_EQ(contacts->geometry(), QRect(0, 0, 400, 300));
}

TEST(TabControl, ClickOnATabMakesItActive)
{
    TabControl tabs;
    tabs.resize(600, 300);
    tabs.setTabHeightTwips(450);
    tabs.addTab("Um");
    QWidget *second = tabs.addTab("Dois");
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    auto *strip = tabs.findChild<QTabBar *>();
    ASSERT_NE(strip, nullptr);
    // 450 twips / 15 = 30 pixels.
    EXPECT_EQ(strip->height(), 30);
    // The click goes to the inner QTabBar, whose indexes count from 0 like those of the control,
    // so tabRect(1) is "Dois".
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).center());
    EXPECT_EQ(tabs.activeTab(), 1);
    EXPECT_TRUE(second->isVisible());
}

// ---- DatePicker ------------------------------------------------------------

TEST(DatePicker, ValueRoundTripAndWhatClears)
{
    DatePicker picker;
    EXPECT_EQ(picker.value(), "");
    // Pairs of input and expected value. Missing zeros are filled in and outer spaces ignored.
    // Dates that do not exist (29 February 2023, 31 April), a year put first and a two-digit year
    // all leave the picker empty.
    const std::pair<const char *, const char *> cases[] = {
        {"17/05/1980", "17/05/1980"}, {"7/5/1980", "07/05/1980"},
        {"29/02/2024", "29/02/2024"}, {"29/02/2023", ""},
        {"31/04/2026", ""},           {"1980/05/17", ""},
        {"abc", ""},                  {"", ""},
        {"17/05/80", ""},             {" 01/01/2000 ", "01/01/2000"},
    };
    for (const auto &[in, out] : cases) {
        // Starting from a valid date matters: without it, an input that was merely ignored would
        // look the same as one that cleared the value.
        picker.setValue("21/12/2026"); // something to clear
        picker.setValue(QString::fromLatin1(in));
        EXPECT_EQ(picker.value(), QString::fromLatin1(out)) << "from \"" << in << "\"";
    }
    picker.setDate(QDate(2026, 12, 19));
    EXPECT_EQ(picker.value(), "19/12/2026");
    EXPECT_EQ(picker.date(), QDate(2026, 12, 19));
    // A default QDate is invalid and serves as the empty date, the counterpart of setting an empty
    // string.
    picker.setDate({});
    EXPECT_EQ(picker.value(), "");
    EXPECT_FALSE(picker.date().isValid());
}

TEST(DatePicker, TypingAndTheCalendarSetTheValue)
{
    testing_support::TestEnvironment env; // the calendar opens at the clock's day
    QWidget window;
    auto *picker = new DatePicker(&window);
    picker->resize(150, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *edit = picker->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    QSignalSpy changed(picker, &DatePicker::valueChanged);
    edit->setFocus();
    // Puts the cursor before the first digit without selecting anything, so that the eight digits
    // fill day, month and year from the left. The slashes are not typed.
    edit->home(false);
    QTest::keyClicks(edit, "05031999");
    EXPECT_EQ(picker->value(), "05/03/1999");
    // Only some notification is required, since typing may pass through several values before the
    // date is complete.
    EXPECT_GT(changed.count(), 0);

    // The picker has to be empty here; otherwise the calendar could open at 05/03/1999 and the day
    // of the clock would go untested.
    picker->setValue("");
    auto *button = picker->findChild<QToolButton *>();
    ASSERT_NE(button, nullptr);
    button->click();
    // Looked up after the button's click, so the test does not depend on the calendar existing
    // earlier.
    auto *calendar = picker->findChild<QCalendarWidget *>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 21));
    // Sends the calendar's own signal in place of a mouse click on a day cell, whose position
    // would depend on style and font.
    emit calendar->clicked(QDate(2026, 12, 24));
    EXPECT_EQ(picker->value(), "24/12/2026");
}

TEST(DatePicker, FocusEventsAndBackColour)
{
    QWidget window;
    auto *picker = new DatePicker(&window);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Qt delivers keyboard focus only inside the active window, so the focus counts below need the
    // activation to have happened first.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focus starts on the other field before the spies exist. The picker then gains and loses it
    // exactly once, and focus moving on to its inner line edit must not count a second time.
    other->setFocus();
    QSignalSpy enter(picker, &DatePicker::FocusEnter);
    QSignalSpy leave(picker, &DatePicker::FocusLeave);
    picker->setFocus();
    other->setFocus();
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(leave.count(), 1);

    setBackColor(picker, focusColor());
    EXPECT_EQ(backColor(picker), QColor(255, 255, 192));
    // The colour has to reach the Base role of the inner line edit, the part that fills the typing
    // area, and not just the outer widget.
    EXPECT_EQ(picker->findChild<QLineEdit *>()->palette().color(QPalette::Base),
              QColor(255, 255, 192));
    picker->setBackColor(systemWindowColor());
    EXPECT_EQ(picker->backColor(), systemWindowColor());
}

// ---- Text boxes -------------------------------------------------------------

TEST(TextBox, ChangeOnEveryTextChangeAndKeyUpWithWindowsCodes)
{
    TextBox box;
    QSignalSpy change(&box, &TextBox::Change);
    box.setText("abc");
    box.setText("abc"); // same text: no change
    EXPECT_EQ(change.count(), 1);
    QList<std::pair<int, int>> keys;
    QObject::connect(&box, &TextBox::KeyUp, [&](int k, int s) { keys.append({k, s}); });
    QTest::keyClick(&box, Qt::Key_R, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "abc");
    // One change from setText, one from typing R and one from Backspace, which together return the
    // text to "abc".
    EXPECT_EQ(change.count(), 3);
    // The shift key's own release comes too, as on Windows.
    EXPECT_EQ(keys, (QList<std::pair<int, int>>{{82, 1}, {16, 0}, {8, 0}}));

    setBackColor(&box, focusColor());
    EXPECT_EQ(backColor(&box), QColor(255, 255, 192));
}

TEST(TextBox, MultiLineKeepsLineBreaks)
{
    MultiLineTextBox box;
    QSignalSpy change(&box, &MultiLineTextBox::Change);
    // Windows line ends, an empty line, leading and trailing spaces and a final break are all
    // things a text widget could normalise away; the text must come back identical.
    const QString text = "linha 1\r\nlinha 2\r\n\r\n  recuo \r\n";
    box.setText(text);
    EXPECT_EQ(box.text(), text);
    EXPECT_EQ(change.count(), 1);
    box.setText("");
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(box.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// ---- ComboBox ---------------------------------------------------------------

namespace {
// Gives each test a focused editable combo with three items. Two of them begin with "R", and one
// has an accent, which is why the texts are read as UTF-8.
struct ComboFixture : ::testing::Test {
    ComboFixture()
    {
        for (const char *s : {"Rio de Janeiro", "Recife", "São Paulo"})
            combo->addListItem(QString::fromUtf8(s));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        combo->setFocus();
    }
    QWidget window;
    // Declared after window because members are built in order and the combo needs its parent to
    // exist. The window, as Qt parent, also deletes it.
    ComboBox *combo = new ComboBox(&window, true);
};
} // namespace

TEST_F(ComboFixture, ListKeepsOrderAndTypingNeverAddsItems)
{
    EXPECT_EQ(combo->listCount(), 3);
    EXPECT_EQ(combo->listItem(1), "Recife");
    EXPECT_EQ(combo->listIndex(), -1) << "an editable combo starts with no choice";
    EXPECT_EQ(combo->text(), "");
    // Qt's built-in completer has to be absent, or it would alter the typed text on its own.
    EXPECT_EQ(combo->completer(), nullptr);
    QTest::keyClicks(combo, "Natal");
    // By default an editable QComboBox adds its text to the list on Return, so this key is what
    // proves that the list stays at three.
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->text(), "Natal");
    EXPECT_EQ(combo->listCount(), 3);
}

TEST_F(ComboFixture, SelectionApiOnTheTextPart)
{
    QList<std::pair<int, int>> keys;
    QObject::connect(combo, &ComboBox::KeyUp, [&](int k, int s) { keys.append({k, s}); });
    QSignalSpy change(combo, &ComboBox::Change);
    QTest::keyClick(combo, Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(keys, (QList<std::pair<int, int>>{{82, 1}, {16, 0}}));
    EXPECT_EQ(change.count(), 1);

    // What completion does after a key: whole item, the typed part kept.
    combo->setText("Rio de Janeiro");
    EXPECT_EQ(change.count(), 2) << "one Change for one write";
    // "Rio de Janeiro" has 14 characters. Selecting 13 from position 1 leaves the typed "R"
    // outside the selection, so the next key replaces the rest and gives "Re".
    combo->setSelection(1, 13);
    EXPECT_EQ(combo->selStart(), 1);
    EXPECT_EQ(combo->selLength(), 13);
    EXPECT_EQ(combo->lineEdit()->selectedText(), "io de Janeiro");
    EXPECT_EQ(combo->listIndex(), 0);
    QTest::keyClicks(combo, "e");
    EXPECT_EQ(combo->text(), "Re");

    combo->setSelection(2, 0);
    EXPECT_EQ(combo->selStart(), 2);
    EXPECT_EQ(combo->selLength(), 0);
    // The text is "Re", so a start of 10 falls back to its length, 2, and nothing is left to
    // select.
    combo->setSelection(10, 5); // past the end: clamped
    EXPECT_EQ(combo->selStart(), 2);
    EXPECT_EQ(combo->selLength(), 0);

    // Leaving a chosen item for a text of no item drops the choice, still
    // with one Change.
    combo->setText("Recife");
    const int changes = change.count();
    combo->setText("Natal");
    EXPECT_EQ(combo->listIndex(), -1);
    EXPECT_EQ(combo->text(), "Natal");
    EXPECT_EQ(change.count(), changes + 1);
}

// The block covers typed characters, spaces and both delete keys, but not the arrows: from
// "Recife" at index 1, Down goes to index 2 and Up returns. Choosing by index from code also still
// works.
TEST_F(ComboFixture, BlockedTypingDropsCharactersButTheListStillChooses)
{
    combo->setText("Recife");
    combo->setTypingBlocked(true);
    QTest::keyClicks(combo, "xyz ");
    QTest::keyClick(combo, Qt::Key_Backspace);
    QTest::keyClick(combo, Qt::Key_Delete);
    EXPECT_EQ(combo->text(), "Recife");
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->text(), "São Paulo");
    EXPECT_EQ(combo->listIndex(), 2);
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->text(), "Recife");
    combo->setListIndex(0);
    EXPECT_EQ(combo->text(), "Rio de Janeiro");
    combo->setTypingBlocked(false);
    // End drops any selection and moves the cursor behind the last letter; without it the "!"
    // could replace text or land elsewhere.
    QTest::keyClick(combo, Qt::Key_End);
    QTest::keyClicks(combo, "!");
    EXPECT_EQ(combo->text(), "Rio de Janeiro!");
}

// Without a text part there is nothing to write into, so setText works by finding the item with
// that text, and the selection calls report 0 instead of failing.
TEST(ComboBox, NonEditableSetTextChoosesTheMatchingItem)
{
    ComboBox combo(nullptr, false);
    for (const char *s : {"Nome do contato", "DDD", "Telefone"})
        combo.addListItem(QString::fromLatin1(s));
    combo.setText("Telefone");
    EXPECT_EQ(combo.listIndex(), 2);
    EXPECT_EQ(combo.text(), "Telefone");
    combo.setText("DDD");
    EXPECT_EQ(combo.text(), "DDD");
    EXPECT_EQ(combo.selStart(), 0);
    EXPECT_EQ(combo.selLength(), 0);
    setBackColor(&combo, focusColor());
    EXPECT_EQ(backColor(&combo), QColor(255, 255, 192));
}
