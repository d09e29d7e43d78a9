// A window already in the wanted band is still brought up and activated.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/windowplacement.h"

using namespace platform;

// Calls setTopMost twice with the same value, so the second call has no band left to change. A
// visible window must still become the active one without moving, in either band; a hidden one
// must stay hidden.
TEST(WindowPlacement, AlreadyInTheBandIsRaisedAndActivated)
{
    for (const bool topMost : {true, false}) {
        SCOPED_TRACE(topMost ? "ativo" : "desativo");
        QWidget alvo, outra;
        alvo.setGeometry(100, 100, 300, 200);
        outra.setGeometry(150, 150, 300, 200);
        // Set before the window is shown, so the later call finds it already in the band.
        setTopMost(&alvo, topMost);
        alvo.show();
        outra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&alvo));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&outra));
        // The other window has to be active first, or the target's activation below would prove
        // nothing.
        outra.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));

        const QRect antes = alvo.geometry();
        setTopMost(&alvo, topMost);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&alvo));
        EXPECT_EQ(QApplication::activeWindow(), &alvo);
        EXPECT_EQ(isTopMost(&alvo), topMost);
        EXPECT_EQ(alvo.geometry(), antes);
    }
}

TEST(WindowPlacement, HiddenWindowAlreadyInTheBandStaysHidden)
{
    QWidget janela;
    setTopMost(&janela, true);
    setTopMost(&janela, true);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_TRUE(isTopMost(&janela));
}
