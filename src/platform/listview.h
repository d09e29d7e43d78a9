#pragma once
// Report-view list with column headers, items and sub-items, in the manner
// of the common list view: built on QTreeView over a model of its own, so
// that 100,000 rows fill in a blink. Item indexes count from 0 here; the
// item's own text is column 0, its sub-item i is column i.
#include <QAbstractTableModel>
#include <QAnyStringView>
#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>
#include <QTreeView>
#include <QVarLengthArray>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

struct ColumnHeader {
    QString text;
    int widthTwips = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// One row held compactly in a single block: a word telling the cell count
// and the forms below, where each cell ends (in 16 bits when the row is
// shorter than 65,536 characters, as nearly every one is), then the cells'
// texts back to back, one byte per character when every character of the
// row is below U+0100 (nearly every row), two otherwise. A big list thus
// costs one small allocation per row and about one byte per character.
// Positions count characters either way, as UTF-16 units.
class ListRow {
public:
    // Marks a row that keeps no identity.
    static constexpr qint64 kNoIdentity = std::numeric_limits<qint64>::min();

    ListRow() = default;
    // cells cells of text; ends[i] where cell i ends in it.
    ListRow(QStringView text, const quint32 *ends, int cells);
    // The same for a row known to be all Latin-1.
    ListRow(QLatin1StringView text, const quint32 *ends, int cells);

    int cellCount() const { return m_block ? int(m_block[0] & kCellsMask) : 0; }
    // Empty for a cell the row does not have. Latin-1 or UTF-16.
    QAnyStringView cellView(int column) const;
    // The first count cells at once (empty past the row's own), for a walk
    // over every cell.
    void cellViews(QAnyStringView *out, int count) const;
    // Where the row lies in memory (to ask for it early); null when empty.
    const void *storage() const { return m_block.get(); }

    // Out of sight: the identity of the record the row was loaded from.
    qint64 identity = kNoIdentity;

private:
    static constexpr quint32 kWide = 1u << 31;       // the texts are UTF-16
    static constexpr quint32 kShortEnds = 1u << 30;  // the ends take 16 bits
    static constexpr quint32 kCellsMask = kShortEnds - 1;
    // Calls f with where the cells end (16 or 32 bits each), where their
    // text starts, and whether it is UTF-16; for a row with cells.
    template <class F>
    decltype(auto) withEnds(F &&f) const
    {
        const quint32 head = m_block[0];
        const size_t cells = head & kCellsMask;
        const char *after = reinterpret_cast<const char *>(m_block.get() + 1);
        const bool wide = head & kWide;
        if (head & kShortEnds)
            return f(reinterpret_cast<const quint16 *>(after), after + cells * 2, wide);
        return f(reinterpret_cast<const quint32 *>(after), after + cells * 4, wide);
    }
    static QAnyStringView view(const char *text, quint32 start, quint32 end, bool wide)
    {
        const qsizetype n = qsizetype(end - start);
        if (wide)
            return QStringView(reinterpret_cast<const char16_t *>(text) + start, n);
        return QLatin1StringView(text + start, n);
    }
    // The block for cells cells and units characters; where the text goes.
    void *allocate(const quint32 *ends, int cells, qsizetype units, bool wide);
    std::unique_ptr<quint32[]> m_block;
};

// Inline: an export and the view read every cell through them.
inline QAnyStringView ListRow::cellView(int column) const
{
    if (column < 0 || column >= cellCount())
        return {};
    return withEnds([&](const auto *ends, const char *text, bool wide) {
        const quint32 start = column == 0 ? 0 : ends[column - 1];
        return view(text, start, ends[column], wide);
    });
}

inline void ListRow::cellViews(QAnyStringView *out, int count) const
{
    const int own = std::min(count, cellCount());
    if (own > 0) {
        withEnds([&](const auto *ends, const char *text, bool wide) {
            quint32 start = 0;
            for (int c = 0; c < own; ++c) {
                out[c] = view(text, start, ends[c], wide);
                start = ends[c];
            }
        });
    }
    for (int c = std::max(own, 0); c < count; ++c)
        out[c] = {};
}

// Rows built without a QStringList each: beginRow, addCell for every cell
// in column order, endRow; then hand the lot to ListView::setItemRows.
class ListRows {
public:
    void reserve(qsizetype rows) { m_rows.reserve(size_t(rows)); }
    void beginRow();
    void addCell(QStringView text);
    // The same for a text in UTF-8 (as a database stores it), decoded
    // straight into the row: no string of its own per cell.
    void addCellUtf8(QByteArrayView utf8);
    // The identity of the record behind the row being built (not shown).
    void setIdentity(qint64 identity);
    void endRow();
    qsizetype size() const { return qsizetype(m_rows.size()); }

private:
    void widen();
    void appendUtf8Wide(QByteArrayView utf8, bool cellStart);

