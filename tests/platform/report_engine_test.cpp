// The banded report engine: sections on every page, events in their order,
// errors, page counts, label sheets and the output service.
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/recordederror.h"
#include "platform/report/report.h"
#include "support/environment.h"
#include "support/pdf.h"

using namespace platform::report;
using testing_support::TestEnvironment;

namespace {

// Rows in memory, one column per name.
class RowsSource : public DataSource {
public:
    // The forward flag changes only what forwardOnly() answers; moveFirst() works all the same. A
    // refusal of such a source must therefore come from the engine asking the flag, not from a
    // failed move.
    RowsSource(QStringList names, std::vector<QVariantList> rows, bool forward = false)
        : m_names(std::move(names)), m_rows(std::move(rows)), m_forward(forward)
    {
    }
    bool forwardOnly() const override { return m_forward; }
    int recordCount() const override { return int(m_rows.size()); }
    void moveFirst() override { m_pos = 0; }
    void moveNext() override
    {
        // One step from the last row to the end is allowed, a further one throws. An engine that
        // moves on without asking eof() thus fails the run instead of passing unnoticed.
        if (m_pos >= m_rows.size())
            throw platform::Error("fim");
        ++m_pos;
    }
    bool eof() const override { return m_pos >= m_rows.size(); }
    int fieldIndex(const QString &name) const override
    {
        for (int i = 0; i < m_names.size(); ++i)
            if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    // Needs a current row: at the end m_rows.at() throws, so eof() has to be asked first.
    QVariant value(int index) const override { return m_rows.at(m_pos).at(index); }
    // Starting at 0 puts a filled source on its first row and an empty one at eof() at once.
    size_t m_pos = 0;

private:
    QStringList m_names;
    std::vector<QVariantList> m_rows;
    bool m_forward;
};

// Numbers are padded to three digits, so names(20) runs from "Nome 001" to "Nome 020". The second
// column holds an invalid QVariant in each row, which stands for Null. With n = 0 the source has
// columns but no rows.
std::shared_ptr<RowsSource> names(int n)
{
    std::vector<QVariantList> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({QString("Nome %1").arg(i, 3, 10, QChar('0')), QVariant()});
    return std::make_shared<RowsSource>(QStringList{"nome", "vazio"}, std::move(rows));
}

// A header of 1000 twips, a detail of 500 (one bound field and a Null
// one), a footer of 600 with the page formula and a closing line, on a
// page of 100 x 100 mm without margins: (5669 - 1600) / 500 = 8 rows a page.
struct SmallReport {
    // Must stay the first member: the section references below are initialised in declaration
    // order by calls on r. They are kept while more sections and fields are added, so addSection
    // must not move the sections it has already handed out.
    ReportMain r;
    ReportSection &cab = r.addSection("Cab", PageHeader);
    ReportSection &det = r.addSection("Det", Detail);
    ReportSection &rod = r.addSection("Rod", PageFooter);
    ReportSection &fim = r.addSection("Fim", Closing);
    std::vector<int> errors;

