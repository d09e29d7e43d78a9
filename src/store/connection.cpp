#include "store/connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "store/jettext.h"
#include "store/physicalhandle.h"
#include "store/statement.h"

namespace store {

using namespace detail;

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

