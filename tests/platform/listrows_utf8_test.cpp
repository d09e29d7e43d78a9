// Cells handed over as UTF-8 read back exactly as the same bytes decoded by
// QString::fromUtf8, malformed ones included.
#include <gtest/gtest.h>

#include "platform/listview.h"

using platform::ListRows;
using platform::ListView;

TEST(ListViewItems, Utf8CellsReadAsFromUtf8)
{
    const QByteArray cases[] = {
        "",
        " ",
        "Ana Souza ",
        "São Paulo ",
        "Conceição da Barra, nº 12 ",
        "a\xC3",                   // cut in the middle of a character
        "\xC3" "a",
        "\xFF\xFE invalid bytes",
        "\xEF\xBB\xBF" "BOM at the start",
        "abc\xEF\xBB\xBF" "BOM inside",
        "\xC0\xAF overlong",
        "\xED\xA0\x80 surrogate",
        "\xF0\x9F\x98\x80 beyond 16 bits",
        "exactly eight bytes then é",
        QByteArray("nul\0inside", 10),
    };
    ListRows rows;
    rows.beginRow();
    for (const QByteArray &c : cases)
        rows.addCellUtf8(c);
    rows.endRow();
    rows.beginRow(); // a second row after the first reuses the room
    rows.addCellUtf8("é");
    rows.addCell(u"x");
    rows.endRow();

    ListView lista;
    for (size_t i = 0; i < std::size(cases); ++i)
        lista.addColumn(QString::number(i), 100);
    lista.setItemRows(std::move(rows));
    ASSERT_EQ(lista.itemCount(), 2);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lista.subItem(0, int(i)), QString::fromUtf8(cases[i])) << i;
    EXPECT_EQ(lista.subItem(1, 0), QString::fromUtf8("é"));
    EXPECT_EQ(lista.subItem(1, 1), "x");
}
