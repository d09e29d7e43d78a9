// The list report: which columns fit across the page, where they go, what
// each row prints and the footer's page number.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "output/rlt_listview.h"
#include "platform/fonts.h"
#include "platform/listview.h"
#include "platform/report/report.h"
#include "relatorio_apoio.h"
#include "support/environment.h"
#include "support/pdf.h"

using platform::report::Document;
using platform::report::mmToTwips;
using output_testing::textos;
using platform::report::PageText;

namespace {

// A4 less the 3 mm and 2 mm margins, in whole twips.
const double W = std::round(mmToTwips(210 - 3 - 2));
// Left unrounded, unlike W: esquerdas subtracts it from box positions, and the results are
// compared exactly with whole twips.
const double margem = mmToTwips(3);

// Builds a list whose cell texts name their own place, such as "r2c1" for the second row and
// column 1. A misplaced or missing cell then shows in the text itself.
struct Lista {
    platform::ListView view;
    Lista(const std::vector<int> &larguras, int linhas)
    {
        view.setFont(platform::designFont("Arial", 9));
        // Column 2 alone is right-aligned, so that a test can tell a column's own alignment from
        // the default.
        for (size_t c = 0; c < larguras.size(); ++c)
            view.addColumn(c == 0 ? QString("ID") : QString("Coluna %1").arg(c), larguras[c],
                           c == 2 ? Qt::AlignRight : Qt::AlignLeft);
        std::vector<QStringList> rows;
        for (int r = 1; r <= linhas; ++r) {
            QStringList row;
            // Column 0 gets text as well. Without it, the check that "c0" never prints could not
            // notice the ID column leaking onto the page.
            for (size_t c = 0; c < larguras.size(); ++c)
                row << QString("r%1c%2").arg(r).arg(c);
            rows.push_back(row);
        }
        view.setItems(std::move(rows));
    }
};

// Drives the window by hand in the order it needs: load, then grid and title, then Executar. The
// grid is passed by pointer, so the caller's list has to outlive the call.
Document imprimir(testing_support::TestEnvironment &env, platform::ListView &lista,
                  const QString &titulo = "LISTA DE TESTE")
{
    auto *janela = new output::rlt_ListView();
    janela->Form_Load();
    janela->setGrid(&lista);
    janela->setTitulo(titulo);
    janela->Executar();
    // The flag is read through the pointer after Executar, so closing the window must not destroy
    // the object at once.
    EXPECT_TRUE(janela->isUnloaded()) << "the window closes itself";
    return output_testing::visualizado(env);
}

// Gives the left edges relative to the printable area instead of the sheet. The prefix matches
// every index, so "rpf_Cab" gathers the headers of all the printed columns in one go.
std::vector<double> esquerdas(const Document &d, int page, const QString &prefixo)
{
    std::vector<double> r;
    for (const PageText *t : d.textsOf(page, prefixo))
        r.push_back(t->box.left() - margem);
    return r;
}

} // namespace

TEST(RltListView, ColumnsFitAcrossThePageByTheRule)
{
    struct Case {
        const char *what;
        std::vector<int> larguras; // column 0 is the hidden ID
        QStringList cabecalhos;    // the headers that print, in order
        std::vector<double> lefts; // their lefts within the printable width
    };
    // The gap is 60 twips, hence 5060. With W at 11622 this leaves 6562: a column that wide ends
    // exactly at 11622 and is refused, while 6561 ends at 11621 and prints.
    const int resto = int(W) - 5060; // what is left after a column of 5000 and its gap
    // In the second case the column of 100 would fit by itself at 6060, but the refused column
    // before it has already ended the line. The two hidden-column cases leave 562 and 1562 twips,
    // so they hold while the width a column is created with is at least 562 and below 1562. It is
    // that width, not the current 0, that gets tested.
    const Case cases[] = {
        {"gap after every printed column", {0, 1200, 1200, 1200},
         {"Coluna 1", "Coluna 2", "Coluna 3"}, {0, 1260, 2520}},
        {"the first that does not fit ends the line", {0, 6000, 6000, 100}, {"Coluna 1"}, {0}},
        {"ending exactly at the printable width does not fit", {0, 5000, resto}, {"Coluna 1"}, {0}},
        {"one twip less fits", {0, 5000, resto - 1}, {"Coluna 1", "Coluna 2"}, {0, 5060}},
        {"a hidden column tests its created width and ends the line",
         {0, 11000, 0, 100}, {"Coluna 1"}, {0}},
        {"a hidden column that fits takes no room", {0, 10000, 0, 100}, {"Coluna 1", "Coluna 3"},
         {0, 10060}},
    };
    for (const Case &c : cases) {
        // A new environment for each case keeps the previews of earlier cases out of this one.
        testing_support::TestEnvironment env;
        Lista lista(c.larguras, 2);
        const Document d = imprimir(env, lista.view);
        ASSERT_EQ(d.pages.size(), 1u) << c.what;
        EXPECT_EQ(textos(d, 0, "rpf_Cab"), c.cabecalhos) << c.what;
        EXPECT_EQ(esquerdas(d, 0, "rpf_Cab"), c.lefts) << c.what;
        // Detail boxes come row after row, so with two rows the expected lefts are the header's
        // lefts written twice.
        EXPECT_EQ(esquerdas(d, 0, "rpf_Det"), [&] {
            std::vector<double> two;
            for (int r = 0; r < 2; ++r)
                for (double l : c.lefts)
                    two.push_back(l);
            return two;
        }()) << c.what;
        EXPECT_FALSE(textos(d, 0, "rpf_").join(' ').contains("c0")) << "the ID column never prints";
    }
}

