#include <functional>
#include <gtest/gtest.h>

#include "exportwriter_apoio.h"
#include "output/exportwriter.h"

using output::ExportWriter;

namespace {

using exportwriter_testing::escrever;

// The list keeps most rows as Latin-1: such a text must come out byte for
// byte as the same text held as UTF-16, through every way a cell is written.
TEST(ExportWriterLatin1, WritesLatin1TextsAsTheSameTextInUtf16)
{
    QList<QByteArray> textos = {
        "",
        "Jo\xE3o da Concei\xE7\xE3o",
        "<a href=\"x\">'&'</a> & mais & mais",
        "\x80\x81\x8D\x9F\xA0\xFF",           // C1 controls, NBSP, ÿ
        "abcdefg&hijklmnop<qrstu\xE9vwxyz01", // markup and a high byte across 8-byte steps
        "a\r\nb\nc\rd",                       // line breaks of every kind
        "\n",
        QByteArray(5000, 'x') + "\xE7<" + QByteArray(5000, 'y'), // longer than one step
    };
    for (int n = 1; n <= 17; ++n)
        textos.append(QByteArray(n, 'a') + "\xE9" + QByteArray(n, '>'));
    for (const QByteArray &t : textos) {
        const QLatin1StringView latin1(t.constData(), t.size());
        const QString utf16 = QString::fromLatin1(t);
        for (const auto modo : {ExportWriter::Mode::Html, ExportWriter::Mode::Text}) {
            const std::function<void(ExportWriter &, QAnyStringView)> passos[] = {
                [](ExportWriter &w, QAnyStringView s) { w.listText(s); },
                [](ExportWriter &w, QAnyStringView s) { w.listText(s, 3); },
                [](ExportWriter &w, QAnyStringView s) { w.listText("<td>", s, "</td>"); },
            };
            for (size_t p = 0; p < std::size(passos); ++p) {
                const QByteArray esperado =
                    escrever(modo, [&](ExportWriter &w) { passos[p](w, utf16); });
                const QByteArray obtido =
                    escrever(modo, [&](ExportWriter &w) { passos[p](w, latin1); });
                EXPECT_EQ(obtido, esperado) << "way " << p << ", text " << t.left(40).toStdString();
            }
        }
    }
}

// A page's row in one call comes out as its cells written one by one.
TEST(ExportWriterLatin1, RowInOneCallIsItsCellsOneByOne)
{
    const QString largo(5000, QChar(u'x'));
    const QByteArray latin1 = "Jo\xE3o & <Maria>";
    const std::vector<std::vector<QAnyStringView>> linhas = {
        {},
        {u"1", QLatin1StringView(latin1), u"", u"\u0141\u00f3d\u017a \U0001F600"},
        {u"a\nb", QLatin1StringView("c\rd"), u"'\"'"},
        {largo, u"&"}, // longer than one step
    };
    for (const auto modo : {ExportWriter::Mode::Html, ExportWriter::Mode::Text}) {
        for (const auto &linha : linhas) {
            const QByteArray umaVez = escrever(modo, [&](ExportWriter &w) {
                w.listRow("<tr>", "<td>", linha.data(), int(linha.size()), "</td>", "</tr>");
            });
            const QByteArray celulas = escrever(modo, [&](ExportWriter &w) {
                w.ascii("<tr>");
                for (const QAnyStringView &c : linha)
                    w.listText("<td>", c, "</td>");
                w.ascii("</tr>");
            });
            EXPECT_EQ(umaVez, celulas) << linha.size();
        }
    }
}

// A list row keeps its cells back to back in one block, which a whole row
// may be copied from at once: what comes out must still be its cells
// written one by one, whatever one of them holds.
TEST(ExportWriterLatin1, CellsBackToBackComeOutAsWrittenOneByOne)
{
    const QList<QByteArray> especiais = {
        "",        "Jo\xE3o", "&", "'x'", "<b>", "a\nb", "c\rd", "e\r\nf",
        "\x85",    "\x9F",    "\xA0\xFF", "\x01", QByteArray(20, 'z'),
    };
    for (const QByteArray &especial : especiais) {
        for (int lugar = 0; lugar < 4; ++lugar) {
            QList<QByteArray> textos = {"12", "Maria da Silva Santos ", "", "Curitiba "};
            textos.insert(lugar, especial);
            QByteArray bloco;
            QList<qsizetype> inicios;
            for (const QByteArray &t : textos) {
                inicios.append(bloco.size());
                bloco += t;
            }
            std::vector<QAnyStringView> celulas;
            std::vector<qsizetype> tomar, brancos;
            for (int c = 0; c < textos.size(); ++c) {
                celulas.push_back(QLatin1StringView(bloco.constData() + inicios[c], textos[c].size()));
                tomar.push_back(std::min<qsizetype>(textos[c].size(), 5 + c)); // some cut
                brancos.push_back(c % 3);
            }
            // A cell the row does not have: no text at all.
            celulas.push_back({});
            tomar.push_back(0);
            brancos.push_back(1);
            const int n = int(celulas.size());
            const QByteArray linha = escrever(ExportWriter::Mode::Text, [&](ExportWriter &w) {
                w.tableLine(celulas.data(), tomar.data(), brancos.data(), n);
            });
            const QByteArray linhaUmaAUma = escrever(ExportWriter::Mode::Text, [&](ExportWriter &w) {
                for (int c = 0; c < n; ++c) {
                    if (c < textos.size())
                        w.listText(QLatin1StringView(bloco.constData() + inicios[c], tomar[size_t(c)]),
                                   brancos[size_t(c)]);
                    else
                        w.blanks(brancos[size_t(c)]);
                }
                w.endLine();
            });
            EXPECT_EQ(linha, linhaUmaAUma) << especial.toStdString() << " at " << lugar;
            const QByteArray pagina = escrever(ExportWriter::Mode::Html, [&](ExportWriter &w) {
                w.listRow("<tr>", "<td>", celulas.data(), n, "</td>", "</tr>");
            });
            const QByteArray paginaUmaAUma = escrever(ExportWriter::Mode::Html, [&](ExportWriter &w) {
                w.ascii("<tr>");
                for (const QAnyStringView &c : celulas)
                    w.listText("<td>", c, "</td>");
                w.ascii("</tr>");
            });
            EXPECT_EQ(pagina, paginaUmaAUma) << especial.toStdString() << " at " << lugar;
        }
    }
}

} // namespace
