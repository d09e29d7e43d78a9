/*
 * Prints the contact list as a table sorted by name, with a page header, striped rows, a page
 * footer and closing lines. The constructor fixes the design in twips and connects the events,
 * Form_Load fills in the closing texts, and Config opens the contacts, runs the report and unloads
 * the window. At the start of a run the lines and centred texts are stretched to the printable
 * width. The stripes have no counter: the current background of the detail section is the state,
 * which the record and section events change.
 */
#include "output/rlt_agenda.h"

#include "output/mensagemerro.h"
#include "output/reportdesign.h"
#include "output/reportsource.h"
#include "store/modules.h"

namespace output {

namespace rep = platform::report;

namespace {

// The two stripe colours. The switch compares the section's colour with kBranco, so the detail
// section has to start with one of these.
const QColor kBranco(255, 255, 255);
const QColor kCinza(224, 224, 224);

} // namespace

rlt_agenda::rlt_agenda()
{
    setWindowTitle(QStringLiteral("rlt_agenda"));
    Relatorio.titulo = QStringLiteral("Lista de contatos");
    // Paper size in millimetres, unlike the section and field measurements below, which are in
    // twips.
    Relatorio.largurapapel = 200;
    Relatorio.alturapapel = 150;
    Relatorio.regua = true;
    Relatorio.htmlunico = true;

    Cab = &Relatorio.addSection(QStringLiteral("Cab"), rep::PageHeader);
    Cab->height = 930;
    Det = &Relatorio.addSection(QStringLiteral("Det"), rep::Detail);
    Det->height = 270;
    Det->backColor = kBranco;
    Rod = &Relatorio.addSection(QStringLiteral("Rod"), rep::PageFooter);
    Rod->height = 600;
    ReportSection1 = &Relatorio.addSection(QStringLiteral("ReportSection1"), rep::Closing);
    ReportSection1->height = 735;
    for (rep::ReportSection *s : {Cab, Det, Rod, ReportSection1})
        s->width = 12030;

    rpfTitulo = &campoRelatorio(Relatorio, "rpfTitulo", *Cab, -1, 120, 135, 11265, 360,
                                fonteRelatorio("Arial", 15.75, true, true, true));
    rpfTitulo->caption = QStringLiteral("Lista de contatos da Dexlo");
    rpfTitulo->alignment = rep::AlignCentre;
    rpfTitulo->foreColor = QColor(0, 0, 255);

    // The index cab does not follow the order on paper: Telefone has index 3 and stands before
    // Celular with index 2.
    struct Coluna {
        const char *legenda;
        int cab;
        double left, width;
    };
    const Coluna legendas[] = {
        {"Nome", 1, 120, 3105},   {"Telefone", 3, 3240, 1575}, {"Celular", 2, 4800, 1215},
        {"MSN", 4, 6000, 2535},   {"E-mail", 5, 8520, 2895},
    };
    for (const Coluna &c : legendas) {
        rep::ReportField &f = campoRelatorio(Relatorio, "rpfCab", *Cab, c.cab, c.left, 660, c.width, 225,
                                             fonteRelatorio("Times New Roman", 9.75, true));
        f.caption = QString::fromUtf8(c.legenda);
    }
    // The lines get only their height here, or nothing at all for lneRod; Relatorio_Inicio sets
    // where they begin and end.
    lneCab = &Relatorio.addLine(QStringLiteral("lneCab"), *Cab);
    lneCab->y1 = lneCab->y2 = 900;

    // Six data fields stand under five headings, because area code and number share Telefone: that
    // heading runs from 3240 to 4815, where the number field also ends (3600 + 1215).
    struct Dado {
        const char *coluna;
        int det;
        double left, width;
        bool borda;
    };
    const Dado dados[] = {
        {"nome", 0, 120, 3105, false}, {"ddd", 5, 3240, 375, true},   {"tel", 2, 3600, 1215, false},
        {"cel", 1, 4800, 1215, true},  {"msn", 3, 6000, 2535, true},  {"email", 4, 8520, 2895, true},
    };
    for (const Dado &d : dados) {
        rep::ReportField &f = campoRelatorio(Relatorio, "rpfDet", *Det, d.det, d.left, 15, d.width, 225,
                                             fonteRelatorio("Times New Roman", 9.75));
        f.campo = QString::fromLatin1(d.coluna);
        // The dotted left border divides the columns. The number field has none, so it reads as
        // one column with the area code, and the name needs none as the first column.
        if (d.borda) {
            f.borda = rep::BorderLeft;
            f.bordaestilo = rep::BorderDotted;
        }
    }
    Line1 = &Relatorio.addLine(QStringLiteral("Line1"), *Det);
    // The fields end at 15 + 225 = 240, so the line runs right beneath them and inside the section
    // height of 270.
    Line1->y1 = Line1->y2 = 240;

    // This field continues the rpfCab array with index 7 although it stands in the page footer.
    rep::ReportField &emitido = campoRelatorio(Relatorio, "rpfCab", *Rod, 7, 240, 60, 2955, 210,
                                               fonteRelatorio("Arial", 8.25));
    emitido.campo = QStringLiteral("=Emitido em [Hoje] às [Hora]");
    emitido.formula = true;
    rpfRod = &campoRelatorio(Relatorio, "rpfRod", *Rod, -1, 8760, 60, 2475, 210,
                             fonteRelatorio("Arial", 8.25));
    rpfRod->campo = QStringLiteral("=Página atual: [Pagina] de [Paginas]");
    rpfRod->formula = true;
    rpfRod->alignment = rep::AlignRight;
    lneRod = &Relatorio.addLine(QStringLiteral("lneRod"), *Rod);

    // The width given here is only the designed one; Relatorio_Inicio replaces it for each run.
    const LinhasFinais finais = linhasFinais(Relatorio, *ReportSection1, 120, 11265);
    lblsumario1 = finais.aviso;
    lblsumario2 = finais.site;

    Relatorio.Inicio = [this](bool &, QVariant &) { Relatorio_Inicio(); };
    Relatorio.ProximoRegistro = [this](QVariant &) { Relatorio_ProximoRegistro(); };
    Relatorio.Secao = [this](int tipo, QVariant &) { Relatorio_Secao(tipo); };
    Relatorio.Erro = [this](int n) { Relatorio_Erro(n); };
}

rlt_agenda::~rlt_agenda() = default;

void rlt_agenda::Form_Load()
{
    // The order matters: the notice comes first and the site second, as in LinhasFinais.
    textosFinais({lblsumario1, lblsumario2});
}

void rlt_agenda::Config()
{
    ModfuncBasicas::conectar();
    m_rs = store::Recordset::create();
    m_rs->open(QStringLiteral("SELECT * FROM agenda order by nome asc"), ModfuncBasicas::cn,
               store::CursorType::Static);
    Relatorio.dataSource = recordsetSource(m_rs);
    // The label report adds its blank labels to this count; here there is nothing to add, so it is
    // left unset.
    Relatorio.recordCount.reset();
    Relatorio.Run(parentWidget());
    // The report lets go of its source before the set is closed, so it keeps no reference to a
    // closed set.
    Relatorio.dataSource.reset();
    m_rs->close();
    m_rs.reset();
    unload();
}

// Replaces the designed title with capitals and fits the widths to the paper and margins in force
// when the run starts.
void rlt_agenda::Relatorio_Inicio()
{
    rpfTitulo->caption = QStringLiteral("LISTA DE CONTATOS DA DEXLO");
    for (rep::ReportLine *l : {lneCab, lneRod, Line1}) {
        l->x1 = 0;
        l->x2 = larguraImprimivel(Relatorio);
    }
    rpfTitulo->width = larguraImprimivel(Relatorio);
    lblsumario1->width = rpfTitulo->width;
    lblsumario2->width = rpfTitulo->width;
}

// Switches the stripe after each record: white, grey, white and so on.
void rlt_agenda::Relatorio_ProximoRegistro()
{
    Det->backColor = Det->backColor == kBranco ? kCinza : kBranco;
}

void rlt_agenda::Relatorio_Secao(int tipo)
{
    // A page header sets the stripe back to white, whether the page before held an odd or an even
    // number of rows.
    if (tipo == rep::PageHeader)
        Det->backColor = kBranco;
}

void rlt_agenda::Relatorio_Erro(int Number) { mensagemerro(Number); }

} // namespace output
