/*
 * Holds the rows of a query or table and walks, reads and edits them through one current position.
 * openWith prepares the statement and picks one of three ways to the rows: a query is read whole
 * at once, a streamed query is stepped row by row, and a bare table is read when its rows are
 * first needed. Edits gather in Impl::pending and reach the database through finishPending(),
 * which update(), addNew() and the moves call; changed rows are addressed by rowid. Const readers
 * may still load rows, since they work on the Impl behind d.
 */
#include "store/connection.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <utility>

#include "store/physicalhandle.h"
#include "store/recordset_rows.h"
#include "store/statement.h"

namespace store {

using namespace detail;

struct Recordset::Impl {
    std::shared_ptr<Connection> cn;
    CursorType cursor = CursorType::ForwardOnly;
    LockType lock = LockType::ReadOnly;
    QByteArray sql; // what is read, row identity first when writable
    QVariantList params;
    // When set, column 0 of the statement is the rowid and the fields start at column 1; the kept
    // rows number the fields from 0.
    bool hasRowid = false;
    QString table; // the single table written back
    QStringList names;
    QStringList origins; // the table's column behind each field
    QHash<QString, int> index;
    RowStore rows;
    bool loaded = false;
    qsizetype pos = 0; // -1: before the first row; rows.size(): after the last
    // Rowid of a row inserted before the rows were read; the next load looks it up and places pos
    // there.
    std::optional<sqlite3_int64> positionHint;

    enum class Edit { None, Changing, Adding } edit = Edit::None;
    // Field number and new value, at most one entry per field, in the order first set; insertRow
    // and updateRow bind them in that order.
    std::vector<std::pair<int, QVariant>> pending;

    // Streamed: the statement stays live while the rows are walked from the
    // first to the last, and a row passed is not kept; any other move reads
    // the query again whole. Finished at the last row, so a walked result
    // set holds no lock on the file. Declared after cn: finished before the
    // handle goes back to the pool.
    Stmt live;
    bool streaming = false;

    // Steps the live statement; finishes it at the end or on a failure.
    void stepLive()
    {
        const int rc = sqlite3_step(live.st);
        if (rc == SQLITE_ROW)
            return;
        if (rc == SQLITE_DONE) {
            live.reset();
            return;
        }
        // The text is built before the reset, since the handle is reached through the statement
        // that the reset gives up.
        const DatabaseError failure(rc, describeSqlite(rc, sqlite3_db_handle(live.st)));
        live.reset();
        throw failure;
    }

    // Before any move but the next: the rows are read whole, the position
    // kept.
    void stopStreaming()
    {
        if (!streaming)
            return;
        // The reload sets pos back to 0, so the position is saved first and put back after. It is
        // cut to the row count: at position 5, a second reading that finds 3 rows ends at 3, after
        // the last row.
        const qsizetype at = pos;
        live.reset();
        streaming = false;
        loaded = false;
        ensureLoaded();
        pos = std::min(at, static_cast<qsizetype>(rows.size()));
        releaseConnectionIfDone();
    }

    // A read-only result set whose rows are all kept needs its connection
    // no more: letting it go returns the handle to the pool as soon as the
    // connection is released elsewhere, so the next open reuses it (with
    // its warm page cache) instead of deriving the key for a second one.
    void releaseConnectionIfDone()
    {
        if (lock == LockType::ReadOnly && loaded && !streaming)
            cn.reset();
    }

    // The current row's value, from the live statement or the kept rows
    // (numbers of a live row go into the buffers).
    Cell currentCell(int col, sqlite3_int64 &n, double &d)
    {
        if (streaming) {
            if (!live.st)
                throw platform::Error(msgNoCurrentRow);
            return RowStore::liveCell(live.st, col + firstField(), n, d);
        }
        return rows.cell(currentRow(), col);
    }

