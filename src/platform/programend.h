#pragma once
// Ends the program at once: no window is asked, no closing step runs. The
// way it ends can be replaced (tests observe it without ending).
#include <functional>

namespace platform {

void endProgramNow();

// Replaces what endProgramNow does for its lifetime.
class EndProgramOverride {
public:
    explicit EndProgramOverride(std::function<void()> replacement);
    ~EndProgramOverride();
    EndProgramOverride(const EndProgramOverride &) = delete;
    EndProgramOverride &operator=(const EndProgramOverride &) = delete;

private:
    std::function<void()> m_previous;
};

} // namespace platform
