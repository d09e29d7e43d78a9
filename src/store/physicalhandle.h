#pragma once
// The store's own view of an open SQLCipher handle and its error texts.
#include <QByteArray>
#include <QString>
#include <sys/types.h>

#include <sqlcipher/sqlite3.h>

namespace store {

class PhysicalHandle {
public:
    PhysicalHandle() = default;
    ~PhysicalHandle();
    PhysicalHandle(const PhysicalHandle &) = delete;
    PhysicalHandle &operator=(const PhysicalHandle &) = delete;

    sqlite3 *db = nullptr;
    QString canonicalPath;
    QByteArray poolKey;  // path and a hash of the password, never the password
    dev_t device = 0;    // identity of the file it was opened on
    ino_t inode = 0;
    quint64 generation = 0;
};

// The Portuguese description of an SQLite failure (rc is its result code).
QString describeSqlite(int rc, sqlite3 *db, const QString &path = {});
[[noreturn]] void throwSqlite(int rc, sqlite3 *db, const QString &path = {});

} // namespace store
