#include "platform/process.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace platform {

bool disableCoreDumps()
{
    const rlimit none{0, 0};
    const bool noCore = ::setrlimit(RLIMIT_CORE, &none) == 0;
    // Also keeps a crash handler from dumping, and other processes of the
    // same user from attaching to read the memory.
    const bool notDumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return noCore && notDumpable;
}

} // namespace platform
