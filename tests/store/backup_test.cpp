// The "Backup" menu's two commands: their dialogs, the shared connection
// closed before the file is touched and opened again after, the messages,
// and the reloads after a restore.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QWidget>

#include "backup_apoio.h"
#include "platform/commondialog.h"
#include "store/backup.h"
#include "store/modules.h"
#include "support/environment.h"

using namespace backup_testes;
using testing_support::TestEnvironment;

namespace {

// Runs the backup and restore commands on databases in a test folder, with scripted dialog answers
// and recorded messages. Once a file is chosen, a command lets go of the shared connection in
// ModfuncBasicas, works on the local file and connects again, so the fixture keeps the old
// connection and result set to examine afterwards. The checks cover the file contents, the one
// message, the new connection and, for a restore, the reloads asked of the main window. With the
// network setting on, the local file is still the one copied or replaced, while the new connection
// goes to the network file.
const QString kFiltro = "Arquivo de banco de dados(*.mde)|*.mde";
// Order counts, as the list is compared whole with the calls janela recorded.
const QStringList kRecargas = {"carregaragenda", "carregaranotacoes", "carregarsenhas", "carregaruteis",
                               "carregarcompromisso(Select * from compromisso)"};

// Starts each test with the local database open through the shared connection, a result set open
// on it, and one note titled local, which tells this file from the others made later.
class ComandosBackup : public ::testing::Test {
protected:
    void SetUp() override
    {
        bancoCom(env.databasePath(), "local");
        env.setModuleDefaults();
        QDir().mkpath(pasta());
        // As a list loader leaves them.
        ModfuncBasicas::abrirconexao(modLocal::arqbanco, senha, modLocal::tipobanco);
        ModfuncBasicas::rs = store::Recordset::create();
        ModfuncBasicas::rs->open("select * from anotacoes", ModfuncBasicas::cn);
        // Holding these references keeps the old objects alive after the commands drop them, so
        // their closed state can be asked.
        cnAntes = ModfuncBasicas::cn;
        rsAntes = ModfuncBasicas::rs;
    }

    QString pasta() const { return env.programFolder() + "/backups"; }
    QString em(const QString &nome) const { return pasta() + "/" + nome; }

    // SetUp has already opened the local file, so the setting takes effect at the command's
    // reconnect, not on the connection in use.
    void emRede(const QString &caminho)
    {
        env.settings->values.insert("Dexlo/Configurações/RedeLocal", caminho);
        env.settings->values.insert("Dexlo/Configurações/EmRede", "1");
    }

    // The shared connection was closed and released, and a new one is open.
    void esperarReconexao(const QString &caminho)
    {
        EXPECT_FALSE(cnAntes->isOpen());
        EXPECT_FALSE(rsAntes->isOpen());
        ASSERT_TRUE(ModfuncBasicas::cn);
        // cnAntes keeps the old object in memory, so a new connection cannot land at the same
        // address and be taken for it.
        EXPECT_NE(ModfuncBasicas::cn, cnAntes);
        EXPECT_TRUE(ModfuncBasicas::cn->isOpen());
        EXPECT_EQ(ModfuncBasicas::cn->path(), caminho);
        EXPECT_FALSE(ModfuncBasicas::rs);
    }

