/*
 * Runs SQLite's integrity check over a store connection and joins the rows it returns into one
 * string, turning standard exceptions into text.
 */
#include "support/integrity.h"

#include <QStringList>
#include <exception>

#include "platform/errors.h"
#include "store/config.h"
#include "store/connection.h"

namespace testing_support {

QString integrityCheck(const QString &path)
{
    try {
        auto cn = store::Connection::create();
        cn->open(path, config::defaultSenhaBanco());
        auto rs = store::Recordset::create();
        rs->open(QStringLiteral("PRAGMA integrity_check"), cn);
        QStringList findings;
        for (; !rs->eof(); rs->moveNext())
            findings << rs->textOrEmpty(0);
        return findings.join('\n');
    } catch (const std::exception &e) {
        // A failure comes back as ordinary text, so callers must compare the result with "ok".
        return platform::describe(e);
    }
}

} // namespace testing_support
