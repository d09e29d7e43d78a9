#include "platform/listview.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>
#include <cstring>

#include "platform/fonts.h"
#include "platform/twips.h"

namespace platform {

namespace {

// Whether every character of text is below U+0100.
bool fitsLatin1(QStringView text)
{
    const char16_t *u = text.utf16();
    char16_t all = 0;
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        all |= u[i];
    return all <= 0xFF;
}

// text, known to fit Latin-1, one byte per character from out on.
void narrowInto(uchar *out, QStringView text)
{
    const char16_t *u = text.utf16();
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        out[i] = uchar(u[i]);
}

} // namespace

// ---- ListRows ------------------------------------------------------------

void *ListRow::allocate(const quint32 *ends, int cells, qsizetype units, bool wide)
{
    quint32 last = 0;
    for (int c = 0; c < cells; ++c)
        last = std::max(last, ends[c]);
    const bool shortEnds = last <= 0xFFFF;
    const size_t endBytes = size_t(cells) * (shortEnds ? 2 : 4);
    const size_t bytes = 4 + endBytes + size_t(units) * (wide ? 2 : 1);
    m_block.reset(new quint32[(bytes + 3) / 4]);
    m_block[0] = quint32(cells) | (wide ? kWide : 0) | (shortEnds ? kShortEnds : 0);
    char *after = reinterpret_cast<char *>(m_block.get() + 1);
    if (shortEnds) {
        auto *e = reinterpret_cast<quint16 *>(after);
        for (int c = 0; c < cells; ++c)
            e[c] = quint16(ends[c]);
    } else {
        std::memcpy(after, ends, endBytes);
    }
    return after + endBytes;
}

ListRow::ListRow(QStringView text, const quint32 *ends, int cells)
{
    if (cells <= 0)
        return;
    const qsizetype n = text.size();
    const bool wide = !fitsLatin1(text);
    void *out = allocate(ends, cells, n, wide);
    if (wide)
        std::memcpy(out, text.utf16(), size_t(n) * 2);
    else
        narrowInto(static_cast<uchar *>(out), text);
}

ListRow::ListRow(QLatin1StringView text, const quint32 *ends, int cells)
{
    if (cells > 0)
        std::memcpy(allocate(ends, cells, text.size(), false), text.data(), size_t(text.size()));
}

namespace {

// A row from a list of cells.
ListRow packRow(const QStringList &cells)
{
    QString text;
    QVarLengthArray<quint32, 16> ends;
    qsizetype total = 0;
    for (const QString &c : cells)
        total += c.size();
    text.reserve(total);
    for (const QString &c : cells) {
        text.append(c);
        ends.append(quint32(text.size()));
    }
    return ListRow(text, ends.constData(), int(ends.size()));
}

} // namespace

void ListRows::beginRow()
{
    if (m_open)
        endRow();
    m_latin1.truncate(0);
    m_text.truncate(0);
    m_wide = false;
    m_ends.clear();
    m_identity = ListRow::kNoIdentity;
    m_open = true;
}

// A character beyond Latin-1 came: the row so far goes over to UTF-16.
void ListRows::widen()
{
    const qsizetype n = m_latin1.size();
    m_text.resize(n);
    auto *out = reinterpret_cast<char16_t *>(m_text.data());
    const auto *in = reinterpret_cast<const uchar *>(m_latin1.constData());
    for (qsizetype i = 0; i < n; ++i)
        out[i] = in[i];
    m_wide = true;
}

void ListRows::addCell(QStringView text)
{
    if (!m_open)
        beginRow();
    if (!m_wide) {
        if (fitsLatin1(text)) {
            const qsizetype at = m_latin1.size();
            const qsizetype n = text.size();
            m_latin1.resize(at + n);
            narrowInto(reinterpret_cast<uchar *>(m_latin1.data()) + at, text);
            m_ends.append(quint32(at + n));
            return;
        }
        widen();
    }
    m_text.append(text);
    m_ends.append(quint32(m_text.size()));
}

// UTF-8 decoded onto the UTF-16 row; cellStart when utf8 is where the cell
// begins (a byte order mark there is dropped, as QString::fromUtf8 does).
void ListRows::appendUtf8Wide(QByteArrayView utf8, bool cellStart)
{
    const qsizetype at = m_text.size();
    const qsizetype n = utf8.size();
    // UTF-8 never takes fewer bytes than UTF-16 units: room for the worst.
    m_text.resize(at + n);
    auto *out = reinterpret_cast<char16_t *>(m_text.data()) + at;
    const auto *in = reinterpret_cast<const uchar *>(utf8.data());
    qsizetype i = 0;
    while (i < n && in[i] < 0x80) { // most cells are plain ASCII
        out[i] = in[i];
        ++i;
    }
    qsizetype end = at + i;
    if (i < n) {
        QStringDecoder &decoder = i == 0 && cellStart ? m_utf8Start : m_utf8;
        const QChar *e = decoder.appendToBuffer(reinterpret_cast<QChar *>(out + i), utf8.sliced(i));
        end = e - m_text.constData();
    }
    m_text.truncate(end);
}

void ListRows::addCellUtf8(QByteArrayView utf8)
{
    if (!m_open)
        beginRow();
    if (m_wide) {
        appendUtf8Wide(utf8, true);
        m_ends.append(quint32(m_text.size()));
        return;
    }
    // Straight into the Latin-1 row while the text is ASCII or two-byte
    // sequences of U+0080..U+00FF; anything else goes on in UTF-16.
    const qsizetype at = m_latin1.size();
    const qsizetype n = utf8.size();
    m_latin1.resize(at + n);
    auto *out = reinterpret_cast<uchar *>(m_latin1.data()) + at;
    const auto *in = reinterpret_cast<const uchar *>(utf8.data());
    qsizetype i = 0, o = 0;
    while (i < n) {
        if (i + 8 <= n) {
            quint64 w;
            std::memcpy(&w, in + i, 8);
            if ((w & 0x8080808080808080ULL) == 0) {
                std::memcpy(out + o, &w, 8);
                i += 8;
                o += 8;
                continue;
            }
        }
        const uchar c = in[i];
        if (c < 0x80) {
            out[o++] = c;
            ++i;
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < n && (in[i + 1] & 0xC0) == 0x80) {
            out[o++] = uchar(((c & 0x03) << 6) | (in[i + 1] & 0x3F));
            i += 2;
        } else {
            break;
        }
    }
    m_latin1.truncate(at + o);
    if (i < n) {
        widen();
        appendUtf8Wide(utf8.sliced(i), i == 0);
        m_ends.append(quint32(m_text.size()));
        return;
    }
    m_ends.append(quint32(at + o));
}

void ListRows::setIdentity(qint64 identity)
{
    if (!m_open)
        beginRow();
    m_identity = identity;
}

void ListRows::endRow()
{
    if (!m_open)
        return;
    // Built in place, packed at its exact size; the working string keeps
    // its room for the next row.
    ListRow &row = m_wide ? m_rows.emplace_back(QStringView(m_text), m_ends.constData(),
                                                int(m_ends.size()))
                          : m_rows.emplace_back(QLatin1StringView(m_latin1), m_ends.constData(),
                                                int(m_ends.size()));
    row.identity = m_identity;
    m_open = false;
}

// ---- ListItemsModel ------------------------------------------------------

namespace {

// A cell's text as the list shows it, on one line.
QString shownText(QString cell)
{
    // A row is one line high: each line break (CR LF, CR or LF) of a cell
    // shows as a blank; the cell's text itself keeps it.
    if (!cell.contains(u'\n') && !cell.contains(u'\r'))
        return cell;
    QString out;
    out.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const QChar c = cell[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < cell.size() && cell[i + 1] == u'\n')
                ++i;
            out += QChar(u' ');
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

int ListItemsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListItemsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant ListItemsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return shownText(cellView(index.row(), index.column()).toString());
    case Qt::TextAlignmentRole:
        if (index.column() < int(m_headers.size()))
            return QVariant::fromValue(m_headers[size_t(index.column())].alignment
                                       | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant ListItemsModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || section >= int(m_headers.size()))
        return {};
    if (role == Qt::DisplayRole)
        return m_headers[size_t(section)].text;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_headers[size_t(section)].alignment | Qt::AlignVCenter);
    return {};
}

void ListItemsModel::setHeaders(std::vector<ColumnHeader> headers)
{
    const int before = int(m_headers.size());
    const int after = int(headers.size());
    if (after > before) {
        // Growing keeps the rows, the selection and the widths set so far.
        beginInsertColumns({}, before, after - 1);
        m_headers = std::move(headers);
        endInsertColumns();
        if (before > 0)
            emit headerDataChanged(Qt::Horizontal, 0, before - 1);
        return;
    }
    beginResetModel();
    m_headers = std::move(headers);
    endResetModel();
}

void ListItemsModel::setHeaderWidthTwips(int column, int widthTwips)
{
    if (column >= 0 && column < int(m_headers.size()))
        m_headers[size_t(column)].widthTwips = widthTwips;
}

void ListItemsModel::clearRows()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void ListItemsModel::setRows(std::vector<QStringList> rows)
{
    std::vector<ListRow> packed;
    packed.reserve(rows.size());
    // All packed before the lists are freed: the rows' blocks then lie in
    // order in memory, as a loader's do, and a walk over them (an export)
    // does not wait on memory at every row. (Only the loaders' path,
    // ListRows, has to keep its peak near one copy.)
    for (const QStringList &cells : rows)
        packed.push_back(packRow(cells));
    rows = {};
    beginResetModel();
    m_rows = std::move(packed);
    endResetModel();
}

void ListItemsModel::setListRows(ListRows rows)
{
    rows.endRow();
    beginResetModel();
    m_rows = std::move(rows.m_rows);
    endResetModel();
}

int ListItemsModel::appendRow(const QStringList &cells)
{
    const int r = int(m_rows.size());
    beginInsertRows({}, r, r);
    m_rows.push_back(packRow(cells));
    endInsertRows();
    return r;
}

void ListItemsModel::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0)
        return;
    // The row is packed anew: a changed cell may change its width.
    ListRow &r = m_rows[size_t(row)];
    QStringList cells;
    cells.reserve(std::max(r.cellCount(), column + 1));
    for (int c = 0; c < r.cellCount(); ++c)
        cells.append(r.cellView(c).toString());
    // Cells up to this one are added empty.
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    const qint64 identity = r.identity;
    r = packRow(cells);
    r.identity = identity;
    if (column < int(m_headers.size())) {
        const QModelIndex i = index(row, column);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }
}

