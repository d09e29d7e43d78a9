#pragma once
// The engine's failures described for the person using the program, in
// Portuguese. The engine's own (English) text goes only to the developer's
// log, category "dexlo.store", never into a message; no value bound to a
// command is ever part of it.
#include <QLoggingCategory>
#include <QString>

namespace store {

Q_DECLARE_LOGGING_CATEGORY(lcStore)

// rc: the result code (an extended one too); engineText: the engine's
// message; path: the file that was being opened, if any; openFile: the file
// of the handle the failure happened on, if any.
QString describeSqliteFailure(int rc, const QString &engineText, const QString &path = {},
                              const QString &openFile = {});

} // namespace store
