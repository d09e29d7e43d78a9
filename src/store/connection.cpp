#include "store/connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "store/jettext.h"
#include "store/physicalhandle.h"

namespace store {

// ------------------------------------------------------------------ errors

namespace {

QString tr8(const char *s) { return QString::fromUtf8(s ? s : ""); }

const QString msgClosed = QStringLiteral("A operação não é permitida quando o objeto está fechado.");
const QString msgAlreadyOpen = QStringLiteral("A operação não é permitida quando o objeto está aberto.");
const QString msgNoConnection = QStringLiteral(
    "A conexão não pode ser usada para executar esta operação. Ela está fechada ou é inválida neste contexto.");
const QString msgNoCurrentRow = QStringLiteral(
    "BOF ou EOF é verdadeiro, ou o registro atual foi excluído. A operação solicitada requer um registro atual.");
const QString msgReadOnly = QStringLiteral(
    "O conjunto de registros atual não permite atualização. Isso pode ser uma limitação do provedor ou do tipo de bloqueio selecionado.");
const QString msgInvalidNull = QStringLiteral("Uso inválido de Null");
const QString msgRowGone = QStringLiteral(
    "Não foi possível localizar a linha para atualização. Ela pode ter sido excluída por outro usuário.");

QString msgNoField(const QString &name)
{
    return QStringLiteral("O item '%1' não foi encontrado na coleção correspondente ao nome ou ao ordinal solicitado.")
        .arg(name);
}

} // namespace

bool isDamagedFile(const std::exception &e)
{
    const auto *d = dynamic_cast<const DatabaseError *>(&e);
    return d && (d->resultCode() & 0xff) == SQLITE_CORRUPT;
}

PhysicalHandle::~PhysicalHandle()
{
    if (db)
        sqlite3_close_v2(db);
}

// -------------------------------------------------------------- statements

namespace {

struct Stmt {
    sqlite3_stmt *st = nullptr;
    Stmt() = default;
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
    ~Stmt() { reset(); }
    void reset()
    {
        if (st)
            sqlite3_finalize(st);
        st = nullptr;
    }
};

// Prepares the first statement of sql; tail gets what follows it.
void prepare(sqlite3 *db, const QByteArray &sql, Stmt &out, int offset = 0, int *tailOffset = nullptr)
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
        rc = sqlite3_bind_blob64(st, i, b.constData(), static_cast<sqlite3_uint64>(b.size()),
                                 SQLITE_TRANSIENT);
        break;
    }
    default: {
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
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        throwSqlite(rc, db);
}

// A short write transaction of our own, unless the caller already holds one.
class WriteTransaction {
public:
    WriteTransaction(sqlite3 *db, bool immediate) : m_db(db)
    {
        if (sqlite3_get_autocommit(db)) {
            execPlain(db, immediate ? "BEGIN IMMEDIATE" : "BEGIN");
            m_active = true;
        }
    }
    ~WriteTransaction()
    {
        if (m_active)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit()
    {
        if (m_active) {
            execPlain(m_db, "COMMIT");
            m_active = false;
        }
    }

private:
    sqlite3 *m_db;
    bool m_active = false;
};

} // namespace

// -------------------------------------------------------------------- pool

namespace {

struct Pool {
    std::mutex mutex;
    std::vector<std::unique_ptr<PhysicalHandle>> idle; // oldest first
    std::map<QString, quint64> generation;             // canonical path -> drops so far
    int physicalOpens = 0;
};

// Never destroyed: the shared connection of the modules (a static) may still
// hand its handle back while the program's statics are being torn down.
Pool &pool()
{
    static Pool *const p = new Pool;
    return *p;
}

constexpr size_t kMaxIdleHandles = 4;
constexpr off_t kSmallestDatabase = 512; // the smallest page size SQLite knows

// The most a handle's page cache may hold: a quarter of the machine's
// memory, at most 512 MiB (a file of about two million contacts).
qint64 pageCacheBoundKiB()
{
    constexpr qint64 kMaxKiB = 512 * 1024;
    constexpr qint64 kMinKiB = 64 * 1024;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return kMinKiB;
    const qint64 quarter = qint64(pages) / 4 * (qint64(pageSize) / 1024);
    return std::clamp(quarter, kMinKiB, kMaxKiB);
}

QByteArray makePoolKey(const QString &canonicalPath, const QString &password)
{
    static const bool sodiumReady = sodium_init() >= 0;
    (void)sodiumReady;
    QByteArray pw = password.toUtf8();
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char *>(pw.constData()),
                       static_cast<unsigned long long>(pw.size()), nullptr, 0);
    sodium_memzero(pw.data(), static_cast<size_t>(pw.size()));
    return canonicalPath.toUtf8() + '\0'
           + QByteArray(reinterpret_cast<const char *>(hash), sizeof hash).toHex();
}

quint64 currentGeneration(Pool &p, const QString &canonicalPath)
{
    auto it = p.generation.find(canonicalPath);
    return it == p.generation.end() ? 0 : it->second;
}

bool statFile(const QString &path, struct stat &st)
{
    const QByteArray p = QFile::encodeName(path);
    return ::stat(p.constData(), &st) == 0;
}

// A cheap read that makes SQLCipher decrypt the first page: fails on a wrong
// key, a foreign or a damaged file.
int verifyHandle(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

std::unique_ptr<PhysicalHandle> takeIdle(const QByteArray &key, const struct stat &st)
{
    Pool &p = pool();
    std::lock_guard lock(p.mutex);
    std::unique_ptr<PhysicalHandle> found;
    for (auto it = p.idle.begin(); it != p.idle.end();) {
        PhysicalHandle &h = **it;
        if (h.poolKey != key) {
            ++it;
            continue;
        }
        if (h.device != st.st_dev || h.inode != st.st_ino
            || h.generation != currentGeneration(p, h.canonicalPath)) {
            it = p.idle.erase(it); // the file was replaced: the handle is stale
            continue;
        }
        if (!found) {
            // The most recently returned one has the warmest cache.
            found = std::move(*it);
            it = p.idle.erase(it);
            continue;
        }
        ++it;
    }
    return found;
}

void returnToPool(PhysicalHandle *raw)
{
    std::unique_ptr<PhysicalHandle> h(raw);
    if (!h || !h->db)
        return;
    if (!sqlite3_get_autocommit(h->db))
        sqlite3_exec(h->db, "ROLLBACK", nullptr, nullptr, nullptr);
    // A handle still running a statement is not fit for another user.
    if (sqlite3_next_stmt(h->db, nullptr) != nullptr)
        return;
    struct stat st;
    if (!statFile(h->canonicalPath, st) || st.st_dev != h->device || st.st_ino != h->inode)
        return;
    Pool &p = pool();
    std::lock_guard lock(p.mutex);
    if (h->generation != currentGeneration(p, h->canonicalPath))
        return;
    // Only the handle returned last keeps its cache warm: it is the one the
    // next open of the file takes.
    for (auto &other : p.idle)
        if (other->poolKey == h->poolKey)
            sqlite3_db_release_memory(other->db);
    p.idle.push_back(std::move(h));
    while (p.idle.size() > kMaxIdleHandles)
        p.idle.erase(p.idle.begin());
}

std::unique_ptr<PhysicalHandle> openFresh(const QString &canonicalPath, const QString &password,
                                          const QByteArray &key, const QString &shownPath)
{
    auto h = std::make_unique<PhysicalHandle>();
    h->canonicalPath = canonicalPath;
    h->poolKey = key;
    const QByteArray file = QFile::encodeName(canonicalPath);
    // A handle serves one user at a time (the pool hands it out under its
    // lock), so SQLite's own per-call locking is not needed: reading a large
    // result calls into it several times per value.
    int rc = sqlite3_open_v2(file.constData(), &h->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK)
        throwSqlite(rc, nullptr, shownPath);
    if (!password.isEmpty()) {
        QByteArray pw = password.toUtf8();
        rc = sqlite3_key(h->db, pw.constData(), pw.size());
        sodium_memzero(pw.data(), static_cast<size_t>(pw.size()));
        if (rc != SQLITE_OK)
            throwSqlite(rc, h->db, shownPath);
    }
    rc = registerJetText(h->db);
    if (rc != SQLITE_OK)
        throwSqlite(rc, h->db, shownPath);
    // Two computers writing one file wait for each other instead of failing.
    sqlite3_busy_timeout(h->db, 5000);
    rc = verifyHandle(h->db);
    if (rc != SQLITE_OK)
        throwSqlite(rc, h->db, shownPath);
    // A rollback journal beside the file works on network shares; WAL does not.
    execPlain(h->db, "PRAGMA journal_mode=DELETE");
    // The loaders read whole tables in index order: with the table's pages
    // kept decrypted, a reload does not decrypt them again. The cache grows
    // only as pages are read, so with the file, up to the bound.
    const QByteArray cache = "PRAGMA cache_size=-" + QByteArray::number(pageCacheBoundKiB());
    execPlain(h->db, cache.constData());

    struct stat st;
    if (!statFile(canonicalPath, st))
        throw platform::Error(QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(shownPath));
    h->device = st.st_dev;
    h->inode = st.st_ino;
    Pool &p = pool();
    std::lock_guard lock(p.mutex);
    h->generation = currentGeneration(p, canonicalPath);
    ++p.physicalOpens;
    return h;
}

} // namespace

PoolStats poolStats()
{
    Pool &p = pool();
    std::lock_guard lock(p.mutex);
    return PoolStats{p.physicalOpens, static_cast<int>(p.idle.size())};
}

void dropPooledHandles(const QString &path)
{
    const QFileInfo fi(path);
    QStringList names{QDir::cleanPath(fi.absoluteFilePath())};
    const QString canonical = fi.canonicalFilePath();
    if (!canonical.isEmpty() && canonical != names.front())
        names << canonical;
    std::vector<std::unique_ptr<PhysicalHandle>> dropped; // closed outside the lock
    Pool &p = pool();
    std::lock_guard lock(p.mutex);
    for (const QString &n : names)
        ++p.generation[n];
    for (auto it = p.idle.begin(); it != p.idle.end();) {
        if (names.contains((*it)->canonicalPath)) {
            dropped.push_back(std::move(*it));
            it = p.idle.erase(it);
        } else {
            ++it;
        }
    }
}

// -------------------------------------------------------------- connection

std::shared_ptr<Connection> Connection::create()
{
    return std::shared_ptr<Connection>(new Connection());
}

Connection::~Connection()
{
    m_handle.reset();
}

void Connection::open(const QString &path, const QString &password)
{
    if (m_handle)
        throw platform::Error(msgAlreadyOpen);
    m_path = path;
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists())
        throw platform::Error(QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(path));
    if (!fi.isFile())
        throw platform::Error(QStringLiteral("Não foi possível abrir o arquivo '%1'.").arg(path));
    const QString canonical = fi.canonicalFilePath();
    struct stat st;
    if (canonical.isEmpty() || !statFile(canonical, st))
        throw platform::Error(QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(path));
    // SQLite would take an empty or very short file for a new database; the
    // program never makes one, and no database is shorter than its smallest
    // page, so such a file is no database of the program's.
    if (st.st_size < kSmallestDatabase)
        throwSqlite(SQLITE_NOTADB, nullptr, path);

