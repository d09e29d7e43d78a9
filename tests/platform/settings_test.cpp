// The settings file holds the database password setting: it and its folder
// are the user's alone.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/realservices.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "support/filemode.h"

using namespace platform;

namespace {

using testing_support::fileMode;

// Points the settings store at a temporary folder, lets it write or read, and then looks at the
// permission bits on disk. Under the umask set here a plain create would give 0755 and 0644, so
// the stricter modes can only come from the store itself. Folder and umask belong to the whole
// process, so TearDown puts both back.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        before = settingsFolder();
        setSettingsFolder(dir.path());
        oldMask = ::umask(022); // the usual one: new files readable by all
    }
    void TearDown() override
    {
        ::umask(oldMask);
        setSettingsFolder(before);
    }
    QString folder() const { return dir.path() + "/Dexlo"; }
    QString file() const { return folder() + "/Dexlo.ini"; }
    QTemporaryDir dir;
    QString before;
    mode_t oldMask = 0;
    const QString section = QStringLiteral("Configurações");
};

} // namespace

TEST_F(SettingsFile, CreatedForTheUserOnly)
{
    auto ini = makeIniSettings();
    ini->save("Dexlo", section, "SenhaBanco", "segredo");
    EXPECT_EQ(fileMode(folder()), 0700u);
    EXPECT_EQ(fileMode(file()), 0600u);
    // Every later write keeps it so.
    ini->save("Dexlo", section, "EmRede", "1");
    ini->save("Dexlo", section, "RedeLocal", "SemRede");
    EXPECT_EQ(fileMode(file()), 0600u);
    EXPECT_EQ(ini->get("Dexlo", section, "SenhaBanco", ""), "segredo");
    // Hidden files are listed too, so anything else left beside the INI file is checked; 077 picks
    // out the group and other bits.
    for (const QString &name : QDir(folder()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_EQ(fileMode(folder() + '/' + name) & 077, 0u) << name.toStdString();
}

TEST_F(SettingsFile, ExistingFileIsTightened)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    {
        // The inner scope closes the file, so its text is on disk before the modes are loosened
        // and the store reads it.
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Configura%E7%F5es]\nSenhaBanco=segredo\n");
    }
    ::chmod(QFile::encodeName(folder()).constData(), 0755);
    ::chmod(QFile::encodeName(file()).constData(), 0644);
    auto ini = makeIniSettings();
    EXPECT_EQ(ini->get("Dexlo", section, "SenhaBanco", ""), "segredo") << "reading tightens too";
    EXPECT_EQ(fileMode(folder()), 0700u);
    EXPECT_EQ(fileMode(file()), 0600u);

    ::chmod(QFile::encodeName(file()).constData(), 0664);
    // The store has already tightened this file once; loosened again behind its back, it must be
    // tightened by the next save as well.
    ini->save("Dexlo", section, "EmRede", "0");
    EXPECT_EQ(fileMode(file()), 0600u);
}
