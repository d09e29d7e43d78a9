#pragma once
// Banded report engine: a report (ReportMain) made of sections
// (ReportSection) holding fields (ReportField) and rules (ReportLine). The
// report windows build one in code, answer its events and call Run, which
// lays the pages out, raises the events and then previews or prints through
// the report output service (platform::services().reportOutput). It returns
// when the preview is closed or the print is done.
//
// How to use it:
//   platform::report::ReportMain Relatorio;
//   auto &Cab = Relatorio.addSection("Cab", platform::report::PageHeader);
//   Cab.height = 750;                                   // twips
//   auto &Det = Relatorio.addSection("Det", platform::report::Detail);
//   auto &t = Relatorio.addField("rpfTitulo", Cab);     // a single field
//   t.caption = "..."; t.left = 120; t.width = 11265; t.font = ...;
//   auto &d0 = Relatorio.addField("rpfDet", Det, 0);    // element 0 of an array
//   d0.campo = "nome";                                  // data column (or "=...[Pagina]...")
//   auto &d3 = Relatorio.loadField("rpfDet", 3);        // new element: a copy of element 0
//   Relatorio.addLine("Line1", Det).y1 = 240;           // a rule
//   Relatorio.dataSource = src;   // rows (output::recordsetSource wraps a store result set)
//   Relatorio.recordCount = n;    // and/or a count: n records, the window moves its data itself
//   Relatorio.Inicio = [&](bool &flag, QVariant &) { ... };        // events, all optional
//   Relatorio.ValorCampo = [&](QString &campo, QVariant &valor) { ... };
//   Relatorio.ProximoRegistro = [&](QVariant &) { ... };
//   Relatorio.Secao = [&](int tipo, QVariant &) { ... };
//   Relatorio.Erro = [&](int number) { mensagemerro(number); };
//   Relatorio.Run(owner);
//
// Units: field and rule positions are twips within their section; section
// heights and widths are twips, but millimetres in label mode; the paper
// (largurapapel, alturapapel) and the margins are millimetres. The
// printable width in twips is mmToTwips(largurapapel - margemdireita -
// margemesquerda).
//
// Run, in order: errors first (1007 a run already under way, 1003 no
// detail section, 1005 a forward-only data source, 1002 nothing to print,
// 1001 printing without preview and no printer, 1006 a page that cannot
// hold one detail record); each error is raised through Erro with
// kObjectErrorBase + code and the run ends without output. Then Inicio(true)
// once, and one layout pass per page-count need: each pass raises
// Inicio(false), then per page Secao(2) before the header is laid out, per
// record ValorCampo for every printing detail field that has a campo (the
// value starts as the data column of that name, Null without data; Null
// prints empty), Secao(detail tipo), ProximoRegistro after it, Secao(7)
// before each page footer and Secao(6) before the closing section, which
// prints once after the last record. A pass runs twice when a formula
// uses [Paginas]. Then the preview (visualizar) or the print
// (printWithoutPreview; selecionarimpressora shows the print dialog).
// An exception thrown by a handler ends the run: it becomes the recorded
// error (platform/recordederror.h) and is raised through Erro with the
// number of its kind (5, or 7 for lack of memory).
//
// Label mode (labelMode true): the detail section is one label of
// width x height millimetres; labels go row by row, labelColumns to a row,
// from margemesquerda and margemsuperior, labelColumnGap mm apart; a new
// sheet begins when the next row would end more than 1 mm below the bottom
// margin (margeminferior). The paper is always Letter (the preview keeps
// the pages when another paper is chosen in it). Other sections are
// not printed in label mode.
//
// Tests: TestEnvironment installs testing_support::RecordingReportOutput,
// which keeps every previewed or printed Document (pages of texts, fills and
// rules, see document.h) and can write one to a PDF with writePdf; no
// dialog shows. ReportMain::layout() lays out without any output.
#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/report/document.h"

class QWidget;

