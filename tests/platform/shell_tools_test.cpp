// The desktop shell's tools: a program found on the PATH starts with the
// arguments of its entry and is not waited for; a missing one starts nothing.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/realservices.h"

namespace {

class ConchaFerramentas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        m_pathAntes = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(pasta.path()));
    }
    void TearDown() override { qputenv("PATH", m_pathAntes); }

    // A fake tool that waits for the test's go-ahead (at most 10 s) and then
    // writes whether it got it, followed by its arguments.
    void ferramenta(const QString &nome)
    {
        QFile f(QDir(pasta.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n"
                "PATH=/usr/bin:/bin\n"
                "d=$(dirname \"$0\")\n"
                "i=0\n"
                "while [ ! -e \"$d/siga\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                "if [ -e \"$d/siga\" ]; then r=liberado; else r=esperou; fi\n"
                "echo \"$r $*\" > \"$d/saida.tmp\" && mv \"$d/saida.tmp\" \"$d/saida\"\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void liberar()
    {
        QFile f(QDir(pasta.path()).filePath("siga"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QString saida()
    {
        const QString caminho = QDir(pasta.path()).filePath("saida");
        QDeadlineTimer prazo(15000);
        while (!QFile::exists(caminho) && !prazo.hasExpired())
            QThread::msleep(20);
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }

    QTemporaryDir pasta;
    QByteArray m_pathAntes;
};

TEST_F(ConchaFerramentas, ComecaSemEsperarComOsArgumentosDaEntrada)
{
    ferramenta("gnome-control-center");
    auto shell = platform::realServices().shell;
    // Returns while the tool still waits for the go-ahead given only now.
    EXPECT_TRUE(shell->startProgram("sndvol32.exe"));
    liberar();
    EXPECT_EQ(saida(), "liberado sound");
}

TEST_F(ConchaFerramentas, FerramentaAusenteNaoComecaNada)
{
    ferramenta("nao-e-uma-calculadora");
    auto shell = platform::realServices().shell;
    EXPECT_FALSE(shell->startProgram("calc"));
    EXPECT_FALSE(shell->startProgram("notepad"));
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath("saida")));
}

} // namespace