    void esperarMensagem(const QString &texto, platform::MsgIcon icone, const QString &titulo)
    {
        // Exactly one message is allowed, so a test that runs a second command empties the list
        // first. The assertion also keeps front() off an empty list.
        ASSERT_EQ(env.messages->shown.size(), 1u);
        const platform::MessageRequest &m = env.messages->shown.front();
        EXPECT_EQ(m.text, texto);
        EXPECT_EQ(m.icon, icone);
        EXPECT_EQ(m.buttons, platform::MsgButtons::Ok);
        EXPECT_EQ(m.title, titulo);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    TestEnvironment env;
    JanelaGravadora janela;
    platform::CommonDialog dialogo;
    QWidget dono;
    std::shared_ptr<store::Connection> cnAntes;
    std::shared_ptr<store::Recordset> rsAntes;
};

} // namespace

TEST_F(ComandosBackup, DialogosCanceladosNadaFazem)
{
    const struct {
        void (*comando)(platform::CommonDialog &, QWidget *);
        QString titulo;
        bool salvar;
    } casos[] = {
        {store::realizarBackup, "Realizar backup do banco de dados", true},
        {store::restaurarBackup, "Restaurar backup do banco de dados", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        env.files->shown.clear();
        // Leftovers of another command: the dialog must open with its own filter and an empty
        // name, not with these.
        dialogo.FileName = "o nome de antes.mde";
        dialogo.Filter = "Arquivos HTML(*.html)|*.html";
        env.files->answer("");
        c.comando(dialogo, &dono);
        ASSERT_EQ(env.files->shown.size(), 1u);
        EXPECT_EQ(env.files->shown[0].title, c.titulo);
        EXPECT_EQ(env.files->shown[0].filter, kFiltro);
        EXPECT_EQ(env.files->shown[0].fileName, "");
        EXPECT_EQ(env.files->shown[0].save, c.salvar);
        // Cancelling must leave the shared objects alone: the pointers are the same and both are
        // still open.
        EXPECT_EQ(ModfuncBasicas::cn, cnAntes);
        EXPECT_TRUE(cnAntes->isOpen());
        EXPECT_EQ(ModfuncBasicas::rs, rsAntes);
        EXPECT_TRUE(rsAntes->isOpen());
        EXPECT_TRUE(env.messages->shown.empty());
        EXPECT_TRUE(janela.chamadas.isEmpty());
    }
}

TEST_F(ComandosBackup, BackupCopiaOBancoSubstituindoOArquivoEscolhido)
{
    store_tests::writeText(em("segunda.mde"), "backup da semana passada");
    env.files->answer(em("segunda.mde"));
    store::realizarBackup(dialogo, &dono);
    EXPECT_EQ(bytes(em("segunda.mde")), bytes(env.databasePath()));
    esperarMensagem("Backup realizado com sucesso!", platform::MsgIcon::Information, "Backup");
    esperarReconexao(env.databasePath());
    EXPECT_TRUE(janela.chamadas.isEmpty());
}

TEST_F(ComandosBackup, BackupQueFalhaMostraOErroEReconecta)
{
    // A folder at the chosen path makes the copy fail, and the shared connection must be renewed
    // all the same.
    QDir().mkpath(em("uma pasta.mde"));
    env.files->answer(em("uma pasta.mde"));
    store::realizarBackup(dialogo, &dono);
    esperarMensagem("Ocorreu o seguinte erro: Erro de acesso ao caminho/arquivo: o caminho escolhido é uma pasta",
                    platform::MsgIcon::Critical, "Erro");
    esperarReconexao(env.databasePath());
    // The folder is still there and no partial copy lies beside it.
    EXPECT_EQ(nomesNaPasta(pasta()), QStringList{"uma pasta.mde"});
}

TEST_F(ComandosBackup, EmRedeOBackupCopiaOBancoLocal)
{
    const QString rede = env.programFolder() + "/rede.mde";
    bancoCom(rede, "da rede");
    emRede(rede);
    env.files->answer(em("copia.mde"));
    store::realizarBackup(dialogo, &dono);
    EXPECT_EQ(bytes(em("copia.mde")), bytes(env.databasePath()));
    EXPECT_EQ(titulos(em("copia.mde")), QStringList{"local"});
    esperarReconexao(rede);

    // With no local file, the error, and the network file goes on in use.
    QFile::remove(env.databasePath());
    env.messages->shown.clear();
    cnAntes = ModfuncBasicas::cn;
    rsAntes = store::Recordset::create();
    env.files->answer(em("outra.mde"));
    store::realizarBackup(dialogo, &dono);
    esperarMensagem("Ocorreu o seguinte erro: Não foi possível encontrar o arquivo '" + env.databasePath() + "'.",
                    platform::MsgIcon::Critical, "Erro");
    EXPECT_FALSE(QFile::exists(em("outra.mde")));
    ASSERT_TRUE(ModfuncBasicas::cn);
    EXPECT_EQ(ModfuncBasicas::cn->path(), rede);
    EXPECT_TRUE(ModfuncBasicas::cn->isOpen());
}

TEST_F(ComandosBackup, RestaurarPoeOBackupNoLugarEReconectaERecarrega)
{
    bancoCom(em("backup.mde"), "do backup");
    env.files->answer(em("backup.mde"));
    store::restaurarBackup(dialogo, &dono);
    EXPECT_EQ(bytes(env.databasePath()), bytes(em("backup.mde")));
    esperarMensagem("Backup restaurado com sucesso!", platform::MsgIcon::Information, "Backup");
    esperarReconexao(env.databasePath());
    EXPECT_EQ(janela.chamadas, kRecargas);
    EXPECT_EQ(titulos(env.databasePath()), QStringList{"do backup"});
}

TEST_F(ComandosBackup, RestaurarOProprioBancoOMantem)
{
    const QByteArray antes = bytes(env.databasePath());
    // Source and destination are the same file, so a plain remove and copy would lose the data.
    env.files->answer(env.databasePath());
    store::restaurarBackup(dialogo, &dono);
    esperarMensagem("Backup restaurado com sucesso!", platform::MsgIcon::Information, "Backup");
    EXPECT_EQ(bytes(env.databasePath()), antes);
    EXPECT_EQ(janela.chamadas, kRecargas);
}

// Any file can be chosen; only a database of the program replaces the
// user's data.
TEST_F(ComandosBackup, RestaurarUmArquivoQueNaoEBancoDoProgramaERecusado)
{
    // At 3004 bytes the file is not refused merely for being empty or tiny.
    store_tests::writeText(em("foto.mde"), QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(3000, 'j'));
    const QByteArray antes = bytes(env.databasePath());
    env.files->answer(em("foto.mde"));
    store::restaurarBackup(dialogo, &dono);
    esperarMensagem("Ocorreu o seguinte erro: O arquivo escolhido não é um banco de dados do Dexlo, ou foi "
                    "gravado com outra senha. O banco de dados atual foi mantido.",
                    platform::MsgIcon::Critical, "Erro");
    EXPECT_EQ(bytes(env.databasePath()), antes);
    // No temporary copy may stay beside the database after the refusal.
    EXPECT_EQ(nomesNaPasta(env.programFolder()), QStringList({"backups", "dados.mde"}));
    esperarReconexao(env.databasePath());
    // The reloads happen after a refused file too, as the shared connection is replaced there as
    // well.
    EXPECT_EQ(janela.chamadas, kRecargas);
    // The connection opened: the location stays as it was.
    EXPECT_TRUE(env.settings->writes.empty());
}

TEST_F(ComandosBackup, EmRedeORestauroTrocaOBancoLocalEAsListasSeguemNaRede)
{
    const QString rede = env.programFolder() + "/rede.mde";
    bancoCom(rede, "da rede");
    // Read after bancoCom has closed the file, for the proof that a restore leaves the network
    // database byte for byte as it was.
    const QByteArray redeAntes = bytes(rede);
    emRede(rede);
    bancoCom(em("backup.mde"), "do backup");
    env.files->answer(em("backup.mde"));
    store::restaurarBackup(dialogo, &dono);
    esperarMensagem("Backup restaurado com sucesso!", platform::MsgIcon::Information, "Backup");
    EXPECT_EQ(bytes(env.databasePath()), bytes(em("backup.mde")));
    EXPECT_EQ(bytes(rede), redeAntes);
    esperarReconexao(rede);
    EXPECT_EQ(janela.chamadas, kRecargas);
}
