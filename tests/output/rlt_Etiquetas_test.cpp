// The label report: every contact on a label of its own, row by row, the
// used labels of a partly used sheet left empty.
#include <QCheckBox>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <cmath>

#include "etiquetas_apoio.h"
#include "output/frmConfEtiqueta.h"
#include "output/modEtiquetas.h"
#include "output/rlt_Etiquetas.h"
#include "platform/combobox.h"
#include "platform/forms.h"
#include "platform/report/report.h"
#include "platform/textbox.h"
#include "store/modules.h"
#include "support/environment.h"

// googletest finds this by argument-dependent lookup, so it has to stand in the global namespace,
// where QString is declared. Inside the unnamed namespace it would not be found, and failures
// would print the string as a list of characters.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using output::frmConfEtiqueta;
using output::rlt_Etiquetas;
namespace rep = platform::report;

TEST(SaltoDeEtiquetas, PrimeiraEtiquetaLivre)
{
    struct Caso {
        int linha, coluna, colunas, salto;
    };
    // The jump is (row - 1) * columns + (column - 1), with the column cut to the last one: row 2,
    // column 3 of three gives 3 + 2 = 5, and row 2, column 2 of a single column gives 1 + 0 = 1.
    // The 128 case is 127 * 255 + 254 = 32639, still within 16 bits.
    const Caso casos[] = {
        {1, 1, 2, 0}, {2, 3, 3, 5}, {1, 2, 2, 1}, {3, 1, 2, 4}, {2, 2, 1, 1},
        // below 1 counts as 1, so no contact is ever left out
        {0, 1, 2, 0}, {1, 0, 2, 0}, {-5, -5, 3, 0}, {2, 1, 0, 1}, {1, 1, -2, 0},
        {128, 256, 255, 32639},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(rlt_Etiquetas::salto(qint16(c.linha), qint16(c.coluna), c.colunas), c.salto)
            << c.linha << " " << c.coluna << " " << c.colunas;
    EXPECT_THROW(rlt_Etiquetas::salto(200, 1, 255), std::exception);
    // Here the product alone still fits, 128 * 255 = 32640, and adding 254 passes 32767. So the
    // sum is checked as well as the product, which the cases before and after this one overflow.
    EXPECT_THROW(rlt_Etiquetas::salto(129, 255, 255), std::exception);
    EXPECT_THROW(rlt_Etiquetas::salto(32767, 1, 2), std::exception);
}

// One printed label, known by its name field; pages count from 0.
struct Etiqueta {
    int pagina;
    double xMm, yMm; // the label's name field, from the paper's corner
    QString nome;
};

class Etiquetas : public output_testing::EtiquetasBase {
protected:
    void SetUp() override
    {
        EtiquetasBase::SetUp();
        env.setModuleDefaults();
    }

    void contatos(int n)
    {
        // The number is padded to three digits, so that order of entry and alphabetical order
        // agree and contact i can be expected on label i. The trailing blanks are part of the data
        // and come back in the printed texts.
        for (int i = 1; i <= n; ++i)
            env.exec("insert into agenda (nome, endereco, bairro, cidade, estado, cep) values (?, ?, ?, ?, ?, ?)",
                     {QString("Contato %1 ").arg(i, 3, 10, QChar('0')), "Rua A, 1 ", "Centro ",
                      "São Paulo ", "SP ", "01310100 "});
    }

    // The set-up window filled and its print run; the previewed document.
    const rep::Document *imprimir(const QString &modelo, const char *linha = "1",
                                  const char *coluna = "1")
    {
        frmConfEtiqueta &j = janela();
        // The model goes first, because choosing it rewrites the measures. It does not touch the
        // start row and column.
        j.cmbModelo->setText(modelo);
        j.txtLinIni->setText(linha);
        j.txtColIni->setText(coluna);
        // Checked, the report goes to previewed; unchecked, it would go to printed and this
        // function would return null.
        j.chkVisualizar->setChecked(true);
        j.cmdImprimir_Click();
        // After a successful run the window is gone here, so j must not be used any more.
        platform::flushUnloadedForms();
        // Null when nothing was previewed, as after an error. The pointer leads into a vector of
        // the environment: clearing it or previewing again makes it dangle, so callers take what
        // they need from it before the next run.
        return env.reports->previewed.empty() ? nullptr : &env.reports->previewed.back();
    }

    static std::vector<Etiqueta> etiquetas(const rep::Document &doc)
    {
        std::vector<Etiqueta> r;
        for (size_t p = 0; p < doc.pages.size(); ++p) {
            // rpfDet(0) is the name field. Empty ones are passed over, so the list starts with the
            // first contact even when labels were skipped before it.
            for (const rep::PageText *t : doc.textsOf(int(p), "rpfDet(0)")) {
                if (!t->text.isEmpty())
                    r.push_back({int(p), rep::twipsToMm(t->box.left()), rep::twipsToMm(t->box.top()),
                                 t->text});
            }
        }
        return r;
    }
};

TEST_F(Etiquetas, CadaModeloEncheAFolhaComoAFolhaDeVerdade)
{
    // Columns times rows: 3 * 10, 2 * 10, 2 * 7, 2 * 5 and 2 * 3. The fit is tight: seven rows of
    // 33.9 mm need 237.3 mm, while 279.4 less two margins of 21.2 leaves 237.0. A layout that
    // allowed no overrun would lose the last row of that model, and likewise of the 84.7 mm one.
    const std::pair<const char *, int> porFolha[] = {
        {"Pimaco 6080/6180", 30}, {"Pimaco 6081/6181/6281/62581", 20},
        {"Pimaco 6082/6182/6282/62582", 14}, {"Pimaco 6083/6183/6283", 10},
        {"Pimaco 6084/6184/6284", 6},
    };
    // One more than the fullest sheet holds, so every model has to start a second page.
    contatos(31);
    for (const auto &[modelo, n] : porFolha) {
        env.reports->previewed.clear();
        const rep::Document *doc = imprimir(QString::fromLatin1(modelo));
        ASSERT_NE(doc, nullptr) << modelo;
        const auto e = etiquetas(*doc);
        ASSERT_EQ(e.size(), 31u) << modelo;
        // Loads the measures into the shared variables again, as the expected places are worked
        // out from them.
        modEtiquetas::carregarModelo(QString::fromLatin1(modelo));
        const int colunas = int(modEtiquetas::EtqColunas);
        for (size_t i = 0; i < e.size(); ++i) {
            // Place on its own sheet. With 14 to a sheet and two columns, i = 17 is place 3 of
            // page 1: second row, second column.
            const int naFolha = int(i) % n;
            EXPECT_EQ(e[i].pagina, int(i) / n) << modelo << " " << i;
            EXPECT_EQ(e[i].nome, QString("Contato %1 ").arg(i + 1, 3, 10, QChar('0')));
            // The name field sits 240 twips into its label.
            const double x = modEtiquetas::EtqMargemEsq + (naFolha % colunas) * modEtiquetas::EtqLargura
                             + rep::twipsToMm(240);
            const double y = modEtiquetas::EtqMargemSup + (naFolha / colunas) * modEtiquetas::EtqAltura
                             + rep::twipsToMm(240);
            EXPECT_NEAR(e[i].xMm, x, 0.05) << modelo << " " << i;
            EXPECT_NEAR(e[i].yMm, y, 0.05) << modelo << " " << i;
        }
        // Letter paper, 8.5 by 11 inches.
        EXPECT_NEAR(doc->pageLayout.fullRect(QPageLayout::Millimeter).width(), 215.9, 0.1);
        EXPECT_NEAR(doc->pageLayout.fullRect(QPageLayout::Millimeter).height(), 279.4, 0.1);
    }
    EXPECT_TRUE(env.messages->shown.empty());
}

TEST_F(Etiquetas, FolhaUsadaDeixaAsPrimeirasEmBranco)
{
    contatos(3);
    // Row 2, column 3 means a jump of 5, so the first contact goes on the sixth label.
    const rep::Document *doc = imprimir("Pimaco 6080/6180", "2", "3");
    ASSERT_NE(doc, nullptr);
    const auto e = etiquetas(*doc);
    ASSERT_EQ(e.size(), 3u);
    // Label 6 of a three-column sheet: row 2, column 3.
    EXPECT_NEAR(e[0].xMm, 4.8 + 2 * 69.8 + rep::twipsToMm(240), 0.05);
    EXPECT_NEAR(e[0].yMm, 12.7 + 25.4 + rep::twipsToMm(240), 0.05);
    EXPECT_EQ(e[0].nome, "Contato 001 ");
    // Column 5 of two columns is column 2.
    env.reports->previewed.clear();
    // doc became invalid with the clear above; e stays usable because it holds copies. A column
    // beyond the last is cut to the last, so 5 gives a jump of 1 and not of 4, which would land in
    // row 3.
    const rep::Document *doc2 = imprimir("Pimaco 6082/6182/6282/62582", "1", "5");
    ASSERT_NE(doc2, nullptr);
    const auto e2 = etiquetas(*doc2);
    ASSERT_EQ(e2.size(), 3u);
    EXPECT_NEAR(e2[0].xMm, 4.0 + 106.3 + rep::twipsToMm(240), 0.05);
    EXPECT_NEAR(e2[0].yMm, 21.2 + rep::twipsToMm(240), 0.05);
}

TEST_F(Etiquetas, InicioAbaixoDeUmNaoPerdeContatos)
{
    contatos(4);
    // Used as a plain number, -3 in both boxes would give (-4) * 3 - 4 = -16, a start before the
    // first contact. Instead the first name has to be on the first label.
    for (const char *c : {"0", "-3"}) {
        env.reports->previewed.clear();
        const rep::Document *doc = imprimir("Pimaco 6080/6180", c, c);
        ASSERT_NE(doc, nullptr) << c;
        const auto e = etiquetas(*doc);
        ASSERT_EQ(e.size(), 4u) << c;
        EXPECT_NEAR(e[0].xMm, 4.8 + rep::twipsToMm(240), 0.05);
        EXPECT_NEAR(e[0].yMm, 12.7 + rep::twipsToMm(240), 0.05);
    }
    env.reports->previewed.clear();
    janela().txtColunas->setText("0");
    const rep::Document *doc = imprimir("Pimaco 6080/6180"); // the model resets the columns
    ASSERT_NE(doc, nullptr);
    // The run above closed its window, so this is a new one with the default model.
    frmConfEtiqueta &j = janela();
    // Set after the model and without the check on leaving the box, so the 0 reaches the print. It
    // counts as one column, and the four contacts come out below one another.
    j.txtColunas->setText("0");
    env.reports->previewed.clear();
    j.chkVisualizar->setChecked(true);
    j.cmdImprimir_Click();
    platform::flushUnloadedForms();
    ASSERT_EQ(env.reports->previewed.size(), 1u);
    EXPECT_EQ(etiquetas(env.reports->previewed.back()).size(), 4u);
}

TEST_F(Etiquetas, LinhasDaEtiqueta)
{
    env.exec("insert into agenda (nome, endereco, bairro, cidade, estado, cep) values (?, ?, ?, ?, ?, ?)",
             {"Ana ", "Rua B, 2 ", "Vila ", "Maceió ", "AL ", "57000123 "});
    // The other columns stay null. They print as empty, but the separator between city and state
    // remains, as the " / " below shows.
    env.exec("insert into agenda (nome) values (?)", {"Beto "});
    env.exec("insert into agenda (nome, cep) values (?, ?)", {"Caio ", "5700-0123"});
    env.exec("insert into agenda (nome, cep) values (?, ?)", {"Dora ", "5700012 "});
    env.exec("insert into agenda (nome, cep) values (?, ?)", {"Ema ", "570001234 "});
    const rep::Document *doc = imprimir("Pimaco 6082/6182/6282/62582");
    ASSERT_NE(doc, nullptr);
    // The n-th text of a field on the first page. A missing one gives a marker, so the comparison
    // fails readably instead of reading past the end.
    auto texto = [&](const char *campo, int n) {
        const auto t = doc->textsOf(0, QString::fromLatin1(campo));
        return n < int(t.size()) ? t[size_t(n)]->text : QString("<nenhum>");
    };
    EXPECT_EQ(texto("rpfDet(0)", 0), "Ana ");
    EXPECT_EQ(texto("rpfDet(1)", 0), "Rua B, 2 ");
    EXPECT_EQ(texto("rpfDet(2)", 0), "Vila ");
    // City and state keep their stored blanks around the separator, which explains the two blanks
    // before the slash.
    EXPECT_EQ(texto("rpfDet(4)", 0), "Maceió  / AL ");
    // Eight digits are split 5 and 3, and here the trailing blank is dropped. The field numbers do
    // not follow the order in the table: 3 is the postal code, 4 the city and state.
    EXPECT_EQ(texto("rpfDet(3)", 0), "57000-123");
    EXPECT_EQ(texto("rpfDet(4)", 1), " / ");
    // Not eight digits: as stored.
    QStringList ceps;
    // Looked up by content rather than by position, so the checks do not depend on whether the
    // label without a postal code lists an empty text.
    for (const rep::PageText *t : doc->textsOf(0, "rpfDet(3)"))
        ceps << t->text;
    EXPECT_TRUE(ceps.contains("5700-0123")) << ceps.join('|').toStdString();
    EXPECT_TRUE(ceps.contains("5700012 ")) << ceps.join('|').toStdString();
    EXPECT_TRUE(ceps.contains("570001234 ")) << ceps.join('|').toStdString();
}

TEST_F(Etiquetas, OutroPapelNaVisualizacaoNaoDesfazOSalto)
{
    contatos(3);
    // In the preview's page set-up the person picks A4: the sheet is still
    // a Letter sheet of labels, laid out as before.
    env.reports->relayoutTo = rep::paperLayout(210, 297);
    frmConfEtiqueta &j = janela();
    j.cmbModelo->setText("Pimaco 6080/6180");
    j.txtLinIni->setText("2");
    j.txtColIni->setText("3");
    j.cmdImprimir_Click();
    platform::flushUnloadedForms();
    // The first entry is the layout as opened, the second the one made after the change of paper.
    ASSERT_EQ(env.reports->previewed.size(), 2u);
    const auto antes = etiquetas(env.reports->previewed[0]);
    const auto depois = etiquetas(env.reports->previewed[1]);
    ASSERT_EQ(depois.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(depois[i].nome, antes[i].nome) << i;
        // Exact equality is meant: the new layout must give the very same places, not merely close
        // ones.
        EXPECT_DOUBLE_EQ(depois[i].xMm, antes[i].xMm) << i;
        EXPECT_DOUBLE_EQ(depois[i].yMm, antes[i].yMm) << i;
    }
    EXPECT_NEAR(depois[0].xMm, 4.8 + 2 * 69.8 + rep::twipsToMm(240), 0.05);
    // Still the Letter height; A4 would give 297.
    EXPECT_NEAR(env.reports->previewed[1].pageLayout.fullRect(QPageLayout::Millimeter).height(), 279.4, 0.1);
    EXPECT_TRUE(env.messages->shown.empty());
}

TEST_F(Etiquetas, ConexaoQueFalhaMostraAsDuasMensagensEAJanelaFica)
{
    contatos(2);
    // The path leads to no database, so opening the connection fails.
    env.settings->values["Dexlo/Configurações/RedeLocal"] = "/nao/existe/dados.mde";
    frmConfEtiqueta &j = janela();
    j.txtLinIni->setText("2");
    j.cmdImprimir_Click();
    platform::flushUnloadedForms();
    EXPECT_TRUE(env.reports->previewed.empty());
    // Opening the database reports its own failure first, then the print reports the error that
    // stopped it. The order is part of the check.
    ASSERT_EQ(env.messages->shown.size(), 2u);
    EXPECT_TRUE(env.messages->shown[0].text.startsWith("Ocorreu o seguinte erro ao tentar abrir o banco de dados: "));
    EXPECT_TRUE(env.messages->shown[1].text.startsWith("Ocorreu o seguinte erro: "));
    EXPECT_EQ(env.messages->shown[1].title, "Erro");
    EXPECT_EQ(env.messages->shown[1].icon, platform::MsgIcon::Critical);
    // ASSERT, because janela() would open a new window if this one had closed, and its start row
    // would read 1 instead of the typed 2.
    ASSERT_TRUE(platform::isFormLoaded<frmConfEtiqueta>());
    EXPECT_EQ(janela().txtLinIni->text(), "2");
}

TEST_F(Etiquetas, TextoQueNaoENumeroNaHoraDeImprimir)
{
    // Letters still in a box that never lost the focus are converted at
    // printing: the common message with the standard description of the
    // conversion error.
    contatos(1);
    frmConfEtiqueta &j = janela();
    j.txtAltura->setText("abc");
    j.cmdImprimir_Click();
    platform::flushUnloadedForms();
    ASSERT_EQ(env.messages->shown.size(), 1u);
    EXPECT_EQ(env.messages->shown[0].text, "Ocorreu o seguinte erro: Tipos incompatíveis");
    EXPECT_TRUE(platform::isFormLoaded<frmConfEtiqueta>());
    EXPECT_TRUE(env.reports->previewed.empty());
}

TEST_F(Etiquetas, ColunasForaDoByteFalhamAntesDeLer)
{
    contatos(2);
    frmConfEtiqueta &j = janela();
    // The box accepts 300, but the print needs the number of columns as a byte, at most 255, and
    // ends with the overflow message.
    j.txtColunas->setText("300");
    j.txtColunas_LostFocus();
    EXPECT_EQ(j.txtColunas->text(), "300");
    // Dropped after the contacts are in, so that an empty connection afterwards proves the failure
    // came before the database was opened.
    ModfuncBasicas::cn.reset();
    j.cmdImprimir_Click();
    platform::flushUnloadedForms();
    ASSERT_EQ(env.messages->shown.size(), 1u);
    EXPECT_EQ(env.messages->shown[0].text, "Ocorreu o seguinte erro: Estouro");
    EXPECT_EQ(env.messages->shown[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(env.messages->shown[0].title, "Erro");
    EXPECT_FALSE(ModfuncBasicas::cn); // nothing was read
    EXPECT_TRUE(env.reports->previewed.empty());
    ASSERT_TRUE(platform::isFormLoaded<frmConfEtiqueta>());
    EXPECT_EQ(janela().txtColunas->text(), "300");
}

TEST_F(Etiquetas, SaltoQueEstouraFalhaAntesDeLer)
{
    contatos(1);
    ModfuncBasicas::cn.reset();
    // 32767 is itself a valid 16-bit row, but 32766 * 2 = 65532 is too large for the jump.
    imprimir("Pimaco 6082/6182/6282/62582", "32767", "1");
    ASSERT_EQ(env.messages->shown.size(), 1u);
    EXPECT_EQ(env.messages->shown[0].text, "Ocorreu o seguinte erro: Estouro");
    EXPECT_FALSE(ModfuncBasicas::cn);
    EXPECT_TRUE(platform::isFormLoaded<frmConfEtiqueta>());
}

TEST_F(Etiquetas, ImprimirSemVisualizarEJanelaFechada)
{
    contatos(2);
    frmConfEtiqueta &j = janela();
    j.chkVisualizar->setChecked(false);
    j.cmdImprimir_Click();
    platform::flushUnloadedForms();
    EXPECT_TRUE(env.reports->previewed.empty());
    ASSERT_EQ(env.reports->printed.size(), 1u);
    EXPECT_EQ(etiquetas(env.reports->printed[0]).size(), 2u);
    // A successful print closes the window, whereas the failing runs above leave it open with what
    // was typed.
    EXPECT_FALSE(platform::isFormLoaded<frmConfEtiqueta>());
    EXPECT_FALSE(platform::isFormLoaded<rlt_Etiquetas>());
    // The next opening starts from the default model.
    EXPECT_EQ(janela().cmbModelo->text(), "Pimaco 6082/6182/6282/62582");
    // The box was unchecked before the print, so the new window has not inherited its state.
    EXPECT_TRUE(janela().chkVisualizar->isChecked());
}

TEST_F(Etiquetas, MedidasAbsurdasNaoTravam)
{
    contatos(3);
    // Height, width, top, bottom and left margin, in the order of the assignments below. The rows
    // are all zero, all negative, labels far larger than the page, labels of a thousandth of a
    // millimetre, and two margins of 300 mm on a page 279.4 mm high. Each could make a naive count
    // of rows or columns divide by zero or run on without end.
    const std::vector<std::array<const char *, 5>> casos = {
        {"0", "0", "0", "0", "0"},           {"-10", "-10", "-5", "-5", "-5"},
        {"1E+300", "1E+300", "0", "0", "0"}, {"0,001", "0,001", "0", "0", "0"},
        {"33,9", "106,3", "300", "300", "4"},
    };
    for (const auto &c : casos) {
        // Asked for in every turn, because the run before may have closed the window or left it
        // open after an error.
        frmConfEtiqueta &j = janela();
        j.txtAltura->setText(c[0]);
        j.txtLargura->setText(c[1]);
        j.txtMSup->setText(c[2]);
        j.txtMInf->setText(c[3]);
        j.txtMEsq->setText(c[4]);
        j.cmdImprimir_Click();
        platform::flushUnloadedForms();
    }
    // Whatever each run made of it, it returned: nothing hangs or crashes.
    SUCCEED();
}

TEST_F(Etiquetas, TabelaDeContatosVazia)
{
    imprimir("Pimaco 6082/6182/6282/62582");
    ASSERT_EQ(env.messages->shown.size(), 1u);
    // The same text that mensagemerro shows for the engine's error base + 1002, under the same
    // title.
    EXPECT_EQ(env.messages->shown[0].text, "Não há registros a imprimir");
    EXPECT_EQ(env.messages->shown[0].title, "Impressão");
}

TEST_F(Etiquetas, PdfDeUmaFolhaNoLugarCerto)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    contatos(3);
    const rep::Document *doc = imprimir("Pimaco 6080/6180");
    ASSERT_NE(doc, nullptr);
    const QString pdf = QDir(env.programFolder()).filePath("etiquetas.pdf");
    ASSERT_TRUE(rep::writePdf(*doc, pdf));
    QProcess p;
    // With -bbox the tool writes HTML that gives the bounding box of each word; the dash sends it
    // to standard output.
    p.start("pdftotext", {"-bbox", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Each "Contato" word with its place in points from the page's corner.
    static const QRegularExpression palavra(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>Contato</word>)re");
    std::vector<std::pair<double, double>> lugares;
    for (auto it = palavra.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // PDF points are 1/72 inch, so 25.4 / 72 turns them into millimetres.
        lugares.push_back({m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72});
    }
    // A name such as Contato 001 is two words to the tool, and the pattern takes just the first,
    // so there is one match per label.
    ASSERT_EQ(lugares.size(), 3u) << html.toStdString();
    for (int i = 0; i < 3; ++i) {
        // Three contacts fill the first row, one per column, each 69.8 mm further right. The
        // tolerances are wider than in the layout tests because the box of a printed word also
        // depends on the font, not on the field alone.
        EXPECT_NEAR(lugares[size_t(i)].first, 4.8 + i * 69.8 + rep::twipsToMm(240), 0.6) << i;
        EXPECT_NEAR(lugares[size_t(i)].second, 12.7 + rep::twipsToMm(240), 1.0) << i;
    }
}

} // namespace
