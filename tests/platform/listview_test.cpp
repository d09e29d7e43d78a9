// The report-view list: columns (the zero-wide ID one included), items,
// the selection rule and the mouse events the windows answer.
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

#include "platform/listview.h"
#include "platform/twips.h"

using namespace platform;

namespace {

// A list with the zero-wide ID column and two visible ones, shown so that
// rows have places on screen.
struct ShownList : ::testing::Test {
    ShownList()
    {
        list.addColumn("ID", 0);
        list.addColumn("Descrição", 3000);
        list.addColumn("Telefone", 1500, Qt::AlignRight);
        list.resize(500, 300);
        list.show();
        // EXPECT and not ASSERT, because googletest's fatal assertions return from the function
        // and cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    void fill(int rows)
    {
        for (int i = 0; i < rows; ++i) {
            // addItem returns the new item's index, which setSubItem needs; the texts count from
            // 1, so index 0 holds "1" and "linha 1".
            const int item = list.addItem(QString::number(i + 1));
            list.setSubItem(item, 1, QStringLiteral("linha %1").arg(i + 1));
        }
    }
    // Uses column 1 because the ID column has no width to click on. The point is in the viewport's
    // coordinates, which is where the tests send their mouse events.
    QPoint rowPoint(int row)
    {
        return list.visualRect(list.itemsModel()->index(row, 1)).center();
    }
    ListView list;
};

} // namespace

TEST(ListViewColumns, ZeroWideIdColumnIsPresentAndCounted)
{
    ListView list;
    list.addColumn("ID", 0);
    list.addColumn("Nome do contato", 3540);
    list.addColumn("DDD", 840, Qt::AlignCenter);
    ASSERT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.header()->count(), 3);
    // A hidden section reports size 0 as well, so both checks are needed to tell a zero-wide
    // column from a hidden one.
    EXPECT_FALSE(list.header()->isSectionHidden(0));
    EXPECT_EQ(list.header()->sectionSize(0), 0);
    EXPECT_EQ(list.columnWidthTwips(0), 0);
    EXPECT_EQ(list.columnWidthTwips(1), 3540);
    // 15 twips make a pixel here: 3540 / 15 = 236.
    EXPECT_EQ(list.header()->sectionSize(1), 236);
    EXPECT_EQ(list.columnHeader(2).text, "DDD");
    EXPECT_EQ(list.columnHeader(2).alignment, Qt::AlignCenter);
    EXPECT_EQ(list.itemsModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              "Nome do contato");
    list.setColumnWidthTwips(1, 1500);
    EXPECT_EQ(list.columnWidthTwips(1), 1500);
    EXPECT_EQ(list.columnWidthTwips(0), 0);
    EXPECT_EQ(list.columnHeader(7).text, ""); // out of range: nothing, no crash
}

TEST(ListViewColumns, ColumnAddedLaterKeepsRowsWidthsAndSelection)
{
    ListView list;
    list.addColumn("ID", 0);
    list.addColumn("Título da anotação", 11140);
    list.addItem("1");
    list.addItem("2");
    list.setSelectedIndex(1);
    list.addColumn("Extra", 600);
    EXPECT_EQ(list.itemCount(), 2);
    EXPECT_EQ(list.columnWidthTwips(0), 0);
    // 11140 is no multiple of 15 (about 742.7 pixels), so it reads back exactly only if the width
    // in twips is kept and not worked out again from the pixels.
    EXPECT_EQ(list.columnWidthTwips(1), 11140);
    EXPECT_EQ(list.selectedIndex(), 1);
}

