// Runs a test suite with a Qt application, offscreen unless told otherwise.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/components/loader.h"
#include "platform/fonts.h"
#include "platform/translations.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A registry of the run's own: what the user registered stays out, and
    // the libraries come from the build.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    platform::components::setComponentFolder(QStringLiteral(DEXLO_COMPONENT_DIR));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    platform::installFontSubstitutions();
    platform::installTranslations();
    return RUN_ALL_TESTS();
}