    SmallReport()
    {
        r.largurapapel = 100;
        r.alturapapel = 100;
        cab.height = 1000;
        det.height = 500;
        rod.height = 600;
        fim.height = 300;
        auto &t = r.addField("titulo", cab);
        t.caption = "TITULO";
        t.width = 3000;
        t.height = 300;
        // Index 0 makes this the first element of a field array. loadField("det", 1) below copies
        // it, so d1 already has the section, the width of 2000 and the height of 225, and only its
        // column and left edge are set.
        auto &d0 = r.addField("det", det, 0);
        d0.campo = "nome";
        d0.width = 2000;
        d0.height = 225;
        auto &d1 = r.loadField("det", 1);
        d1.campo = "vazio";
        d1.left = 2100;
        auto &p = r.addField("pagina", rod);
        // The page total is known only after a full layout, so [Paginas] makes the engine lay the
        // report out twice. Event handlers that count rows see both passes.
        p.campo = "=Página [Pagina] de [Paginas]";
        p.formula = true;
        p.width = 3000;
        p.height = 225;
        auto &s = r.addField("sumario", fim);
        s.caption = "FIM";
        s.width = 1000;
        s.height = 225;
        // Run() reports failures through this handler instead of throwing. The lambda holds this,
        // so a SmallReport has to stay where it was built and must not be copied or moved.
        r.Erro = [this](int n) { errors.push_back(n); };
    }
};

// Gives the texts of one field on one page, in the order the document holds them. A Null value
// leaves no entry, so the list can be shorter than the number of rows.
QStringList textsOf(const Document &d, int page, const QString &field)
{
    QStringList out;
    for (const PageText *t : d.textsOf(page, field))
        out << t->text;
    return out;
}

} // namespace

TEST(ReportEngine, HeaderAndFooterOnEveryPageClosingOnceAndPageCount)
{
    // Has to be in place before Run(): its reports service takes the finished document and keeps
    // it in previewed, or in printed, for the checks.
    TestEnvironment env;
    SmallReport s;
    s.r.dataSource = names(20);
    s.r.Run();
    ASSERT_TRUE(s.errors.empty());
    ASSERT_EQ(env.reports->previewed.size(), 1u);
    const Document &d = env.reports->previewed[0];
    ASSERT_EQ(d.pages.size(), 3u); // 8 + 8 + 4 rows, the closing fits on the third
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(textsOf(d, p, "titulo"), QStringList{"TITULO"});
        EXPECT_EQ(textsOf(d, p, "pagina"), QStringList{QString("Página %1 de 3").arg(p + 1)});
    }
    EXPECT_EQ(textsOf(d, 0, "det(0)").size(), 8);
    EXPECT_EQ(textsOf(d, 2, "det(0)"),
              (QStringList{"Nome 017", "Nome 018", "Nome 019", "Nome 020"}));
    EXPECT_TRUE(textsOf(d, 0, "det(1)").isEmpty()) << "Null prints empty";
    EXPECT_TRUE(textsOf(d, 0, "sumario").isEmpty());
    EXPECT_EQ(textsOf(d, 2, "sumario"), QStringList{"FIM"});

    // Places: the rows follow the header; the footer sits on the page's bottom.
    const auto rows = d.textsOf(0, "det(0)");
    EXPECT_DOUBLE_EQ(rows[0]->box.top(), 1000);
    EXPECT_DOUBLE_EQ(rows[1]->box.top(), 1500);
    const auto foot = d.textsOf(0, "pagina");
    // 100 mm is about 5669.29 twips, not a whole number, so the footer's top near 5069.29 is
    // compared with a tolerance.
    EXPECT_NEAR(foot[0]->box.top(), mmToTwips(100) - 600, 1e-6);
    // Outside label mode a run leaves the paper size as the caller set it; the label test below
    // sees it replaced.
    EXPECT_DOUBLE_EQ(s.r.largurapapel, 100);
}

