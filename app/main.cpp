// Dexlo: the main window is the start-up window; its load step does the rest.
#include <QApplication>

#include "agenda/forms.h"
#include "agenda/frmprincipal.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/picture.h"
#include "platform/process.h"
#include "platform/services.h"
#include "platform/translations.h"
#include "store/modules.h"

int main(int argc, char **argv)
{
    // Before anything is read: no core file may carry off the records or the
    // database password.
    platform::disableCoreDumps();
    QApplication app(argc, argv);
    QApplication::setApplicationName(platform::programTitle());
    QApplication::setWindowIcon(platform::programIcon(QStringLiteral("dexlo")));
    // The database is looked for beside the executable.
    platform::setProgramFolder({});
    platform::installFontSubstitutions();
    platform::installTranslations();

    // A sign-in window left hidden must not keep the program running, nor
    // must an editor left open: the program ends with its main window.
    QApplication::setQuitOnLastWindowClosed(true);

    agenda::frmprincipal &principal = forms::frmprincipal();
    QObject::connect(&principal, &platform::Form::unloaded, &app, [] { QCoreApplication::quit(); });
    if (principal.mostrarAoIniciar())
        principal.show();

    const int resultado = app.exec();
    platform::unloadAllForms();
    platform::flushUnloadedForms();
    // The shared result set and connection go before the program's statics,
    // which their release still uses.
    ModfuncBasicas::rs.reset();
    ModfuncBasicas::cn.reset();
    return resultado;
}
