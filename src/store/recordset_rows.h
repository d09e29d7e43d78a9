#pragma once
// How a result set keeps its rows, and the small text helpers of its
// queries; included by recordset.cpp alone.
#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/errors.h"
#include "store/physicalhandle.h"

namespace store::detail {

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
inline BlockCache &blockCache()
{
    static BlockCache *const c = new BlockCache;
    return *c;
}

inline void BlockCache::Release::operator()(char *b) const { blockCache().give(b); }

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

inline QString foldName(const QString &s) { return s.toCaseFolded(); }

inline QString quoteIdent(const QString &name)
{
    QString q = name;
    q.replace('"', QLatin1String("\"\""));
    return '"' + q + '"';
}

// A bare table name, optionally in brackets.
inline std::optional<QString> bareTableName(const QString &source)
{
    static const QRegularExpression re(QStringLiteral("^\\s*\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?\\s*$"));
    const auto m = re.match(source);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1);
}

// "select * from T [where ...|order by ...|limit ...]" gets the row identity
// of T as its first column, so that its rows can be written back.
inline std::optional<QString> withRowid(const QString &source)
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

} // namespace store::detail