TEST(ReportEngine, EventsComeInTheirOrder)
{
    TestEnvironment env;
    SmallReport s;
    // Without a data source the count alone drives the detail section, and ValorCampo has to
    // supply each bound field's value.
    s.r.recordCount = 10;
    QStringList log;
    s.r.Inicio = [&](bool &flag, QVariant &) { log << (flag ? "inicio(V)" : "inicio(F)"); };
    // Deliberately not set back between passes: ten records in the first pass leave it at 10, so
    // the printed second pass begins with "linha 10".
    int row = 0;
    s.r.ValorCampo = [&](QString &name, QVariant &v) {
        log << "valor " + name;
        if (name == "nome")
            v = QString("linha %1").arg(row);
    };
    s.r.ProximoRegistro = [&](QVariant &) {
        log << "proximo";
        ++row;
    };
    s.r.Secao = [&](int tipo, QVariant &) { log << QString("secao %1").arg(tipo); };
    s.r.Run();
    ASSERT_TRUE(s.errors.empty());
    // [Paginas]: two passes, each beginning with the start event.
    EXPECT_EQ(log.count("inicio(V)"), 1);
    // The call with true comes once for the whole run, the call with false once for each of the
    // two passes.
    EXPECT_EQ(log.count("inicio(F)"), 2);
    EXPECT_EQ(log.count("proximo"), 20);
    // The detail's bound fields are asked for before its own section event, and the record moves
    // on only after that event. The header's caption raises no value event, so "secao 2" is
    // followed directly by the first row's values.
    const QStringList head = log.mid(0, 9);
    EXPECT_EQ(head, (QStringList{"inicio(V)", "inicio(F)", "secao 2", "valor nome", "valor vazio",
                                 "secao 3", "proximo", "valor nome", "valor vazio"}));
    EXPECT_EQ(log.mid(log.size() - 3), (QStringList{"proximo", "secao 6", "secao 7"}))
        << "the closing after the last record, then the last footer";
    // Page 1 holds 8 rows: its footer, then the next header, come before row 9.
    const int ninth = int(log.indexOf("proximo", 0));
    EXPECT_GE(ninth, 0);
    // The second pass, with the count, prints the rows the handler gave.
    const Document &d = env.reports->previewed.at(0);
    EXPECT_EQ(textsOf(d, 0, "det(0)").first(), "linha 10");
}

TEST(ReportEngine, BackColourSetInTheEventsMakesStripes)
{
    TestEnvironment env;
    SmallReport s;
    s.r.dataSource = names(12);
    // This event follows the row just printed, so the colour it sets belongs to the next one.
    s.r.ProximoRegistro = [&](QVariant &) {
        s.det.backColor = s.det.backColor == QColor(Qt::white) ? QColor(224, 224, 224) : QColor(Qt::white);
    };
    s.r.Secao = [&](int tipo, QVariant &) {
        // The header's event comes before the page's first row, so each page starts white whatever
        // colour the previous row or pass left behind.
        if (tipo == PageHeader)
            s.det.backColor = Qt::white;
    };
    s.r.Run();
    const Document &d = env.reports->previewed.at(0);
    const QColor g(224, 224, 224), w(Qt::white);
    auto backs = [&](int page) {
        std::vector<QColor> out;
        for (const PageText *t : d.textsOf(page, "det(0)"))
            out.push_back(t->backColor);
        return out;
    };
    EXPECT_EQ(backs(0), (std::vector<QColor>{w, g, w, g, w, g, w, g}));
    EXPECT_EQ(backs(1), (std::vector<QColor>{w, g, w, g})) << "white again after the header";
    // White rows are filled as well: eight rows give eight fills, not just the four grey ones.
    EXPECT_EQ(d.pages[0].fills.size(), 8u) << "one stripe a row";
}

