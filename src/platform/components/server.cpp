/*
 * Asks dladdr which loaded file holds an address and returns its canonical path, or the absolute
 * path when no canonical one can be resolved.
 */
#include "platform/components/server.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace platform::components {

QString modulePath(const void *address)
{
    Dl_info info{};
    if (!address || dladdr(address, &info) == 0 || !info.dli_fname)
        return {};
    const QFileInfo fi(QFile::decodeName(info.dli_fname));
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

} // namespace platform::components
