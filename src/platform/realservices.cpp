/*
 * Implements the service interfaces with Qt's dialogs, desktop services, processes and clock.
 * realServices bundles them with the settings and report output made by two factory functions. The
 * classes are local to this file, so callers reach them through the interfaces held in Services.
 * The dialogs block until the user answers; started programs run detached.
 */
#include "platform/realservices.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

#include "platform/programsearch.h"

namespace platform {

namespace {

class QtMessageBox : public MessageBoxService {
public:
    MsgResult show(QWidget *owner, const MessageRequest &r) override
    {
        QMessageBox box(owner);
        box.setWindowTitle(r.title.isEmpty() ? programTitle() : r.title);
        box.setText(r.text);
        switch (r.icon) {
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::None: break;
        }
        box.setWindowModality(Qt::ApplicationModal);
        // With one button, closing the box in another way also counts as Ok.
        if (r.buttons == MsgButtons::Ok) {
            box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            box.exec();
            return MsgResult::Ok;
        }
        QPushButton *yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        box.setDefaultButton(r.defaultButton == MsgResult::No ? no : yes);
        // Escape or closing the window answers No, so Yes takes a real press of that button.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? MsgResult::Yes : MsgResult::No;
    }
};

class QtFileDialog : public FileDialogService {
public:
    QString run(QWidget *owner, const FileDialogRequest &r) override
    {
        QFileDialog dlg(owner, r.title);
        dlg.setNameFilters(qtNameFilters(r.filter));
        dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Saving may name a file that does not exist yet; opening may not.
        dlg.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!r.fileName.isEmpty())
            dlg.selectFile(r.fileName);
        // A cancelled dialog gives an empty string.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return {};
        return dlg.selectedFiles().first();
    }
};

class DesktopShell : public ShellService {
public:
    bool open(const QString &pathOrAddress, QWidget *) override
    {
        QUrl url(pathOrAddress);
        // In "C:/a.txt" the drive letter parses as the scheme "c", so a one-letter scheme is taken
        // as a path, while "https" or "mailto" stays an address.
        if (url.scheme().size() < 2) // a plain path (or a drive-less one)
            url = QUrl::fromLocalFile(pathOrAddress);
        return QDesktopServices::openUrl(url);
    }

    // Never waited for; a tool the desktop lacks is simply not started.
    bool startProgram(const QString &name) override
    {
        const FoundProgram p = findProgram(name, qEnvironmentVariable("PATH"));
        if (!p.found())
            return false;
        QProcess process;
        process.setProgram(p.path);
        process.setArguments(p.args);
        // With the null device on its three streams, the started program neither reads from nor
        // writes to this program's terminal.
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        // True means the program was started; how it ends is not known here.
        return process.startDetached();
    }
};

class SystemClock : public ClockService {
public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
};

} // namespace

QStringList qtNameFilters(const QString &filter)
{
    QStringList out;
    const QStringList parts = filter.split('|');
    // Parts are taken in pairs: "Images|*.bmp;*.jpg" gives "Images (*.bmp *.jpg)". A last
    // description without patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << parts[i] + " (" + patterns + ")";
    }
    if (out.isEmpty())
        out << QStringLiteral("* (*)");
    return out;
}

Services realServices()
{
    Services s;
    s.messageBox = std::make_shared<QtMessageBox>();
    s.fileDialog = std::make_shared<QtFileDialog>();
    s.shell = std::make_shared<DesktopShell>();
    s.clock = std::make_shared<SystemClock>();
    s.settings = makeIniSettings();
    s.reportOutput = makeQtReportOutput();
    return s;
}

} // namespace platform