TEST(ListViewItems, ItemsAndSubItemsReadBackAsWritten)
{
    ListView list;
    list.addColumn("ID", 0);
    list.addColumn("Data", 1240);
    list.addColumn("Hora", 1240);
    EXPECT_EQ(list.addItem("7"), 0);
    EXPECT_EQ(list.addItem("9"), 1);
    // Column 2 is written before column 1, so a row must take its cells in any order.
    list.setSubItem(1, 2, "10:30 ");
    list.setSubItem(1, 1, "21/12/2026");
    list.setSubItem(5, 1, "no such item"); // ignored
    EXPECT_EQ(list.itemCount(), 2);
    EXPECT_EQ(list.itemText(1), "9");
    EXPECT_EQ(list.subItem(1, 1), "21/12/2026");
    EXPECT_EQ(list.subItem(1, 2), "10:30 "); // trailing blank kept
    EXPECT_EQ(list.subItem(0, 1), "");       // never set
    EXPECT_EQ(list.subItem(0, 9), "");
    EXPECT_EQ(list.subItem(-1, 0), "");
    // The model's display text, which the view paints, keeps the trailing blank too.
    const QModelIndex cell = list.itemsModel()->index(1, 2);
    EXPECT_EQ(cell.data().toString(), "10:30 ");
}

TEST(ListViewItems, FirstItemBecomesSelectedWhenNoneIs)
{
    ListView list;
    list.addColumn("ID", 0);
    list.addColumn("Nome", 1000);
    EXPECT_EQ(list.selectedIndex(), -1);
    list.addItem("1");
    EXPECT_EQ(list.selectedIndex(), 0);
    list.addItem("2");
    list.setSelectedIndex(1);
    list.addItem("3");
    EXPECT_EQ(list.selectedIndex(), 1) << "a chosen row stays chosen";
    list.setSelectedIndex(-1);
    EXPECT_EQ(list.selectedIndex(), -1);
    // With the selection cleared, adding an item selects the first row, 0, and not the row just
    // added, which is 3.
    list.addItem("4");
    EXPECT_EQ(list.selectedIndex(), 0);

    list.clearItems();
    EXPECT_EQ(list.itemCount(), 0);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.columnCount(), 2) << "clearing items keeps the columns";

    list.setItems({{"1", "Ana"}, {"2", "Beto"}, {"3", "Zé"}});
    EXPECT_EQ(list.itemCount(), 3);
    EXPECT_EQ(list.selectedIndex(), 0);
    EXPECT_EQ(list.subItem(2, 1), "Zé");
    list.setItems({});
    EXPECT_EQ(list.selectedIndex(), -1);
}

// Cells share one text per row, so rewriting one must leave its
// neighbours exactly as they were, whatever its new length.
TEST(ListViewItems, RewritingACellKeepsTheOthersOfItsRow)
{
    struct Case {
        int column;
        const char *text;
        QStringList expected;
    };
    // Each case rewrites one cell of the row "1", "Ana", "", "fim" with a longer, shorter or empty
    // text. Column 5 lies past the row's four cells, so the row grows and column 4 reads as empty;
    // the emoji takes two UTF-16 units.
    const Case cases[] = {
        {0, "10", {"10", "Ana", "", "fim"}},
        {1, "Ana Maria da Silva", {"1", "Ana Maria da Silva", "", "fim"}},
        {1, "", {"1", "", "", "fim"}},
        {2, "meio", {"1", "Ana", "meio", "fim"}},
        {3, "f", {"1", "Ana", "", "f"}},
        {5, "além", {"1", "Ana", "", "fim", "", "além"}},
        {1, "😀 ç", {"1", "😀 ç", "", "fim"}},
    };
    for (const Case &c : cases) {
        ListItemsModel model;
        model.setHeaders({{"ID"}, {"Nome"}, {"Meio"}, {"Fim"}, {"E"}, {"F"}});
        // A fresh model for each case, with short rows on either side of the rewritten one to show
        // up any text that spills over.
        model.setRows(std::vector<QStringList>{{"0"}, {"1", "Ana", "", "fim"}, {"2"}});
        model.setCell(1, c.column, QString::fromUtf8(c.text));
        for (int col = 0; col < 6; ++col) {
            const QString want = col < c.expected.size() ? c.expected.at(col) : QString();
            EXPECT_EQ(model.cell(1, col), want) << "set column " << c.column << ", read " << col;
            EXPECT_EQ(model.cellView(1, col), want) << "set column " << c.column;
        }
        EXPECT_EQ(model.cell(0, 0), "0");
        EXPECT_EQ(model.cell(0, 1), "");
        EXPECT_EQ(model.cell(2, 0), "2");
    }
}

