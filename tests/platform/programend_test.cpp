// Ending the program at once goes through a replaceable hook.
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/programend.h"

// With overrides alive, endProgramNow runs only the innermost one and each destructor puts back
// the one before it; with none, it ends the running event loop with exit code 0.
TEST(ProgramEnd, OverrideRunsInsteadAndRestoresThePreviousOne)
{
    int outer = 0, inner = 0;
    platform::EndProgramOverride a([&] { ++outer; });
    {
        platform::EndProgramOverride b([&] { ++inner; });
        platform::endProgramNow();
    }
    platform::endProgramNow();
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 1);
}

TEST(ProgramEnd, ByDefaultTheEventLoopEnds)
{
    QTimer::singleShot(0, [] { platform::endProgramNow(); });
    // Code 7 would tell a timeout from a normal end.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(7); }); // not reached
    EXPECT_EQ(QCoreApplication::exec(), 0);
}