TEST(RltListView, RowsPrintTheListsTextsInItsFontWithBoldHeaders)
{
    testing_support::TestEnvironment env;
    Lista lista({0, 1500, 1500, 1500}, 3);
    // Rows count from 0 here and columns include the hidden ID, so (1, 3) is the second row's cell
    // under "Coluna 3". It is read back below as element 1 of rpf_Det(3).
    lista.view.setSubItem(1, 3, QString(10000, QChar('z')));
    const Document d = imprimir(env, lista.view);
    EXPECT_EQ(textos(d, 0, "rpf_Titulo"), QStringList{"LISTA DE TESTE"});
    EXPECT_EQ(textos(d, 0, "rpf_Det(1)"), (QStringList{"r1c1", "r2c1", "r3c1"}));
    EXPECT_EQ(textos(d, 0, "rpf_Det(2)"), (QStringList{"r1c2", "r2c2", "r3c2"}));
    const auto det = d.textsOf(0, "rpf_Det(2)");
    // Alignment 1 stands for right, as column 2 was created with Qt::AlignRight.
    EXPECT_EQ(det[0]->alignment, 1) << "the column's alignment";
    EXPECT_EQ(det[0]->font.family(), "Arial");
    EXPECT_EQ(det[0]->font.pointSizeF(), 9);
    EXPECT_FALSE(det[0]->font.bold());
    const auto cab = d.textsOf(0, "rpf_Cab(1)");
    EXPECT_TRUE(cab[0]->font.bold());
    EXPECT_EQ(cab[0]->backColor, QColor(224, 224, 224));
    // Rows follow one another at the height of their text.
    EXPECT_DOUBLE_EQ(det[1]->box.top() - det[0]->box.top(), 225);
    const auto longo = d.textsOf(0, "rpf_Det(3)")[1];
    EXPECT_EQ(longo->box.width(), 1500) << "a long text stays in its box";
    // Of the 10000 letters, fewer than 400 may reach the page: the text is cut to suit its box
    // instead of being stored whole and clipped when drawn.
    EXPECT_LT(longo->text.size(), 400);
    const QString emitido = textos(d, 0, "rpfCab1").value(0);
    EXPECT_TRUE(emitido.startsWith("Emitido em 21/12/2026 às 10:00:00")) << emitido.toStdString();
    EXPECT_EQ(textos(d, 0, "lblsumario2").value(0).left(19), "Visite nosso site: ");
}

