#pragma once
// Per-user settings store: values addressed by application name, section and
// value name, read with a default and written as text. Kept as an INI file in
// the user's configuration folder.
#include <QString>

namespace platform {

QString GetSetting(const QString &app, const QString &section, const QString &key,
                   const QString &defaultValue = {});
void SaveSetting(const QString &app, const QString &section, const QString &key,
                 const QString &value);

// Where the real settings service keeps its files; tests point it at a
// temporary folder. Empty: the user's configuration folder.
void setSettingsFolder(const QString &folder);
QString settingsFolder();

} // namespace platform