    const QByteArray key = makePoolKey(canonical, password);
    std::unique_ptr<PhysicalHandle> h = takeIdle(key, st);
    if (h && verifyHandle(h->db) != SQLITE_OK)
        h.reset(); // changed under it: a fresh open tells what is wrong
    if (!h)
        h = openFresh(canonical, password, key, path);
    m_handle = std::shared_ptr<PhysicalHandle>(h.release(), returnToPool);
}

void Connection::close()
{
    if (!m_handle)
        throw platform::Error(msgClosed);
    m_handle.reset();
}

bool Connection::isOpen() const { return m_handle != nullptr; }

ObjectState Connection::state() const { return m_handle ? ObjectState::Open : ObjectState::Closed; }

QString Connection::path() const { return m_path; }

PhysicalHandle *Connection::handle() const { return m_handle.get(); }

void Connection::execute(const QString &sql, const QVariantList &params)
{
    if (!m_handle)
        throw platform::Error(msgNoConnection);
    sqlite3 *db = m_handle->db;
    const QByteArray text = sql.toUtf8();
    int offset = 0;
    bool first = true;
    while (offset < text.size()) {
        Stmt st;
        int next = 0;
        prepare(db, text, st, offset, &next);
        offset = next;
        if (!st.st)
            continue; // blanks or a comment
        bindAll(db, st.st, first ? params : QVariantList{});
        first = false;
        int rc;
        while ((rc = sqlite3_step(st.st)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            throwSqlite(rc, db);
    }
    if (first && !params.isEmpty())
        throw platform::Error(QStringLiteral("O comando espera 0 parâmetro(s), mas recebeu %1.")
                                  .arg(params.size()));
}

// --------------------------------------------------------------- recordset

namespace {

constexpr const char *kRowidAlias = "__dexlo_rowid";

// Rows kept compactly: the bytes of every value in large blocks that never
// move once written (so a cell can point into them, and reading many rows
// copies nothing twice), and a cell per value, in chunks of rows.
struct Cell {
    const char *data = nullptr;
    quint32 length = 0;
    unsigned char type = SQLITE_NULL;
};

// The store's blocks of row data, all of one size. Released ones wait here
// for the next result set, so that reading a large list again writes into
// memory already in use instead of the system handing out (and clearing)
// fresh pages every time.
constexpr size_t kBlock = size_t(1) << 20;

class BlockCache {
public:
    struct Release {
        void operator()(char *b) const;
    };
    using Block = std::unique_ptr<char[], Release>;

    Block take()
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_idle.empty()) {
                char *b = m_idle.back();
                m_idle.pop_back();
                return Block(b);
            }
        }
        return Block(new char[kBlock]);
    }

    void give(char *b)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_idle.size() < kKeep) {
                m_idle.push_back(b);
                return;
            }
        }
        delete[] b;
    }