TEST(ListViewItems, CellViewOfMissingRowsAndCellsIsEmpty)
{
    ListItemsModel model;
    model.setHeaders({{"ID"}, {"Nome"}});
    model.appendRow({"1"});
    // There is a header for column 1 but the row has a single cell: a missing cell reads as empty,
    // just as a negative column or a row out of range does.
    EXPECT_TRUE(model.cellView(0, 1).isEmpty());
    EXPECT_TRUE(model.cellView(0, -1).isEmpty());
    EXPECT_TRUE(model.cellView(1, 0).isEmpty());
    EXPECT_TRUE(model.cellView(-1, 0).isEmpty());
    EXPECT_EQ(model.cellView(0, 0), u"1");
}

// Rows built cell by cell read back as the cells given.
TEST(ListViewItems, RowsBuiltCompactlyReadLikeListsOfCells)
{
    // Rows of unequal length, one with empty cells at its end: stored empty cells and missing ones
    // must read back alike.
    const std::vector<QStringList> cells = {
        {"1", "Ana", "", "(11) 5555-0000"},
        {"2"},
        {"3", "", "", ""},
        {"4", "Zé", "São Paulo"},
    };
    ListRows rows;
    rows.reserve(qsizetype(cells.size()));
    for (const QStringList &row : cells) {
        rows.beginRow();
        for (const QString &c : row)
            rows.addCell(c);
        rows.endRow();
    }
    rows.beginRow(); // a row left open is kept when the rows are handed over
    rows.addCell(u"5");
    // Only closed rows are counted, so the open fifth one is left out here and appears in the item
    // count of 5 after the handover.
    EXPECT_EQ(rows.size(), 4);

    ListView compact;
    compact.addColumn("ID", 0);
    compact.addColumn("Nome", 1000);
    compact.addColumn("Cidade", 1000);
    compact.addColumn("Telefone", 1000);
    compact.setItemRows(std::move(rows));

    std::vector<QStringList> expected = cells;
    expected.push_back({"5"});
    ASSERT_EQ(compact.itemCount(), 5);
    EXPECT_EQ(compact.selectedIndex(), 0);
    for (int r = 0; r < 5; ++r) {
        const QStringList &want = expected[size_t(r)];
        // Reads one column more than the list has, to cover the out-of-range column as well.
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(compact.subItem(r, c), c < want.size() ? want.at(c) : QString())
                << r << "," << c;
        }
    }
    EXPECT_EQ(compact.itemsModel()->index(3, 2).data().toString(), "São Paulo");

    // Handing over no rows empties the list and takes the selection with it, back to -1.
    compact.setItemRows(ListRows());
    EXPECT_EQ(compact.itemCount(), 0);
    EXPECT_EQ(compact.selectedIndex(), -1);
}

