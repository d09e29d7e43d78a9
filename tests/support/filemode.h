#pragma once
// A file's permission bits, for the tests of who may read what.
#include <QString>

namespace testing_support {

// The mode's permission bits (07777); 0xffff when the file is not there.
unsigned fileMode(const QString &path);

} // namespace testing_support
