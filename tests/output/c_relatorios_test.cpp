/*
 * Compares the text and HTML tables that c_relatorios makes from a list view with the exact bytes
 * expected, and follows the values it sends to a progress bar. A test fills a ListView, hands a
 * bar to a c_relatorios and exports through the writer of a Saida, which keeps the output in
 * memory. Bar values are collected from the valueSet signal, so their number and order count, not
 * just the last one. Widths and bar behaviour come from tables of cases, and each case gets a new
 * list, bar and exporter so that no setting carries over.
 */
#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>

#include "listas_apoio.h"
#include "output/c_relatorios.h"
#include "output/exportwriter.h"
#include "platform/progressbar.h"

using output::c_relatorios;
using output::ExportWriter;
using namespace output_testing;

namespace {

// The writer works on the buffer, so the buffer is declared first: it is opened before the writer
// is made and destroyed after it.
struct Saida {
    QBuffer buffer;
    std::unique_ptr<ExportWriter> writer;
    explicit Saida(ExportWriter::Mode modo)
    {
        buffer.open(QIODevice::WriteOnly);
        writer = std::make_unique<ExportWriter>(buffer, modo);
    }
    QByteArray bytes()
    {
        // The writer may still hold text of its own; without the flush the end of the table could
        // be missing.
        writer->flush();
        return buffer.data();
    }
};

struct CasoLarguras {
    const char *nome;
    QStringList cabecalhos;
    std::vector<QStringList> linhas;
    // When false, neither the headings nor the underline is written, only the rows.
    bool encabezado;
    // Left empty when the case runs with the default limits and underline character.
    std::function<void(c_relatorios &)> ajustar; // properties set before the table
    // One entry for each line, without its line end, which linhasCRLF supplies.
    std::vector<QByteArray> esperado;
};

// A column is as wide as its longest text, up to a limit, and two blanks follow each column, the
// last included. With "Cabeçalho" (9) over "a", the cell gets 8 blanks and then the 2. With a
// limit of 5, the cell "abcdefg" reaches it, so the column is fixed at 5 and its heading becomes
// "Descr"; under "Observações" the longest cell has 3 letters, so the heading keeps its 11. A
// wholly empty column has width 0 but still one underline character. Accented letters are expected
// as single Latin-1 bytes, so bytes and letters count alike.
std::vector<CasoLarguras> casosLarguras()
{
    // One text exactly at the first column's limit of 35 and one a letter over it: the first stays
    // whole, the second loses its last letter.
    const QString a35(35, 'A'), b36(36, 'B');
    const QByteArray A35(35, 'A'), B35(35, 'B');
    return {
        {"primeira coluna cortada em 35",
         {"ID", "Nome"},
         {{a35, "x"}, {b36, "y"}},
         true,
         {},
         {"ID" + brancos(33) + "  " + "Nome  ",
          QByteArray(35, '*') + "  " + "****  ",
          A35 + "  " + "x" + brancos(3) + "  ",
          B35 + "  " + "y" + brancos(3) + "  "}},
        {"cabeçalho maior que as células, célula com branco no fim, coluna vazia",
         {"N", "Telefone", ""},
         {{"1", "12 ", ""}, {"2", "", ""}},
         true,
         {},
         {"N  Telefone    ",
          "*  ********  *  ",
          "1  12 " + brancos(5) + "  " + "  ",
          "2  " + brancos(8) + "  " + "  "}},
        {"sem Encabezado as larguras ainda contam os cabeçalhos",
         {"Cabeçalho", "X"},
         {{"a", "b"}},
         false,
         {},
         {"a" + brancos(8) + "  " + "b  "}},
        {"limite de 9999 por omissão nas outras colunas",
         {"A", "B"},
         {{"1", QString(10000, 'x')}, {"2", QString(9998, 'y')}},
         true,
         {},
         {"A  B" + brancos(9998) + "  ",
          "*  " + QByteArray(9999, '*') + "  ",
          "1  " + QByteArray(9999, 'x') + "  ",
          "2  " + QByteArray(9998, 'y') + " " + "  "}},
        {"limite e letra trocados; cabeçalho maior que o limite é cortado",
         {"ID", "Descrição"},
         {{"1", "abcdef"}, {"2", "ab"}},
         true,
         [](c_relatorios &r) {
             // Cuts both the heading "Descrição" to "Des" and the cell "abcdef" to "abc".
             r.Max_LetraForFields(3);
             // Only the first character is used: the underline is "==  ===", with no "-" in it.
             r.mLetraTXT("=-");
         },
         {"ID  Des  ", "==  ===  ", "1   abc  ", "2   ab   "}},
        {"uma célula no limite fixa a coluna; um cabeçalho maior que o limite só é cortado "
         "quando alguma célula o alcança",
         {"ID", "Descrição", "Observações"},
         {{"1", "abcdefg", "x"}, {"2", "ab", "xyz"}, {"3", "abcde", ""}},
         true,
         [](c_relatorios &r) { r.Max_LetraForFields(5); },
         {"ID  Descr  Observa\xE7\xF5" "es  ",
          "**  *****  ***********  ",
          "1   abcde  x" + brancos(10) + "  ",
          "2   ab" + brancos(3) + "  xyz" + brancos(8) + "  ",
          "3   abcde  " + brancos(11) + "  "}},
        {"letra vazia sublinha com brancos",
         {"Tel"},
         {{"1"}},
         true,
         [](c_relatorios &r) { r.mLetraTXT(""); },
         {"Tel  ", "     ", "1    "}},
    };
}

TEST(c_relatorios, TextTableWidths)
{
    for (const CasoLarguras &caso : casosLarguras()) {
        SCOPED_TRACE(caso.nome);
        platform::ListView lista;
        preencher(lista, caso.cabecalhos, caso.linhas);
        platform::ProgressBar barra;
        c_relatorios rel;
        rel.Progresbar(&barra);
        // Calling an empty std::function throws, so cases without adjustments are skipped here.
        if (caso.ajustar)
            caso.ajustar(rel);
        Saida saida(ExportWriter::Mode::Text);
        EXPECT_TRUE(rel.Exportar_listaparaTXT(lista, *saida.writer, caso.encabezado));
        EXPECT_EQ(saida.bytes(), linhasCRLF(caso.esperado));
    }
}

TEST(c_relatorios, EmptyListWritesNothingAndLeavesTheBar)
{
    platform::ListView lista;
    preencher(lista, {"ID", "Nome"}, {});
    platform::ProgressBar barra;
    // A value the export itself never sends here, so a reset at the start or at the end would
    // show. It is set before the signal is connected and so stays out of valores.
    barra.setValue(42);
    std::vector<double> valores;
    QObject::connect(&barra, &platform::ProgressBar::valueSet, [&](double v) { valores.push_back(v); });
    c_relatorios rel;
    rel.Progresbar(&barra);
    Saida txt(ExportWriter::Mode::Text), html(ExportWriter::Mode::Html);
    // False tells the caller that there was nothing to export; neither format writes even its
    // headings.
    EXPECT_FALSE(rel.Exportar_listaparaTXT(lista, *txt.writer, true));
    EXPECT_FALSE(rel.Exportar_listaparaHTML(lista, *html.writer));
    EXPECT_TRUE(txt.bytes().isEmpty());
    EXPECT_TRUE(html.bytes().isEmpty());
    EXPECT_TRUE(valores.empty());
    EXPECT_EQ(barra.value(), 42);
}

TEST(c_relatorios, HtmlTableLines)
{
    platform::ListView lista;
    // The second row has one cell for two columns, and the missing one must still come out as a
    // cell. Each data cell ends in "&nbsp;", so an empty one is not left without content. The "<",
    // ">" and "&" check that headings and cells are escaped.
    preencher(lista, {"ID", "Nome <b>"}, {{"1", "A & B"}, {"2"}});
    platform::ProgressBar barra;
    c_relatorios rel;
    rel.Progresbar(&barra);
    Saida saida(ExportWriter::Mode::Html);
    EXPECT_TRUE(rel.Exportar_listaparaHTML(lista, *saida.writer));
    EXPECT_EQ(saida.bytes(), linhasCRLF({"<table border='2' align='center'>",
                                         "",
                                         "<tr>",
                                         "<TH nowrap bgcolor='#FFFFCC'>ID</th>",
                                         "<TH nowrap bgcolor='#FFFFCC'>Nome &lt;b&gt;</th>",
                                         "</tr>",
                                         "<tr>",
                                         "<td nowrap>1&nbsp;</td>",
                                         "<td nowrap>A &amp; B&nbsp;</td>",
                                         "</tr>",
                                         "<tr>",
                                         "<td nowrap>2&nbsp;</td>",
                                         "<td nowrap>&nbsp;</td>",
                                         "</tr>",
                                         "</table>"}));
}

struct CasoBarra {
    const char *nome;
    bool html;
    bool barraRecusadaDepois; // a second Progresbar with an object that is no bar
    // Everything the bar receives, in order. With four rows, each row adds 100 / 4 = 25, and 0.001
    // closes the export.
    std::vector<double> esperado;
};

TEST(c_relatorios, ProgressValues)
{
    const CasoBarra casos[] = {
        {"texto", false, false, {25, 50, 75, 100, 0.001}},
        {"html", true, false, {25, 50, 75, 100, 0.001}},
        // The page moves the bar only while one is accepted, but still ends
        // on 0.001 with the bar it holds; the text table always moves it.
        {"html sem barra aceita", true, true, {0.001}},
        {"texto sem barra aceita", false, true, {25, 50, 75, 100, 0.001}},
    };
    for (const CasoBarra &caso : casos) {
        SCOPED_TRACE(caso.nome);
        platform::ListView lista;
        preencher(lista, {"ID", "Nome"}, {{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}});
        platform::ProgressBar barra;
        // A plain QObject, which Progresbar does not accept as a bar.
        QObject outro;
        std::vector<double> valores;
        QObject::connect(&barra, &platform::ProgressBar::valueSet,
                         [&](double v) { valores.push_back(v); });
        c_relatorios rel;
        // The bar goes in first, so that a refused second object leaves it held; that is how
        // valores can still receive values in the last two cases.
        rel.Progresbar(&barra);
        if (caso.barraRecusadaDepois)
            rel.Progresbar(&outro);
        Saida saida(caso.html ? ExportWriter::Mode::Html : ExportWriter::Mode::Text);
        if (caso.html)
            rel.Exportar_listaparaHTML(lista, *saida.writer);
        else
            rel.Exportar_listaparaTXT(lista, *saida.writer, true);
        // Has to stop the test on a mismatch, because the loop below uses the same index for both
        // vectors.
        ASSERT_EQ(valores.size(), caso.esperado.size());
        for (size_t i = 0; i < valores.size(); ++i)
            EXPECT_DOUBLE_EQ(valores[i], caso.esperado[i]) << i;
        EXPECT_DOUBLE_EQ(barra.value(), 0.001);
    }
}

// Three rows do not divide 100 evenly, so a bar value rounded to a whole number would show: the
// first must be 33.33... and not 33.
TEST(c_relatorios, ProgressKeepsItsFraction)
{
    platform::ListView lista;
    preencher(lista, {"ID"}, {{"1"}, {"2"}, {"3"}});
    platform::ProgressBar barra;
    std::vector<double> valores;
    QObject::connect(&barra, &platform::ProgressBar::valueSet, [&](double v) { valores.push_back(v); });
    c_relatorios rel;
    rel.Progresbar(&barra);
    Saida saida(ExportWriter::Mode::Text);
    rel.Exportar_listaparaTXT(lista, *saida.writer, true);
    // One value for each of the three rows and the closing one.
    ASSERT_EQ(valores.size(), 4u);
    EXPECT_DOUBLE_EQ(valores[0], 1.0 / 3.0 * 100.0);
    EXPECT_DOUBLE_EQ(valores[1], 2.0 / 3.0 * 100.0);
}

} // namespace