    sqlite3_int64 currentRowid()
    {
        if (streaming) {
            if (!live.st)
                throw platform::Error(msgNoCurrentRow);
            return sqlite3_column_int64(live.st, 0);
        }
        return rows.rowids[currentRow()];
    }

    sqlite3 *db() const
    {
        PhysicalHandle *h = cn ? cn->handle() : nullptr;
        if (!h)
            throw platform::Error(msgNoConnection);
        return h->db;
    }

    int firstField() const { return hasRowid ? 1 : 0; }

    // Fills the field tables from the prepared statement, without stepping it. The table counts as
    // single only when hasRowid was set and every field comes straight from that same table; a
    // computed field has no table name and rules that out. Only then is table filled, which
    // requireWritable() asks for.
    void describeColumns(sqlite3_stmt *st)
    {
        names.clear();
        origins.clear();
        index.clear();
        spelled.clear();
        const int n = sqlite3_column_count(st);
        QString source;
        bool single = hasRowid;
        for (int i = firstField(); i < n; ++i) {
            const QString name = tr8(sqlite3_column_name(st, i));
            const char *origin = sqlite3_column_origin_name(st, i);
            const char *tab = sqlite3_column_table_name(st, i);
            names << name;
            // With an alias, as in select nome as n, the field is found as n but written back to
            // nome.
            origins << (origin ? tr8(origin) : name);
            // Of two fields with the same folded name, the first is the one found by name; the
            // second is reachable by number only.
            if (!index.contains(foldName(name)))
                index.insert(foldName(name), static_cast<int>(names.size() - 1));
            if (!tab) {
                single = false;
            } else if (source.isEmpty()) {
                source = tr8(tab);
            } else if (source.compare(tr8(tab), Qt::CaseInsensitive) != 0) {
                single = false;
            }
        }
        if (single && !source.isEmpty())
            table = source;
        else
            hasRowid = false;
        rows.columns = static_cast<int>(names.size());
    }

    void readRows(sqlite3_stmt *st)
    {
        sqlite3 *h = sqlite3_db_handle(st);
        rows.clear();
        const int first = firstField();
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const size_t r = rows.appendRow(hasRowid ? sqlite3_column_int64(st, 0) : 0);
            rows.setFromStatement(r, st, first);
        }
        // The loop also ends on an error; throwing here leaves loaded false, so a partial set is
        // not taken for a whole one.
        if (rc != SQLITE_DONE)
            throwSqlite(rc, h);
    }

