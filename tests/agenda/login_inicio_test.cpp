// The sign-in in front of the main window: start-up with the switch on, a
// good sign-in showing the loaded lists, and the menu entry that opens the
// sign-in administration window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "agenda/frmprincipal_fixture.h"
#include "platform/listview.h"
#include "platform/programend.h"
#include "platform/tabcontrol.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "store/frmAdmLogin.h"
#include "store/frmlogin.h"
#include "store/modules.h"
#include "store/senhalogin.h"

using namespace frmprincipal_testing;

namespace {

// Seeds one record in each of the five lists' tables and turns the sign-in on, all before a test
// first calls janela(). By the time janela() returns, the sign-in is already on view, so anything
// a test needs in the database at start-up belongs in SetUp.
class LoginInicio : public FrmPrincipalBase {
protected:
    void SetUp() override
    {
        FrmPrincipalBase::SetUp();
        // An update, not an insert: the row with id 1 has to exist by now, and if it did not, the
        // statement would change nothing and report no error.
        env.exec("update login set login = 'ana', senha = ?, email = 'a@b', login_inicia = '1' where id = 1",
                 {hashDe()});
        inserir("anotacoes", {{"Titulo", "n"}, {"anotacoes", "x "}});
        inserir("senhas", {{"descricao", "s"}, {"senha", "x "}, {"adicionais", "y "}});
        inserir("uteis", {{"descricao", "u"}, {"telefone", "1 "}});
        inserir("agenda", {{"nome", "a"}});
        inserir("compromisso", {{"Data", "2026/12/21"}, {"hora", "1 "}, {"Titulo", "t"}});
    }
    static QString hashDe()
    {
        // Made on the first call and kept for the whole run, so the tests share one protected form
        // of the password.
        static const QString h = store::protegerSenha("Segredo1");
        return h;
    }
    // Looked up on each call instead of being kept, because closing the sign-in unloads the form
    // and a stored reference would outlive it.
    store::frmlogin &login() { return platform::sharedForm<store::frmlogin>(); }
    // Goes through the form's own boxes and its "ok" button, so the check has run when this
    // returns and a test can look at the windows at once.
    void entrar(const QString &usuario, const QString &senha)
    {
        login().txtusuario->setText(usuario);
        login().txtsenha->setText(senha);
        login().tbropcoes->click("ok");
    }
    int fins = 0;
    // Counts requests to end the program instead of letting them end the test run. Declared after
    // fins, so the counter is set before the override can use it and is destroyed after it.
    platform::EndProgramOverride fim{[this] { ++fins; }};
};

TEST_F(LoginInicio, PrincipalOcultaAteUmLoginBomEDepoisComAsListasCheias)
{
    agenda::frmprincipal &w = janela();
    ASSERT_FALSE(w.mostrarAoIniciar());
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(login().isVisible());

    // Differs from the stored password only in the case of its first letter, and must be refused.
    entrar("ana", "segredo1");
    EXPECT_FALSE(w.isVisible()) << "a wrong pair shows nothing of the agenda";
    ASSERT_EQ(env.messages->shown.size(), 1u);

    // The user name, unlike the password, matches in any case: "ANA" finds "ana".
    entrar("ANA", "Segredo1");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(login().isHidden());
    EXPECT_TRUE(platform::isFormLoaded<store::frmlogin>()) << "stays loaded, hidden";
    EXPECT_EQ(w.xtab->activeTab(), 0);
    for (platform::ListView *l : {w.lstanotacoes, w.lstsenhas, w.lstuteis, w.lstagenda, w.lstcompromisso})
        EXPECT_EQ(l->itemCount(), 1) << l->objectName().toStdString();
    // Still the one message of the refused attempt; the good sign-in adds none.
    EXPECT_EQ(env.messages->shown.size(), 1u) << textoMensagens().toStdString();

    // The shared connection is closed; the next step of the main window
    // opens a new one.
    ASSERT_TRUE(ModfuncBasicas::cn);
    EXPECT_FALSE(ModfuncBasicas::cn->isOpen());
    // A second contact beside the one from SetUp, so a count of 2 shows that the list was read
    // again.
    inserir("agenda", {{"nome", "b"}});
    w.carregaragenda();
    EXPECT_EQ(w.lstagenda->itemCount(), 2);
    EXPECT_EQ(env.messages->shown.size(), 1u);
}

TEST_F(LoginInicio, FecharAPrincipalComOLoginOcultoNaoPassaPeloLogin)
{
    agenda::frmprincipal &w = janela();
    entrar("ana", "Segredo1");
    ASSERT_TRUE(w.isVisible());
    QSignalSpy fechada(&w, &platform::Form::unloaded); // what ends the program
    EXPECT_TRUE(w.close());
    EXPECT_EQ(fechada.count(), 1);
    EXPECT_FALSE(login().isVisible()) << "nothing left on view to hold the program";
    // Closing the window does not ask for the program's end through the override; the unloaded
    // signal alone carries it.
    EXPECT_EQ(fins, 0);
}

TEST_F(LoginInicio, CancelarNaoRodaNenhumPassoDeFechamento)
{
    agenda::frmprincipal &w = janela();
    QSignalSpy fechada(&w, &platform::Form::unloaded);
    login().tbropcoes->click("cancelar");
    // Cancelling asks for the end directly. As the override only counts, the main window is still
    // there to be inspected: loaded, hidden and never unloaded.
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(fechada.count(), 0);
    EXPECT_TRUE(platform::isFormLoaded<agenda::frmprincipal>());
    EXPECT_FALSE(w.isVisible());
}

// Unlike cancelling, the close box takes the main window through its normal closing, and both
// forms end up unloaded. After the close, w must not be used.
TEST_F(LoginInicio, CaixaDeFecharDoLoginFechaAPrincipal)
{
    agenda::frmprincipal &w = janela();
    QSignalSpy fechada(&w, &platform::Form::unloaded);
    EXPECT_TRUE(login().close());
    EXPECT_EQ(fechada.count(), 1);
    EXPECT_FALSE(platform::isFormLoaded<agenda::frmprincipal>());
    EXPECT_FALSE(platform::isFormLoaded<store::frmlogin>());
}

// Does without the fixture, whose SetUp needs a database that opens. Each turn has an environment
// of its own: the first never makes a database, the second makes one and spoils it.
TEST(LoginInicioIlegivel, BancoQueNaoAbreMostraAPrincipalJa)
{
    for (bool danificado : {false, true}) {
        SCOPED_TRACE(danificado ? "danificado" : "ausente");
        testing_support::TestEnvironment env;
        if (danificado) {
            env.makeDatabase();
            env.exec("update login set login_inicia = '1' where id = 1");
            // Lets go of the handle exec used, so the window has to open the file again and meets
            // the overwritten bytes.
            store::dropPooledHandles(env.databasePath());
            QFile f(env.databasePath());
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // Replaces the first 4096 bytes and keeps the rest, as ReadWrite does not truncate.
            // The file is closed at the end of this block, so the bytes are written out before the
            // window is made.
            f.write(QByteArray(4096, 'x'));
        }
        agenda::frmprincipal &w = forms::frmprincipal();
        EXPECT_TRUE(w.mostrarAoIniciar());
        EXPECT_FALSE(platform::isFormLoaded<store::frmlogin>());
    }
}

TEST_F(LoginInicio, AlterarLoginMostraAJanelaUnicaSemModal)
{
    agenda::frmprincipal &w = janela();
    entrar("ana", "Segredo1");
    env.messages->shown.clear();
    w.menuEntry("mnuadmlogin")->trigger();
    ASSERT_TRUE(platform::isFormLoaded<store::frmAdmLogin>());
    store::frmAdmLogin &adm = platform::sharedForm<store::frmAdmLogin>();
    EXPECT_TRUE(adm.isVisible());
    EXPECT_EQ(adm.windowModality(), Qt::NonModal);
    EXPECT_EQ(adm.txtusuario->text(), "ana");
    // The stored password is not brought into the box.
    EXPECT_EQ(adm.txtsenha->text(), "");
    EXPECT_TRUE(adm.chkUsuario->isChecked());

    // Open already: it keeps what it shows.
    adm.txtusuario->setText("mudado");
    w.menuEntry("mnuadmlogin")->trigger();
    EXPECT_EQ(&platform::sharedForm<store::frmAdmLogin>(), &adm);
    EXPECT_EQ(adm.txtusuario->text(), "mudado");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isEnabled());

    // Its cancel closes it alone; the next opening loads afresh.
    adm.tbropcoes->click("cancelar");
    // From here on adm may refer to a destroyed window, which is why the last check asks
    // sharedForm again.
    platform::flushUnloadedForms();
    EXPECT_TRUE(w.isVisible());
    w.menuEntry("mnuadmlogin")->trigger();
    // "ana" and not "mudado": the cancelled edit reached neither the database nor the new window.
    EXPECT_EQ(platform::sharedForm<store::frmAdmLogin>().txtusuario->text(), "ana");
    EXPECT_TRUE(env.messages->shown.empty());
}

} // namespace
