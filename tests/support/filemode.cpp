/*
 * Reads permission bits through stat; 0xffff cannot be a real mode, as the mask stops at 07777.
 */
#include "support/filemode.h"

#include <QFile>
#include <sys/stat.h>

namespace testing_support {

unsigned fileMode(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0xffff;
    return st.st_mode & 07777;
}

} // namespace testing_support
