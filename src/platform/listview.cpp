#include "platform/listview.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <cstring>

#include "platform/fonts.h"
#include "platform/twips.h"

namespace platform {

// ---- ListRows ------------------------------------------------------------

ListRow::ListRow(QStringView text, const quint32 *ends, int cells)
{
    if (cells <= 0)
        return;
    const char16_t *u = text.utf16();
    const qsizetype n = text.size();
    char16_t all = 0;
    for (qsizetype i = 0; i < n; ++i)
        all |= u[i];
    const bool wide = all > 0xFF;
    const size_t bytes = size_t(n) * (wide ? 2 : 1);
    const size_t words = size_t(kHeader + cells) + (bytes + 3) / 4;
    m_block.reset(new quint32[words]);
    m_block[0] = quint32(cells);
    m_block[1] = wide;
    std::memcpy(m_block.get() + kHeader, ends, size_t(cells) * sizeof(quint32));
    void *out = m_block.get() + kHeader + cells;
    if (wide) {
        std::memcpy(out, u, bytes);
    } else {
        auto *c = static_cast<uchar *>(out);
        for (qsizetype i = 0; i < n; ++i)
            c[i] = uchar(u[i]);
    }
}

QString ListRow::text() const
{
    const int cells = cellCount();
    if (cells == 0)
        return {};
    const quint32 *ends = m_block.get() + kHeader;
    const qsizetype n = qsizetype(ends[cells - 1]);
    const void *t = ends + cells;
    if (m_block[1])
        return QString(reinterpret_cast<const QChar *>(t), n);
    return QString::fromLatin1(static_cast<const char *>(t), n);
}

std::vector<quint32> ListRow::ends() const
{
    const quint32 *e = m_block ? m_block.get() + kHeader : nullptr;
    return std::vector<quint32>(e, e + cellCount());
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
    m_text.truncate(0);
    m_ends.clear();
    m_identity = ListRow::kNoIdentity;
    m_open = true;
}

void ListRows::addCell(QStringView text)
{
    if (!m_open)
        beginRow();
    m_text.append(text);
    m_ends.append(quint32(m_text.size()));
}

void ListRows::addCellUtf8(QByteArrayView utf8)
{
    if (!m_open)
        beginRow();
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
        QStringDecoder &decoder = i == 0 ? m_utf8Start : m_utf8;
        const QChar *e = decoder.appendToBuffer(reinterpret_cast<QChar *>(out + i), utf8.sliced(i));
        end = e - m_text.constData();
    }
    m_text.truncate(end);
    m_ends.append(quint32(end));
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
    ListRow &row = m_rows.emplace_back(m_text, m_ends.constData(), int(m_ends.size()));
    row.identity = m_identity;
    m_open = false;
}

// ---- ListItemsModel ------------------------------------------------------

QString shownText(QStringView cell)
{
    // A row is one line high: each line break (CR LF, CR or LF) of a cell
    // shows as a blank; the cell's text itself keeps it.
    if (!cell.contains(u'\n') && !cell.contains(u'\r'))
        return cell.toString();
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
    case Qt::DisplayRole: {
        const QString s = cellView(index.row(), index.column()).toString();
        if (!s.contains(u'\n') && !s.contains(u'\r'))
            return s;
        return shownText(s);
    }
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
    for (QStringList &cells : rows) {
        packed.push_back(packRow(cells));
        cells = QStringList(); // freed as we go: the peak stays near one copy
    }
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
    QString t = r.text();
    std::vector<quint32> ends = r.ends();
    if (column >= int(ends.size())) {
        // Cells up to this one are added empty.
        const quint32 end = quint32(t.size());
        while (int(ends.size()) < column)
            ends.push_back(end);
        t.append(text);
        ends.push_back(quint32(t.size()));
    } else {
        const quint32 start = column == 0 ? 0 : ends[size_t(column) - 1];
        const quint32 oldLength = ends[size_t(column)] - start;
        t.replace(qsizetype(start), qsizetype(oldLength), text);
        const qint64 delta = qint64(text.size()) - qint64(oldLength);
        for (size_t c = size_t(column); c < ends.size(); ++c)
            ends[c] = quint32(qint64(ends[c]) + delta);
    }
    const qint64 identity = r.identity;
    r = ListRow(t, ends.data(), int(ends.size()));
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
