/*
 * Turns a report design into pages of fills, rules and texts. Both layout and Run have check
 * refuse what cannot be printed, usePage settle the paper, and layoutAll run layoutPass once, or
 * twice when a formula needs the page total. A Pass carries the paper, the margins and the current
 * height on the page through that work. Event handlers other than Erro are called through guard,
 * whose m_failed flag stops the rest of the run, so m_document receives pages only after a
 * complete pass. ReportMain owns the sections, fields and lines; fields and lines point to their
 * section with plain pointers.
 */
#include "platform/report/report.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <new>

#include "platform/errors.h"
#include "platform/mousepointer.h"
#include "platform/recordederror.h"
#include "platform/services.h"

namespace platform::report {

namespace {

// A twip is 1/1440 inch, so one pixel at 96 dpi is 1440 / 96 = 15 twips.
constexpr double kTwipsPerPixel = 15.0; // design screen at 96 dpi
// A narrow bordered field keeps less clear, a quarter of its width: 20 twips for a field 80 wide.
constexpr double kTextPadding = 30.0;   // twips between a border and its text
const QColor kWhite(255, 255, 255);

// A text far longer than its box is cut before it is kept: only the part
// that can show is shaped when the page is painted. No glyph is narrower
// than a tenth of the em in the faces the reports use.
QString fitForBox(const QString &text, const QFont &font, double boxWidth, int alignment)
{
    // A point is 20 twips. The floor of 1 also covers a font sized in pixels, whose point size is
    // -1, and keeps the division below valid.
    const double em = std::max(1.0, font.pointSizeF() * 20.0);
    // For a 10 point font the em is 200 twips, so a box 2000 wide keeps 2000 / 20 + 8 = 108
    // characters.
    const qsizetype most = qsizetype(std::max(0.0, boxWidth) / (em * 0.1)) + 8;
    if (text.size() <= most)
        return text;
    // The part kept is the part that shows: the end of a right-aligned text, the middle of a
    // centred one, otherwise the beginning.
    if (alignment == AlignRight)
        return text.right(most);
    if (alignment == AlignCentre)
        return text.mid((text.size() - most) / 2, most);
    return text.left(most);
}

bool isFormula(const ReportField &f)
{
    return f.formula || f.campo.startsWith(QLatin1Char('='));
}

bool usesPageCount(const ReportField &f)
{
    // The match ignores letter case just as the replacement in formulaText does; if the two
    // differed, a total could be printed without having been counted.
    return isFormula(f) && f.campo.contains(QLatin1String("[Paginas]"), Qt::CaseInsensitive);
}

// A value of exactly as many digits as the format has places ('#' or
// '0') is laid into it ("01310100" through "#####-###" is "01310-100");
// anything else, a postcode typed with its hyphen or a digit short,
// prints as it is stored.
QString applyFormat(const QString &value, const QString &format)
{
    // Trimmed for the comparison only; a value that does not fit the format is returned with its
    // spaces.
    const QString digits = value.trimmed();
    const auto places = std::count_if(format.begin(), format.end(), [](QChar c) {
        return c == QLatin1Char('#') || c == QLatin1Char('0');
    });
    if (digits.isEmpty() || digits.size() != places
        || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        return value;
    QString out;
    out.reserve(format.size());
    // Cannot run past the end of digits, because the test above made their number equal to the
    // number of places.
    qsizetype next = 0;
    for (const QChar c : format)
        out += (c == QLatin1Char('#') || c == QLatin1Char('0')) ? digits[next++] : c;
    return out;
}

// Null gives a null string, not merely an empty one; layoutPass relies on telling the two apart.
QString valueText(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    return v.toString();
}

// "rpfDet(3)" for a field of an array, "rpfTitulo" for one alone.
QString fieldName(const QString &name, int index)
{
    if (index < 0)
        return name;
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

} // namespace

QString ReportField::displayName() const
{
    return fieldName(name, index);
}

// ---------------------------------------------------------------------------
// Design

ReportMain::ReportMain() = default;
ReportMain::~ReportMain() = default;

// Each section has its own allocation, so the returned reference stays good while more sections
// are added. Names are not checked for duplicates; section() finds the first.
ReportSection &ReportMain::addSection(const QString &name, int tipo)
{
    auto s = std::make_unique<ReportSection>();
    s->name = name;
    s->tipo = tipo;
    m_sections.push_back(std::move(s));
    return *m_sections.back();
}

ReportSection *ReportMain::section(const QString &name) const
{
    for (const auto &s : m_sections)
        if (s->name.compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

ReportSection *ReportMain::sectionOfType(int tipo) const
{
    for (const auto &s : m_sections)
        if (s->tipo == tipo)
            return s.get();
    return nullptr;
}

ReportField &ReportMain::addField(const QString &name, ReportSection &s)
{
    return addField(name, s, -1);
}

ReportField &ReportMain::addField(const QString &name, ReportSection &s, int index)
{
    // Name and index together identify a field, letter case ignored, so "rpfDet" with index 0 and
    // with index 1 can both exist.
    if (field(name, index))
        throw platform::Error(QStringLiteral("O campo %1 já existe no relatório.").arg(fieldName(name, index)));
    auto f = std::make_unique<ReportField>();
    f->name = name;
    f->index = index;
    f->section = &s;
    m_fields.push_back(std::move(f));
    return *m_fields.back();
}

ReportField &ReportMain::loadField(const QString &name, int index)
{
    if (ReportField *f = field(name, index))
        return *f;
    // Element 0 is the model for the others, so it must have been added first; asking for a
    // missing element 0 throws as well.
    ReportField *first = field(name, 0);
    if (!first || index < 0)
        throw platform::Error(QStringLiteral("O campo %1 não é uma matriz de campos do relatório.").arg(name));
    // The copy is taken from element 0 as it stands now, including changes made by a handler;
    // later changes to element 0 do not reach it.
    auto f = std::make_unique<ReportField>(*first);
    f->index = index;
    m_fields.push_back(std::move(f));
    return *m_fields.back();
}

ReportField *ReportMain::field(const QString &name, int index) const
{
    for (const auto &f : m_fields)
        if (f->index == index && f->name.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

ReportLine &ReportMain::addLine(const QString &name, ReportSection &s)
{
    auto l = std::make_unique<ReportLine>();
    l->name = name;
    l->section = &s;
    m_lines.push_back(std::move(l));
    return *m_lines.back();
}

ReportLine *ReportMain::line(const QString &name) const
{
    for (const auto &l : m_lines)
        if (l->name.compare(name, Qt::CaseInsensitive) == 0)
            return l.get();
    return nullptr;
}

// ---------------------------------------------------------------------------
// Run

struct ReportMain::Pass {
    bool keep = true; // keep the pages (false: only count them)
    double paperW = 0, paperH = 0;         // twips
    double left = 0, right = 0, top = 0, bottom = 0; // twips
    // Stays 0 during the counting pass, then holds its result for [Paginas].
    qint32 knownPages = 0;
    QString today, time;
    Document *doc = nullptr;
    // Points into doc->pages or to the scratch page. Adding a page can move the others, so newPage
    // sets it afresh each time.
    Page *page = nullptr;
    // Top of the next section or label row to be placed, from the paper's edge.
    double y = 0;

    struct SectionFields {
        ReportSection *section = nullptr;
        std::vector<ReportField *> fields;
        // Runs parallel to fields. Only the detail section gets real columns; the other sections
        // print captions and formulas.
        std::vector<int> columns; // data column of each field, -1 none
        std::vector<ReportLine *> lines;
    };
    std::vector<SectionFields> headers, footers, closings;
    SectionFields detail;
};

// Reports an engine error, for example 1002 as -2147221504 + 1002 = -2147220502. It does not set
// m_failed, so a caller in the middle of a pass must do that itself.
void ReportMain::raiseError(int code)
{
    if (!Erro)
        return;
    try {
        Erro(kObjectErrorBase + code);
    } catch (const std::exception &) {
        // The message is all the error event does; nothing is left to tell.
    }
}

template <class F>
bool ReportMain::guard(F &&f)
{
    // After the first failure nothing more is called, so callers may go on to their next guarded
    // step and stop there.
    if (m_failed)
        return false;
    int number = 0;
    try {
        f();
        return true;
    } catch (const std::bad_alloc &) {
        // bad_alloc is itself a std::exception, so this handler has to come before the general
        // one.
        number = 7;
        recordError(7, QStringLiteral("Memória insuficiente"));
    } catch (const std::exception &e) {
        number = 5;
        recordError(5, describe(e));
    }
    // Set before Erro is raised, so the run counts as failed whatever the error handler does.
    m_failed = true;
    if (Erro) {
        try {
            Erro(number);
        } catch (const std::exception &) {
        }
    }
    return false;
}

// Raises the first error found and returns false. The printer is looked for only when printing
// directly, so layout and the preview work on a machine without one.
bool ReportMain::check(bool forPrinting)
{
    const ReportSection *det = sectionOfType(Detail);
    if (!det) {
        raiseError(NoDetailSection);
        return false;
    }
    if (dataSource && dataSource->forwardOnly()) {
        raiseError(ForwardOnlySource);
        return false;
    }
    bool nothing = false;
    // A recordCount overrides what the source says. Otherwise a source that does not know its
    // count (-1) is empty only if it already stands at its end.
    if (recordCount)
        nothing = *recordCount <= 0;
    else
        nothing = !dataSource || dataSource->recordCount() == 0
                  || (dataSource->recordCount() < 0 && dataSource->eof());
    if (nothing) {
        raiseError(NothingToPrint);
        return false;
    }
    if (forPrinting) {
        auto out = services().reportOutput;
        if (!out || !out->printerInstalled()) {
            raiseError(NoPrinter);
            return false;
        }
    }
    return true;
}

Document ReportMain::layout()
{
    if (m_running) {
        raiseError(RunInProgress);
        return {};
    }
    m_running = true;
    m_failed = false;
    m_document = {};
    Document result;
    if (check(false)) {
        // Done before Inicio so that its handler already finds the paper's size in largurapapel
        // and alturapapel. layoutAll reads them again, so a size the handler sets takes effect.
        usePage({});
        bool flag = true;
        QVariant arg;
        if (guard([&] { if (Inicio) Inicio(flag, arg); }))
            if (layoutAll({}))
                result = m_document;
    }
    m_running = false;
    return result;
}

void ReportMain::Run(QWidget *owner)
{
    // Tested before anything is cleared: a call made from inside a handler leaves the pages and
    // the recorded error of the outer run alone.
    if (m_running) {
        raiseError(RunInProgress);
        return;
    }
    m_running = true;
    m_failed = false;
    m_document = {};
    clearRecordedError();
    // Clears m_running on every way out. Run stays "running" while the preview is open, since the
    // preview may lay the report out again.
    struct Reset {
        bool &r;
        ~Reset() { r = false; }
    } reset{m_running};

    // With neither visualizar nor printWithoutPreview the report is still laid out into
    // document(), but nothing is shown or printed.
    const bool printing = !visualizar && printWithoutPreview;
    if (!check(printing))
        return;
    // Laying out thousands of records takes a moment: the hourglass shows
    // until the preview is up (which puts the pointer back) or the run ends.
    const MousePointer pointer = mousePointer();
    // Puts back the pointer found on entry, on the early returns too.
    struct Pointer {
        MousePointer before;
        ~Pointer() { setMousePointer(before); }
    } restore{pointer};
    setMousePointer(MousePointer::Hourglass);
    usePage({});
    bool flag = true;
    QVariant arg;
    if (!guard([&] { if (Inicio) Inicio(flag, arg); }))
        return;
    if (!layoutAll({}))
        return;

    auto out = services().reportOutput;
    if (!out)
        return;
    if (visualizar) {
        out->preview(owner, m_document, [this](const QPageLayout &page) {
            // Labels go on a Letter sheet whatever paper is chosen, so the
            // pages stay as they are; running the records again would find
            // a window's own counters (the labels to skip) already spent.
            if (labelMode)
                return m_document;
            if (!layoutAll(page))
                return Document{};
            return m_document;
        });
    } else if (printWithoutPreview) {
        out->print(owner, m_document, selecionarimpressora);
    }
}

QPageLayout ReportMain::usePage(const QPageLayout &asked)
{
    // Order of choice: Letter for labels, then the paper asked for, then the size in largurapapel
    // and alturapapel, and A4 when either of those is 0.
    QPageLayout page = asked;
    if (labelMode)
        page = paperLayout(215.9, 279.4);
    else if (!page.isValid())
        page = largurapapel > 0 && alturapapel > 0 ? paperLayout(largurapapel, alturapapel) : paperLayout(210, 297);
    // The size in use is written back, so handlers can compute the printable width, and a later
    // call that asks for no paper gets the same one.
    const QRectF full = page.fullRect(QPageLayout::Millimeter);
    largurapapel = full.width();
    alturapapel = full.height();
    return page;
}

bool ReportMain::layoutAll(const QPageLayout &asked)
{
    // The paper is fixed here, before Inicio(false); a handler changing largurapapel during that
    // event does not alter this layout.
    const QPageLayout page = usePage(asked);
    const QRectF full = page.fullRect(QPageLayout::Millimeter);

    Pass pass;
    pass.paperW = mmToTwips(full.width());
    pass.paperH = mmToTwips(full.height());
    // Read once, so both passes and all pages print the same date and time.
    const QDateTime now = platform::now();
    pass.today = now.date().toString(QStringLiteral("dd/MM/yyyy"));
    pass.time = now.time().toString(QStringLiteral("HH:mm:ss"));

    bool twoPasses = false;
    // Looks at the fields before the pass starts. A [Paginas] formula first added in Inicio(false)
    // would not bring about the counting pass.
    for (const auto &f : m_fields)
        if (usesPageCount(*f))
            twoPasses = true;

    Document doc;
    doc.title = titulo;
    doc.pageLayout = page;
    doc.copies = std::max<qint32>(1, copies);
    pass.doc = &doc;
    if (twoPasses) {
        // The counting pass raises all the events too, so handlers see every record twice. Heights
        // do not depend on the text of a field, so filling in the total afterwards does not move
        // anything.
        pass.keep = false;
        layoutPass(pass);
        if (m_failed)
            return false;
        pass.knownPages = m_pageCount;
        pass.keep = true;
    }
    layoutPass(pass);
    if (m_failed)
        return false;
    // Replaced only on success; until then m_document keeps what it held, which in a preview is
    // the former layout.
    m_document = std::move(doc);
    return true;
}

void ReportMain::layoutPass(Pass &pass)
{
    m_page = 0;
    m_pageCount = 0;
    pass.doc->pages.clear();
    pass.page = nullptr;
    Page scratch; // the page being counted when pages are not kept

    bool flag = false;
    QVariant arg;
    if (!guard([&] { if (Inicio) Inicio(flag, arg); }))
        return;

    // Margins and sections as the start event left them.
    pass.left = mmToTwips(margemesquerda);
    pass.right = mmToTwips(margemdireita);
    pass.top = mmToTwips(margemsuperior);
    pass.bottom = mmToTwips(margeminferior);
    // On A4 with side margins of 10 mm this is 190 mm, about 10772 twips. Margins wider than the
    // paper give 0 instead of a negative width.
    const double printable = std::max(0.0, pass.paperW - pass.left - pass.right);

    // Remembers each column looked up, -1 included, so fields sharing a campo ask the source once
    // per pass.
    QHash<QString, int> columnOf;
    auto columnFor = [&](const QString &campo) {
        if (!dataSource)
            return -1;
        auto it = columnOf.constFind(campo);
        if (it != columnOf.constEnd())
            return *it;
        const int c = dataSource->fieldIndex(campo);
        columnOf.insert(campo, c);
        return c;
    };
    // Collected after Inicio, so fields that the handler created with loadField are included. They
    // keep the order in which they were added.
    auto gather = [&](ReportSection *s) {
        Pass::SectionFields sf;
        sf.section = s;
        for (const auto &f : m_fields)
            if (f->section == s) {
                sf.fields.push_back(f.get());
                sf.columns.push_back(-1);
            }
        for (const auto &l : m_lines)
            if (l->section == s)
                sf.lines.push_back(l.get());
        return sf;
    };
    pass.headers.clear();
    pass.footers.clear();
    pass.closings.clear();
    for (const auto &s : m_sections) {
        if (s->tipo == PageHeader)
            pass.headers.push_back(gather(s.get()));
        else if (s->tipo == PageFooter)
            pass.footers.push_back(gather(s.get()));
        else if (s->tipo == Closing)
            pass.closings.push_back(gather(s.get()));
    }
    pass.detail = gather(sectionOfType(Detail));
    for (size_t i = 0; i < pass.detail.fields.size(); ++i) {
        const ReportField *f = pass.detail.fields[i];
        if (!isFormula(*f) && !f->campo.isEmpty())
            pass.detail.columns[i] = columnFor(f->campo);
    }

    const auto prints = [](const ReportField *f) { return f->imprimir && f->visible; };
    // In label mode only the section's own size is in millimetres; its fields and lines stay in
    // twips.
    const double unitOfSections = labelMode ? kTwipsPerMm : 1.0;

    // sized is true only for the detail section, the one section whose height can be in
    // millimetres.
    auto heightOf = [&](const Pass::SectionFields &sf, bool sized) {
        const ReportSection &s = *sf.section;
        double h = s.height * (sized ? unitOfSections : 1.0);
        if (s.autoexpandir || s.autoencolher) {
            // Stays -1 when nothing in the section prints, and the designed height is then kept.
            // Otherwise a field at 240 that is 285 high gives 525: a section of 300 grows to it
            // with autoexpandir, one of 750 shrinks to it with autoencolher.
            double lowest = -1;
            for (const ReportField *f : sf.fields)
                if (prints(f))
                    lowest = std::max(lowest, f->top + f->height);
            for (const ReportLine *l : sf.lines)
                if (l->visible)
                    lowest = std::max(lowest, std::max(l->y1, l->y2) + l->width * kTwipsPerPixel);
            if (lowest >= 0) {
                if (s.autoexpandir && lowest > h)
                    h = lowest;
                if (s.autoencolher && lowest < h)
                    h = lowest;
            }
        }
        return h;
    };

    // Worked out at each placing, as m_page changes: "=[Pagina]/[Paginas]" on page 2 of 7 gives
    // "2/7". The closing bracket keeps [Pagina] from matching inside [Paginas].
    auto formulaText = [&](const QString &campo) {
        QString t = campo.startsWith(QLatin1Char('=')) ? campo.mid(1) : campo;
        t.replace(QLatin1String("[Hoje]"), pass.today, Qt::CaseInsensitive);
        t.replace(QLatin1String("[Hora]"), pass.time, Qt::CaseInsensitive);
        t.replace(QLatin1String("[Paginas]"), QString::number(pass.knownPages), Qt::CaseInsensitive);
        t.replace(QLatin1String("[Pagina]"), QString::number(m_page), Qt::CaseInsensitive);
        return t;
    };

    // Lays one section out at (x0, y0); values: the detail's texts.
    auto place = [&](const Pass::SectionFields &sf, double x0, double y0, double h, double w,
                     const std::vector<QString> *values) {
        // The counting pass needs only heights and events, which the callers take care of.
        if (!pass.keep)
            return;
        Page &pg = *pass.page;
        const ReportSection &s = *sf.section;
        // Added before the fills of the fields, so a field's own background is painted over it.
        if (s.backColor.isValid())
            pg.fills.push_back({QRectF(x0, y0, w, h), s.backColor});
        for (const ReportLine *l : sf.lines) {
            if (!l->visible)
                continue;
            pg.rules.push_back({QLineF(x0 + l->x1, y0 + l->y1, x0 + l->x2, y0 + l->y2), l->color,
                                l->width * kTwipsPerPixel, l->style});
        }
        for (size_t i = 0; i < sf.fields.size(); ++i) {
            const ReportField *f = sf.fields[i];
            if (!prints(f))
                continue;
            const QRectF box(x0 + f->left, y0 + f->top, f->width, f->height);
            if (f->backColor.isValid())
                pg.fills.push_back({box, f->backColor});
            if (f->borda != NoBorder) {
                const double bw = f->bordalargura * kTwipsPerPixel;
                const QColor bc = f->bordacor;
                const int st = f->bordaestilo;
                const bool all = f->borda == BorderBox;
                const auto rule = [&](QPointF a, QPointF b) { pg.rules.push_back({QLineF(a, b), bc, bw, st}); };
                if (all || f->borda == BorderTop || f->borda == BorderTopBottom)
                    rule(box.topLeft(), box.topRight());
                if (all || f->borda == BorderBottom || f->borda == BorderTopBottom)
                    rule(box.bottomLeft(), box.bottomRight());
                if (all || f->borda == BorderLeft || f->borda == BorderLeftRight)
                    rule(box.topLeft(), box.bottomLeft());
                if (all || f->borda == BorderRight || f->borda == BorderLeftRight)
                    rule(box.topRight(), box.bottomRight());
            }
            // A null entry means no value was asked for, so the formula or caption is used. A data
            // field holding Null arrives as an empty string and prints blank instead of its
            // caption.
            QString text;
            if (values && !(*values)[i].isNull())
                text = (*values)[i];
            else if (isFormula(*f))
                text = formulaText(f->campo);
            else
                text = f->caption;
            // Captions and formulas pass through the format as well, not only data.
            if (!f->formato.isEmpty())
                text = applyFormat(text, f->formato);
            // Leaves out the text alone; the background and borders of an empty field are already
            // in the page.
            if (text.isEmpty())
                continue;
            PageText t;
            t.box = box;
            t.text = fitForBox(text, f->font, f->width, f->alignment);
            t.font = f->font;
            t.color = f->foreColor;
            t.backColor = f->backColor.isValid() ? f->backColor
                          : s.backColor.isValid() ? s.backColor
                                                  : kWhite;
            t.alignment = f->alignment;
            // A text does not touch the border drawn beside it.
            if (f->borda != NoBorder)
                t.padding = std::min(kTextPadding, f->width / 4);
            t.field = f->displayName();
            pg.texts.push_back(std::move(t));
        }
    };

    auto sectionEvent = [&](int tipo) {
        return guard([&] {
            if (Secao) {
                QVariant a;
                Secao(tipo, a);
            }
        });
    };

    // The height of the shown sections among these, one after another.
    auto shownHeight = [&](const std::vector<Pass::SectionFields> &sections) {
        // Measured anew at each call, because a handler may hide or resize a section between
        // pages.
        double h = 0;
        for (const auto &sf : sections)
            if (sf.section->visible)
                h += heightOf(sf, false);
        return h;
    };
    auto footerHeight = [&] { return shownHeight(pass.footers); };

    auto newPage = [&]() -> bool {
        // Counted before the header's event, so paginaAtual() and [Pagina] already give the new
        // page there.
        ++m_page;
        m_pageCount = m_page;
        if (pass.keep) {
            pass.doc->pages.emplace_back();
            pass.page = &pass.doc->pages.back();
        } else {
            scratch = {};
            pass.page = &scratch;
        }
        pass.y = pass.top;
        if (labelMode)
            return true;
        for (const auto &sf : pass.headers) {
            if (!sf.section->visible)
                continue;
            // Raised before the height is taken, so the handler can still hide fields or change
            // the height of this header.
            if (!sectionEvent(sf.section->tipo))
                return false;
            const double h = heightOf(sf, false);
            place(sf, pass.left, pass.y, h, printable, nullptr);
            pass.y += h;
        }
        return true;
    };

    auto endPage = [&]() -> bool {
        if (labelMode)
            return true;
        // Footers hang from the bottom margin wherever the records ended. A4 is about 16838 twips
        // high; less 567 for a 10 mm margin and 400 of footer, they start near 15871.
        double y = pass.paperH - pass.bottom - footerHeight();
        for (const auto &sf : pass.footers) {
            if (!sf.section->visible)
                continue;
            if (!sectionEvent(sf.section->tipo))
                return false;
            const double h = heightOf(sf, false);
            place(sf, pass.left, y, h, printable, nullptr);
            y += h;
        }
        return true;
    };

    // The records.
    const bool counted = recordCount.has_value();
    const qint64 total = counted ? std::max<qint64>(0, *recordCount) : -1;
    // A run by recordCount does not rewind the source. A window that moves its own data has to
    // return to the first record in Inicio, as every pass starts with that event.
    if (!counted && dataSource) {
        if (!guard([&] { dataSource->moveFirst(); }))
            return;
    }

    // Page room for one record.
    const double labelW = labelMode ? pass.detail.section->width * kTwipsPerMm : printable;
    {
        // Checked before the first page is made: a record taller than the room would not fit on a
        // fresh page either.
        const double detH = heightOf(pass.detail, labelMode);
        double room;
        if (labelMode) {
            // The extra millimetre lets labels that fill the sheet exactly survive rounding: ten
            // rows of 25.4 mm need all 254 mm left by margins of 12.7 mm on Letter.
            room = pass.paperH - pass.top - pass.bottom + kTwipsPerMm;
        } else {
            room = pass.paperH - pass.top - pass.bottom - shownHeight(pass.headers) - footerHeight();
        }
        if (detH > room || (labelMode && pass.left + labelW > pass.paperW + kTwipsPerMm)) {
            raiseError(PageTooSmall);
            // raiseError only tells the handler; this is what makes layoutAll discard the pass.
            m_failed = true;
            return;
        }
    }

    if (!newPage())
        return;
    // A labelColumns of 0 counts as one, otherwise no label could be placed in a row.
    const int columns = std::max<int>(1, labelColumns);
    const double gap = labelColumnGap * kTwipsPerMm;
    int column = 0;
    // True once the sheet holds a label. A new sheet is begun only then, so an oversized row
    // cannot leave a blank sheet behind.
    bool rowOnPage = false;
    std::vector<QString> values(pass.detail.fields.size());
    const int detailTipo = pass.detail.section->tipo;

    for (qint64 r = 0;; ++r) {
        if (counted) {
            if (r >= total)
                break;
        } else {
            // If eof throws, the loop ends here; guard then refuses the closing events and
            // layoutAll drops the pages.
            bool atEnd = true;
            if (!dataSource || !guard([&] { atEnd = dataSource->eof(); }))
                break;
            if (atEnd)
                break;
        }
        // Visibility and height are read before this record's events, so a handler that hides or
        // resizes the detail section changes the page break and room of the next record, while
        // changes to single fields show at once.
        const bool detailShows = pass.detail.section->visible;
        const double h = heightOf(pass.detail, labelMode);
        double x = pass.left;
        if (labelMode) {
            // The row moves down only when another label follows a full one. With 3 columns the
            // fourth label returns to column 0, one label height lower.
            if (column == columns) {
                column = 0;
                pass.y += h;
            }
            if (column == 0 && rowOnPage
                && pass.y + h > pass.paperH - pass.bottom + kTwipsPerMm) {
                if (!newPage())
                    return;
                rowOnPage = false;
            }
            // With a 5 mm margin, labels 60 mm wide and a 3 mm gap, the third label starts at 5 +
            // 2 * 63 = 131 mm.
            x = pass.left + column * (labelW + gap);
        } else if (detailShows && pass.y + h > pass.paperH - pass.bottom - footerHeight() + 0.01) {
            // The footer goes first, as endPage writes to the current page. On A4 with 10 mm
            // margins, a 750 header, a 400 footer and records of 300, 48 records fit before this
            // happens.
            if (!endPage() || !newPage())
                return;
        }

        // Field values.
        bool dataRow = false;
        // The result can be ignored: after a failure the next guarded call below refuses and ends
        // the pass.
        if (dataSource)
            guard([&] { dataRow = !dataSource->eof(); });
        for (size_t i = 0; i < pass.detail.fields.size(); ++i) {
            ReportField *f = pass.detail.fields[i];
            // The list is reused, so the previous record's value must not linger in a field that
            // is skipped this time.
            values[i] = QString();
            if (!prints(f) || isFormula(*f) || (f->campo.isEmpty() && !f->dataField))
                continue;
            QVariant v;
            const int c = pass.detail.columns[i];
            if (dataRow && c >= 0 && !guard([&] { v = dataSource->value(c); }))
                return;
            // A copy, so a handler changing the name does not touch the design; what it puts in v
            // is what prints.
            QString name = f->campo;
            if (ValorCampo && !guard([&] { ValorCampo(name, v); }))
                return;
            values[i] = valueText(v);
            // Marks the field as asked, so place prints nothing for Null and does not fall back to
            // the caption.
            if (values[i].isNull())
                values[i] = QLatin1String("");
        }
        if (!sectionEvent(detailTipo))
            return;
        if (detailShows) {
            place(pass.detail, x, pass.y, h, labelMode ? labelW : printable, &values);
            if (labelMode) {
                ++column;
                rowOnPage = true;
            } else {
                pass.y += h;
            }
        }
        QVariant next;
        // Raised while the source still stands on the record just placed, and after the last
        // record too.
        if (ProximoRegistro && !guard([&] { ProximoRegistro(next); }))
            return;
        if (!counted && !guard([&] { dataSource->moveNext(); }))
            return;
    }
    if (labelMode && column > 0)
        pass.y += heightOf(pass.detail, true);

    // The closing sections, once.
    if (!labelMode) {
        for (const auto &sf : pass.closings) {
            if (!sf.section->visible)
                continue;
            // Taken before the section's event, unlike in the header, because the page break has
            // to be settled first; Secao then reports the page the section really lands on.
            const double h = heightOf(sf, false);
            if (pass.y + h > pass.paperH - pass.bottom - footerHeight() + 0.01) {
                if (!endPage() || !newPage())
                    return;
            }
            if (!sectionEvent(sf.section->tipo))
                return;
            place(sf, pass.left, pass.y, h, printable, nullptr);
            pass.y += h;
        }
        // Gives the last page its footer. A failure here needs no test, since layoutAll looks at
        // m_failed.
        endPage();
    }
}

} // namespace platform::report
