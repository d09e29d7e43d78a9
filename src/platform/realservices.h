#pragma once
// The services as the desktop gives them (Qt message boxes and file
// dialogs, the desktop's default applications, the system clock, an INI
// settings file per user).
#include <QFileDialog>
#include <memory>

#include "platform/services.h"

namespace platform {
Services realServices();
}

namespace platform {
std::shared_ptr<SettingsService> makeIniSettings();
// QPrintPreviewDialog, QPrintDialog and QPrinter (report/qtreportoutput.cpp).
std::shared_ptr<ReportOutputService> makeQtReportOutput();
// The file dialog as the file dialog service shows it: Qt's own dialog,
// so its texts are the program's Portuguese and each filter shows its
// description exactly as written; a save asks nothing before replacing a
// file (the caller decides that).
std::unique_ptr<QFileDialog> makeFileDialog(QWidget *owner, const FileDialogRequest &request);
// "desc|*.a;*.b|desc2|*.c" -> the Qt name filters "desc (*.a *.b)", ...
QStringList qtNameFilters(const QString &filter);
} // namespace platform
