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

// Each text in a row of its own, so the Latin-1 path meets it first, and
// again after a Latin-1 cell: read back as QString::fromUtf8 decodes it.
TEST(ListRowsLatin1, Utf8CellsReadAsFromUtf8WhereverTheRowTurnsWide)
{
    const QByteArray cases[] = {
        "S\xC3\xA3o Paulo 12345678 \xC2\xA0\xC3\xBF",
        "\xC3",
        "a\xC3",
        "\xC3" "a",
        "\xC2\x7F",
        "\xC0\x80 overlong",
        "\xC1\xBF",
        "\xC4\x80 U+0100",
        "\xEF\xBB\xBF" "BOM at the start",
        "\xC3\xA9\xEF\xBB\xBF" "BOM after one",
        "12345678\xEF\xBB\xBF",
        "\xF0\x9F\x98\x80",
        "\x80 lone continuation",
        QByteArray("nul\0inside \xC3\xA7", 13),
    };
    ListRows rows;
    for (const QByteArray &c : cases) {
        rows.beginRow();
        rows.addCellUtf8(c);
        rows.addCellUtf8("\xC3\xA7" "a");
        rows.endRow();
        rows.beginRow();
        rows.addCellUtf8("\xC3\xA7" "a");
        rows.addCellUtf8(c);
        rows.addCell(u"x\u00e9");
        rows.endRow();
    }
    ListItemsModel model;
    model.setListRows(std::move(rows));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString want = QString::fromUtf8(cases[i]);
        const int r = int(2 * i);
        EXPECT_EQ(model.cell(r, 0), want) << i;
        EXPECT_EQ(model.cell(r, 1), QString::fromUtf8("\xC3\xA7" "a")) << i;
        EXPECT_EQ(model.cell(r + 1, 0), QString::fromUtf8("\xC3\xA7" "a")) << i;
        EXPECT_EQ(model.cell(r + 1, 1), want) << i;
        EXPECT_EQ(model.cell(r + 1, 2), QStringLiteral("x\u00e9")) << i;
    }
}

} // namespace
