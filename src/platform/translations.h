#pragma once
// Qt's own texts (file dialogs, standard buttons, context menus) in
// Brazilian Portuguese, whatever language the desktop runs in: every text
// the program shows is Portuguese.
#include <QString>

namespace platform {

// Installs Qt's pt_BR translation in the application. Idempotent; called
// once by the application and by the test main, after the application
// object exists. Returns false when Qt's translation files are not there
// (the texts of our own stay Portuguese; Qt's fall back to English).
bool installTranslations();

// The folder the translation was looked for in.
QString translationsFolder();

} // namespace platform