std::optional<qint64> ListItemsModel::identity(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return std::nullopt;
    const qint64 id = m_rows[size_t(row)].identity;
    if (id == ListRow::kNoIdentity)
        return std::nullopt;
    return id;
}

QString ListItemsModel::cell(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0)
        return {};
    const ListRow &r = m_rows[size_t(row)];
    if (column >= r.cellCount())
        return {};
    return r.cellView(column).toString();
}

// ---- ListView ------------------------------------------------------------

ListView::ListView(QWidget *parent) : QTreeView(parent), m_model(new ListItemsModel(this))
{
    setModel(m_model);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setTextElideMode(Qt::ElideRight);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setMinimumSectionSize(0);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFont(designFont("Arial", 9.75));
}

void ListView::addColumn(const QString &text, int widthTwips, Qt::Alignment a)
{
    std::vector<ColumnHeader> headers = m_model->headers();
    headers.push_back({text, widthTwips, a});
    m_model->setHeaders(std::move(headers));
    setColumnWidthTwips(columnCount() - 1, widthTwips);
    selectFirstIfNone();
}

int ListView::columnCount() const { return m_model->columnCount(); }

ColumnHeader ListView::columnHeader(int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    ColumnHeader h = m_model->headers()[size_t(column)];
    h.widthTwips = columnWidthTwips(column);
    return h;
}

