// Dexlo: the main window is the start-up window; its load step does the rest.
#include <QApplication>

#include "agenda/forms.h"
#include "agenda/frmprincipal.h"
#include "platform/fonts.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dexlo");
    platform::installFontSubstitutions();
    forms::frmprincipal();
    return app.exec();
}