private:
    static constexpr size_t kKeep = 64; // at most this many MiB wait unused
    std::mutex m_mutex;
    std::vector<char *> m_idle;
};

// Never destroyed, as the pool: result sets may outlive the other statics.
BlockCache &blockCache()
{
    static BlockCache *const c = new BlockCache;
    return *c;
}

void BlockCache::Release::operator()(char *b) const { blockCache().give(b); }

class ByteArena {
public:
    const char *add(const void *p, size_t n)
    {
        if (n == 0)
            return kEmpty;
        if (n > 0xffffffffull)
            throw platform::Error(QStringLiteral("Memória insuficiente."));
        if (n > m_left) {
            if (n > kBlock / 8) {
                // A long value gets memory of its own; the current block
                // keeps serving short ones.
                m_long.push_back(std::make_unique_for_overwrite<char[]>(n));
                std::memcpy(m_long.back().get(), p, n);
                return m_long.back().get();
            }
            m_blocks.push_back(blockCache().take());
            m_next = m_blocks.back().get();
            m_left = kBlock;
        }
        char *out = m_next;
        std::memcpy(out, p, n);
        m_next += n;
        m_left -= n;
        return out;
    }

    void clear()
    {
        m_blocks.clear();
        m_long.clear();
        m_next = nullptr;
        m_left = 0;
    }

private:
    static constexpr const char kEmpty[1] = {0};
    std::vector<BlockCache::Block> m_blocks;
    std::vector<std::unique_ptr<char[]>> m_long;
    char *m_next = nullptr;
    size_t m_left = 0;
};

