// The main window's "Trabalhar em rede" and "Backup" entries with the real
// lists: the shared location window, and the lists after it closes and
// after a restore.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "agenda/frmprincipal_fixture.h"
#include "platform/combobox.h"
#include "platform/forms.h"
#include "platform/textbox.h"
#include "store/config.h"
#include "store/connection.h"
#include "store/dbmaker.h"
#include "store/frmrede.h"

using namespace frmprincipal_testing;

namespace {

// Both makeDatabase and open in outroBanco take this one value, so the file is reopened with the
// password it was created with.
const QString senha = config::defaultSenhaBanco();

class FrmPrincipalRede : public FrmPrincipalBase {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the inserts and the folder path below already
        // work with the environment it prepares.
        FrmPrincipalBase::SetUp();
        // Ana and "nota local" exist only in the first database, so a list that still shows either
        // of them after a switch or a restore was not reloaded.
        inserir("agenda", {{"nome", "Ana"}});
        inserir("anotacoes", {{"Titulo", "nota local"}, {"anotacoes", "x "}});
        // Neither SQLite nor QFile creates missing folders, so the one that receives the second
        // database and the backup copy must exist beforehand.
        QDir().mkpath(env.programFolder() + "/outra");
    }

    // Another database of the program with two contacts, one note, one
    // password, one useful phone and one appointment.
    QString outroBanco(const QString &nome)
    {
        const QString caminho = env.programFolder() + "/outra/" + nome;
        store::makeDatabase(caminho, senha);
        auto cn = store::Connection::create();
        cn->open(caminho, senha);
        // Both names begin with Z, but only Zuleica contains "Zu". The full list therefore has two
        // rows and the filtered one has a single row, which lets a test tell them apart.
        cn->execute("insert into agenda (nome) values ('Zeca'), ('Zuleica')");
        cn->execute("insert into anotacoes (Titulo, anotacoes) values ('nota de lá', 'x ')");
        cn->execute("insert into senhas (descricao, senha, adicionais) values ('wifi', '1 ', ' ')");
        cn->execute("insert into uteis (descricao, telefone) values ('Bombeiros', '193 ')");
        cn->execute("insert into compromisso (Data, hora, Titulo, local, descricao) "
                    "values ('2026/12/24', '20:00 ', 'Ceia', 'casa ', ' ')");
        cn->close();
        // Closing comes first, then the pooled handles for this path are dropped, so that the
        // program's later use of the file does not start from a handle left over from filling it.
        store::dropPooledHandles(caminho);
        return caminho;
    }

    void acionar(const char *entrada)
    {
        // menuEntry gives null for an unknown name. The ASSERT then leaves only this helper, not
        // the calling test, which goes on with its own checks.
        QAction *a = janela().menuEntry(QString::fromLatin1(entrada));
        ASSERT_TRUE(a) << entrada;
        a->trigger();
    }
};

} // namespace

TEST_F(FrmPrincipalRede, TrabalharEmRedeMostraAJanelaUnicaQueGuardaSeuEstado)
{
    janela().show();
    acionar("mnurede");
    // Checked before the reference is taken, so that the window examined below is known to have
    // been loaded by the menu entry.
    ASSERT_TRUE(platform::isFormLoaded<store::frmrede>());
    store::frmrede &rede = platform::sharedForm<store::frmrede>();
    EXPECT_TRUE(rede.isVisible());
    EXPECT_EQ(rede.windowModality(), Qt::NonModal);
    EXPECT_TRUE(janela().isEnabled());

    rede.chkrede->click();
    // The answer is queued before the click, because the file dialog is asked for while the click
    // is being handled.
    env.files->answer("/mnt/servidor/dados.mde");
    rede.cmdlocal->click();
    // Counted after the box and the path were changed, so that any further write must come from
    // the second use of the menu entry.
    const size_t gravacoes = env.settings->writes.size();

    acionar("mnurede");
    EXPECT_EQ(&platform::sharedForm<store::frmrede>(), &rede);
    EXPECT_TRUE(rede.chkrede->isChecked());
    EXPECT_EQ(rede.txtbd->text(), "/mnt/servidor/dados.mde");
    EXPECT_EQ(env.settings->writes.size(), gravacoes);
    // One dialog in total, the one from cmdlocal: bringing the window up again asks for no file.
    EXPECT_EQ(env.files->shown.size(), 1u);
}