void ListView::setColumnWidthTwips(int column, int widthTwips)
{
    if (column < 0 || column >= columnCount())
        return;
    widthTwips = qMax(0, widthTwips);
    m_model->setHeaderWidthTwips(column, widthTwips);
    header()->resizeSection(column, twipsToPixelsX(widthTwips));
}

int ListView::columnWidthTwips(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    // The designed width as long as the column has that width on screen, so
    // widths read back as written; a column the person resized reads anew.
    const int pixels = header()->sectionSize(column);
    const int designed = m_model->headers()[size_t(column)].widthTwips;
    return twipsToPixelsX(designed) == pixels ? designed : pixelsToTwipsX(pixels);
}

void ListView::clearItems() { m_model->clearRows(); }

int ListView::addItem(const QString &text)
{
    const int r = m_model->appendRow(QStringList{text});
    selectFirstIfNone();
    return r;
}

void ListView::setSubItem(int item, int subItem, const QString &text)
{
    m_model->setCell(item, subItem, text);
}

void ListView::setItems(std::vector<QStringList> rows)
{
    m_model->setRows(std::move(rows));
    selectFirstIfNone();
}

void ListView::setItemRows(ListRows rows)
{
    m_model->setListRows(std::move(rows));
    selectFirstIfNone();
}

