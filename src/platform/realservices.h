#pragma once
// The services as the desktop gives them (Qt message boxes and file
// dialogs, the desktop's default applications, the system clock, an INI
// settings file per user).
#include "platform/services.h"

namespace platform {
Services realServices();
}

namespace platform {
std::shared_ptr<SettingsService> makeIniSettings();
// QPrintPreviewDialog, QPrintDialog and QPrinter (report/qtreportoutput.cpp).
std::shared_ptr<ReportOutputService> makeQtReportOutput();
// "desc|*.a;*.b|desc2|*.c" -> the Qt name filters "desc (*.a *.b)", ...
QStringList qtNameFilters(const QString &filter);
} // namespace platform
