// Runs a test suite with a Qt application, offscreen unless told otherwise.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/fonts.h"
#include "platform/translations.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    platform::installFontSubstitutions();
    platform::installTranslations();
    return RUN_ALL_TESTS();
}
