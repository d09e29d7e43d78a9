#include <QStringList>
#include <gtest/gtest.h>

#include "platform/listview.h"

using platform::ListItemsModel;
using platform::ListRows;

namespace {

// A row is kept one byte per character when all of it is below U+0100 and
// two otherwise; what is read back is the same text either way, also after
// a cell changes the row from one form to the other.
TEST(ListRowsLatin1, ReadsBackTheSameTextsWhateverForm)
{
    const QStringList rows[] = {
        {"1", "Ana", "", "S\u00e3o Paulo"},
        {"2", "\u00ff\u0080\u00a0", "x"},
        {"3", "\u0141\u00f3d\u017a", "\u00e9"},  // one wide character makes the row wide
        {"4", "a\U0001F600b", ""},
        {"5"},
    };
    ListRows built;
    for (const QStringList &r : rows) {
        built.beginRow();
        for (const QString &c : r)
            built.addCellUtf8(c.toUtf8());
        built.endRow();
    }
    ListItemsModel model;
    model.setHeaders({{"A"}, {"B"}, {"C"}, {"D"}});
    model.setListRows(std::move(built));
    ListItemsModel fromLists;
    fromLists.setHeaders({{"A"}, {"B"}, {"C"}, {"D"}});
    fromLists.setRows(std::vector<QStringList>(std::begin(rows), std::end(rows)));
    for (int r = 0; r < int(std::size(rows)); ++r) {
        for (int c = 0; c < 5; ++c) {
            const QString want = c < rows[r].size() ? rows[r].at(c) : QString();
            EXPECT_EQ(model.cell(r, c), want) << r << "," << c;
            EXPECT_EQ(model.cellView(r, c).toString(), want) << r << "," << c;
            EXPECT_EQ(model.cellView(r, c).size(), want.size()) << r << "," << c;
            EXPECT_EQ(fromLists.cell(r, c), want) << r << "," << c;
        }
    }

    EXPECT_EQ(model.cellView(1, 1).size_bytes(), 3);
    EXPECT_EQ(model.cellView(2, 2).size_bytes(), 2);

    // Latin-1 to wide and back again; the other cells move with it.
    model.setCell(0, 1, QStringLiteral("\u0100na"));
    EXPECT_EQ(model.cell(0, 1), QStringLiteral("\u0100na"));
    EXPECT_EQ(model.cell(0, 3), QStringLiteral("S\u00e3o Paulo"));
    model.setCell(0, 1, QStringLiteral("Ana Maria"));
    EXPECT_EQ(model.cellView(0, 1).size_bytes(), 9); // one byte a character again
    EXPECT_EQ(model.cell(0, 1), QStringLiteral("Ana Maria"));
    EXPECT_EQ(model.cell(0, 3), QStringLiteral("S\u00e3o Paulo"));
    model.setCell(2, 0, QStringLiteral("30"));
    EXPECT_EQ(model.cell(2, 1), QStringLiteral("\u0141\u00f3d\u017a"));
    EXPECT_EQ(model.cell(2, 2), QStringLiteral("\u00e9"));
}

} // namespace
