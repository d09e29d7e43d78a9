// How the export file is made: who may read it, and where it is written
// when the folder takes no new file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "listas_apoio.h"
#include "output/exportacao.h"
#include "platform/commondialog.h"
#include "platform/progressbar.h"
#include "support/environment.h"
#include "support/filemode.h"
#include "support/unprivileged.h"

using namespace output_testing;
using platform::MsgResult;

namespace {

using Exportador = void (*)(QWidget *, platform::CommonDialog &, const output::ListaExportacao &);

using testing_support::fileMode;

class ArquivoDeExportacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        mascaraAntes = ::umask(022); // the usual one: new files readable by all
        preencher(lista, {"ID", "Descrição", "Senha"}, {{"1", "Banco", "s3nh4 "}});
    }
    void TearDown() override { ::umask(mascaraAntes); }

    output::ListaExportacao dados(bool reservado)
    {
        return {&lista, &barra, QStringLiteral("Relatórios de Senha/Serial"),
                QStringLiteral("Salvar senha/serial em txt"), reservado};
    }

    QString caminho(const QString &nome) const { return pasta.filePath(nome); }

    static QByteArray ler(const QString &arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void exportar(Exportador e, const QString &arquivo, bool reservado)
    {
        env.files->answer(arquivo);
        env.messages->answer(MsgResult::No);
        e(nullptr, dialogo, dados(reservado));
    }

    testing_support::TestEnvironment env;
    QTemporaryDir pasta;
    platform::ListView lista;
    platform::ProgressBar barra;
    platform::CommonDialog dialogo;
    mode_t mascaraAntes = 0;
};

} // namespace

TEST_F(ArquivoDeExportacao, ListaReservadaSoODonoLe)
{
    for (Exportador e : {output::exportarHTML, output::exportarTXT}) {
        const QString novo = caminho("senhas-nova");
        exportar(e, novo, true);
        EXPECT_EQ(fileMode(novo), 0600u);
        EXPECT_TRUE(ler(novo).contains("s3nh4"));

        // A file replaced by it loses the rights of the old one.
        const QString velho = caminho("senhas-velha");
        {
            QFile f(velho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("antiga");
        }
        ::chmod(QFile::encodeName(velho).constData(), 0644);
        exportar(e, velho, true);
        EXPECT_EQ(fileMode(velho), 0600u);
        EXPECT_TRUE(ler(velho).contains("s3nh4"));

        // Other lists keep the usual rights.
        const QString comum = caminho("comum");
        exportar(e, comum, false);
        EXPECT_EQ(fileMode(comum), 0644u);

        QFile::remove(novo);
        QFile::remove(velho);
        QFile::remove(comum);
    }
    ASSERT_EQ(env.messages->shown.size(), 6u);
    for (const auto &m : env.messages->shown)
        EXPECT_EQ(m.icon, platform::MsgIcon::Question) << m.text.toStdString();
}

// A folder that takes no new file, with the chosen file writable: the file
// is written in place, as a plain replacement would.
TEST_F(ArquivoDeExportacao, PastaSemNovosArquivosGravaNoProprioArquivo)
{
    const QString arquivo = caminho("lista.txt");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("lista de ontem, bem mais comprida do que a nova, para ver que nada dela fica\r\n");
    }
    const QByteArray pastaNome = QFile::encodeName(pasta.path());
    ::chmod(QFile::encodeName(arquivo).constData(), 0666);
    ::chmod(pastaNome.constData(), 0555);
    {
        testing_support::Unprivileged usuario;
        exportar(output::exportarTXT, arquivo, false);
        // A new file there cannot be made at all: that is still a failure.
        env.files->answer(caminho("nova.txt"));
        output::exportarTXT(nullptr, dialogo, dados(false));
    }
    ::chmod(pastaNome.constData(), 0755);

    ASSERT_EQ(env.messages->shown.size(), 2u);
    EXPECT_EQ(env.messages->shown[0].icon, platform::MsgIcon::Question) << env.messages->shown[0].text.toStdString();
    EXPECT_EQ(env.messages->shown[1].text, "Ocorreu o seguinte erro: Permissão negada");
    const QByteArray escrito = ler(arquivo);
    EXPECT_TRUE(escrito.startsWith("Relat\xF3rios de Senha/Serial\r\n")) << escrito.constData();
    EXPECT_FALSE(escrito.contains("ontem"));
    EXPECT_TRUE(escrito.endsWith("\r\n"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"lista.txt"});
}