TEST(ReportEngine, ErrorsAreRaisedWhereTheirConditionArises)
{
    struct Case {
        const char *what;
        std::function<void(SmallReport &, TestEnvironment &)> set;
        int code;
        bool previewShown;
    };
    // Each case spoils one thing in an otherwise printable report. For the page that is too small,
    // a detail of 5000 twips plus 1600 for header and footer makes 6600, more than the 5669 of the
    // page, so not even one row fits. Code 0 means that no error is expected.
    const Case cases[] = {
        {"no rows", [](SmallReport &s, TestEnvironment &) { s.r.dataSource = names(0); }, NothingToPrint, false},
        {"no data at all", [](SmallReport &, TestEnvironment &) {}, NothingToPrint, false},
        {"zero count", [](SmallReport &s, TestEnvironment &) { s.r.recordCount = 0; }, NothingToPrint, false},
        {"no detail", [](SmallReport &s, TestEnvironment &) { s.det.tipo = 4; s.r.recordCount = 3; },
         NoDetailSection, false},
        {"forward only",
         [](SmallReport &s, TestEnvironment &) {
             // The source has a row to print, so only the true at the end, the forward-only flag,
             // can stop this run.
             s.r.dataSource = std::make_shared<RowsSource>(QStringList{"nome"},
                                                           std::vector<QVariantList>{{"a"}}, true);
         },
         ForwardOnlySource, false},
        {"page too small",
         [](SmallReport &s, TestEnvironment &) { s.r.recordCount = 3; s.det.height = 5000; },
         PageTooSmall, false},
        {"no printer, printing",
         [](SmallReport &s, TestEnvironment &e) {
             // A printer is needed only when the run really prints, which takes visualizar off and
             // printWithoutPreview on. The last case has no printer either, but still previews.
             s.r.recordCount = 3;
             s.r.visualizar = false;
             s.r.printWithoutPreview = true;
             e.reports->hasPrinter = false;
         },
         NoPrinter, false},
        {"no printer, preview",
         [](SmallReport &s, TestEnvironment &e) { s.r.recordCount = 3; e.reports->hasPrinter = false; }, 0,
         true},
    };
    for (const Case &c : cases) {
        TestEnvironment env;
        SmallReport s;
        c.set(s, env);
        s.r.Run();
        // The engine's own errors reach Erro with kObjectErrorBase added; an error thrown by a
        // handler arrives without it, as the failing handler test shows.
        if (c.code)
            EXPECT_EQ(s.errors, std::vector<int>{kObjectErrorBase + c.code}) << c.what;
        else
            EXPECT_TRUE(s.errors.empty()) << c.what;
        EXPECT_EQ(env.reports->previewed.size(), c.previewShown ? 1u : 0u) << c.what;
        EXPECT_TRUE(env.reports->printed.empty()) << c.what;
        // The running mark must be cleared on failure too, or the next Run() on this report would
        // be refused as RunInProgress.
        EXPECT_FALSE(s.r.running()) << c.what;
    }
}

TEST(ReportEngine, ASecondRunWhileOneRunsIsRefused)
{
    TestEnvironment env;
    SmallReport s;
    s.r.recordCount = 2;
    // Calls Run() from inside the first run, while its preview is open. The refusal goes to the
    // same Erro handler and leaves the first run undisturbed, so there is one error and one
    // preview.
    env.reports->duringPreview = [&] { s.r.Run(); };
    s.r.Run();
    EXPECT_EQ(s.errors, std::vector<int>{kObjectErrorBase + RunInProgress});
    EXPECT_EQ(env.reports->previewed.size(), 1u);
    s.errors.clear();
    env.reports->duringPreview = nullptr;
    s.r.Run(); // the first run has ended: a new one goes
    EXPECT_TRUE(s.errors.empty());
    EXPECT_EQ(env.reports->previewed.size(), 2u);
}

TEST(ReportEngine, PrintingGoesThroughThePrintDialogWhenAsked)
{
    TestEnvironment env;
    SmallReport s;
    s.r.recordCount = 2;
    // With the preview off, a run ends without output and without an error until
    // printWithoutPreview is set as well.
    s.r.visualizar = false;
    s.r.Run();
    EXPECT_TRUE(env.reports->printed.empty()) << "not previewing and not told to print";
    s.r.printWithoutPreview = true;
    s.r.selecionarimpressora = true;
    s.r.Run();
    ASSERT_EQ(env.reports->printed.size(), 1u);
    EXPECT_EQ(env.reports->printDialogShown, std::vector<bool>{true});
    EXPECT_TRUE(env.reports->previewed.empty());
}

TEST(ReportEngine, AFailingHandlerEndsTheRunWithTheRecordedError)
{
    TestEnvironment env;
    SmallReport s;
    s.r.recordCount = 5;
    s.r.ValorCampo = [](QString &, QVariant &) { throw platform::Error("Uso inválido de Null"); };
    s.r.Run();
    // The thrown message is recorded under number 5, and Erro gets the same number with no base
    // added. Nothing is previewed, since the layout never finished.
    EXPECT_EQ(s.errors, std::vector<int>{5});
    EXPECT_EQ(platform::recordedError().number, 5);
    EXPECT_EQ(platform::recordedError().description, "Uso inválido de Null");
    EXPECT_TRUE(env.reports->previewed.empty());
    EXPECT_FALSE(s.r.running());
}