static_assert(alignof(Cell) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

class RowStore {
public:
    int columns = 0;
    std::vector<sqlite3_int64> rowids;

    size_t size() const { return rowids.size(); }

    void clear()
    {
        m_chunks.clear();
        rowids.clear();
        m_arena.clear();
    }

    size_t appendRow(sqlite3_int64 rowid)
    {
        const size_t r = rowids.size();
        if (columns > 0 && r % rowsPerChunk() == 0)
            m_chunks.push_back(blockCache().take());
        rowids.push_back(rowid);
        Cell *row = rowCells(r);
        std::fill(row, row + columns, Cell{});
        return r;
    }

    void setFromColumn(size_t row, int col, sqlite3_stmt *st, int i)
    {
        read(rowCells(row)[col], st, i);
    }

    // The statement's current row, from its column first on, into row r.
    void setFromStatement(size_t row, sqlite3_stmt *st, int first)
    {
        Cell *cells = rowCells(row);
        for (int c = 0; c < columns; ++c)
            read(cells[c], st, c + first);
    }

    const Cell &cell(size_t row, int col) const { return rowCells(row)[col]; }

    QVariant get(size_t row, int col) const { return valueOf(cell(row, col)); }

    // The value as get() would give it, then as text; Null gives a null text.
    QString text(size_t row, int col) const { return textOf(cell(row, col)); }

    static QVariant valueOf(const Cell &c)
    {
        switch (c.type) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v;
            std::memcpy(&v, c.data, sizeof v);
            return QVariant(static_cast<qlonglong>(v));
        }
        case SQLITE_FLOAT: {
            double v;
            std::memcpy(&v, c.data, sizeof v);
            return QVariant(v);
        }
        case SQLITE_TEXT:
            return QVariant(decode(c));
        case SQLITE_BLOB:
            return QVariant(QByteArray(c.data, static_cast<qsizetype>(c.length)));
        default:
            return QVariant();
        }
    }

    static QString textOf(const Cell &c)
    {
        if (c.type == SQLITE_TEXT)
            return decode(c);
        if (c.type == SQLITE_NULL)
            return QString();
        return valueOf(c).toString();
    }

    // One column of the statement's current row as a cell that points into
    // the statement (valid until it moves); numbers go into the buffers.
    static Cell liveCell(sqlite3_stmt *st, int i, sqlite3_int64 &n, double &d)
    {
        Cell c;
        sqlite3_value *v = sqlite3_column_value(st, i);
        c.type = static_cast<unsigned char>(sqlite3_value_type(v));
        switch (c.type) {
        case SQLITE_INTEGER:
            n = sqlite3_value_int64(v);
            c.data = reinterpret_cast<const char *>(&n);
            c.length = sizeof n;
            break;
        case SQLITE_FLOAT:
            d = sqlite3_value_double(v);
            c.data = reinterpret_cast<const char *>(&d);
            c.length = sizeof d;
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void *p = c.type == SQLITE_TEXT ? static_cast<const void *>(sqlite3_value_text(v))
                                                  : sqlite3_value_blob(v);
            if (!p && sqlite3_errcode(sqlite3_db_handle(st)) == SQLITE_NOMEM)
                throwSqlite(SQLITE_NOMEM, nullptr);
            static constexpr char kEmpty[1] = {0};
            c.data = p ? static_cast<const char *>(p) : kEmpty;
            c.length = p ? static_cast<quint32>(sqlite3_value_bytes(v)) : 0;
            break;
        }
        default:
            c.type = SQLITE_NULL;
            break;
        }
        return c;
    }