    friend class ListItemsModel;
    std::vector<ListRow> m_rows;
    // The row being built, in Latin-1 while all of it is, else in UTF-16;
    // their room is reused.
    QByteArray m_latin1;
    QString m_text;
    bool m_wide = false;
    QVarLengthArray<quint32, 16> m_ends;
    // As QString::fromUtf8 decodes: a byte order mark is dropped at a
    // text's start (m_utf8Start) and kept anywhere else (m_utf8).
    QStringDecoder m_utf8Start{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    QStringDecoder m_utf8{QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
    qint64 m_identity = ListRow::kNoIdentity;
    bool m_open = false;
};

class ListItemsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    void setHeaders(std::vector<ColumnHeader> headers);
    const std::vector<ColumnHeader> &headers() const { return m_headers; }
    // Records the designed width only; the view holds the width in pixels.
    void setHeaderWidthTwips(int column, int widthTwips);
    void clearRows();
    void setRows(std::vector<QStringList> rows);
    void setListRows(ListRows rows);
    int appendRow(const QStringList &cells);
    void setCell(int row, int column, const QString &text);
    QString cell(int row, int column) const;
    // The cell's text without a copy (Latin-1 or UTF-16); empty when
    // absent. Valid until the rows next change.
    // Inline: an export reads every cell through it.
    QAnyStringView cellView(int row, int column) const
    {
        if (row < 0 || row >= int(m_rows.size()))
            return {};
        return m_rows[size_t(row)].cellView(column);
    }
    // The row's first count cells at once (empty when absent), valid as
    // cellView's.
    void cellViews(int row, QAnyStringView *out, int count) const
    {
        if (row < 0 || row >= int(m_rows.size())) {
            for (int c = 0; c < count; ++c)
                out[c] = {};
            return;
        }
        m_rows[size_t(row)].cellViews(out, count);
    }
    std::optional<qint64> identity(int row) const;
    // Asks early for the memory of a row about to be read, without waiting
    // for it (a row's texts lie apart from the others').
    void prefetchRow(int row) const
    {
        if (row < 0 || row >= int(m_rows.size()))
            return;
        const char *p = static_cast<const char *>(m_rows[size_t(row)].storage());
        if (!p)
            return;
        // A typical row fits in four cache lines; a prefetch never faults.
        for (int line = 0; line < 4; ++line)
            __builtin_prefetch(p + 64 * line);
    }

private:
    std::vector<ColumnHeader> m_headers;
    std::vector<ListRow> m_rows;
};

class ListView : public QTreeView {
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);

    // Columns
    void addColumn(const QString &text, int widthTwips, Qt::Alignment a = Qt::AlignLeft);
    int columnCount() const;
    ColumnHeader columnHeader(int column) const;
    void setColumnWidthTwips(int column, int widthTwips);
    int columnWidthTwips(int column) const;

    // Items
    void clearItems();                          // ListItems.Clear
    int addItem(const QString &text);           // returns the new item's index
    void setSubItem(int item, int subItem, const QString &text);
    void setItems(std::vector<QStringList> rows); // bulk fill, one reset
    void setItemRows(ListRows rows);              // the same, rows built compactly
    int itemCount() const;
    QString itemText(int item) const;
    QString subItem(int item, int subItem) const; // "" when absent
    // The identity the loader kept for the item; none for an item added
    // without one.
    std::optional<qint64> itemIdentity(int item) const;

    // The selected item, -1 when none. When items are added to a list that
    // has none selected, the first item becomes the selected one.
    int selectedIndex() const;
    void setSelectedIndex(int item);

    void setFontPointSize(double pt);
    double fontPointSize() const;

    ListItemsModel *itemsModel() const { return m_model; }

signals:
    void DblClick();
    // button: 1 left, 2 right, 4 middle; shift: 1 shift, 2 ctrl, 4 alt;
    // x, y: the pointer position in twips within the list.
    void MouseDown(int button, int shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void selectFirstIfNone();
    ListItemsModel *m_model;
};

} // namespace platform
