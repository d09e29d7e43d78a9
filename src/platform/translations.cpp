#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

QString translationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool installTranslations()
{
    static bool installed = false;
    if (installed)
        return true;
    auto *app = QCoreApplication::instance();
    if (!app)
        return false;
    // The language is the program's, not the desktop's: the file is named,
    // not looked up from the system's languages.
    auto *qt = new QTranslator(app);
    if (!qt->load(QStringLiteral("qtbase_pt_BR"), translationsFolder())) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    installed = true;
    return true;
}

} // namespace platform