private:
    // The cells of a chunk of rows fill one block (a row has at most a few
    // thousand columns, so a block holds at least one).
    std::vector<BlockCache::Block> m_chunks;
    ByteArena m_arena;

    size_t rowsPerChunk() const { return kBlock / (size_t(columns) * sizeof(Cell)); }

    Cell *rowCells(size_t row) const
    {
        if (columns == 0)
            return nullptr;
        const size_t perChunk = rowsPerChunk();
        return reinterpret_cast<Cell *>(m_chunks[row / perChunk].get())
               + (row % perChunk) * size_t(columns);
    }

    // One column of the statement's current row. The value object is read
    // directly: one call into the statement per value instead of three (the
    // handle serves one user at a time, so nothing else touches it meanwhile).
    void read(Cell &c, sqlite3_stmt *st, int i)
    {
        c = Cell{};
        sqlite3_value *v = sqlite3_column_value(st, i);
        c.type = static_cast<unsigned char>(sqlite3_value_type(v));
        switch (c.type) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 n = sqlite3_value_int64(v);
            put(c, &n, sizeof n);
            break;
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            put(c, &d, sizeof d);
            break;
        }
        case SQLITE_TEXT: {
            const auto *p = sqlite3_value_text(v);
            if (!p && sqlite3_errcode(sqlite3_db_handle(st)) == SQLITE_NOMEM)
                throwSqlite(SQLITE_NOMEM, nullptr);
            put(c, p, p ? static_cast<size_t>(sqlite3_value_bytes(v)) : 0);
            break;
        }
        case SQLITE_BLOB: {
            const void *p = sqlite3_value_blob(v);
            put(c, p, p ? static_cast<size_t>(sqlite3_value_bytes(v)) : 0);
            break;
        }
        default:
            c.type = SQLITE_NULL;
            break;
        }
    }

    static QString decode(const Cell &c)
    {
        if (c.length == 1 && static_cast<unsigned char>(*c.data) < 0x80)
            return shortText(*c.data);
        return QString::fromUtf8(c.data, static_cast<qsizetype>(c.length));
    }

    // Single blanks fill most cells: they share one string each.
    static const QString &shortText(char ch)
    {
        static const std::array<QString, 128> texts = [] {
            std::array<QString, 128> t;
            for (int i = 0; i < 128; ++i)
                t[static_cast<size_t>(i)] = QString(QChar(i));
            return t;
        }();
        return texts[static_cast<unsigned char>(ch)];
    }

    void put(Cell &c, const void *p, size_t n)
    {
        c.data = m_arena.add(p, n);
        c.length = static_cast<quint32>(n);
    }
};

