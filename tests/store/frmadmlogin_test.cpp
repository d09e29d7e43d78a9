// The sign-in administration window: its design, its load from row 1, the
// save rule, the stored hash, and closing only itself.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "login_apoio.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "store/config.h"
#include "store/frmAdmLogin.h"
#include "store/frmlogin.h"
#include "store/modules.h"
#include "store_fixtures.h"

using namespace login_testing;
using platform::MsgIcon;

namespace {

// The text columns of one login row, as linha1 reads them back from the file.
struct Linha {
    QString login, senha, email, inicia;
};

// Drives the administration window and checks its effect on the stored row. The tests set up the
// table first, since the window reads it when it is created, then fill the controls, press a
// toolbar button and read row 1 back.
class FrmAdmLogin : public LoginTeste {
protected:
    // Gives the loaded window, or creates and loads one if there is none. After a save or a cancel
    // has closed it, calling this again brings a new window, not the old one.
    store::frmAdmLogin &janela() { return platform::sharedForm<store::frmAdmLogin>(); }
    Linha linha1()
    {
        // A separate connection is used so that the values come from the file and not from the
        // shared record set the window leaves open. The tests call this only while a row with id 1
        // exists.
        auto c = store::Connection::create();
        c->open(env.databasePath(), config::defaultSenhaBanco());
        auto r = store::Recordset::create();
        r->open("select * from login where id = 1", c);
        Linha l{r->textOrEmpty(r->fieldIndex("login")), r->textOrEmpty(r->fieldIndex("senha")),
                r->textOrEmpty(r->fieldIndex("email")), r->textOrEmpty(r->fieldIndex("login_inicia"))};
        r->close();
        c->close();
        return l;
    }
    // Sets all four controls, so nothing from the load or from an earlier case is left in them. It
    // also loads the window if none is loaded yet.
    void digitar(bool ativo, const QString &usuario, const QString &senha, const QString &email)
    {
        janela().chkUsuario->setChecked(ativo);
        janela().txtusuario->setText(usuario);
        janela().txtsenha->setText(senha);
        janela().txtEmail->setText(email);
    }
};

TEST_F(FrmAdmLogin, DesenhoDaJanela)
{
    store::frmAdmLogin &w = janela();
    EXPECT_EQ(w.caption(), "Login do usuário");
    // At 96 dpi a pixel is 15 twips, which makes this 387 by 332 pixels. The helpers do the
    // conversion, so the numbers here can stay in design units.
    EXPECT_EQ(w.size(), QSize(platform::twipsToPixelsX(5805), platform::twipsToPixelsY(4980)));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w.windowModality(), Qt::NonModal);
    struct Lugar {
        QWidget *c;
        QRect r;
    };
    // Two positions depend on the window's size: Label5 is 6405 twips wide and runs past the right
    // edge at 5805, and the toolbar starts at 4410 with height 570, ending exactly at the bottom,
    // 4980.
    for (const Lugar &l : {Lugar{w.Label5, twips(0, 0, 6405, 1515)}, Lugar{w.Image1, twips(120, 120, 1905, 1335)},
                           Lugar{w.Label1, twips(2160, 360, 3375, 855)}, Lugar{w.Label3, twips(480, 1680, 1095, 255)},
                           Lugar{w.txtusuario, twips(480, 1920, 4815, 285)}, Lugar{w.Label4, twips(480, 2400, 1095, 255)},
                           Lugar{w.txtsenha, twips(480, 2640, 4815, 285)}, Lugar{w.Label2, twips(480, 3120, 1095, 255)},
                           Lugar{w.txtEmail, twips(480, 3360, 4815, 285)}, Lugar{w.chkUsuario, twips(480, 3960, 4815, 255)},
                           Lugar{w.tbropcoes, twips(0, 4410, 5805, 570)}})
        EXPECT_EQ(l.c->geometry(), l.r) << l.c->objectName().toStdString();
    EXPECT_EQ(w.Label1->text(), "Administração de login");
    EXPECT_EQ(w.Label1->font(), platform::designFont("Verdana", 14.25, true));
    EXPECT_EQ(w.Label2->text(), "E-mail:");
    EXPECT_EQ(w.Label2->font(), platform::designFont("MS Sans Serif", 9.75, true));
    EXPECT_EQ(w.Image1->pixmap().size(), QSize(199, 178));
    EXPECT_EQ(w.chkUsuario->text(), "&Ativar login de usuario ao iniciar o software");
    EXPECT_EQ(w.chkUsuario->palette().color(w.chkUsuario->backgroundRole()), QColor(255, 255, 255));
    // Without this flag the palette's white would be set but not painted by the widget itself.
    EXPECT_TRUE(w.chkUsuario->autoFillBackground());
    // Toolbar buttons are counted from 1, and clicks are addressed by key, so the keys matter as
    // much as the captions.
    EXPECT_EQ(w.tbropcoes->button(1).key(), "ok");
    EXPECT_EQ(w.tbropcoes->button(1).caption(), "SALVAR");
    EXPECT_EQ(w.tbropcoes->button(2).key(), "cancelar");
    EXPECT_EQ(w.tbropcoes->button(2).caption(), "CANCELAR");
    // Password and e-mail both masked, one "#" a character.
    w.txtsenha->setText("abc");
    w.txtEmail->setText("a@b.com");
    EXPECT_EQ(w.txtsenha->displayText(), "###");
    EXPECT_EQ(w.txtEmail->displayText(), "#######");
    EXPECT_EQ(w.txtusuario->echoMode(), QLineEdit::Normal);
}

