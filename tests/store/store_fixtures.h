/*
 * Gives the store tests ways to write or damage a file, open a database, run a query and turn a
 * thrown error into its description for comparison. openDb returns the connection that query
 * needs, and query returns a record set already open on it. Functions and constants are inline, so
 * several test sources of one program can include them. The Portuguese constants are compared word
 * for word with the store's descriptions.
 */
#pragma once
// Small helpers shared by the store tests.
#include <QFile>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <ostream>

#include "platform/errors.h"
#include "store/config.h"
#include "store/connection.h"

// Readable failure output for texts.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace store_tests {

// Overwrites len bytes at offset with garbage, in place.
inline void damageFile(const QString &path, qint64 offset, qint64 len)
{
    QFile f(path);
    // ReadWrite without Truncate keeps the bytes on both sides of the range.
    if (!f.open(QIODevice::ReadWrite))
        return;
    f.seek(offset);
    QByteArray junk(len, '\0');
    // The garbage is the same on each run, so a failure can be repeated: it starts 11, 48, 85 and
    // wraps at 256.
    for (qint64 i = 0; i < len; ++i)
        junk[i] = static_cast<char>((i * 37 + 11) & 0xff);
    f.write(junk);
}

inline void writeText(const QString &path, const QByteArray &content)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}

inline int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The description of what f throws, or `none` when it throws nothing.
inline QString describeThrow(const std::function<void()> &f,
                             const QString &none = QStringLiteral("<no error>"))
{
    // Only platform::Error and types derived from it are caught; another exception goes on to the
    // caller.
    try {
        f();
    } catch (const platform::Error &e) {
        return e.description();
    }
    return none;
}

inline std::shared_ptr<store::Connection> openDb(const QString &path,
                                                 const QString &password = config::defaultSenhaBanco())
{
    auto cn = store::Connection::create();
    cn->open(path, password);
    return cn;
}

inline std::shared_ptr<store::Recordset> query(const std::shared_ptr<store::Connection> &cn,
                                               const QString &sql,
                                               store::LockType lock = store::LockType::ReadOnly,
                                               const QVariantList &params = {})
{
    auto rs = store::Recordset::create();
    rs->open(sql, cn, store::CursorType::Keyset, lock, params);
    return rs;
}

inline QString notFound(const QString &path)
{
    return QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(path);
}

inline const QString badKey =
    QStringLiteral("Senha do banco de dados inválida ou arquivo não é um banco de dados válido.");
inline const QString damaged = QStringLiteral("O arquivo de banco de dados está danificado.");

} // namespace store_tests
