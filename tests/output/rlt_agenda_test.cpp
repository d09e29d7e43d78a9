// The contact report: every contact by name, as stored, striped, with
// "page n of m" on every page; and a failed connection.
#include <gtest/gtest.h>

#include "output/rlt_agenda.h"
#include "platform/forms.h"
#include "platform/report/report.h"
#include "relatorio_apoio.h"
#include "store/modules.h"
#include "support/environment.h"
#include "support/pdf.h"

using platform::report::Document;
using output_testing::textos;
using platform::report::PageText;

namespace {

class RltAgenda : public ::testing::Test {
protected:
    testing_support::TestEnvironment env;
    void SetUp() override
    {
        env.makeDatabase();
        env.setModuleDefaults();
    }
    // The default values end in a space on purpose: a report that trimmed its fields would no
    // longer match the expected texts, so each comparison also proves that the data prints as
    // stored.
    void contato(const QString &nome, const QString &ddd = "11 ", const QString &tel = "5555-0000 ")
    {
        env.exec("insert into agenda (nome, ddd, tel, cel, msn, email) values (?, ?, ?, ?, ?, ?)",
                 {nome, ddd, tel, "9999-0000 ", "msn@x ", "mail@x "});
    }
    // Config runs the whole report, and the printed document is then fetched from the environment.
    // The check inside is an EXPECT because gtest's fatal ASSERT macros need a function that
    // returns void.
    Document imprimir()
    {
        platform::sharedForm<output::rlt_agenda>().Config();
        EXPECT_FALSE(platform::isFormLoaded<output::rlt_agenda>()) << "Config closes the window";
        return output_testing::visualizado(env);
    }
};

} // namespace

TEST_F(RltAgenda, EveryContactByNameAsStored)
{
    contato("Carla ");
    contato("bruno ", "21 ", "3333-1111 ");
    contato("Ana ");
    const Document d = imprimir();
    ASSERT_EQ(d.pages.size(), 1u);
    // The lower-case "bruno" has to land between "Ana" and "Carla". An order by character code
    // would put it last, after both capitals.
    EXPECT_EQ(textos(d, 0, "rpfDet(0)"), (QStringList{"Ana ", "bruno ", "Carla "}));
    // The index in rpfDet is not the column's place on the page: 5 is the area code and 2 the
    // phone, though they print next to each other.
    EXPECT_EQ(textos(d, 0, "rpfDet(5)"), (QStringList{"11 ", "21 ", "11 "}));
    EXPECT_EQ(textos(d, 0, "rpfDet(2)"), (QStringList{"5555-0000 ", "3333-1111 ", "5555-0000 "}));
    // value(0) yields an empty string when the list is empty, so a missing e-mail fails the
    // comparison instead of indexing out of range.
    EXPECT_EQ(textos(d, 0, "rpfDet(4)").value(0), "mail@x ");
    EXPECT_EQ(textos(d, 0, "rpfTitulo"), QStringList{"LISTA DE CONTATOS DA DEXLO"});
    EXPECT_EQ(textos(d, 0, "rpfCab"),
              (QStringList{"Nome", "Telefone", "Celular", "MSN", "E-mail", "Emitido em 21/12/2026 às 10:00:00"}));
    // Area code and phone side by side under "Telefone".
    const auto ddd = d.textsOf(0, "rpfDet(5)")[0], tel = d.textsOf(0, "rpfDet(2)")[0];
    const auto cap = d.textsOf(0, "rpfCab(3)")[0];
    // The two boxes may differ by up to 15 twips, which is one pixel at 96 dpi.
    EXPECT_NEAR(ddd->box.right(), tel->box.left(), 15);
    EXPECT_DOUBLE_EQ(cap->box.left(), ddd->box.left());
    EXPECT_EQ(ddd->font.family(), "Times New Roman");
    // Three rows: white, grey, white.
    const auto nomes = d.textsOf(0, "rpfDet(0)");
    EXPECT_EQ(nomes[0]->backColor, QColor(255, 255, 255));
    EXPECT_EQ(nomes[1]->backColor, QColor(224, 224, 224));
    EXPECT_EQ(nomes[2]->backColor, QColor(255, 255, 255));
}

