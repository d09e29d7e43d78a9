// The multi-line box with long texts: one line of letters without a break,
// the same with a space every eight characters, and lines of 80 characters;
// for each, the fill (text set, laid out and painted), the read of the text
// as saved, and one typed character at the end. Then the note editor with
// such a text: filled and shown, saved as an addition (database write and
// list reload included), and filled again for a change. Prints the best of
// a few runs in milliseconds; the plain Qt box with its default wrap is
// measured beside it for the unbroken line, up to 256 KB (it takes seconds
// there).
//
//   multiline_bench [runs]   (default 3)
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "bench_util.h"

#include "agenda/forms.h"
#include "agenda/frmcadanotacoes.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/toolbar.h"
#include "support/environment.h"
#include "platform/textbox.h"
#include "platform/twips.h"

namespace {

using bench::ms;

enum class Kind { Unbroken, Words, Lines };

QString sample(qsizetype size, Kind kind)
{
    QString s;
    s.reserve(size);
    for (qsizetype i = 0; i < size; ++i) {
        if (kind == Kind::Words && i % 8 == 7)
            s += QChar(u' ');
        else if (kind == Kind::Lines && i % 81 == 80)
            s += QChar(u'\n');
        else
            s += QChar(u'a' + char(i % 26));
    }
    return s;
}

void showNow(QWidget &w)
{
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        std::fprintf(stderr, "window not shown\n");
}

// The box at the note editor's designed size, shown.
template <class Box>
struct Shown {
    QWidget window;
    Box *box = new Box(&window);
    Shown()
    {
        platform::placeTwips(box, 0, 0, 6720, 3300);
        window.resize(box->size());
        showNow(window);
    }
    void settle()
    {
        QCoreApplication::processEvents();
        box->viewport()->repaint();
    }
};

struct Figures {
    double fill = 1e300, read = 1e300, type = 1e300;
};

Figures measureBox(const QString &text, int runs)
{
    Figures f;
    for (int r = 0; r < runs; ++r) {
        Shown<platform::MultiLineTextBox> s;
        f.fill = std::min(f.fill, ms([&] { s.box->setText(text); s.settle(); }));
        QString back;
        f.read = std::min(f.read, ms([&] { back = s.box->text(); }));
        if (back.size() < text.size())
            std::fprintf(stderr, "text lost: %lld of %lld\n", qlonglong(back.size()),
                         qlonglong(text.size()));
        s.box->moveCursor(QTextCursor::End);
        f.type = std::min(f.type, ms([&] { QTest::keyClick(s.box, Qt::Key_X); s.settle(); }));
    }
    return f;
}

double measurePlainFill(const QString &text)
{
    Shown<QPlainTextEdit> s;
    return ms([&] { s.box->setPlainText(text); s.settle(); });
}

struct EditorFigures {
    double fill = 1e300, save = 1e300, refill = 1e300;
};

// The note editor, as the main window drives it, with one long note.
EditorFigures measureEditor(const QString &text, int runs)
{
    EditorFigures f;
    for (int r = 0; r < runs; ++r) {
        testing_support::TestEnvironment env;
        env.makeDatabase();
        env.setModuleDefaults();
        f.fill = std::min(f.fill, ms([&] {
            agenda::frmcadanotacoes &e = forms::frmcadanotacoes();
            e.txttitulo->setText(QStringLiteral("Longa"));
            e.txtanotacoes->setText(text);
            showNow(e);
            e.txtanotacoes->viewport()->repaint();
        }));
        f.save = std::min(f.save, ms([&] {
            forms::frmcadanotacoes().tbropcoes->click(QStringLiteral("ok"));
            platform::flushUnloadedForms();
        }));
        f.refill = std::min(f.refill, ms([&] {
            agenda::frmcadanotacoes &e = forms::frmcadanotacoes();
            e.txtanotacoes->setText(text + QStringLiteral("!"));
            showNow(e);
            e.txtanotacoes->viewport()->repaint();
        }));
        platform::unloadAllForms();
        platform::flushUnloadedForms();
    }
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installFontSubstitutions();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    std::printf("multi-line box, best of %d runs, milliseconds\n", runs);
    std::printf("  %-34s %9s %9s %9s\n", "text", "fill", "read", "type");
    const struct {
        const char *name;
        Kind kind;
    } kinds[] = {{"one line, no space", Kind::Unbroken},
                 {"one line, a space every 8", Kind::Words},
                 {"lines of 80", Kind::Lines}};
    for (qsizetype size : {qsizetype(64) << 10, qsizetype(256) << 10, qsizetype(1) << 20}) {
        for (const auto &k : kinds) {
            const Figures f = measureBox(sample(size, k.kind), runs);
            char name[64];
            std::snprintf(name, sizeof name, "%4lld KB %s", qlonglong(size >> 10), k.name);
            std::printf("  %-34s %9.1f %9.1f %9.1f\n", name, f.fill, f.read, f.type);
        }
    }
    std::printf("note editor, best of %d runs, milliseconds\n", runs);
    std::printf("  %-34s %9s %9s %9s\n", "note", "fill", "save", "refill");
    for (qsizetype size : {qsizetype(256) << 10, qsizetype(1) << 20}) {
        const EditorFigures f = measureEditor(sample(size, Kind::Unbroken), runs);
        char name[64];
        std::snprintf(name, sizeof name, "%4lld KB one line, no space", qlonglong(size >> 10));
        std::printf("  %-34s %9.1f %9.1f %9.1f\n", name, f.fill, f.save, f.refill);
    }
    std::printf("plain Qt box, default wrap, one line without a space (fill)\n");
    for (qsizetype size : {qsizetype(64) << 10, qsizetype(256) << 10})
        std::printf("  %4lld KB %35.1f\n", qlonglong(size >> 10),
                    measurePlainFill(sample(size, Kind::Unbroken)));
    return 0;
}
