// Core dumps off: checked in a child process, since the switch is for good.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process.h"

TEST(Process, CoreDumpsAreSwitchedOff)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool ok = platform::disableCoreDumps();
        rlimit r{};
        ::getrlimit(RLIMIT_CORE, &r);
        int code = 0;
        if (!ok)
            code |= 1;
        if (r.rlim_cur != 0 || r.rlim_max != 0)
            code |= 2;
        if (::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0)
            code |= 4;
        // A limit once lowered cannot be raised again by the program.
        const rlimit more{RLIM_INFINITY, RLIM_INFINITY};
        if (::geteuid() != 0 && ::setrlimit(RLIMIT_CORE, &more) == 0)
            code |= 8;
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: failed, 2: core limit, 4: dumpable, 8: raised again";
}
