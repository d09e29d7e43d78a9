/*
 * Groups errno values under a few Portuguese messages; an exceeded quota reads as a full disk, on
 * systems that define EDQUOT.
 */
#include "platform/fileerrors.h"

#include <cerrno>

namespace platform {

QString describeFileError(int errnoValue)
{
    switch (errnoValue) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("Disco cheio");
    case EACCES:
    case EPERM:
        return QStringLiteral("Permissão negada");
    case ENOTDIR:
        return QStringLiteral("Caminho não encontrado");
    default:
        return QStringLiteral("Erro de E/S de dispositivo");
    }
}

} // namespace platform