TEST_F(FrmAdmLogin, OrdemDoFocoEnterSoNasDuasCaixasETeclaDeAcesso)
{
    store::frmAdmLogin &w = janela();
    w.show();
    // Focus is given only in an active window. Without one focusWidget() may be null, and the key
    // clicks below would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtusuario->setFocus();
    std::vector<QWidget *> visitados{QApplication::focusWidget()};
    for (int i = 0; i < 4; ++i) {
        // Each Tab goes to whichever control has the focus by then, so four presses visit five
        // controls.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visitados.push_back(QApplication::focusWidget());
    }
    // The order is not the one seen on screen: the toolbar comes right after the password box,
    // before the e-mail box and the check box.
    EXPECT_EQ(visitados, (std::vector<QWidget *>{w.txtusuario, w.txtsenha, w.tbropcoes, w.txtEmail, w.chkUsuario}));

    w.txtusuario->setFocus();
    QTest::keyClick(w.txtusuario, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtsenha);
    // The pale yellow marks the box that has the focus; the one just left must be white again.
    EXPECT_EQ(platform::backColor(w.txtsenha), QColor(255, 255, 192));
    EXPECT_EQ(platform::backColor(w.txtusuario), QColor(255, 255, 255));
    QTest::keyClick(w.txtsenha, Qt::Key_Return);
    // Enter follows the tab order, so it leads to the toolbar and not to the e-mail box placed
    // below.
    EXPECT_EQ(QApplication::focusWidget(), w.tbropcoes);
    // The e-mail box has no such handler and keeps its colour.
    w.txtEmail->setFocus();
    QTest::keyClick(w.txtEmail, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtEmail);
    EXPECT_EQ(platform::backColor(w.txtEmail), QColor(255, 255, 255));

    // The state before is kept because the test is about the change, whichever way the box stood.
    const bool antes = w.chkUsuario->isChecked();
    EXPECT_EQ(w.chkUsuario->shortcut(), QKeySequence(Qt::ALT | Qt::Key_A));
    // The key goes to the window and not to the check box, so the shortcut itself has to find its
    // target.
    QTest::keyClick(w.windowHandle(), Qt::Key_A, Qt::AltModifier);
    // The button's own click runs a moment later, as a pressed button's would.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.chkUsuario->isChecked() != antes; }, 2000))
        << "Alt+A ticks the check box";
    EXPECT_TRUE(env.messages->shown.empty());
}

TEST_F(FrmAdmLogin, CarregaALinha1MasNuncaMostraASenha)
{
    // Must run before the first janela(), because the window reads the row while loading and would
    // otherwise show the old values.
    env.exec("update login set login = 'ana', senha = ?, email = 'ana@x.com', login_inicia = '1' where id = 1",
             {hashDe("Segredo1")});
    // A second row with other values and the switch off, so reading the wrong row would show in
    // the texts and in the tick.
    env.exec("insert into login values (2, 'bob', 'b', 'bob@x', '0')");
    store::frmAdmLogin &w = janela();
    EXPECT_EQ(w.txtusuario->text(), "ana");
    EXPECT_EQ(w.txtsenha->text(), "") << "the stored password is never shown back";
    EXPECT_EQ(w.txtEmail->text(), "ana@x.com");
    EXPECT_TRUE(w.chkUsuario->isChecked());
    EXPECT_TRUE(env.messages->shown.empty());
    ASSERT_TRUE(ModfuncBasicas::rs) << "left open in the shared place";
    EXPECT_TRUE(ModfuncBasicas::rs->isOpen());
}