    void placeAfterLoad()
    {
        pos = 0;
        // With rowids 4, 7 and 9 and a hint of 9, pos becomes 2; a hint not among the rows leaves
        // it at 0.
        if (positionHint && hasRowid) {
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows.rowids[i] == *positionHint) {
                    pos = static_cast<qsizetype>(i);
                    break;
                }
        }
        positionHint.reset();
    }

    // The rows of a prepared and bound statement become the kept ones.
    void loadFrom(sqlite3_stmt *st)
    {
        readRows(st);
        loaded = true;
        placeAfterLoad();
        releaseConnectionIfDone();
    }

    // Runs the query when the rows are not yet kept: at the first need of a bare table, or at the
    // end of streaming. The statement is prepared anew from sql and params, which is why both are
    // kept.
    void ensureLoaded()
    {
        if (loaded)
            return;
        Stmt st;
        prepare(db(), sql, st);
        bindAll(db(), st.st, params);
        loadFrom(st.st);
    }

    // Before a move to any row but the next: pending edits written, the
    // rows read whole.
    void settle()
    {
        finishPending();
        stopStreaming();
        ensureLoaded();
    }

    // Names as the callers spell them, found once by their folded form: the
    // loaders ask for the same few names on every row.
    mutable QHash<QString, int> spelled;

    int field(const QString &name) const
    {
        auto hit = spelled.constFind(name);
        if (hit != spelled.constEnd())
            return hit.value();
        auto it = index.constFind(foldName(name));
        if (it == index.constEnd())
            throw platform::Error(msgNoField(name));
        spelled.insert(name, it.value());
        return it.value();
    }

    bool atRow() const { return pos >= 0 && pos < static_cast<qsizetype>(rows.size()); }

    void requireField(int col) const
    {
        if (col < 0 || col >= rows.columns)
            throw platform::Error(msgNoField(QString::number(col)));
    }

    // What a field shows while its row is being edited: the value set, or
    // Null on a row being added; nothing when the stored value shows.
    std::optional<QVariant> editedValue(int col) const
    {
        if (edit == Edit::None)
            return std::nullopt;
        if (const QVariant *v = pendingValue(col))
            return *v;
        if (edit == Edit::Adding)
            return QVariant();
        return std::nullopt;
    }

    size_t currentRow()
    {
        ensureLoaded();
        if (!atRow())
            throw platform::Error(msgNoCurrentRow);
        return static_cast<size_t>(pos);
    }

    const QVariant *pendingValue(int col) const
    {
        for (const auto &p : pending)
            if (p.first == col)
                return &p.second;
        return nullptr;
    }

    void requireWritable() const
    {
        if (lock == LockType::ReadOnly || !hasRowid || table.isEmpty())
            throw platform::Error(msgReadOnly);
    }

    // Reads one row back by its identity into row r of the store.
    void reread(size_t r, sqlite3_int64 rowid)
    {
        // Reading back picks up what the database made of the written values, such as defaults
        // filled in on an insert.
        const QByteArray q = QStringLiteral("select rowid AS %1, * from %2 where rowid = ?")
                                 .arg(QString::fromLatin1(kRowidAlias), quoteIdent(table))
                                 .toUtf8();
        Stmt st;
        prepare(db(), q, st);
        sqlite3_bind_int64(st.st, 1, rowid);
        const int rc = sqlite3_step(st.st);
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE)
                throwSqlite(rc, db());
            return;
        }
        const int n = sqlite3_column_count(st.st);
        // Column 0 is the rowid asked for above. Each other column goes to every field whose
        // origin it is, so a column shown under two names refreshes both.
        for (int i = 1; i < n; ++i) {
            const QString name = tr8(sqlite3_column_origin_name(st.st, i));
            for (int c = 0; c < rows.columns; ++c)
                if (origins[c].compare(name, Qt::CaseInsensitive) == 0)
                    rows.setFromColumn(r, c, st.st, i);
        }
    }

    // Builds the insert from the fields set; the others are left out and get the table's defaults.
    // Setting nome and idade gives two columns and two question marks, bound in the same order.
    void insertRow()
    {
        sqlite3 *h = db();
        QStringList cols, marks;
        QVariantList values;
        for (const auto &p : pending) {
            cols << quoteIdent(origins[p.first]);
            marks << QStringLiteral("?");
            values << p.second;
        }
        const QString q = cols.isEmpty()
                              ? QStringLiteral("insert into %1 default values").arg(quoteIdent(table))
                              : QStringLiteral("insert into %1 (%2) values (%3)")
                                    .arg(quoteIdent(table), cols.join(", "), marks.join(", "));
        WriteTransaction tx(h, lock == LockType::Pessimistic);
        Stmt st;
        prepare(h, q.toUtf8(), st);
        bindAll(h, st.st, values);
        const int rc = sqlite3_step(st.st);
        if (rc != SQLITE_DONE)
            throwSqlite(rc, h);
        st.reset();
        const sqlite3_int64 rowid = sqlite3_last_insert_rowid(h);
        tx.commit();
        if (loaded) {
            const size_t r = rows.appendRow(rowid);
            reread(r, rowid);
            pos = static_cast<qsizetype>(r);
        } else {
            positionHint = rowid;
        }
    }

    void updateRow()
    {
        sqlite3 *h = db();
        if (!atRow())
            throw platform::Error(msgNoCurrentRow);
        const sqlite3_int64 rowid = rows.rowids[static_cast<size_t>(pos)];
        QStringList sets;
        QVariantList values;
        for (const auto &p : pending) {
            sets << quoteIdent(origins[p.first]) + QStringLiteral(" = ?");
            values << p.second;
        }
        values << QVariant(static_cast<qlonglong>(rowid));
        const QString q = QStringLiteral("update %1 set %2 where rowid = ?")
                              .arg(quoteIdent(table), sets.join(", "));
        WriteTransaction tx(h, lock == LockType::Pessimistic);
        Stmt st;
        prepare(h, q.toUtf8(), st);
        bindAll(h, st.st, values);
        const int rc = sqlite3_step(st.st);
        if (rc != SQLITE_DONE)
            throwSqlite(rc, h);
        st.reset();
        // No row changed means the rowid has gone from the table since it was read; the throw
        // comes before the commit.
        if (sqlite3_changes(h) != 1)
            throw platform::Error(msgRowGone);
        tx.commit();
        reread(static_cast<size_t>(pos), rowid);
    }

    // Writes the edit in progress, if there is one. edit and pending are cleared only after the
    // write succeeds, so a write that throws keeps the values and the next call tries it again.
    void finishPending()
    {
        if (edit == Edit::None)
            return;
        // An added row is inserted even with no field set, as a row of defaults.
        if (edit == Edit::Adding)
            insertRow();
        else if (!pending.empty())
            updateRow();
        edit = Edit::None;
        pending.clear();
    }
};

