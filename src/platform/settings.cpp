#include "platform/settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include "platform/services.h"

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
        QSettings s(fileFor(app), QSettings::IniFormat);
        s.beginGroup(section);
        return s.value(key, defaultValue).toString();
    }

    void save(const QString &app, const QString &section, const QString &key,
              const QString &value) override
    {
        QSettings s(fileFor(app), QSettings::IniFormat);
        s.beginGroup(section);
        s.setValue(key, value);
        s.endGroup();
        s.sync();
    }

private:
    static QString fileFor(const QString &app)
    {
        QString folder = settingsFolder() + '/' + app;
        QDir().mkpath(folder);
        return folder + '/' + app + ".ini";
    }
};

} // namespace

std::shared_ptr<SettingsService> makeIniSettings()
{
    return std::make_shared<IniSettings>();
}

} // namespace platform
