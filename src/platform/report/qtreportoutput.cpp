// The report output on the desktop: Qt's print preview, print dialog and
// printer.
#include <QGuiApplication>
#include <QPrintDialog>
#include <QScreen>
#include <QWidget>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/mousepointer.h"
#include "platform/realservices.h"
#include "platform/report/document.h"

namespace platform {

namespace {

// Margins are left out of the comparison, so changing only them in the preview does not run the
// records again.
bool samePaper(const QPageLayout &a, const QPageLayout &b)
{
    return a.orientation() == b.orientation()
           && a.pageSize().isEquivalentTo(b.pageSize());
}

void preparePrinter(QPrinter &printer, const report::Document &doc)
{
    printer.setFullPage(true); // the pages place everything from the paper's edge
    printer.setPageLayout(doc.pageLayout);
    printer.setDocName(doc.title);
    printer.setCopyCount(doc.copies);
}

class QtReportOutput : public ReportOutputService {
public:
    bool printerInstalled() override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    void preview(QWidget *owner, const report::Document &doc, const Relayout &relayout) override
    {
        QPrinter printer(QPrinter::HighResolution);
        preparePrinter(printer, doc);
        // The preview asks for painting many times, so the last layout is kept here and reused
        // until the paper changes.
        report::Document current = doc;
        // The dialog holds a pointer to the printer, which is declared first and so outlives it.
        QPrintPreviewDialog dlg(&printer, owner);
        dlg.setWindowTitle(doc.title.isEmpty() ? programTitle() : doc.title);
        QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&](QPrinter *p) {
            // The page set-up changed the paper: lay the report out for it.
            if (relayout && !samePaper(p->pageLayout(), current.pageLayout)) {
                QPageLayout wanted = p->pageLayout();
                current = relayout(wanted);
                // A failed relayout comes back empty, without the wanted paper. Noting that paper
                // here stops every later repaint from trying the same layout again.
                if (current.empty())
                    current.pageLayout = wanted;
            }
            p->setFullPage(true);
            report::paintDocument(*p, current);
            // Run leaves the hourglass on while it lays out; the first painted preview ends it.
            setMousePointer(MousePointer::Default);
        });
        // Nearly the whole screen, so a page reads at once; maximised where
        // the desktop allows it.
        if (const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
            // Nine tenths of the free area, centred: 1920 x 1040 gives 1728 x 936. This is also
            // the size the window falls back to when it is not maximised.
            const QRect room = screen->availableGeometry();
            dlg.resize(room.width() * 9 / 10, room.height() * 9 / 10);
            dlg.move(room.center() - dlg.rect().center());
        }
        dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
        dlg.exec();
    }

    bool print(QWidget *owner, const report::Document &doc, bool choosePrinter) override
    {
        QPrinter printer(QPrinter::HighResolution);
        preparePrinter(printer, doc);
        // Without the dialog the job goes straight to the default printer. Cancelling the dialog
        // returns false before anything is painted.
        if (choosePrinter) {
            QPrintDialog dlg(&printer, owner);
            dlg.setWindowTitle(doc.title.isEmpty() ? programTitle() : doc.title);
            if (dlg.exec() != QDialog::Accepted)
                return false;
        }
        return report::paintDocument(printer, doc);
    }
};

} // namespace

std::shared_ptr<ReportOutputService> makeQtReportOutput()
{
    return std::make_shared<QtReportOutput>();
}

} // namespace platform