TEST_F(FrmPrincipalRede, FecharAJanelaMostraAsListasDoNovoLocalComOFiltro)
{
    const QString outro = outroBanco("rede.mde");
    janela().show();
    janela().cbonome->setText("Nome do contato");
    janela().txtfiltro->setText("Zu");
    // Ana does not contain "Zu", so the filter is shown to be at work before the location changes.
    EXPECT_TRUE(coluna(janela().lstagenda, 1).isEmpty());

    acionar("mnurede");
    store::frmrede &rede = platform::sharedForm<store::frmrede>();
    rede.chkrede->click();
    env.files->answer(outro);
    rede.cmdlocal->click();
    rede.close();
    // Closing leaves the unloading pending. It is completed here, and the lists are looked at only
    // afterwards.
    platform::flushUnloadedForms();

    // Loaded in full, then through the filter, which has the last word.
    EXPECT_EQ(coluna(janela().lstagenda, 1), QStringList{"Zuleica"});
    EXPECT_EQ(coluna(janela().lstanotacoes, 1), QStringList{"nota de lá"});
    EXPECT_EQ(coluna(janela().lstsenhas, 1), QStringList{"wifi"});
    EXPECT_EQ(coluna(janela().lstuteis, 1), QStringList{"Bombeiros"});
    // The title was stored as "Ceia" without a space; the trailing one belongs to the text of the
    // list's cell.
    EXPECT_EQ(coluna(janela().lstcompromisso, 3), QStringList{"Ceia "});
    EXPECT_TRUE(env.messages->shown.empty()) << textoMensagens().toStdString();
}

TEST_F(FrmPrincipalRede, RestaurarMostraOConteudoRestauradoEmTodasAsListas)
{
    const QString backup = outroBanco("backup.mde");
    janela().show();
    ASSERT_EQ(coluna(janela().lstagenda, 1), QStringList{"Ana"});
    env.files->answer(backup);
    acionar("mnurestback");
    ASSERT_EQ(env.files->shown.size(), 1u);
    EXPECT_EQ(env.files->shown[0].title, "Restaurar backup do banco de dados");
    EXPECT_EQ(janela().dialogo.FileName, backup);
    EXPECT_EQ(textoMensagens(), "Backup restaurado com sucesso!");
    // No filter is set in this test, so both contacts of the backup are expected, and Ana must be
    // gone.
    EXPECT_EQ(coluna(janela().lstagenda, 1), QStringList({"Zeca", "Zuleica"}));
    EXPECT_EQ(coluna(janela().lstanotacoes, 1), QStringList{"nota de lá"});
    EXPECT_EQ(coluna(janela().lstsenhas, 1), QStringList{"wifi"});
    EXPECT_EQ(coluna(janela().lstuteis, 1), QStringList{"Bombeiros"});
    EXPECT_EQ(coluna(janela().lstcompromisso, 3), QStringList{"Ceia "});
}

TEST_F(FrmPrincipalRede, BackupUsaODialogoDaJanela)
{
    janela().show();
    const QString destino = env.programFolder() + "/outra/copia.mde";
    env.files->answer(destino);
    acionar("mnufazerback");
    ASSERT_EQ(env.files->shown.size(), 1u);
    EXPECT_EQ(env.files->shown[0].title, "Realizar backup do banco de dados");
    EXPECT_TRUE(env.files->shown[0].save);
    EXPECT_EQ(textoMensagens(), "Backup realizado com sucesso!");
    QFile a(destino), b(env.databasePath());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Comparing the whole contents byte for byte also catches a copy that was created but is empty
    // or cut short.
    EXPECT_EQ(a.readAll(), b.readAll());
}

// When the program ends with the location window open, the closed main
// window reloads nothing (and so shows no complaint about the database).
TEST_F(FrmPrincipalRede, AoFimDoProgramaAJanelaNaoRecarregaAsListas)
{
    janela().show();
    acionar("mnurede");
    // With the file and its pooled handles gone, a reload would have to open a missing database
    // and would show a message.
    QFile::remove(env.databasePath());
    store::dropPooledHandles(env.databasePath());
    // The main window goes first, so that the location window is unloaded when there is no main
    // window left to refresh.
    janela().unload();
    platform::unloadAllForms();
    platform::flushUnloadedForms();
    EXPECT_TRUE(env.messages->shown.empty()) << textoMensagens().toStdString();
}