TEST_F(RltAgenda, StripesStartWhiteOnEveryPageAndEveryPageCountsThemAll)
{
    // The numbers are padded to two digits so that name order equals number order; unpadded,
    // "Contato 10" would sort before "Contato 2".
    for (int i = 1; i <= 30; ++i)
        contato(QString("Contato %1 ").arg(i, 2, 10, QChar('0')));
    const Document d = imprimir();
    ASSERT_EQ(d.pages.size(), 2u); // 25 rows to a 150 mm page
    const QColor w(255, 255, 255), g(224, 224, 224);
    for (int p = 0; p < 2; ++p) {
        const auto rows = d.textsOf(p, "rpfDet(0)");
        ASSERT_FALSE(rows.empty());
        // The row index restarts with each page. Page 1 ends on index 24, which is white, and page
        // 2 opens white again; stripes that ran on across the break would make contact 26 grey.
        for (size_t r = 0; r < rows.size(); ++r)
            EXPECT_EQ(rows[r]->backColor, r % 2 == 0 ? w : g) << "page " << p + 1 << " row " << r;
        const auto rod = d.textsOf(p, "rpfRod");
        ASSERT_EQ(rod.size(), 1u);
        // Page 1 must already show the total of 2, so the footer depends on a count that is
        // complete only after the last row has been placed.
        EXPECT_EQ(rod[0]->text, QString("Página atual: %1 de 2").arg(p + 1));
        EXPECT_EQ(rod[0]->alignment, 1);
        EXPECT_EQ(textos(d, p, "rpfTitulo"), QStringList{"LISTA DE CONTATOS DA DEXLO"});
    }
    EXPECT_EQ(d.textsOf(0, "rpfDet(0)").size(), 25u);
    EXPECT_EQ(textos(d, 1, "rpfDet(0)").first(), "Contato 26 ");
    EXPECT_EQ(textos(d, 1, "lblsumario2").size(), 1);
    EXPECT_TRUE(env.messages->shown.empty());
}

TEST_F(RltAgenda, AFailedConnectionShowsItsMessageAndRunsNoReport)
{
    // With a contact stored, the empty preview list checked below cannot be put down to an empty
    // table.
    contato("Ana ");
    // The path is replaced after SetUp has built the database, so that Config is the first to meet
    // the file that does not exist.
    env.settings->values["Dexlo/Configurações/RedeLocal"] = "/nao/existe/dados.mde";
    EXPECT_THROW(platform::sharedForm<output::rlt_agenda>().Config(), std::exception);
    EXPECT_TRUE(env.reports->previewed.empty());
    // This is fatal because the next line reads the first message, which must exist. Only the
    // fixed start of that message is compared, leaving the rest of the error text free.
    ASSERT_GE(env.messages->shown.size(), 1u);
    EXPECT_TRUE(env.messages->shown[0].text.startsWith("Ocorreu o seguinte erro ao tentar abrir o banco de dados: "));
}

TEST_F(RltAgenda, APdfReadsBackWithEachTextOnItsPage)
{
    for (int i = 1; i <= 30; ++i)
        contato(QString("Contato %1 ").arg(i, 2, 10, QChar('0')));
    // The result tests false when the PDF could not be turned into text, and the test is then
    // skipped rather than failed.
    const auto paginas = testing_support::paginasDoPdf(imprimir());
    if (!paginas)
        GTEST_SKIP() << "pdftotext missing";
    const QStringList &pages = *paginas;
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("LISTA DE CONTATOS DA DEXLO"));
    EXPECT_TRUE(pages[0].contains("Contato 01"));
    EXPECT_TRUE(pages[0].contains("Contato 25"));
    // Contacts 25 and 26 are the two sides of the page break, so a page that held one row more or
    // less would fail here.
    EXPECT_FALSE(pages[0].contains("Contato 26"));
    EXPECT_TRUE(pages[0].contains("Página atual: 1 de 2"));
    EXPECT_TRUE(pages[1].contains("Contato 30"));
    EXPECT_TRUE(pages[1].contains("Página atual: 2 de 2"));
    EXPECT_TRUE(pages[1].contains("Visite nosso site:"));
}