std::shared_ptr<Recordset> Recordset::create()
{
    return std::shared_ptr<Recordset>(new Recordset());
}

Recordset::~Recordset() = default;

void Recordset::open(const QString &source, const std::shared_ptr<Connection> &cn, CursorType cursor,
                     LockType lock, const QVariantList &params)
{
    openWith(source, cn, cursor, lock, params, false);
}

void Recordset::openStreamed(const QString &source, const std::shared_ptr<Connection> &cn,
                             CursorType cursor, const QVariantList &params)
{
    openWith(source, cn, cursor, LockType::ReadOnly, params, true);
}

// The new state is built in impl and moved into d as the last step, so an open that throws leaves
// the result set closed.
void Recordset::openWith(const QString &source, const std::shared_ptr<Connection> &cn,
                         CursorType cursor, LockType lock, const QVariantList &params, bool streamed)
{
    if (d)
        throw platform::Error(msgAlreadyOpen);
    if (!cn || !cn->isOpen())
        throw platform::Error(msgNoConnection);
    auto impl = std::make_unique<Impl>();
    impl->cn = cn;
    impl->cursor = cursor;
    impl->lock = lock;
    impl->params = params;
    const bool writable = lock != LockType::ReadOnly;
    const std::optional<QString> table = bareTableName(source);
    QString sql = source;
    if (table) {
        sql = writable ? QStringLiteral("select rowid AS %1, * from %2")
                             .arg(QString::fromLatin1(kRowidAlias), quoteIdent(*table))
                       : QStringLiteral("select * from %1").arg(quoteIdent(*table));
        impl->hasRowid = writable;
    } else {
        // Read-only too: a list row keeps the identity of its record.
        if (auto rewritten = withRowid(source)) {
            sql = *rewritten;
            impl->hasRowid = true;
        }
    }
    impl->sql = sql.toUtf8();
    sqlite3 *db = impl->db();
    Stmt st;
    prepare(db, impl->sql, st);
    // SQLite prepares an empty or comment-only text to no statement and reports no error, so that
    // case is caught here.
    if (!st.st)
        throw platform::Error(QStringLiteral("O comando não contém nenhuma instrução."));
    impl->describeColumns(st.st);
    bindAll(db, st.st, params);
    // A table is opened mostly to add a row: its rows are read only when
    // first asked for.
    if (!table && streamed) {
        // The statement changes owner: the local st is emptied, so its end does not finish what
        // live now walks.
        impl->live.st = std::exchange(st.st, nullptr);
        impl->streaming = true;
        impl->pos = 0;
        // Steps to the first row at once, so that eof() is right from the start; an empty result
        // finishes live here.
        impl->stepLive();
    } else if (!table) {
        impl->loadFrom(st.st);
    }
    d = std::move(impl);
}

