#include "support/unprivileged.h"

#include <sys/fsuid.h>
#include <unistd.h>

namespace testing_support {

namespace {
constexpr unsigned kNobody = 65534;
}

Unprivileged::Unprivileged()
{
    if (::geteuid() != 0)
        return;
    // Only the file-system identity of this thread changes, and it comes
    // back: root's file capabilities go with it while it is another user's.
    ::setfsgid(kNobody);
    ::setfsuid(kNobody);
    m_switched = true;
}

Unprivileged::~Unprivileged()
{
    if (!m_switched)
        return;
    ::setfsuid(0);
    ::setfsgid(0);
}

} // namespace testing_support
