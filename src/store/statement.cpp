/*
 * Compiles SQL text, binds Qt values to it and runs parameterless commands, throwing through
 * throwSqlite when SQLite reports anything but SQLITE_OK. A caller fills a Stmt with prepare, then
 * passes its handle to bindAll, which checks the count and hands each value to bindValue. Stepping
 * the statement is left to the caller.
 */
#include "store/statement.h"

#include "platform/errors.h"

namespace store::detail {

// Both offsets count bytes from the start of sql, so a script can be walked by passing tailOffset
// back as offset: for "BEGIN;COMMIT" the first call gives 6 and the second starts there. Blank or
// comment-only text succeeds with a null statement.
void prepare(sqlite3 *db, const QByteArray &sql, Stmt &out, int offset, int *tailOffset)
{
    out.reset();
    const char *start = sql.constData() + offset;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, start, sql.size() - offset, &out.st, &tail);
    if (rc != SQLITE_OK)
        throwSqlite(rc, db);
    if (tailOffset)
        *tailOffset = tail ? static_cast<int>(tail - sql.constData()) : sql.size();
}

void bindValue(sqlite3 *db, sqlite3_stmt *st, int i, const QVariant &v)
{
    int rc = SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        rc = sqlite3_bind_null(st, i);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        rc = sqlite3_bind_int64(st, i, v.toLongLong());
        break;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        rc = sqlite3_bind_int64(st, i, static_cast<sqlite3_int64>(v.toULongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        rc = sqlite3_bind_double(st, i, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // b dies with this case, so SQLite must take its own copy.
        rc = sqlite3_bind_blob64(st, i, b.constData(), static_cast<sqlite3_uint64>(b.size()),
                                 SQLITE_TRANSIENT);
        break;
    }
    default: {
        // A variant with a type but no value becomes SQL NULL, not empty text.
        if (v.isNull()) {
            rc = sqlite3_bind_null(st, i);
            break;
        }
        const QByteArray t = v.toString().toUtf8();
        rc = sqlite3_bind_text64(st, i, t.constData(), static_cast<sqlite3_uint64>(t.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    }
    if (rc != SQLITE_OK)
        throwSqlite(rc, db);
}

void bindAll(sqlite3 *db, sqlite3_stmt *st, const QVariantList &params)
{
    const int expected = sqlite3_bind_parameter_count(st);
    // SQLite would treat an unbound parameter as NULL without an error, so a wrong count is
    // refused before anything is bound.
    if (expected != params.size())
        throw platform::Error(QStringLiteral("O comando espera %1 parâmetro(s), mas recebeu %2.")
                                  .arg(expected)
                                  .arg(params.size()));
    for (int i = 0; i < params.size(); ++i)
        bindValue(db, st, i + 1, params[i]);
}

void execPlain(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // Freed before the throw, which would skip it; a null pointer is accepted.
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        throwSqlite(rc, db);
}

} // namespace store::detail
