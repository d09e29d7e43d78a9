#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "platform/services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
QString g_settingsFolder;
}

QString GetSetting(const QString &app, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    return services().settings->get(app, section, key, defaultValue);
}

void SaveSetting(const QString &app, const QString &section, const QString &key,
                 const QString &value)
{
    services().settings->save(app, section, key, value);
}

void setSettingsFolder(const QString &folder)
{
    g_settingsFolder = folder;
}

QString settingsFolder()
{
    if (!g_settingsFolder.isEmpty())
        return g_settingsFolder;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

namespace {

// One INI file per application name in the settings folder; the section is
// an INI group and the value name its key.
class IniSettings : public SettingsService {
public:
    QString get(const QString &app, const QString &section, const QString &key,
                const QString &defaultValue) override
    {
        QSettings s(fileFor(app, false), QSettings::IniFormat);
        s.beginGroup(section);
        return s.value(key, defaultValue).toString();
    }

    void save(const QString &app, const QString &section, const QString &key,
              const QString &value) override
    {
        QSettings s(fileFor(app, true), QSettings::IniFormat);
        s.beginGroup(section);
        s.setValue(key, value);
        s.endGroup();
        s.sync();
    }

private:
    static QString fileFor(const QString &app, bool forWriting)
    {
        const QString folder = settingsFolder() + '/' + app;
        const QString file = folder + '/' + app + ".ini";
        keepPrivate(folder, file, forWriting);
        return file;
    }

    // The file holds the database password setting: it and its folder are
    // made readable by the user only, and tightened when found otherwise.
    // The file is made before the settings write it, so it never exists
    // with wider rights even for a moment (later writes keep its rights).
    static void keepPrivate(const QString &folder, const QString &file, bool create)
    {
        const QByteArray f = QFile::encodeName(folder);
        QDir().mkpath(QFileInfo(folder).absolutePath());
        ::mkdir(f.constData(), 0700);
        tighten(f, 0700);
        const QByteArray n = QFile::encodeName(file);
        if (create) {
            const int fd = ::open(n.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd >= 0)
                ::close(fd);
        }
        tighten(n, 0600);
    }

    static void tighten(const QByteArray &path, mode_t allowed)
    {
        struct stat st;
        if (::stat(path.constData(), &st) == 0 && (st.st_mode & 07777 & ~allowed) != 0)
            ::chmod(path.constData(), st.st_mode & allowed);
    }
};

} // namespace

std::shared_ptr<SettingsService> makeIniSettings()
{
    return std::make_shared<IniSettings>();
}

} // namespace platform