QString foldName(const QString &s) { return s.toCaseFolded(); }

QString quoteIdent(const QString &name)
{
    QString q = name;
    q.replace('"', QLatin1String("\"\""));
    return '"' + q + '"';
}

// A bare table name, optionally in brackets.
std::optional<QString> bareTableName(const QString &source)
{
    static const QRegularExpression re(QStringLiteral("^\\s*\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?\\s*$"));
    const auto m = re.match(source);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1);
}

// "select * from T [where ...|order by ...|limit ...]" gets the row identity
// of T as its first column, so that its rows can be written back.
std::optional<QString> withRowid(const QString &source)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+(\\[?[A-Za-z_][A-Za-z0-9_]*\\]?)((?:\\s+(?:where|order|limit)\\b.*)?)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(source);
    if (!m.hasMatch())
        return std::nullopt;
    const QString table = m.captured(1);
    return QStringLiteral("select %1.rowid AS %2, * from %1%3")
        .arg(table, QString::fromLatin1(kRowidAlias), m.captured(2));
}

} // namespace

struct Recordset::Impl {
    std::shared_ptr<Connection> cn;
    CursorType cursor = CursorType::ForwardOnly;
    LockType lock = LockType::ReadOnly;
    QByteArray sql; // what is read, row identity first when writable
    QVariantList params;
    bool hasRowid = false;
    QString table; // the single table written back
    QStringList names;
    QStringList origins; // the table's column behind each field
    QHash<QString, int> index;
    RowStore rows;
    bool loaded = false;
    qsizetype pos = 0; // -1: before the first row; rows.size(): after the last
    std::optional<sqlite3_int64> positionHint;

