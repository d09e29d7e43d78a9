// The contact report for 10,000 contacts: the engine's layout (two passes,
// for "page n of m", with the report window's events) beside painting the
// same texts directly onto the same number of blank pages, interleaved in
// one run; then the time until the real print preview is up.
//
//   report_bench [contacts]   (default 10000)
#include <QApplication>
#include <QElapsedTimer>
#include <QPicture>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_util.h"

#include "output/reportsource.h"
#include "output/rlt_agenda.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/realservices.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "store/config.h"
#include "store/connection.h"
#include "store/modules.h"
#include "support/environment.h"

namespace {

// Each round adds one value to all three series, so a slow spell of the machine falls on engine
// and bare painting alike.
constexpr int kRodadas = 7;

const char *const kNomes[] = {"Ana", "Bruno", "Carla", "Daniel", "Érica", "Fábio", "Gabriela", "Heitor"};
const char *const kSobrenomes[] = {"Silva", "Souza", "Oliveira", "Santos", "Araújo", "Lima", "Conceição"};

// Needs the database file to exist already. It works through a connection of its own, closed
// before main opens the one the report reads from. The single transaction matters: without it
// SQLite would commit, and sync to disk, once per row.
void encher(testing_support::TestEnvironment &env, int contatos)
{
    auto c = store::Connection::create();
    c->open(env.databasePath(), config::defaultSenhaBanco());
    c->execute("begin");
    bench::Sorteio sorteio;
    for (int i = 1; i <= contatos; ++i) {
        // The running number keeps each name distinct even when the drawn first name and surname
        // repeat, as in "Ana Silva 12 ".
        const QString nome = QStringLiteral("%1 %2 %3 ")
                                 .arg(QString::fromUtf8(kNomes[sorteio(std::size(kNomes))]),
                                      QString::fromUtf8(kSobrenomes[sorteio(std::size(kSobrenomes))]))
                                 .arg(i);
        // First word in lower case plus the number: "Bruno Lima 7 " gives "bruno7".
        const QString usuario = nome.section(' ', 0, 0).toLower() + QString::number(i);
        // The draws also index the name arrays by their size, so sorteio(n) stays below n: area
        // codes run from 11 to 98. The second half of a number is padded to four digits, 42
        // becoming "0042".
        c->execute("insert into agenda (nome, ddd, tel, cel, msn, email) values (?, ?, ?, ?, ?, ?)",
                   {nome, QString::number(11 + sorteio(88)) + " ",
                    QStringLiteral("%1-%2 ").arg(3000 + sorteio(6000)).arg(sorteio(10000), 4, 10, QChar('0')),
                    QStringLiteral("9%1-%2 ").arg(8000 + sorteio(2000)).arg(sorteio(10000), 4, 10, QChar('0')),
                    usuario + "@hotmail.com ", usuario + "@exemplo.com.br "});
    }
    c->execute("commit");
    c->close();
}

// The same texts straight onto blank pages, with no engine between.
void pintarDireto(const platform::report::Document &d, std::vector<QPicture> &paginas)
{
    // Sized before any painter opens, since a painter keeps a pointer to its picture and the
    // vector must not move it. A QPicture records the drawing commands, so the time is that of
    // issuing them, not of filling pixels.
    paginas.assign(d.pages.size(), QPicture());
    for (size_t p = 0; p < d.pages.size(); ++p) {
        QPainter painter(&paginas[p]);
        platform::report::twipsTransform(painter);
        for (const auto &t : d.pages[p].texts) {
            QFont f = t.font;
            // One unit of the painter is a twip, 20 to the point, so a 10 point font becomes 200
            // units high. A pixel size also keeps the device's resolution out of the result.
            f.setPixelSize(qRound(t.font.pointSizeF() * 20));
            painter.setFont(f);
            painter.setPen(t.color);
            painter.drawText(t.box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t.text);
        }
    }
}

// Same pages and transform as pintarDireto, so the two times differ only by what paintPage does
// beyond plain texts.
void pintarDocumento(const platform::report::Document &d, std::vector<QPicture> &paginas)
{
    paginas.assign(d.pages.size(), QPicture());
    for (size_t p = 0; p < d.pages.size(); ++p) {
        QPainter painter(&paginas[p]);
        platform::report::twipsTransform(painter);
        platform::report::paintPage(painter, d.pages[p]);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the QApplication, which picks its platform plugin on construction. A
    // value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installFontSubstitutions();
    const int contatos = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;

    testing_support::TestEnvironment env;
    env.makeDatabase();
    env.setModuleDefaults();
    encher(env, contatos);
    ModfuncBasicas::abrirconexao(modLocal::arqbanco, config::senhaBanco(), modLocal::tipobanco);
    // Opened once, outside the timed calls, so the query's cost is not in the layout figure.
    auto rs = store::Recordset::create();
    rs->open("SELECT * FROM agenda order by nome asc", ModfuncBasicas::cn, store::CursorType::Static);

    std::vector<double> layout, direto, documento;
    size_t paginas = 0, textos = 0;
    std::vector<QPicture> folhas;
    for (int r = 0; r < kRodadas; ++r) {
        // A new form for each round, so no layout starts from the state left by the one before.
        output::rlt_agenda janela;
        janela.Form_Load();
        janela.Relatorio.dataSource = output::recordsetSource(rs);
        platform::report::Document d;
        layout.push_back(bench::ms([&] { d = janela.Relatorio.layout(); }));
        paginas = d.pages.size();
        textos = 0;
        for (const auto &p : d.pages)
            textos += p.texts.size();

        // Both painters refill the same vector, so each call also pays for dropping the pictures
        // of the call before.
        direto.push_back(bench::ms([&] { pintarDireto(d, folhas); }));
        documento.push_back(bench::ms([&] { pintarDocumento(d, folhas); }));
    }
    // With l = 300, b = 200 and p = 100, the ratios below are 1.50 for layout alone and 2.00 with
    // painting.
    const double l = bench::mediana(layout), b = bench::mediana(direto), p = bench::mediana(documento);
    std::printf("contact report, %d contacts, %zu pages, %zu texts; median of %d interleaved rounds\n",
                contatos, paginas, textos, kRodadas);
    std::printf("  engine layout (2 passes, events)     %8.1f ms\n", l);
    std::printf("  bare painting of the same texts      %8.1f ms\n", b);
    std::printf("  ratio layout / bare painting         %8.2f\n", l / b);
    std::printf("  painting the laid-out pages          %8.1f ms  (fills, rules, texts)\n", p);
    std::printf("  layout + painting / bare painting    %8.2f\n", (l + p) / b);

    // The real preview: from the menu entry's Config to the dialog up.
    platform::ServicesOverride real({.reportOutput = platform::makeQtReportOutput()});
    std::vector<double> abertura;
    for (int r = 0; r < 3; ++r) {
        QElapsedTimer t;
        // Stays -1 when no preview is found; a printed -1.0 means at least two of the three rounds
        // missed it.
        double ms = -1;
        // Queued before Config and run by the first event loop to turn, the dialog's own.
        // Rejecting the dialog there lets Config return without a user. The callback holds t and
        // ms by reference, so it must run within this round.
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *dlg = qobject_cast<QPrintPreviewDialog *>(w)) {
                    ms = t.nsecsElapsed() / 1e6;
                    dlg->reject();
                }
        });
        t.start();
        platform::sharedForm<output::rlt_agenda>().Config();
        abertura.push_back(ms);
    }
    std::printf("  print preview up, from Config        %8.1f ms  (median of 3)\n", bench::mediana(abertura));
    return 0;
}