void Recordset::close()
{
    if (!d)
        throw platform::Error(msgClosed);
    // An edit not yet written is dropped with the rest of the state; only update(), addNew() and
    // the moves write it.
    d.reset();
}

bool Recordset::isOpen() const { return d != nullptr; }

ObjectState Recordset::state() const { return d ? ObjectState::Open : ObjectState::Closed; }

CursorType Recordset::cursorType() const { return d ? d->cursor : CursorType::ForwardOnly; }

bool Recordset::eof() const
{
    if (!d)
        throw platform::Error(msgClosed);
    if (d->edit == Impl::Edit::Adding)
        return false;
    if (d->streaming)
        return d->live.st == nullptr;
    d->ensureLoaded();
    return d->rows.size() == 0 || d->pos >= static_cast<qsizetype>(d->rows.size());
}

bool Recordset::bof() const
{
    if (!d)
        throw platform::Error(msgClosed);
    if (d->edit == Impl::Edit::Adding)
        return false;
    // Only an empty result has a finished statement at position 0, because moveNext() raises pos
    // before it steps.
    if (d->streaming)
        return d->pos == 0 && d->live.st == nullptr;
    d->ensureLoaded();
    return d->rows.size() == 0 || d->pos < 0;
}

void Recordset::moveFirst()
{
    if (!d)
        throw platform::Error(msgClosed);
    d->settle();
    d->pos = 0;
}

void Recordset::moveNext()
{
    if (!d)
        throw platform::Error(msgClosed);
    // After addNew() on loaded rows this writes the new row and stands on it, the last one, so the
    // step below ends after the last row.
    d->finishPending();
    if (d->streaming) {
        if (!d->live.st)
            throw platform::Error(msgNoCurrentRow);
        ++d->pos;
        d->stepLive();
        return;
    }
    d->ensureLoaded();
    // With 3 rows, the step from 2 to 3 is allowed and makes eof() true; the next one throws. From
    // -1 the step leads to row 0.
    if (d->pos >= static_cast<qsizetype>(d->rows.size()))
        throw platform::Error(msgNoCurrentRow);
    ++d->pos;
}

void Recordset::movePrevious()
{
    if (!d)
        throw platform::Error(msgClosed);
    d->settle();
    // From after the last row this leads to the last row, and from row 0 to -1, where bof() is
    // true.
    if (d->pos < 0 || d->rows.size() == 0)
        throw platform::Error(msgNoCurrentRow);
    --d->pos;
}

void Recordset::moveLast()
{
    if (!d)
        throw platform::Error(msgClosed);
    d->settle();
    d->pos = d->rows.size() == 0 ? 0 : static_cast<qsizetype>(d->rows.size()) - 1;
}

// Gives -1 when closed instead of throwing. Counting a streamed set ends the streaming and runs
// the query again; a row being added is not counted until written.
int Recordset::recordCount() const
{
    if (!d)
        return -1;
    d->stopStreaming();
    d->ensureLoaded();
    return static_cast<int>(d->rows.size());
}

int Recordset::fieldCount() const
{
    if (!d)
        throw platform::Error(msgClosed);
    return static_cast<int>(d->names.size());
}

QString Recordset::fieldName(int index) const
{
    if (!d)
        throw platform::Error(msgClosed);
    if (index < 0 || index >= d->names.size())
        throw platform::Error(msgNoField(QString::number(index)));
    return d->names[index];
}

bool Recordset::hasField(const QString &name) const
{
    return d && d->index.contains(foldName(name));
}

int Recordset::fieldIndex(const QString &name) const
{
    if (!d)
        throw platform::Error(msgClosed);
    return d->field(name);
}

