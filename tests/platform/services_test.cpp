// Service overrides, file dialog filters and the INI settings store.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/realservices.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "support/doubles.h"

using namespace platform;

// Checks three separate helpers. An override swaps members of the shared service set for the
// length of a scope, and now() follows the clock in force. Filter text in pairs becomes Qt name
// filters. The INI store is written through one object and read through another, in a temporary
// folder.
TEST(ServicesOverride, ReplacesWhatItIsGivenAndRestoresOnExit)
{
    // Plain pointers are enough, as only identity is compared: the very same objects must be back
    // after the scopes close.
    auto *realClock = services().clock.get();
    auto *realShell = services().shell.get();
    {
        auto clock = std::make_shared<testing_support::FixedClock>(
            QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
        ServicesOverride outer({.clock = clock});
        EXPECT_EQ(now(), QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
        EXPECT_EQ(services().shell.get(), realShell) << "members left empty stay";
        {
            auto inner = std::make_shared<testing_support::FixedClock>(
                QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
            ServicesOverride nested({.clock = inner});
            EXPECT_EQ(now().date(), QDate(2000, 1, 1));
        }
        EXPECT_EQ(services().clock.get(), clock.get());
    }
    EXPECT_EQ(services().clock.get(), realClock);
}

TEST(FileDialogFilter, PairsBecomeQtNameFilters)
{
    // Text and pattern alternate between bars, and semicolons become blanks. Text that forms no
    // complete pair, like "sem padrão", falls back to one filter for all files.
    const std::pair<const char *, QStringList> cases[] = {
        {"Arquivos HTML|*.html", {"Arquivos HTML (*.html)"}},
        {"Imagens|*.bmp;*.jpg;*.gif|Todos|*.*",
         {"Imagens (*.bmp *.jpg *.gif)", "Todos (*.*)"}},
        {"", {"* (*)"}},
        {"sem padrão", {"* (*)"}},
    };
    for (const auto &[filter, expected] : cases)
        EXPECT_EQ(qtNameFilters(QString::fromUtf8(filter)), expected) << filter;
}

TEST(IniSettings, ValuesRoundTripThroughTheFile)
{
    QTemporaryDir dir;
    const QString before = settingsFolder();
    // The folder is shared by the whole process, so the old one is kept above and put back at the
    // end.
    setSettingsFolder(dir.path());
    auto ini = makeIniSettings();
    const QString section = QStringLiteral("Configurações");
    // These values strain an INI file: backslashes, outer blanks, a comma, a semicolon and an
    // equals sign. The empty one must come back empty, not as the default.
    const std::pair<const char *, const char *> values[] = {
        {"RedeLocal", "\\\\servidor\\agenda\\dados.mde"},
        {"EmRede", "1"},
        {"Texto", "  com brancos, vírgulas; e = sinais  "},
        {"Vazio", ""},
    };
    for (const auto &[key, value] : values)
        ini->save("Dexlo", section, key, QString::fromUtf8(value));

    auto fresh = makeIniSettings(); // reads the file, not a cache
    for (const auto &[key, value] : values)
        EXPECT_EQ(fresh->get("Dexlo", section, key, "padrão"), QString::fromUtf8(value)) << key;
    EXPECT_EQ(fresh->get("Dexlo", section, "Ausente", "SemRede"), "SemRede");
    EXPECT_EQ(fresh->get("Outro", section, "EmRede", "0"), "0") << "apps keep apart";
    EXPECT_FALSE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    setSettingsFolder(before);
}
