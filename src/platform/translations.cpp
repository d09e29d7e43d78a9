#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

namespace {

// Qt texts that its pt_BR translation lacks, ours in Portuguese.
class OwnQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char *context, const char *source, const char * = nullptr,
                      int = -1) const override
    {
        static const struct {
            const char *context, *source, *text;
        } texts[] = {
            {"QAbstractFileIconProvider", "Folder", "Pasta"},
            {"QAbstractFileIconProvider", "Drive", "Unidade"},
            {"QAbstractFileIconProvider", "File", "Arquivo"},
            {"QAbstractFileIconProvider", "%1 File", "Arquivo %1"},
            {"QFileIconProvider", "Folder", "Pasta"},
            {"QFileIconProvider", "Drive", "Unidade"},
            {"QFileIconProvider", "File", "Arquivo"},
            {"QFileIconProvider", "%1 File", "Arquivo %1"},
            {"QCalendarWidget", "Week", "Semana"},
        };
        if (!context || !source)
            return {};
        for (const auto &t : texts)
            if (qstrcmp(context, t.context) == 0 && qstrcmp(source, t.source) == 0)
                return QString::fromUtf8(t.text);
        return {};
    }
    bool isEmpty() const override { return false; }
};

} // namespace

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
    // Dates, sizes and file kinds that Qt shows (the file dialog's columns)
    // in Brazilian Portuguese too. What follows the person's regional
    // settings (the exports' date and time) asks for the system's locale.
    // Once only, even when Qt's translation is missing and a later call
    // looks for it again.
    static bool ownTexts = false;
    if (!ownTexts) {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QCoreApplication::installTranslator(new OwnQtTexts(app));
        ownTexts = true;
    }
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