    enum class Edit { None, Changing, Adding } edit = Edit::None;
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
            origins << (origin ? tr8(origin) : name);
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
        if (rc != SQLITE_DONE)
            throwSqlite(rc, h);
    }

    void placeAfterLoad()
    {
        pos = 0;
        if (positionHint && hasRowid) {
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows.rowids[i] == *positionHint) {
                    pos = static_cast<qsizetype>(i);
                    break;
                }
        }
        positionHint.reset();
    }

    void ensureLoaded()
    {
        if (loaded)
            return;
        Stmt st;
        prepare(db(), sql, st);
        bindAll(db(), st.st, params);
        readRows(st.st);
        loaded = true;
        placeAfterLoad();
        releaseConnectionIfDone();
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
        for (int i = 1; i < n; ++i) {
            const QString name = tr8(sqlite3_column_origin_name(st.st, i));
            for (int c = 0; c < rows.columns; ++c)
                if (origins[c].compare(name, Qt::CaseInsensitive) == 0)
                    rows.setFromColumn(r, c, st.st, i);
        }
    }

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
        if (sqlite3_changes(h) != 1)
            throw platform::Error(msgRowGone);
        tx.commit();
        reread(static_cast<size_t>(pos), rowid);
    }

    void finishPending()
    {
        if (edit == Edit::None)
            return;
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
    if (!st.st)
        throw platform::Error(QStringLiteral("O comando não contém nenhuma instrução."));
    impl->describeColumns(st.st);
    bindAll(db, st.st, params);
    // A table is opened mostly to add a row: its rows are read only when
    // first asked for.
    if (!table && streamed) {
        impl->live.st = std::exchange(st.st, nullptr);
        impl->streaming = true;
        impl->pos = 0;
        impl->stepLive();
    } else if (!table) {
        impl->readRows(st.st);
        impl->loaded = true;
        impl->placeAfterLoad();
        impl->releaseConnectionIfDone();
    }
    d = std::move(impl);
}

void Recordset::close()
{
    if (!d)
        throw platform::Error(msgClosed);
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
    if (d->streaming)
        return d->pos == 0 && d->live.st == nullptr;
    d->ensureLoaded();
    return d->rows.size() == 0 || d->pos < 0;
}

void Recordset::moveFirst()
{
    if (!d)
        throw platform::Error(msgClosed);
    d->finishPending();
    d->stopStreaming();
    d->ensureLoaded();
    d->pos = 0;
}

void Recordset::moveNext()
{
    if (!d)
        throw platform::Error(msgClosed);
    d->finishPending();
    if (d->streaming) {
        if (!d->live.st)
            throw platform::Error(msgNoCurrentRow);
        ++d->pos;
        d->stepLive();
        return;
    }
    d->ensureLoaded();
    if (d->pos >= static_cast<qsizetype>(d->rows.size()))
        throw platform::Error(msgNoCurrentRow);
    ++d->pos;
}

void Recordset::movePrevious()
{
    if (!d)
        throw platform::Error(msgClosed);
    d->finishPending();
    d->stopStreaming();
    d->ensureLoaded();
    if (d->pos < 0 || d->rows.size() == 0)
        throw platform::Error(msgNoCurrentRow);
    --d->pos;
}

void Recordset::moveLast()
{
    if (!d)
        throw platform::Error(msgClosed);
    d->finishPending();
    d->stopStreaming();
    d->ensureLoaded();
    d->pos = d->rows.size() == 0 ? 0 : static_cast<qsizetype>(d->rows.size()) - 1;
}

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
    sqlite3_int64 n;
    double x;
    return RowStore::valueOf(d->currentCell(index, n, x));
}

QString Recordset::text(const QString &name) const
{
    return text(fieldIndex(name));
}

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
    if (d->edit == Impl::Edit::None) {
        d->ensureLoaded();
        if (!d->atRow())
            throw platform::Error(msgNoCurrentRow);
        d->edit = Impl::Edit::Changing;
    }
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

ImmediateTransaction::ImmediateTransaction(const std::shared_ptr<Connection> &cn) : m_cn(cn)
{
    PhysicalHandle *h = m_cn ? m_cn->handle() : nullptr;
    if (!h)
        throw platform::Error(msgNoConnection);
    execPlain(h->db, "BEGIN IMMEDIATE");
    m_active = true;
}

ImmediateTransaction::~ImmediateTransaction()
{
    if (!m_active)
        return;
    if (PhysicalHandle *h = m_cn->handle())
        sqlite3_exec(h->db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void ImmediateTransaction::commit()
{
    if (!m_active)
        return;
    PhysicalHandle *h = m_cn->handle();
    if (!h)
        throw platform::Error(msgNoConnection);
    execPlain(h->db, "COMMIT");
    m_active = false;
}

QString likeEscapeKey(const QString &key)
{
    QString out;
    out.reserve(key.size() + 4);
    for (QChar c : key) {
        if (c == '\\' || c == '%' || c == '_' || c == '[')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace store