namespace platform::report {

// The object-error base of the error numbers that Erro carries.
inline constexpr int kObjectErrorBase = -2147221504; // 0x80040000
enum EngineError : int {
    NoPrinter = 1001,
    NothingToPrint = 1002,
    NoDetailSection = 1003,
    BadGroupSections = 1004,
    ForwardOnlySource = 1005,
    PageTooSmall = 1006,
    RunInProgress = 1007,
};

// Section types (tipo).
enum SectionType : int {
    PageHeader = 2,  // on top of every page
    Detail = 3,      // once per record
    Closing = 6,     // once, after the last record
    PageFooter = 7,  // at the bottom of every page
};

// Field alignment (alignment).
enum FieldAlignment : int { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };

// Border sides (borda).
enum BorderSides : int {
    NoBorder = 0,
    BorderTop = 1,
    BorderLeft = 2,
    BorderRight = 3,
    BorderBottom = 4,
    BorderTopBottom = 5,
    BorderLeftRight = 6,
    BorderBox = 8,
};
// Border style (bordaestilo).
enum BorderStyle : int { BorderSolid = 0, BorderDotted = 1, BorderDashed = 2 };

inline constexpr double kTwipsPerMm = 1440.0 / 25.4;
inline double mmToTwips(double mm) { return mm * kTwipsPerMm; }
inline double twipsToMm(double twips) { return twips / kTwipsPerMm; }

// Rows for the detail section. Implementations wrap a result set.
class DataSource {
public:
    virtual ~DataSource() = default;
    virtual bool forwardOnly() const = 0;
    virtual int recordCount() const = 0; // -1 when unknown
    virtual void moveFirst() = 0;
    virtual void moveNext() = 0;
    virtual bool eof() const = 0;
    // Position of a column, letter case ignored; -1 when there is none.
    virtual int fieldIndex(const QString &name) const = 0;
    // The current row's value; a null QVariant for Null.
    virtual QVariant value(int index) const = 0;
};

class ReportSection;

struct ReportLine {
    QString name;
    ReportSection *section = nullptr;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // twips within the section
    QColor color = Qt::black;
    double width = 1; // pixels of the design screen (15 twips each)
    int style = BorderSolid;
    bool visible = true;
};

struct ReportField {
    QString name;
    int index = -1; // element of a field array; -1 for a single field
    ReportSection *section = nullptr;

    QString caption; // printed when the field has no campo
    QString campo;   // data column, or a formula "=...[Hoje] [Hora] [Pagina] [Paginas]..."
    bool formula = false; // campo is a formula (also when it starts with '=')
    QString formato;      // "#####-###": '#' a digit if any, '0' a digit or 0
    int alignment = AlignLeft;
    QFont font;
    QColor foreColor = Qt::black;
    QColor backColor; // invalid: transparent
    bool imprimir = true; // print flag: only flagged, visible fields print
    bool visible = true;
    // The three further Booleans of a field: the value comes from the data,
    // the text may wrap, the box follows its text. Kept as design data; a
    // detail field with dataField and no campo is still asked its value.
    bool dataField = false;
    bool wordWrap = false;
    bool autoSize = false;
    double left = 0, top = 0, width = 0, height = 0; // twips within the section
    QString tag;
    int tipocampo = 0; // design data (kind of field), no effect here

    int borda = NoBorder;
    int bordaestilo = BorderSolid;
    QColor bordacor = Qt::black;
    double bordalargura = 1; // pixels of the design screen (15 twips each)

    QString displayName() const; // "rpfDet(3)" or "rpfTitulo"
};

class ReportSection {
public:
    QString name;
    int tipo = Detail;
    double width = 0;  // twips (millimetres in label mode)
    double height = 0; // twips (millimetres in label mode)
    QColor backColor;  // invalid: transparent
    bool autoexpandir = false; // grows to its lowest printing field
    bool autoencolher = false; // shrinks to its lowest printing field
    bool visible = true;
};

class ReportMain {
public:
    ReportMain();
    ~ReportMain();
    ReportMain(const ReportMain &) = delete;
    ReportMain &operator=(const ReportMain &) = delete;