TEST(RltListView, EveryFooterShowsItsOwnPage)
{
    struct Case {
        int linhas;
        int paginas;
    };
    // 67 rows a page: 150 rows take three pages; 134 fill two, and the
    // closing lines go alone to a third.
    for (const Case c : {Case{150, 3}, Case{134, 3}, Case{20, 1}}) {
        testing_support::TestEnvironment env;
        Lista lista({0, 2000, 2000}, c.linhas);
        const Document d = imprimir(env, lista.view);
        ASSERT_EQ(int(d.pages.size()), c.paginas) << c.linhas;
        // Adds up the rows of all pages, so a row lost or printed twice at a page break shows in
        // the total even when the number of pages is right.
        int linhas = 0;
        for (int p = 0; p < c.paginas; ++p) {
            EXPECT_EQ(textos(d, p, "rpfRod2"), QStringList{QString("Pagina atual: %1").arg(p + 1)})
                << c.linhas << " page " << p + 1;
            EXPECT_EQ(textos(d, p, "rpf_Cab(1)"), QStringList{"Coluna 1"}) << "headers on every page";
            linhas += int(textos(d, p, "rpf_Det(1)").size());
        }
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(textos(d, c.paginas - 1, "lblsumario1").size(), 1);
        // The fallback "r1c1" lets the check pass when the last page has no rows at all, as with
        // 134 rows. If rows are there, the first must not be blank.
        EXPECT_EQ(textos(d, c.paginas - 1, "rpf_Det(1)").value(0, "r1c1").isEmpty(), false);
    }
}

TEST(RltListView, APdfReadsBackWithEachTextOnItsPage)
{
    testing_support::TestEnvironment env;
    // With 67 rows a page, the 150 rows split into 67, 67 and 16, which is why rows 67, 68 and 150
    // are the ones looked for below.
    Lista lista({0, 3000, 2000}, 150);
    const auto paginas =
        testing_support::paginasDoPdf(imprimir(env, lista.view, "LISTA DE TELEFONES ÚTEIS"));
    if (!paginas)
        GTEST_SKIP() << "pdftotext missing";
    const QStringList &pages = *paginas;
    ASSERT_GE(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pages[i].contains("LISTA DE TELEFONES ÚTEIS")) << i;
        EXPECT_TRUE(pages[i].contains("Coluna 1")) << i;
        EXPECT_TRUE(pages[i].contains(QString("Pagina atual: %1").arg(i + 1))) << i;
        EXPECT_TRUE(pages[i].contains("Emitido em 21/12/2026")) << i;
    }
    EXPECT_TRUE(pages[0].contains("r67c1"));
    EXPECT_FALSE(pages[0].contains("r68c1"));
    EXPECT_TRUE(pages[1].contains("r68c2"));
    EXPECT_TRUE(pages[2].contains("r150c2"));
    EXPECT_TRUE(pages[2].contains("Visite nosso site:"));
    EXPECT_FALSE(pages[1].contains("Visite nosso site:"));
}

TEST(RltListView, AHundredThousandRowsWithLongTextsPrintEveryRow)
{
    testing_support::TestEnvironment env;
    platform::ListView lista;
    lista.setFont(platform::designFont("Arial", 9));
    lista.addColumn("ID", 0);
    lista.addColumn("Título", 3000);
    lista.addColumn("Anotação", 6000);
    const QString longo(10000, QChar('a'));
    // Rows are filled cell by cell between beginRow and endRow, with one cell for each column in
    // column order. This avoids a separate QStringList for each of the 100000 rows.
    platform::ListRows rows;
    rows.reserve(100000);
    for (int i = 1; i <= 100000; ++i) {
        rows.beginRow();
        rows.addCell(QString::number(i));
        rows.addCell(QString("Nota %1").arg(i));
        // One row in a thousand is long, 100 in all. The remainder is compared with 1 so that the
        // very first row is among them and can be checked on page 1. Both branches are string
        // views, so choosing one copies no text.
        rows.addCell(i % 1000 == 1 ? QStringView(longo) : QStringView(u"curta"));
        rows.endRow();
    }
    lista.setItemRows(std::move(rows));
    const Document d = imprimir(env, lista);
    // Division rounded up: 100066 / 67 gives 1493. The last page takes the 36 rows left after 1492
    // full ones, which leaves room for the closing lines without another page.
    const int paginas = (100000 + 66) / 67;
    ASSERT_EQ(int(d.pages.size()), paginas);
    EXPECT_EQ(textos(d, 0, "rpf_Det(1)").first(), "Nota 1");
    EXPECT_EQ(textos(d, paginas - 1, "rpf_Det(1)").last(), "Nota 100000");
    EXPECT_EQ(textos(d, paginas - 1, "rpfRod2"), QStringList{QString("Pagina atual: %1").arg(paginas)});
    const auto nota = d.textsOf(0, "rpf_Det(2)").front();
    // Row 1 carries the 10000-letter text, so this looks at a cell that really had to be cut.
    EXPECT_LT(nota->text.size(), 1000) << "only what the box can show";
    EXPECT_TRUE(env.messages->shown.empty());
}
