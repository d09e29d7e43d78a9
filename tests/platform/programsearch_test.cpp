// The desktop's own tools found on the PATH for the Windows tool names.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/programsearch.h"

namespace {

// Fills two temporary folders with small files and searches them through an explicit PATH text, so
// the results depend on what a test created and not on the tools installed on the machine. Folder
// a comes before b in path(), and the tests play this folder order against the order of a tool's
// candidate list.
class BuscaDeProgramas : public ::testing::Test {
protected:
    QTemporaryDir a, b;

    // Returns the full path, which findProgram must give back unchanged. With executavel false the
    // file exists but lacks the owner's execute bit.
    QString fazer(const QTemporaryDir &dir, const QString &nome, bool executavel = true)
    {
        const QString caminho = QDir(dir.path()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (executavel)
            p |= QFile::ExeOwner;
        f.setPermissions(p);
        return caminho;
    }
    QString path() const { return a.path() + ":" + b.path(); }
};

TEST_F(BuscaDeProgramas, OPrimeiroDaListaEncontradoGanha)
{
    fazer(b, "gedit");
    const QString preferido = fazer(b, "gnome-text-editor");
    fazer(a, "mousepad");
    // The candidate list outranks the folders: mousepad lies in the earlier folder a, yet
    // gnome-text-editor from b wins.
    EXPECT_EQ(platform::findProgram("notepad", path()).path, preferido);
}

TEST_F(BuscaDeProgramas, AOrdemDoPathDecideEntreIguais)
{
    const QString primeiro = fazer(a, "gnome-calculator");
    fazer(b, "gnome-calculator");
    EXPECT_EQ(platform::findProgram("calc", path()).path, primeiro);
}

TEST_F(BuscaDeProgramas, NadaEncontrado)
{
    fazer(a, "gedit", false); // not executable
    QDir(a.path()).mkdir("kwrite"); // a folder, not a program
    EXPECT_FALSE(platform::findProgram("notepad", path()).found());
    EXPECT_FALSE(platform::findProgram("sndvol32.exe", path()).found());
    EXPECT_FALSE(platform::findProgram("notepad", "").found());
}

TEST_F(BuscaDeProgramas, EntradaComArgumentos)
{
    const QString cc = fazer(a, "gnome-control-center");
    const auto p = platform::findProgram("sndvol32.exe", path());
    EXPECT_EQ(p.path, cc);
    // A candidate can carry arguments, kept apart from the path: the control centre opens on its
    // sound page.
    EXPECT_EQ(p.args, QStringList{"sound"});
}

TEST_F(BuscaDeProgramas, NomesDesconhecidosEPastasRelativas)
{
    const QString proprio = fazer(a, "meuprograma");
    EXPECT_EQ(platform::findProgram("meuprograma", path()).path, proprio);
    EXPECT_FALSE(platform::findProgram("../meuprograma", path()).found());
    // A relative PATH entry is never searched.
    QDir::setCurrent(a.path());
    // The current folder is a, which does hold an executable meuprograma, so a search that
    // accepted "." would find it.
    EXPECT_FALSE(platform::findProgram("meuprograma", ".:" + b.path()).found());
}

TEST(BuscaDeProgramasLista, CadaFerramentaTemSuaLista)
{
    for (const char *nome : {"notepad", "calc", "wmplayer.exe", "sndvol32.exe"})
        EXPECT_GT(platform::programCandidates(QString::fromLatin1(nome)).size(), 2) << nome;
    EXPECT_EQ(platform::programCandidates("NOTEPAD"), platform::programCandidates("notepad"));
}

} // namespace