// A row keeps where its cells end in 16 bits while it is shorter than
// 65,536 characters, and in 32 beyond: the cells read back across that
// limit, in both text forms, and when a rewritten cell moves a row over it.
TEST(ListViewItems, LongRowsReadBackPastTheShortForm)
{
    // "x" keeps the row at one byte a character; U+0141 lies above U+00FF and forces the two-byte
    // form.
    for (const QString &letra : {QStringLiteral("x"), QStringLiteral("\u0141")}) {
        for (const qsizetype total : {qsizetype(65534), qsizetype(65535), qsizetype(65536),
                                      qsizetype(70000)}) {
            // "1" and "fim" take 4 characters, so the row has exactly total: 65535 is the last
            // length whose end fits in 16 bits, 65536 the first that needs 32.
            const QStringList row = {"1", QString(letra).repeated(total - 4), "fim"};
            ListRows rows;
            rows.beginRow();
            for (const QString &c : row)
                rows.addCell(c);
            rows.endRow();
            ListItemsModel model;
            model.setHeaders({{"ID"}, {"Nome"}, {"Fim"}});
            model.setListRows(std::move(rows));
            // The same row by the other way in: row 0 came through ListRows, row 1 is appended as
            // a list of cells.
            model.appendRow(row);
            for (int r = 0; r < 2; ++r) {
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(model.cellView(r, c), row.at(c)) << total << " row " << r << " cell " << c;
            }
            // Rewritten across the limit, down and up again.
            model.setCell(1, 1, QStringLiteral("Ana"));
            EXPECT_EQ(model.cell(1, 2), "fim") << total;
            // Doubling the cell takes even the shortest row well past the limit: 2 * 65530 + 4 =
            // 131064 characters. "fim" is read after each change because where it starts depends
            // on the cell before it.
            model.setCell(1, 1, row.at(1) + row.at(1));
            EXPECT_EQ(model.cell(1, 1), row.at(1) + row.at(1)) << total;
            EXPECT_EQ(model.cell(1, 2), "fim") << total;
        }
    }
}

// Each row keeps, out of sight, the identity of the record it came from;
// what the list shows is the same with or without it.
TEST(ListViewItems, RowsKeepAHiddenIdentity)
{
    ListRows rows;
    // Zero and a negative number are identities like any other, so having none must be told apart
    // from 0; hence the optional.
    const qint64 ids[] = {7, 0, -3, std::numeric_limits<qint64>::max()};
    for (const qint64 id : ids) {
        rows.beginRow();
        rows.addCell(QString::number(id));
        // Set between two cells on purpose: the identity must neither add a cell nor disturb the
        // one that follows.
        rows.setIdentity(id);
        rows.addCell(u"Maria");
        rows.endRow();
    }
    // Follows rows that have an identity, so it would show one carried over from the row before.
    rows.beginRow(); // a row given no identity has none
    rows.addCell(u"5");
    rows.addCell(u"MARIA");

    ListView list;
    list.addColumn("ID", 0);
    list.addColumn("Nome", 1000);
    list.setItemRows(std::move(rows));
    ASSERT_EQ(list.itemCount(), 5);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(list.itemIdentity(r), std::optional<qint64>(ids[r]));
        EXPECT_EQ(list.subItem(r, 1), "Maria");
        EXPECT_EQ(list.subItem(r, 2), "");
        EXPECT_EQ(list.itemsModel()->data(list.itemsModel()->index(r, 0), Qt::DisplayRole).toString(),
                  QString::number(ids[r]));
    }
    EXPECT_EQ(list.itemIdentity(4), std::nullopt);
    EXPECT_EQ(list.itemIdentity(5), std::nullopt);
    EXPECT_EQ(list.itemIdentity(-1), std::nullopt);
    EXPECT_EQ(list.itemsModel()->columnCount(), 2);

    // Items added one by one keep none.
    list.clearItems();
    list.addItem("1");
    // Row 0 had identity 7 before the list was cleared; the new row 0 must not inherit it.
    EXPECT_EQ(list.itemIdentity(0), std::nullopt);
}

TEST(ListViewItems, DesignFontIsArial975AndSettable)
{
    ListView list;
    // Sizes with a fraction: keeping whole points only would lose the .75 and the .25.
    EXPECT_DOUBLE_EQ(list.fontPointSize(), 9.75);
    EXPECT_EQ(list.font().family(), "Arial");
    list.setFontPointSize(8.25);
    EXPECT_DOUBLE_EQ(list.fontPointSize(), 8.25);
}

