#pragma once
// Makes a new, empty database file with the program's six tables and the
// login row whose id is 1, encrypted with the given password.
#include <QString>

namespace store {

// Throws platform::Error when the file exists (it is never overwritten) or
// cannot be written.
void makeDatabase(const QString &path, const QString &password);

} // namespace store
