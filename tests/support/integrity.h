#pragma once
// Asks the engine whether a database file is sound. The file is opened
// through the store, so the text comparison its indexes use is in place.
#include <QString>

namespace testing_support {

// "ok" for a sound file; otherwise the engine's findings, one per line, or
// the store's description when the file cannot be opened or read.
QString integrityCheck(const QString &path);

} // namespace testing_support
