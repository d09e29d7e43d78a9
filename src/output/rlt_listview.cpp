/*
 * Turns the columns of a list view into report fields and feeds its rows to the report engine
 * through callbacks. The constructor builds the sections and one heading and one detail field;
 * Executar makes such a pair for each list column and starts the run. Relatorio_Inicio then places
 * the columns across the page, and Relatorio_ValorCampo reads the cells of the row that m_linha
 * points to, which Relatorio_ProximoRegistro moves on. The grid has to be set before Executar,
 * which lets go of it after the run.
 */
#include "output/rlt_listview.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "output/mensagemerro.h"
#include "output/reportdesign.h"
#include "platform/listview.h"
#include "platform/services.h"

namespace output {

namespace rep = platform::report;

namespace {

// A list column's alignment as the field's.
void alinhamento(rep::ReportField &f, Qt::Alignment a)
{
    // The vertical flags are masked off first, so right plus vertical centre still compares equal
    // to right. Another horizontal value, such as justify, leaves the field's alignment as it was.
    const Qt::Alignment h = a & Qt::AlignHorizontal_Mask;
    if (h == Qt::AlignLeft || h == Qt::AlignLeading)
        f.alignment = rep::AlignLeft;
    else if (h == Qt::AlignRight || h == Qt::AlignTrailing)
        f.alignment = rep::AlignRight;
    else if (h == Qt::AlignHCenter)
        f.alignment = rep::AlignCentre;
}

void copiarfonte(rep::ReportField &f, const QFont &fonte)
{
    // A fresh font takes over only the attributes set here; others of the list's font, such as
    // letter spacing, stay behind.
    QFont c(fonte.family());
    c.setPointSizeF(fonte.pointSizeF());
    c.setBold(fonte.bold());
    c.setItalic(fonte.italic());
    c.setUnderline(fonte.underline());
    c.setStrikeOut(fonte.strikeOut());
    f.font = c;
}

constexpr qsizetype kMaisLongo = 4096;

} // namespace

QString textoEmissao(const QDateTime &agora)
{
    const QLocale regional = QLocale::system();
    // The system's time format without the time-zone name that Qt's long
    // format carries.
    QString formato = regional.timeFormat(QLocale::LongFormat);
    formato.remove(QLatin1Char('t'));
    // Taking the zone letter out of "HH:mm:ss t" leaves a space at the end, which has to go too.
    formato = formato.trimmed();
    return QStringLiteral("Emitido em ") + agora.date().toString(QStringLiteral("dd/MM/yyyy"))
           + QStringLiteral(" às ") + regional.toString(agora.time(), formato);
}

rlt_ListView::rlt_ListView()
{
    setWindowTitle(QStringLiteral("rlt_ListView"));
    Relatorio.regua = true;
    Relatorio.margemesquerda = 3;
    Relatorio.margemdireita = 2;
    Relatorio.margemsuperior = 2;
    Relatorio.titulo.clear();
    Relatorio.selecionarimpressora = true;
    Relatorio.htmlunico = true;

    Cab = &Relatorio.addSection(QStringLiteral("Cab"), rep::PageHeader);
    Cab->height = 750;
    Det = &Relatorio.addSection(QStringLiteral("Det"), rep::Detail);
    Det->height = 435;
    Det->autoencolher = true;
    Det->autoexpandir = true;
    ReportSection2 = &Relatorio.addSection(QStringLiteral("ReportSection2"), rep::PageFooter);
    ReportSection2->height = 855;
    ReportSection1 = &Relatorio.addSection(QStringLiteral("ReportSection1"), rep::Closing);
    ReportSection1->height = 735;
    for (rep::ReportSection *s : {Cab, Det, ReportSection2, ReportSection1})
        s->width = 15120;

    rpf_Titulo = &campoRelatorio(Relatorio, "rpf_Titulo", *Cab, -1, 0, 0, 11280, 450,
                                 fonteRelatorio("Arial Black", 14.25, true, true));
    rpf_Titulo->caption = QStringLiteral("Titulo");
    rpf_Titulo->alignment = rep::AlignCentre;
    rpf_Titulo->borda = rep::BorderBox;
    rpf_Titulo->bordacor = QColor(0, 0, 192);
    rpf_Titulo->bordalargura = 3;

    // Element 0 of the headings, as det0 is of the detail fields. Executar loads the further
    // columns under the same two names and sets element 0 up again for the first column.
    rep::ReportField &cab0 = campoRelatorio(Relatorio, "rpf_Cab", *Cab, 0, 0, 525, 1035, 225,
                                            fonteRelatorio("Arial", 8.25, true));
    cab0.borda = rep::BorderBox;
    cab0.backColor = QColor(224, 224, 224);

    rep::ReportField &det0 = campoRelatorio(Relatorio, "rpf_Det", *Det, 0, 0, 0, 1035, 225,
                                            fonteRelatorio("Arial", 8.25));
    det0.borda = rep::BorderBox;
    det0.bordaestilo = rep::BorderDotted;

    rpfCab1 = &campoRelatorio(Relatorio, "rpfCab1", *ReportSection2, -1, 120, 60, 2955, 210,
                              fonteRelatorio("Arial", 8.25));
    rpfRod2 = &campoRelatorio(Relatorio, "rpfRod2", *ReportSection2, -1, 8880, 60, 2475, 210,
                              fonteRelatorio("Arial", 8.25));
    rpfRod2->alignment = rep::AlignRight;
    lneRod = &Relatorio.addLine(QStringLiteral("lneRod"), *ReportSection2);

    const LinhasFinais finais = linhasFinais(Relatorio, *ReportSection1, 0, 11280);
    lblsumario1 = finais.aviso;
    lblsumario2 = finais.site;

    Relatorio.Inicio = [this](bool &flag, QVariant &) { Relatorio_Inicio(flag); };
    Relatorio.ValorCampo = [this](QString &nome, QVariant &valor) { Relatorio_ValorCampo(nome, valor); };
    Relatorio.ProximoRegistro = [this](QVariant &) { Relatorio_ProximoRegistro(); };
    Relatorio.Secao = [this](int tipo, QVariant &) { Relatorio_Secao(tipo); };
    Relatorio.Erro = [this](int n) { Relatorio_Erro(n); };
}

rlt_ListView::~rlt_ListView() = default;

void rlt_ListView::Form_Load()
{
    textosFinais({lblsumario1, lblsumario2});
}

void rlt_ListView::setGrid(platform::ListView *lista) { m_grid = lista; }

void rlt_ListView::Largura(double valor)
{
    Cab->width = rep::mmToTwips(valor);
    Det->width = rep::mmToTwips(valor);
}

void rlt_ListView::Altura(double valor)
{
    Cab->height = rep::mmToTwips(valor);
    Det->height = rep::mmToTwips(valor);
}

void rlt_ListView::Executar()
{
    if (!m_grid)
        return;
    // A gap of 0 counts as not set, so a caller cannot ask for columns without a gap.
    if (m_gap == 0)
        m_gap = 60;
    m_grid->viewport()->update();
    Relatorio.recordCount = m_grid->itemCount();
    Cab->autoexpandir = Cab->autoencolher = true;
    Det->autoexpandir = Det->autoencolher = true;

    // A heading or detail field of column i, in the list's font and the
    // column's alignment and width ("0" in its tag when the width is left
    // to the run).
    auto campoDaColuna = [this](const char *nome, rep::ReportSection *secao, bool negrito, int i,
                                const platform::ColumnHeader &coluna) -> rep::ReportField & {
        rep::ReportField &f = Relatorio.loadField(QString::fromLatin1(nome), i);
        f.section = secao;
        f.visible = true;
        // Nothing prints until Relatorio_Inicio has found room for the column.
        f.imprimir = false;
        copiarfonte(f, m_grid->font());
        // Has to follow copiarfonte, which replaces the whole font, the weight included.
        f.font.setBold(negrito);
        f.wordWrap = false;
        f.autoSize = false;
        alinhamento(f, coluna.alignment);
        if (coluna.widthTwips > 0) {
            f.tag.clear();
            f.width = coluna.widthTwips;
        } else {
            f.tag = QStringLiteral("0");
        }
        return f;
    };

    const int colunas = m_grid->columnCount();
    for (int i = 0; i < colunas; ++i) {
        const platform::ColumnHeader coluna = m_grid->columnHeader(i);
        campoDaColuna("rpf_Cab", Cab, true, i, coluna).caption = coluna.text;
        rep::ReportField &det = campoDaColuna("rpf_Det", Det, false, i, coluna);
        // The column number as text is the key: Relatorio_ValorCampo gets it back as FieldName and
        // turns it into the column to read.
        det.campo = QString::number(i);
        det.dataField = true;
    }

    Relatorio.titulo = m_titulo;
    rpf_Titulo->caption = Relatorio.titulo;
    Relatorio.Run(parentWidget());
    // Comes after Run because the callbacks read m_grid during the run; without it
    // Relatorio_Inicio places no columns and Relatorio_ValorCampo gives no values.
    Form_Unload();
    unload();
}

void rlt_ListView::Form_Unload() { m_grid = nullptr; }

void rlt_ListView::Relatorio_Inicio(bool flag)
{
    const int colunas = m_grid ? m_grid->columnCount() : 0;
    if (!flag) {
        // Element 0 exists since the constructor, and its top is given to the headings of all the
        // columns so that they stand in one row.
        const double topoCab = std::round(Relatorio.field(QStringLiteral("rpf_Cab"), 0)->top);
        m_linha = 1;
        const double W = std::round(larguraImprimivel(Relatorio));
        double x = 0;
        bool cheio = false;
        for (int i = 0; i < colunas; ++i) {
            rep::ReportField *det = Relatorio.field(QStringLiteral("rpf_Det"), i);
            rep::ReportField *cab = Relatorio.field(QStringLiteral("rpf_Cab"), i);
            if (!det || !cab)
                continue;
            det->imprimir = false;
            cab->imprimir = false;
            const double w = det->width;
            // With W 10000, a gap of 60 and widths 3000, 4000 and 3000, the first column goes to 0
            // and the second to 3060; the third would start at 7120 and end at 10120, so it is
            // left out. From then on cheio keeps out later columns too, even narrow ones, so the
            // printed columns have no hole in their order.
            if (!cheio && x + w < W) {
                det->left = x;
                // A column tagged "0" has no width of its own in the list: it stays unprinted and
                // x does not move, so the next column takes its place.
                if (det->tag.isEmpty()) {
                    det->imprimir = true;
                    x = std::round(x + w + m_gap);
                }
            } else {
                cheio = true;
            }
            // The heading copies the place and the print flag of its detail field, so the two
            // appear or stay away together.
            cab->top = topoCab;
            cab->left = det->left;
            cab->imprimir = det->imprimir;
        }
    }
    // The widths from the constructor give way to the printable width of the page, so the title,
    // the footer line and the closing lines all span the same measure.
    rpf_Titulo->width = larguraImprimivel(Relatorio);
    lneRod->x1 = 0;
    lneRod->x2 = rpf_Titulo->width;
    lblsumario1->width = rpf_Titulo->width;
    lblsumario2->width = rpf_Titulo->width;
    rpfCab1->caption = textoEmissao(platform::now());
    textoPagina();
}

void rlt_ListView::Relatorio_ValorCampo(const QString &FieldName, QVariant &Value)
{
    if (!m_grid)
        return;
    // m_linha counts from 1 and the list from 0: the first record, with m_linha 1, reads item 0.
    const int item = m_linha - 1;
    const int coluna = FieldName == QLatin1String("0") ? 0 : FieldName.toInt();
    // No printed box shows more than a few hundred characters of a line:
    // a note of thousands is not copied whole for every row.
    Value = m_grid->itemsModel()->cellView(item, coluna).visit([](auto v) {
        // The length is capped at the text's own size because first must not be asked for more
        // than there is; toString then makes a copy that no longer depends on the list's storage.
        return v.first(std::min<qsizetype>(v.size(), kMaisLongo)).toString();
    });
}

void rlt_ListView::Relatorio_ProximoRegistro()
{
    // The row moves on before the next values are asked for; otherwise each record would repeat
    // the first item.
    ++m_linha;
    textoPagina();
}

// The footer also takes the page number as it prints: a page that holds
// only the closing lines has had no record to set it.
void rlt_ListView::Relatorio_Secao(int tipo)
{
    if (tipo == rep::PageFooter)
        textoPagina();
}

void rlt_ListView::Relatorio_Erro(int Number) { mensagemerro(Number); }

void rlt_ListView::textoPagina()
{
    rpfRod2->caption = QStringLiteral("Pagina atual: ") + QString::number(Relatorio.paginaAtual());
}

} // namespace output
