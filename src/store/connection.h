#pragma once
// Connection and result set over SQLCipher, in the manner of the data-access
// objects the windows were written for. Failures throw platform::Error with
// a description in Portuguese.
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

#include "platform/errors.h"

namespace store {

class PhysicalHandle; // pooled SQLCipher handle (connection.cpp)

enum class ObjectState { Closed, Open };

class Connection : public std::enable_shared_from_this<Connection> {
public:
    static std::shared_ptr<Connection> create(); // a new object, not open
    ~Connection();                               // closes when still open

    // Opens the database file with its password. Throws on a missing file,
    // a wrong password, a damaged or foreign file.
    void open(const QString &path, const QString &password);
    void close(); // throws when not open
    bool isOpen() const;
    ObjectState state() const;
    QString path() const;

    // Runs one command with its parameters (bound in order to the "?"s);
    // rows it may give are discarded. Throws on failure or when not open.
    void execute(const QString &sql, const QVariantList &params = {});

    // For the store's own use.
    PhysicalHandle *handle() const;

private:
    Connection() = default;
    std::shared_ptr<PhysicalHandle> m_handle;
    QString m_path;
};

enum class CursorType { ForwardOnly, Keyset, Dynamic, Static };
enum class LockType { ReadOnly, Pessimistic, Optimistic };

class Recordset {
public:
    static std::shared_ptr<Recordset> create();
    ~Recordset();

    // Opens a query (with its parameters), or a table when the source is a
    // bare table name. All rows are read when it opens and the statement is
    // finished at once, so an open result set holds no lock on the file.
    // Throws when the connection is empty or not open, or the source fails.
    void open(const QString &source, const std::shared_ptr<Connection> &cn,
              CursorType cursor = CursorType::ForwardOnly,
              LockType lock = LockType::ReadOnly, const QVariantList &params = {});
    // The same for a read-only query whose rows are walked once from the
    // first to the last (a list being filled): each row is read from the
    // statement when the walk reaches it and none is kept, so a long result
    // costs no second copy; the file stays read-locked until the walk ends.
    // Any other move (or recordCount) reads the query again whole and goes
    // on as open() would. A failure to read a further row is thrown by
    // moveNext as a DatabaseError; eof() is then true.
    void openStreamed(const QString &source, const std::shared_ptr<Connection> &cn,
                      CursorType cursor = CursorType::Keyset, const QVariantList &params = {});
    void close(); // throws when not open
    bool isOpen() const;
    ObjectState state() const;
    CursorType cursorType() const; // as opened; ForwardOnly when closed

    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveNext(); // throws at the end
    void movePrevious();
    void moveLast();
    int recordCount() const; // -1 when not open

    int fieldCount() const;
    QString fieldName(int index) const;
    bool hasField(const QString &name) const; // letter case ignored
    // The position of a field (letter case ignored); throws when the result
    // set has no such field. Readers of many rows look a field up once and
    // then read it by position.
    int fieldIndex(const QString &name) const;
    // The current row's value (a null QVariant for Null). Throws when the
    // field does not exist, or at the end or the beginning.
    QVariant value(const QString &name) const;
    QVariant value(int index) const;
    // The value as text; throws on Null ("Uso inválido de Null") as the
    // windows' assignments of a field to a text do.
    QString text(const QString &name) const;
    QString text(int index) const;
    // The value as text, an empty text for Null; throws as value() does.
    QString textOrEmpty(int index) const;
    // For readers of many rows: the current row's value as the UTF-8 bytes
    // it is stored as, valid until the next move; false (utf8 untouched)
    // when the value is not stored as text (then read textOrEmpty). Throws
    // as value() does.
    bool storedText(int index, QByteArrayView &utf8) const;
    // The current row's identity in its table (SQLite's rowid), for a
    // query "select * from <table> ..." of any locking. Throws when the
    // result set has none or there is no current row.
    qint64 rowIdentity() const;

    // Writes, for result sets opened with optimistic or pessimistic locking.
    void addNew();
    void setValue(const QString &name, const QVariant &value);
    // Writes the pending row back: an added row is inserted, a changed one
    // updated by its row identity. A pessimistic result set writes inside
    // one immediate transaction. Throws when the row is gone or refused.
    void update();

private:
    Recordset() = default;
    void openWith(const QString &source, const std::shared_ptr<Connection> &cn, CursorType cursor,
                  LockType lock, const QVariantList &params, bool streamed);
    struct Impl;
    std::unique_ptr<Impl> d;
};

// One write transaction taken at once (BEGIN IMMEDIATE): what is read
// under it cannot be changed by another user before it is written back.
// Rolled back unless committed.
class ImmediateTransaction {
public:
    explicit ImmediateTransaction(const std::shared_ptr<Connection> &cn); // throws
    ~ImmediateTransaction();
    ImmediateTransaction(const ImmediateTransaction &) = delete;
    ImmediateTransaction &operator=(const ImmediateTransaction &) = delete;
    void commit(); // throws; afterwards the destructor does nothing

private:
    std::shared_ptr<Connection> m_cn;
    bool m_active = false;
};

// A failure that the database itself reported, with its result code.
class DatabaseError : public platform::Error {
public:
    DatabaseError(int resultCode, const QString &description)
        : platform::Error(description), m_code(resultCode)
    {
    }
    int resultCode() const { return m_code; }

private:
    int m_code;
};

// True when the failure is the database file being damaged.
bool isDamagedFile(const std::exception &e);

// Escapes a key text for "column LIKE ? ESCAPE '\'": the wildcards and
// character classes then match only themselves.
QString likeEscapeKey(const QString &key);
inline constexpr const char *likeEscapeClause = " ESCAPE '\\'";

// Drops the pooled handles of a file (after it was replaced on disk).
void dropPooledHandles(const QString &path);

// How many database files were really opened (key derivation included) so
// far, and how many open handles wait in the pool.
struct PoolStats {
    int physicalOpens = 0;
    int idleHandles = 0;
};
PoolStats poolStats();

} // namespace store