int ListView::itemCount() const { return m_model->rowCount(); }

QString ListView::itemText(int item) const { return m_model->cell(item, 0); }

QString ListView::subItem(int item, int subItem) const { return m_model->cell(item, subItem); }

std::optional<qint64> ListView::itemIdentity(int item) const { return m_model->identity(item); }

int ListView::selectedIndex() const
{
    // The ranges, not selectedRows(): a column added after the choice is not
    // part of it, yet the row stays chosen.
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return -1;
    return selection.first().top();
}

void ListView::setSelectedIndex(int item)
{
    if (item < 0 || item >= itemCount() || columnCount() == 0) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex i = m_model->index(item, 0);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect
                                             | QItemSelectionModel::Rows);
    scrollTo(i);
}

void ListView::setFontPointSize(double pt)
{
    QFont f = font();
    f.setPointSizeF(pt);
    setFont(f);
}

double ListView::fontPointSize() const { return font().pointSizeF(); }

void ListView::selectFirstIfNone()
{
    if (itemCount() > 0 && columnCount() > 0 && !selectionModel()->hasSelection())
        setSelectedIndex(0);
}

void ListView::mousePressEvent(QMouseEvent *e)
{
    int button = 0;
    switch (e->button()) {
    case Qt::LeftButton: button = 1; break;
    case Qt::RightButton: button = 2; break;
    case Qt::MiddleButton: button = 4; break;
    default: break;
    }
    int shift = 0;
    if (e->modifiers().testFlag(Qt::ShiftModifier))
        shift |= 1;
    if (e->modifiers().testFlag(Qt::ControlModifier))
        shift |= 2;
    if (e->modifiers().testFlag(Qt::AltModifier))
        shift |= 4;
    // A right click picks the row under the pointer first, as the common
    // list does, so a pop-up menu acts on that row.
    if (e->button() == Qt::RightButton) {
        const QModelIndex i = indexAt(e->position().toPoint());
        if (i.isValid())
            setSelectedIndex(i.row());
    }
    // In the list's own coordinates, header included, as the common list
    // reports them; the event comes in the viewport's.
    const QPoint p = viewport()->mapTo(this, e->position().toPoint());
    emit MouseDown(button, shift, pixelsToTwipsX(p.x()), pixelsToTwipsY(p.y()));
    QTreeView::mousePressEvent(e);
}

void ListView::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTreeView::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        emit DblClick();
}

} // namespace platform