TEST(FrmAdmLoginCarga, CasosDaCarga)
{
    using testing_support::TestEnvironment;
    // One state of the database and what the window must show for it. preparar runs after the
    // database is made and before the window is created.
    struct Caso {
        const char *nome;
        std::function<void(TestEnvironment &)> preparar;
        QString usuario, email;
        bool marcado;
        bool conexao; // connection messages shown
    };
    // The box is ticked by a stored '1'; '0', NULL and '7' leave it clear. A missing row and a
    // missing table both give an empty window without a message, while a file that cannot be
    // opened also shows the connection message.
    const Caso casos[] = {
        {"interruptor 0", [](TestEnvironment &e) { e.exec("update login set login='a', email='e' where id=1"); },
         "a", "e", false, false},
        {"sem linha 1", [](TestEnvironment &e) { e.exec("update login set id = 2, login='a', login_inicia='1'"); },
         "", "", false, false},
        {"valores nulos",
         [](TestEnvironment &e) { e.exec("update login set login=NULL, email=NULL, login_inicia=NULL"); }, "", "",
         false, false},
        {"interruptor estranho", [](TestEnvironment &e) { e.exec("update login set login='a', login_inicia='7'"); },
         "a", "", false, false},
        {"sem tabela", [](TestEnvironment &e) { e.exec("drop table login"); }, "", "", false, false},
        {"arquivo ausente", [](TestEnvironment &e) { QFile::remove(e.databasePath()); }, "", "", false, true},
        {"arquivo danificado",
         [](TestEnvironment &e) {
             // The pooled handles go first, so that the load has to open the damaged file anew and
             // does not continue on a handle opened while it was sound.
             store::dropPooledHandles(e.databasePath());
             store_tests::damageFile(e.databasePath(), 0, 4096);
         },
         "", "", false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case gets its own environment, since some of them drop the table or ruin the file
        // and would leave nothing for the next.
        TestEnvironment env;
        env.makeDatabase();
        env.setModuleDefaults();
        c.preparar(env);
        store::frmAdmLogin &w = platform::sharedForm<store::frmAdmLogin>();
        EXPECT_EQ(w.txtusuario->text(), c.usuario);
        EXPECT_EQ(w.txtsenha->text(), "");
        EXPECT_EQ(w.txtEmail->text(), c.email);
        EXPECT_EQ(w.chkUsuario->isChecked(), c.marcado);
        // Both sides are "no message": the list must be empty exactly when the case expects no
        // connection trouble.
        EXPECT_EQ(env.messages->shown.empty(), !c.conexao);
        for (const auto &m : env.messages->shown)
            EXPECT_TRUE(m.text.startsWith(kConexao)) << m.text.toStdString();
    }
}

TEST_F(FrmAdmLogin, RegraDeSalvarEOQueEGravado)
{
    // One set of inputs and whether "ok" must write it.
    struct Caso {
        const char *nome;
        bool ativo;
        QString usuario, senha, email;
        bool grava;
    };
    // With the switch off empty boxes are accepted. With it on all three texts are needed, but
    // they are not judged alike: an e-mail of blanks counts as empty, while a single blank is
    // enough for the user name or the password. Characters that the sign-in window refuses are not
    // checked here.
    const Caso casos[] = {
        {"desligado e tudo vazio", false, "", "", "", true},
        {"ligado e completo", true, "ana", "Segredo1", "ana@x.com", true},
        {"email so de brancos", true, "ana", "Segredo1", "   ", false},
        {"email vazio", true, "ana", "Segredo1", "", false},
        {"usuario vazio", true, "", "Segredo1", "a@b", false},
        {"senha vazia", true, "ana", "", "a@b", false},
        {"usuario de um branco", true, " ", "Segredo1", "a@b", true},
        {"senha de um branco e email com brancos", true, "ana", " ", "  a@b  ", true},
        {"senha com caractere recusado", true, "ana", "a-b", "a@b", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Row 1 goes back to known values before each case. That is what lets "velho" and "velha"
        // prove that a refused save wrote nothing.
        env.exec("update login set login = 'velho', senha = 'velha', email = 'v@v', login_inicia = '0' where id = 1");
        env.messages->shown.clear();
        digitar(c.ativo, c.usuario, c.senha, c.email);
        // Taken before the click, because janela() afterwards could create a new window. The
        // pointer is followed again only in the refused branch, where the window stays loaded.
        store::frmAdmLogin *w = &janela();
        w->tbropcoes->click("ok");
        const Linha l = linha1();
        if (!c.grava) {
            ASSERT_EQ(env.messages->shown.size(), 1u);
            EXPECT_EQ(env.messages->shown[0].text, "Todos os dados devem ser informados");
            EXPECT_EQ(env.messages->shown[0].icon, MsgIcon::Critical);
            EXPECT_EQ(env.messages->shown[0].title, "Erro");
            EXPECT_TRUE(platform::isFormLoaded<store::frmAdmLogin>()) << "stays open";
            EXPECT_EQ(w->txtusuario->text(), c.usuario) << "with its texts";
            EXPECT_EQ(l.login, "velho") << "nothing written";
            EXPECT_EQ(l.senha, "velha");
        } else {
            EXPECT_TRUE(env.messages->shown.empty());
            EXPECT_FALSE(platform::isFormLoaded<store::frmAdmLogin>()) << "closed after the save";
            EXPECT_EQ(l.login, c.usuario);
            EXPECT_EQ(l.email, c.email) << "not trimmed";
            EXPECT_EQ(l.inicia, c.ativo ? "1" : "0");
            // This holds for the case with everything empty too: an empty password is hashed like
            // any other and not stored as an empty text.
            EXPECT_NE(l.senha, c.senha) << "never the typed text";
            EXPECT_TRUE(l.senha.startsWith("$argon2id$"));
            // The hash cannot be foreseen as a text, so it is checked the way a sign-in would:
            // typed password first, stored hash second.
            EXPECT_TRUE(store::senhaConfere(c.senha, l.senha));
        }
        // An empty or blank password would be found in almost any text, so for those cases a
        // control character is looked for in its place.
        semVazamento(c.senha.trimmed().isEmpty() ? "\x01" : c.senha);
        // Finishes removing a window closed by the save before the next case asks for one. After a
        // refused case the same window is used again, with digitar overwriting all its controls.
        platform::flushUnloadedForms();
    }
}

TEST_F(FrmAdmLogin, SenhaSalvaEntraNaJanelaDeLogin)
{
    // Saved as "Ana" and typed as "ana" further down: the sign-in does not tell upper from lower
    // case in the user name.
    digitar(true, "Ana", "Segredo1", "ana@x.com");
    janela().tbropcoes->click("ok");
    platform::flushUnloadedForms();
    // Opened again: the password box is empty, the hash stays put.
    const QString guardada = linha1().senha;
    EXPECT_EQ(janela().txtsenha->text(), "");
    // Cancelling must leave the hash alone even though the password box is empty; saving from this
    // state with the switch on would be refused for the missing password.
    janela().tbropcoes->click("cancelar");
    EXPECT_EQ(linha1().senha, guardada);

    store::frmlogin &login = platform::sharedForm<store::frmlogin>();
    login.txtusuario->setText("ana");
    login.txtsenha->setText("Segredo1");
    login.tbropcoes->click("ok");
    // The main window was shown once, so the hash written by one window is accepted by the other.
    EXPECT_EQ(principal.mostrada, 1);
    EXPECT_TRUE(env.messages->shown.empty());
    // A password holding a refused character is stored but never passes.
    platform::unloadAllForms();
    // Both windows have to be gone here, so that the second round starts with newly loaded ones.
    platform::flushUnloadedForms();
    digitar(true, "ana", "a-b", "ana@x.com");
    janela().tbropcoes->click("ok");
    store::frmlogin &outra = platform::sharedForm<store::frmlogin>();
    outra.txtusuario->setText("ana");
    outra.txtsenha->setText("a-b");
    outra.tbropcoes->click("ok");
    // Still 1 from the first sign-in: the second attempt added nothing.
    EXPECT_EQ(principal.mostrada, 1);
    ASSERT_EQ(env.messages->shown.size(), 1u);
    EXPECT_EQ(env.messages->shown[0].text, kInvalido);
}

TEST_F(FrmAdmLogin, FalhaDaAtualizacaoFechaAJanelaMesmoAssim)
{
    // The window is loaded while the table still exists, so the single message below belongs to
    // the save and not to the load.
    store::frmAdmLogin &w = janela();
    env.exec("drop table login");
    digitar(true, "ana", "Segredo1", "a@b");
    w.tbropcoes->click("ok");
    ASSERT_EQ(env.messages->shown.size(), 1u);
    EXPECT_TRUE(env.messages->shown[0].text.startsWith("Ocorreu o seguinte erro: "));
    EXPECT_EQ(env.messages->shown[0].title, "") << "executarsql's own message";
    EXPECT_FALSE(platform::isFormLoaded<store::frmAdmLogin>());
    // An error message could quote the statement that failed, so this is where a typed password
    // might show up.
    semVazamento("Segredo1");
}

TEST_F(FrmAdmLogin, SemLinha1SalvarNadaMudaEFecha)
{
    // The row is renumbered, so there is no id 1 left. An update that matches no row is not an
    // error, and the window closes as after any save.
    env.exec("update login set id = 2, login = 'bob', senha = 'b'");
    // The e-mail is empty, which passes because the switch is off.
    digitar(false, "ana", "x", "");
    janela().tbropcoes->click("ok");
    EXPECT_TRUE(env.messages->shown.empty());
    EXPECT_FALSE(platform::isFormLoaded<store::frmAdmLogin>());
    auto c = store::Connection::create();
    c->open(env.databasePath(), config::defaultSenhaBanco());
    auto r = store::Recordset::create();
    // Counts the row by its old name and old password together; 1 means that neither was changed.
    r->open("select count(*) as n from login where login = 'bob' and senha = 'b'", c);
    EXPECT_EQ(r->text("n"), "1");
}

namespace {
// Counts how often the other window was asked to close. It is global because the windows are made
// by sharedForm, and the test must reset it before each round.
int g_perguntas = 0;
// A bystander that agrees to close but records being asked, so that even an attempt to close it is
// noticed.
class frmoutra : public platform::Form {
public:
    bool Form_QueryUnload() override
    {
        ++g_perguntas;
        return true;
    }
};
} // namespace

TEST_F(FrmAdmLogin, FecharSoFechaEstaJanela)
{
    // The three ways out must behave alike towards the rest of the program; they differ in whether
    // the row is written.
    for (const char *como : {"cancelar", "caixa de fechar", "salvar"}) {
        SCOPED_TRACE(como);
        g_perguntas = 0;
        env.exec("update login set login = 'velho' where id = 1");
        platform::sharedForm<frmoutra>().show();
        store::frmAdmLogin &w = janela();
        w.show();
        // The switch is off in the row as made, so in the "salvar" round this one text is enough
        // for the save to be accepted.
        w.txtusuario->setText("novo");
        if (std::string(como) == "cancelar")
            w.tbropcoes->click("cancelar");
        else if (std::string(como) == "salvar")
            w.tbropcoes->click("ok");
        else
            EXPECT_TRUE(w.close());
        EXPECT_FALSE(platform::isFormLoaded<store::frmAdmLogin>());
        EXPECT_TRUE(platform::isFormLoaded<frmoutra>());
        EXPECT_TRUE(platform::sharedForm<frmoutra>().isVisible());
        EXPECT_EQ(g_perguntas, 0);
        // Closing this window must not end the program, unlike cancelling in the sign-in window,
        // which raises this count.
        EXPECT_EQ(fins, 0);
        EXPECT_EQ(linha1().login, std::string(como) == "salvar" ? "novo" : "velho");
        platform::flushUnloadedForms();
    }
}

TEST_F(FrmAdmLogin, UmMegaEmCadaCaixa)
{
    // 1 << 20 is 1,048,576 characters, put in all three boxes at once.
    const QString mega(1 << 20, 'x');
    digitar(true, mega, mega, mega);
    janela().tbropcoes->click("ok");
    EXPECT_TRUE(env.messages->shown.empty());
    const Linha l = linha1();
    EXPECT_EQ(l.login.size(), mega.size());
    EXPECT_EQ(l.email.size(), mega.size());
    // The hash does not grow with the password: a million characters still give fewer than 128.
    EXPECT_LT(l.senha.size(), 128);
    EXPECT_TRUE(store::senhaConfere(mega, l.senha));
}

} // namespace