QVariant Recordset::value(const QString &name) const
{
    return value(fieldIndex(name));
}

QVariant Recordset::value(int index) const
{
    if (!d)
        throw platform::Error(msgClosed);
    d->requireField(index);
    if (const auto v = d->editedValue(index))
        return *v;
    // The cell may point into n and x, so they must live until valueOf() has made its result.
    sqlite3_int64 n;
    double x;
    return RowStore::valueOf(d->currentCell(index, n, x));
}

QString Recordset::text(const QString &name) const
{
    return text(fieldIndex(name));
}

// Null throws here, in a newly set value as in a stored one; textOrEmpty() is for callers that
// accept Null.
QString Recordset::text(int index) const
{
    if (!d)
        throw platform::Error(msgClosed);
    d->requireField(index);
    if (const auto v = d->editedValue(index)) {
        if (v->isNull())
            throw platform::Error(msgInvalidNull);
        return v->toString();
    }
    sqlite3_int64 n;
    double x;
    const Cell c = d->currentCell(index, n, x);
    if (c.type == SQLITE_NULL)
        throw platform::Error(msgInvalidNull);
    return RowStore::textOf(c);
}

QString Recordset::textOrEmpty(int index) const
{
    if (!d)
        throw platform::Error(msgClosed);
    d->requireField(index);
    if (const auto v = d->editedValue(index))
        return v->isNull() ? QString() : v->toString();
    sqlite3_int64 n;
    double x;
    return RowStore::textOf(d->currentCell(index, n, x));
}

// Gives the stored UTF-8 bytes without making a QString. utf8 views memory it does not own, so use
// it before the result set moves or closes. False, with utf8 untouched, means an edited field or a
// stored value that is not text, and the caller must read it another way.
bool Recordset::storedText(int index, QByteArrayView &utf8) const
{
    if (!d)
        throw platform::Error(msgClosed);
    d->requireField(index);
    if (d->editedValue(index))
        return false;
    sqlite3_int64 n;
    double x;
    const Cell c = d->currentCell(index, n, x);
    if (c.type != SQLITE_TEXT)
        return false;
    utf8 = QByteArrayView(c.data, qsizetype(c.length));
    return true;
}

qint64 Recordset::rowIdentity() const
{
    if (!d)
        throw platform::Error(msgClosed);
    if (!d->hasRowid)
        throw platform::Error(QStringLiteral("O conjunto de registros não identifica as suas linhas."));
    if (d->edit == Impl::Edit::Adding)
        throw platform::Error(msgNoCurrentRow);
    return static_cast<qint64>(d->currentRowid());
}

// Starts a row in memory only: an earlier edit is written first, nothing of the new row is until
// update() or a move, and the table's rows are not read for it.
void Recordset::addNew()
{
    if (!d)
        throw platform::Error(msgClosed);
    d->requireWritable();
    d->finishPending();
    d->edit = Impl::Edit::Adding;
    d->pending.clear();
}

void Recordset::setValue(const QString &name, const QVariant &value)
{
    if (!d)
        throw platform::Error(msgClosed);
    d->requireWritable();
    const int col = d->field(name);
    // The first value set on a stored row starts the edit and needs a current row; after addNew()
    // that check is passed over.
    if (d->edit == Impl::Edit::None) {
        d->ensureLoaded();
        if (!d->atRow())
            throw platform::Error(msgNoCurrentRow);
        d->edit = Impl::Edit::Changing;
    }
    // A second value for the same field replaces the first, so each field appears once in the
    // insert or update.
    for (auto &p : d->pending)
        if (p.first == col) {
            p.second = value;
            return;
        }
    d->pending.emplace_back(col, value);
}

void Recordset::update()
{
    if (!d)
        throw platform::Error(msgClosed);
    if (d->edit == Impl::Edit::None)
        return;
    d->requireWritable();
    d->finishPending();
}

} // namespace store