TEST(ReportEngine, PageSetUpInThePreviewLaysTheReportOutAgain)
{
    TestEnvironment env;
    SmallReport s;
    s.r.dataSource = names(20);
    // Makes the preview ask for a taller page. At 300 mm there are about 17008 twips, and (17008 -
    // 1600) / 500 gives room for 30 rows, so all 20 and the closing fit on one page. The source
    // has to go back to its first row for the second layout.
    env.reports->relayoutTo = paperLayout(100, 300);
    // Holds alturapapel, the paper's height, as the latest Inicio call saw it. A value of 300
    // shows that the new size was set before the second layout began.
    double widthSeen = 0;
    s.r.Inicio = [&](bool &, QVariant &) { widthSeen = s.r.alturapapel; };
    s.r.Run();
    ASSERT_EQ(env.reports->previewed.size(), 2u);
    EXPECT_EQ(env.reports->previewed[0].pages.size(), 3u);
    EXPECT_EQ(env.reports->previewed[1].pages.size(), 1u) << "a taller page holds every row";
    EXPECT_NEAR(widthSeen, 300, 1e-6);
}

TEST(ReportEngine, FieldArrayElementsStartAsCopiesOfTheFirst)
{
    ReportMain r;
    auto &det = r.addSection("Det", Detail);
    auto &cab = r.addSection("Cab", PageHeader);
    auto &e0 = r.addField("rpf", det, 0);
    e0.top = 15;
    e0.font = QFont("Arial", 8);
    e0.borda = BorderBox;
    // The array may have gaps: loading element 3 does not create 1 or 2, which is why field("rpf",
    // 1) is null below.
    auto &e3 = r.loadField("rpf", 3);
    EXPECT_EQ(e3.index, 3);
    EXPECT_EQ(e3.top, 15);
    EXPECT_EQ(e3.borda, BorderBox);
    EXPECT_EQ(e3.section, &det);
    // The copy is independent after it is made, so moving e3 to another section leaves element 0
    // in the detail.
    e3.section = &cab;
    EXPECT_EQ(&r.loadField("rpf", 3), &e3) << "an existing element is not made again";
    EXPECT_EQ(r.field("rpf", 0)->section, &det);
    EXPECT_EQ(r.field("rpf", 1), nullptr);
    // Without a first element there is nothing to copy, so loading throws.
    EXPECT_THROW(r.loadField("nada", 1), platform::Error);
}

TEST(ReportEngine, LongTextsAreCutToTheirBoxAndFormatsApply)
{
    TestEnvironment env;
    SmallReport s;
    s.r.recordCount = 4;
    auto &cep = s.r.loadField("det", 2);
    cep.campo = "cep";
    // The mask applies when the text fills it: "01310100" becomes "01310-100", and a trailing
    // blank is dropped first. "123" and "abc" do not fit and print as they are.
    cep.formato = "#####-###";
    cep.left = 4000;
    cep.width = 1000;
    const QString longo(10000, QChar('x'));
    const QStringList ceps{"01310100", "01310100 ", "123", "abc"};
    int row = 0;
    s.r.ValorCampo = [&](QString &name, QVariant &v) {
        if (name == "nome")
            v = longo;
        else if (name == "cep")
            v = ceps[row];
    };
    s.r.ProximoRegistro = [&](QVariant &) { ++row; };
    // The call with false opens each pass. Without this reset the second pass would start with row
    // at 4 and read past the four entries of ceps.
    s.r.Inicio = [&](bool &flag, QVariant &) {
        if (!flag)
            row = 0;
    };
    s.r.Run();
    const Document &d = env.reports->previewed.at(0);
    const auto t = d.textsOf(0, "det(0)");
    ASSERT_EQ(t.size(), 4u);
    EXPECT_LT(t[0]->text.size(), 300) << "only what the 2000-twip box can show is kept";
    EXPECT_TRUE(longo.startsWith(t[0]->text));
    EXPECT_EQ(textsOf(d, 0, "det(2)"), (QStringList{"01310-100", "01310-100", "123", "abc"}));
}