    // ---- Design -------------------------------------------------------
    ReportSection &addSection(const QString &name, int tipo);
    ReportSection *section(const QString &name) const;
    ReportSection *sectionOfType(int tipo) const; // the first one
    const std::vector<std::unique_ptr<ReportSection>> &sections() const { return m_sections; }

    ReportField &addField(const QString &name, ReportSection &s);            // a single field
    ReportField &addField(const QString &name, ReportSection &s, int index); // an array element
    // Element index of a field array; when missing it is created as a copy
    // of element 0 (same section, place, font, settings).
    ReportField &loadField(const QString &name, int index);
    // nullptr when absent; index -1 for a single field.
    ReportField *field(const QString &name, int index = -1) const;
    const std::vector<std::unique_ptr<ReportField>> &fields() const { return m_fields; }

    ReportLine &addLine(const QString &name, ReportSection &s);
    ReportLine *line(const QString &name) const;

    // ---- Settings -----------------------------------------------------
    QString titulo;
    double largurapapel = 0; // mm; 0: the printer's paper (A4). Holds the paper in use during a run.
    double alturapapel = 0;  // mm; as largurapapel
    double margemesquerda = 0, margemdireita = 0, margemsuperior = 0, margeminferior = 0; // mm
    bool regua = false, htmlunico = false, paginareal = false; // design data, no effect here
    bool selecionarimpressora = false; // printing shows the print dialog first
    bool visualizar = true;            // preview (the user prints from it)
    bool printWithoutPreview = false;  // when not previewing: print at once

    // Labels
    bool labelMode = false;
    quint8 labelColumns = 1;   // labels to a row
    double labelColumnGap = 0; // mm between label columns
    qint32 copies = 1;         // copies of the print
    qint32 labelCopies = 1;    // labels per record (only 1 is used)

    // ---- Data ---------------------------------------------------------
    std::shared_ptr<DataSource> dataSource;
    // With a count, that many records print and the window moves its data
    // itself (a negative count prints nothing); without one, one record
    // prints per row of dataSource, first to last.
    std::optional<qint64> recordCount;

    // ---- Events -------------------------------------------------------
    std::function<void(bool &flag, QVariant &arg)> Inicio;
    std::function<void(QString &fieldName, QVariant &value)> ValorCampo;
    std::function<void(QVariant &arg)> ProximoRegistro;
    std::function<void(int tipo, QVariant &arg)> Secao;
    std::function<void(int number)> Erro;

    // ---- Run ----------------------------------------------------------
    void Run(QWidget *owner = nullptr);
    bool running() const { return m_running; }
    qint32 paginaAtual() const { return m_page; } // current page, from 1
    qint32 paginas() const { return m_pageCount; } // pages of the last layout (0 before)

    // Lays out with the events but shows nothing and checks no printer;
    // the errors of Run apply. Returns the pages (empty after an error).
    Document layout();
    // The pages of the last Run or layout.
    const Document &document() const { return m_document; }

private:
    struct Pass;
    bool check(bool forPrinting);
    QPageLayout usePage(const QPageLayout &asked); // the paper, into largurapapel and alturapapel
    bool layoutAll(const QPageLayout &page);
    void layoutPass(Pass &pass);
    void raiseError(int code);
    template <class F> bool guard(F &&f);

    std::vector<std::unique_ptr<ReportSection>> m_sections;
    std::vector<std::unique_ptr<ReportField>> m_fields;
    std::vector<std::unique_ptr<ReportLine>> m_lines;
    Document m_document;
    bool m_running = false;
    bool m_failed = false;
    qint32 m_page = 0;
    qint32 m_pageCount = 0;
};

} // namespace platform::report
