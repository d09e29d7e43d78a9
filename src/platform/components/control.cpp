/*
 * Searches an interface's member table in order, so the first name that matches wins.
 */
#include "platform/components/control.h"

namespace platform::components {

const MemberInfo *findMember(const InterfaceInfo &info, const QString &name)
{
    for (const MemberInfo &m : info.members)
        if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

} // namespace platform::components