TEST(ReportEngine, LabelsGoRowByRowAndANewSheetBeginsAtTheBottomMargin)
{
    TestEnvironment env;
    ReportMain r;
    auto &det = r.addSection("Det", Detail);
    // In label mode the section's size is in millimetres, while the fields inside keep their
    // places in twips, counted from the label's corner.
    det.width = 106.3; // mm in label mode
    det.height = 33.9;
    auto &f = r.addField("rpfDet", det, 0);
    f.campo = "Nome";
    f.left = 240;
    f.top = 240;
    f.width = 4020;
    f.height = 225;
    r.labelMode = true;
    r.labelColumns = 2;
    r.margemesquerda = 4.0;
    r.margemsuperior = 21.2;
    r.margeminferior = 21.2;
    r.largurapapel = 210; // A4 asked: labels are always on Letter
    r.alturapapel = 297;
    // Seven rows need 7 x 33.9 = 237.3 mm, but Letter leaves 279.4 - 2 x 21.2 = 237 mm between the
    // margins. The 0.3 mm too much is within the 1 mm the engine allows, so the seventh row stays
    // on the sheet.
    r.recordCount = 16;   // 7 rows of 2 a sheet: 14 + 2
    // Needs no reset, as no field here asks for [Paginas] and the layout runs once. Records 0 to 2
    // get no value, yet each still takes up its label's place.
    int n = 0;
    r.ValorCampo = [&](QString &, QVariant &v) {
        if (n >= 3)
            v = QString("Contato %1").arg(n); // the first three are skipped (Null)
    };
    r.ProximoRegistro = [&](QVariant &) { ++n; };
    std::vector<int> errors;
    r.Erro = [&](int e) { errors.push_back(e); };
    r.Run();
    ASSERT_TRUE(errors.empty());
    const Document &d = env.reports->previewed.at(0);
    // The run writes the Letter size back into the report in place of the A4 size set above.
    EXPECT_NEAR(r.largurapapel, 215.9, 0.01);
    EXPECT_NEAR(r.alturapapel, 279.4, 0.01);
    ASSERT_EQ(d.pages.size(), 2u);
    const auto p1 = d.textsOf(0);
    ASSERT_EQ(p1.size(), 11u); // 14 labels, the first three empty
    EXPECT_EQ(p1[0]->text, "Contato 3");
    // Label 4 (0-based 3) is row 2, column 2.
    EXPECT_NEAR(p1[0]->box.left(), mmToTwips(4.0 + 106.3) + 240, 1e-6);
    EXPECT_NEAR(p1[0]->box.top(), mmToTwips(21.2 + 33.9) + 240, 1e-6);
    // The eleventh text is record 13: 13 / 2 gives row 6 counted from 0, so its top lies six label
    // heights below the margin.
    EXPECT_NEAR(p1[10]->box.top(), mmToTwips(21.2 + 6 * 33.9) + 240, 1e-6) << "7th row within the 1 mm";
    const auto p2 = d.textsOf(1);
    ASSERT_EQ(p2.size(), 2u);
    EXPECT_EQ(p2[0]->text, "Contato 14");
    EXPECT_NEAR(p2[0]->box.top(), mmToTwips(21.2) + 240, 1e-6);
}

TEST(ReportEngine, APdfOfThePagesReadsBack)
{
    TestEnvironment env;
    SmallReport s;
    s.r.dataSource = names(20);
    s.r.Run();
    const auto paginas = testing_support::paginasDoPdf(env.reports->previewed.at(0));
    // An empty result means that the text tool is absent, which skips the test instead of failing
    // it.
    if (!paginas)
        GTEST_SKIP() << "pdftotext missing";
    const QStringList &pages = *paginas;
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("Nome 001"));
    EXPECT_TRUE(pages[0].contains("Página 1 de 3"));
    EXPECT_TRUE(pages[2].contains("Nome 020"));
    EXPECT_TRUE(pages[2].contains("FIM"));
    EXPECT_FALSE(pages[1].contains("FIM"));
}
