// The keyed toolbar from the keyboard: one stop in the tab order, arrows
// over the buttons that can be pressed, Enter or Space presses the one in
// focus, a click leaves the focus where it was.
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/toolbar.h"

using namespace platform;

namespace {

struct ToolbarKeys : ::testing::Test {
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    Toolbar *bar = new Toolbar(&window);
    QLineEdit *after = new QLineEdit(&window);

    void SetUp() override
    {
        bar->addSeparator();
        bar->addButton("ok", "ENTRAR ...");
        bar->addButton("off", "Desligado");
        bar->addSeparator();
        bar->addButton("cancelar", "CANCELAR");
        bar->button(3).widget()->setEnabled(false);
        bar->move(0, 30);
        after->move(0, 80);
        QWidget::setTabOrder(before, bar);
        QWidget::setTabOrder(bar, after);
        window.resize(400, 120);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::TabFocusReason);
    }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
    }
};

TEST_F(ToolbarKeys, OneTabStopArrowsSkipWhatCannotBePressed)
{
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), bar);
    EXPECT_EQ(bar->currentKey(), "ok");
    key(Qt::Key_Right); // over the disabled button and the separator
    EXPECT_EQ(bar->currentKey(), "cancelar");
    key(Qt::Key_Down);
    EXPECT_EQ(bar->currentKey(), "ok");
    key(Qt::Key_Up);
    EXPECT_EQ(bar->currentKey(), "cancelar");
    key(Qt::Key_Tab); // out, to the next control
    EXPECT_EQ(QApplication::focusWidget(), after);
    key(Qt::Key_Backtab); // back in, on the button it left
    EXPECT_EQ(QApplication::focusWidget(), bar);
    EXPECT_EQ(bar->currentKey(), "cancelar");
    key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

TEST_F(ToolbarKeys, EnterAndSpacePressTheButtonInFocus)
{
    QSignalSpy clicks(bar, &Toolbar::ButtonClick);
    key(Qt::Key_Tab);
    key(Qt::Key_Return);
    key(Qt::Key_End);
    key(Qt::Key_Space);
    key(Qt::Key_Home);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    key(Qt::Key_A); // other keys press nothing
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks[0][0].toString(), "ok");
    EXPECT_EQ(clicks[1][0].toString(), "cancelar");
    EXPECT_EQ(clicks[2][0].toString(), "ok");
}

TEST_F(ToolbarKeys, AClickLeavesTheFocusWhereItWas)
{
    QSignalSpy clicks(bar, &Toolbar::ButtonClick);
    QTest::mouseClick(bar->buttonByKey("cancelar")->widget(), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

} // namespace
