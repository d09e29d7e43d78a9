#include "platform/programend.h"

#include <QCoreApplication>

namespace platform {

namespace {

// Leaves the event loop; what follows it unloads the windows without
// asking them.
void leaveEventLoop() { QCoreApplication::exit(0); }

std::function<void()> &endHook()
{
    static std::function<void()> hook = leaveEventLoop;
    return hook;
}

} // namespace

void endProgramNow()
{
    if (endHook())
        endHook()();
}

EndProgramOverride::EndProgramOverride(std::function<void()> replacement)
    : m_previous(std::move(endHook()))
{
    endHook() = std::move(replacement);
}

EndProgramOverride::~EndProgramOverride() { endHook() = std::move(m_previous); }

} // namespace platform