TEST_F(ShownList, MouseDownComesWithButtonShiftAndTwipsBeforeTheClickActs)
{
    fill(3);
    // code is 1 for left, 2 for right and 4 for middle. shift adds 1 for Shift, 2 for Ctrl and 4
    // for Alt, so Ctrl with Alt gives 6.
    struct Press {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        int code, shift;
    };
    const Press presses[] = {
        {Qt::LeftButton, {}, 1, 0},
        {Qt::RightButton, Qt::ShiftModifier, 2, 1},
        {Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier, 4, 6},
    };
    for (const Press &p : presses) {
        // Each pass starts from row 0 and presses on row 2, so the index seen by the handler tells
        // whether the selection had already moved.
        list.setSelectedIndex(0);
        const QPoint at = rowPoint(2);
        // -2 is no index the list reports (-1 means no selection), so it marks a handler that
        // never ran.
        int selectedAtPress = -2;
        QList<int> args;
        auto c = QObject::connect(&list, &ListView::MouseDown, [&](int b, int s, int x, int y) {
            selectedAtPress = list.selectedIndex();
            args = {b, s, x, y};
        });
        QTest::mousePress(list.viewport(), p.button, p.modifiers, at);
        QTest::mouseRelease(list.viewport(), p.button, p.modifiers, at);
        // The lambda refers to locals of this pass and must not stay connected after they are
        // gone.
        QObject::disconnect(c);
        ASSERT_EQ(args.size(), 4);
        EXPECT_EQ(args[0], p.code);
        EXPECT_EQ(args[1], p.shift);
        // The press goes to the viewport but the signal counts from the list's own corner, so the
        // header's height enters into y; the point is mapped before it is turned into twips.
        const QPoint inList = list.viewport()->mapTo(&list, at);
        EXPECT_EQ(args[2], pixelsToTwipsX(inList.x()));
        EXPECT_EQ(args[3], pixelsToTwipsY(inList.y()));
        // A right press picks the row under the pointer before its handler
        // runs (the pop-up menu acts on it); the others leave that to the click.
        EXPECT_EQ(selectedAtPress, p.button == Qt::RightButton ? 2 : 0);
    }
}

TEST_F(ShownList, LeftClickSelectsAndLeftDoubleClickAloneIsDblClick)
{
    fill(3);
    QSignalSpy dbl(&list, &ListView::DblClick);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowPoint(1));
    EXPECT_EQ(list.selectedIndex(), 1);
    // Right and middle double clicks come first, so the count of 0 is checked before the left one
    // raises it to 1.
    QTest::mouseDClick(list.viewport(), Qt::RightButton, {}, rowPoint(2));
    QTest::mouseDClick(list.viewport(), Qt::MiddleButton, {}, rowPoint(2));
    EXPECT_EQ(dbl.count(), 0);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, rowPoint(2));
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(list.selectedIndex(), 2);
}

// A cost that grew with the rows already present would be paid 100,000 times over here, on adding
// an item or on setting a cell.
TEST(ListViewBulk, HundredThousandRowsThroughTheItemCalls)
{
    ListView list;
    list.addColumn("ID", 0);
    for (int c = 1; c < 13; ++c)
        list.addColumn(QStringLiteral("C%1").arg(c), 1000);
    for (int r = 0; r < 100000; ++r) {
        const int item = list.addItem(QString::number(r + 1));
        // Only the last of the 13 columns is written, so each row also has to account for the
        // eleven cells skipped in between.
        list.setSubItem(item, 12, QStringLiteral("x"));
    }
    EXPECT_EQ(list.itemCount(), 100000);
    EXPECT_EQ(list.itemsModel()->rowCount(), 100000);
    EXPECT_EQ(list.itemText(99999), "100000");
    EXPECT_EQ(list.subItem(99999, 12), "x");
    // Only the first item found nothing selected; the 99,999 after it leave the selection alone.
    EXPECT_EQ(list.selectedIndex(), 0);
}
