// The sign-in window: its design, the rejected characters, the check
// against the stored hashes, and how it ends the program.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <string_view>

#include "login_apoio.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "platform/windowplacement.h"
#include "store/frmlogin.h"
#include "store/modules.h"
#include "store_fixtures.h"

using namespace login_testing;
using platform::MsgIcon;

namespace {

// Drives the sign-in window through one attempt at a time. entrar fills both boxes and presses
// "ok"; the tests then look at the messages shown, at how often the main window was shown and at
// the state of the shared connection.
class FrmLogin : public LoginTeste {
protected:
    store::frmlogin &janela() { return platform::sharedForm<store::frmlogin>(); }
    // One attempt with the texts given.
    void entrar(const QString &usuario, const QString &senha)
    {
        // The texts are set directly, without key presses or focus, so an attempt depends only on
        // the two values and on the database.
        janela().txtusuario->setText(usuario);
        janela().txtsenha->setText(senha);
        janela().tbropcoes->click("ok");
    }
    // Expects exactly one message since the list was last cleared and a main window not shown so
    // far. A test making several attempts therefore has to clear the list, and reset
    // principal.mostrada after a success, before calling this.
    void esperarRecusa(const char *contexto)
    {
        // In this helper the assertion ends only the helper, which is enough to protect the back()
        // below from an empty list; the calling test goes on.
        ASSERT_EQ(env.messages->shown.size(), 1u) << contexto << ": " << textos().join(" | ").toStdString();
        const auto &m = env.messages->shown.back();
        EXPECT_EQ(m.text, kInvalido) << contexto;
        EXPECT_EQ(m.icon, MsgIcon::Critical) << contexto;
        EXPECT_EQ(m.title, "Login") << contexto;
        EXPECT_EQ(principal.mostrada, 0) << contexto;
    }
};

TEST_F(FrmLogin, DesenhoDaJanela)
{
    store::frmlogin &w = janela();
    EXPECT_EQ(w.caption(), "Login do usuário");
    // 387 by 259 pixels at 96 dpi, where a pixel is 15 twips.
    EXPECT_EQ(w.size(), QSize(platform::twipsToPixelsX(5805), platform::twipsToPixelsY(3885)));
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "fixed border";
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));

    struct Lugar {
        QWidget *c;
        QRect r;
    };
    // The toolbar begins at 3315 and is 570 high, so it ends at the window's bottom, 3885.
    for (const Lugar &l : {Lugar{w.Label5, twips(0, 0, 6405, 1515)}, Lugar{w.Image1, twips(120, 120, 1905, 1335)},
                           Lugar{w.Label1, twips(2160, 360, 3375, 855)}, Lugar{w.Label3, twips(480, 1680, 1095, 255)},
                           Lugar{w.txtusuario, twips(480, 1920, 4815, 285)}, Lugar{w.Label4, twips(480, 2400, 1095, 255)},
                           Lugar{w.txtsenha, twips(480, 2640, 4815, 285)}, Lugar{w.tbropcoes, twips(0, 3315, 5805, 570)}})
        EXPECT_EQ(l.c->geometry(), l.r) << l.c->objectName().toStdString();

    EXPECT_EQ(w.Label1->text(), "Sistema de Autenticação");
    // The alignment also holds the vertical flags, so the horizontal one is masked out before
    // comparing.
    EXPECT_EQ(w.Label1->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(w.Label1->font(), platform::designFont("Verdana", 14.25, true));
    EXPECT_EQ(w.Label3->text(), "Usuário");
    EXPECT_EQ(w.Label4->text(), "Senha:");
    EXPECT_EQ(w.Label3->font(), platform::designFont("MS Sans Serif", 9.75, true));
    EXPECT_EQ(w.Label4->font(), w.Label3->font());
    EXPECT_EQ(w.Label5->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_TRUE(w.Label5->autoFillBackground());
    EXPECT_EQ(w.Label5->frameShape(), QFrame::Box);
    EXPECT_TRUE(w.Image1->hasScaledContents()) << "the logo is stretched to its box";
    // This is the picture's own size. Its box is 1905 by 1335 twips, 127 by 89 pixels at 96 dpi,
    // so without scaling the logo would be cut off.
    EXPECT_EQ(w.Image1->pixmap().size(), QSize(199, 178));

    ASSERT_EQ(w.tbropcoes->buttonCount(), 2);
    EXPECT_EQ(w.tbropcoes->button(1).key(), "ok");
    EXPECT_EQ(w.tbropcoes->button(1).caption(), "ENTRAR ...");
    EXPECT_EQ(w.tbropcoes->button(2).key(), "cancelar");
    EXPECT_EQ(w.tbropcoes->button(2).caption(), "CANCELAR");
    for (int i = 1; i <= 2; ++i) {
        const QIcon icone = w.tbropcoes->button(i).widget()->icon();
        EXPECT_TRUE(icone.availableSizes().contains(QSize(32, 32))) << i;
    }

    // Both boxes white at rest, the password masked with "#", no limit.
    EXPECT_EQ(platform::backColor(w.txtusuario), QColor(255, 255, 255));
    EXPECT_EQ(platform::backColor(w.txtsenha), QColor(255, 255, 255));
    EXPECT_EQ(w.txtusuario->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(w.txtsenha->echoMode(), QLineEdit::Password);
    // Four characters give four marks: the accented letter counts as one. The box itself also
    // takes ";", since refused characters are dealt with when "ok" is pressed.
    w.txtsenha->setText("sé;1");
    EXPECT_EQ(w.txtsenha->displayText(), "####");
    // A delay above 0 would let each typed character be read for a moment before it is masked.
    EXPECT_EQ(w.txtsenha->style()->styleHint(QStyle::SH_LineEdit_PasswordMaskDelay, nullptr, w.txtsenha), 0);
    // QLineEdit stops at 32767 characters by default and cuts longer texts, so 40000 shows that
    // the limit was raised.
    w.txtsenha->setText(QString(40000, 'a'));
    EXPECT_EQ(w.txtsenha->text().size(), 40000);
}

TEST_F(FrmLogin, AbreCentradaComOFocoNoUsuarioESemTopo)
{
    store::frmlogin &w = janela();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(QApplication::focusWidget(), w.txtusuario);
    // The window opens as an ordinary one; it is after an attempt that it is found among the
    // top-most windows.
    EXPECT_FALSE(platform::isTopMost(&w));
    // The available area leaves out task bars and the like. One pixel of difference is allowed
    // because halving odd sizes rounds.
    const QRect area = w.screen()->availableGeometry();
    EXPECT_LE(std::abs(w.frameGeometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(w.frameGeometry().center().y() - area.center().y()), 1);
}

TEST_F(FrmLogin, EnterPassaAdianteComoTabECoresDoFoco)
{
    store::frmlogin &w = janela();
    w.show();
    // Without an active window the focus would not move, and neither colours nor Enter could be
    // checked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const QColor amarelo(255, 255, 192), branco(255, 255, 255);
    w.txtusuario->setFocus();
    QTest::keyClicks(w.txtusuario, "ana");
    EXPECT_EQ(platform::backColor(w.txtusuario), amarelo);
    EXPECT_EQ(platform::backColor(w.txtsenha), branco);

    // Enter moves the focus as Tab would, and the colours follow: the box being left turns white
    // and the one entered turns yellow.
    QTest::keyClick(w.txtusuario, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtsenha);
    EXPECT_EQ(w.txtusuario->text(), "ana") << "Enter types nothing";
    EXPECT_EQ(platform::backColor(w.txtsenha), amarelo);
    EXPECT_EQ(platform::backColor(w.txtusuario), branco);

    QTest::keyClick(w.txtsenha, Qt::Key_Enter); // the keypad's Enter too
    EXPECT_EQ(QApplication::focusWidget(), w.tbropcoes);
    EXPECT_EQ(platform::backColor(w.txtsenha), branco);
    EXPECT_EQ(platform::backColor(w.txtusuario), branco);
    // On the toolbar Enter presses the focused button, "ENTRAR": a pair
    // that is not stored is refused.
    QTest::keyClick(w.tbropcoes, Qt::Key_Return);
    ASSERT_EQ(env.messages->shown.size(), 1u);
    EXPECT_EQ(env.messages->shown[0].text,
              "Usuário e ou senha inválido, por favor verifique os dados digitados!");
    EXPECT_EQ(principal.mostrada, 0);
}

TEST_F(FrmLogin, CaractereRecusadoNaoTocaNoBancoEMostraUmaMensagem)
{
    // No database file at all: any access would show the connection message
    // and write the location settings.
    QFile::remove(env.databasePath());
    const QString recusados = "'*%=-#;";
    // Seven characters in two boxes make fourteen attempts, each with a single refused character,
    // so that none can hide behind another.
    for (QChar c : recusados) {
        for (bool naSenha : {false, true}) {
            SCOPED_TRACE(QString(c).toStdString() + (naSenha ? " na senha" : " no usuario"));
            env.messages->shown.clear();
            // The character stands in the middle, as in "ab'cd", so looking just at the start or
            // the end of the text would not find it.
            const QString texto = QString("ab") + c + "cd";
            // The other box gets a harmless text, so the refusal can only come from the box under
            // test.
            entrar(naSenha ? "ana" : texto, naSenha ? texto : "x");
            esperarRecusa("recusado");
            EXPECT_TRUE(env.settings->writes.empty());
            // The shared connection is still null, which shows that the characters are checked
            // before the database is approached.
            EXPECT_FALSE(ModfuncBasicas::cn) << "no connection was made";
            EXPECT_TRUE(platform::isTopMost(&janela())) << "top-most again after the message";
            EXPECT_EQ(janela().txtsenha->text(), naSenha ? texto : "x") << "texts stay";
        }
    }
    // All seven at once, in both boxes: still one message.
    env.messages->shown.clear();
    entrar(recusados, recusados);
    esperarRecusa("todos");
}

TEST_F(FrmLogin, ConfereOHashDeQualquerLinhaDoUsuario)
{
    // Row 1 gets a proper hash; the rows added next each differ from it in one way that the cases
    // below rely on.
    env.exec("update login set login = 'ana', senha = ? where id = 1", {hashDe("Segredo1")});
    // The four placeholders are filled in the order of the rows: bob, dan, the second eva and
    // José. The two rows for eva share a name: the first holds the plain text "x", the second a
    // hash of it.
    env.exec("insert into login (id, login, senha, email, login_inicia) values "
             "(2, 'bob', ?, '', '0'), (3, 'carl', 'plain', '', '0'), (4, 'dan', ?, '', '0'), "
             "(5, 'eva', 'x', '', '0'), (6, 'eva', ?, '', '0'), (7, 'fil', NULL, '', '0'), "
             "(8, 'José', ?, '', '0'), (9, '', '', '', '0')",
             {hashDe("b0b"), QString("$argon2id$v=19$m=65536,t=2,p=1$bGl4bw$bGl4bw"), hashDe("x"),
              hashDe("j")});
    struct Caso {
        const char *nome;
        QString usuario, senha;
        bool entra;
    };
    // User names match whatever their case, accented letters included, but blanks and missing
    // accents count. Passwords must match exactly, and only against a hash: "plain" typed against
    // a stored "plain" is refused, and so is empty against empty. For eva the first row fails and
    // the second passes, so the search must not stop at the first row with the name.
    const Caso casos[] = {
        {"par certo", "ana", "Segredo1", true},
        {"senha errada", "ana", "Segredo2", false},
        {"usuario em maiusculas", "ANA", "Segredo1", true},
        {"senha em outra caixa", "ana", "segredo1", false},
        {"usuario de outro", "bob", "Segredo1", false},
        {"linha que nao e a 1", "bob", "b0b", true},
        {"usuario com branco", "ana ", "Segredo1", false},
        {"senha com branco", "ana", "Segredo1 ", false},
        {"texto puro guardado", "carl", "plain", false},
        {"hash danificado", "dan", "lixo", false},
        {"primeira linha que confere", "eva", "x", true},
        {"senha nula", "fil", "", false},
        {"acento com maiuscula", "JOSÉ", "j", true},
        {"acento faltando", "Jose", "j", false},
        {"vazios contra linha vazia", "", "", false},
        {"usuario que nao existe", "zoe", "x", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        env.messages->shown.clear();
        // Set back to 0 because an earlier case may have signed in, and esperarRecusa demands that
        // the main window was not shown.
        principal.mostrada = 0;
        // A successful attempt hides the window without unloading it, so the next case has to show
        // the same one again.
        janela().show();
        entrar(c.usuario, c.senha);
        if (c.entra) {
            EXPECT_TRUE(env.messages->shown.empty()) << textos().join(" | ").toStdString();
            EXPECT_EQ(principal.mostrada, 1);
            EXPECT_TRUE(janela().isHidden());
            EXPECT_FALSE(janela().rsLogin) << "its result set closed and released";
            // Asserted before use: the connection object must still exist after a success, and it
            // is then asked whether it is open.
            ASSERT_TRUE(ModfuncBasicas::cn);
            EXPECT_FALSE(ModfuncBasicas::cn->isOpen()) << "the shared connection closed, still in place";
        } else {
            esperarRecusa(c.nome);
            EXPECT_TRUE(janela().isVisible());
            // After a refusal the connection stays open, since the user may try again at once; a
            // success closes it.
            EXPECT_TRUE(ModfuncBasicas::cnIsOpen());
        }
        EXPECT_TRUE(platform::isTopMost(&janela()));
        // No case may leave the typed password behind. For an empty one a control character is
        // looked for, as an empty text would match anywhere.
        semVazamento(c.senha.isEmpty() ? "\x01" : c.senha);
    }
}

// While an attempt's message shows, the window is out of the top-most band,
// so the message is not hidden behind it; afterwards it is back in.
TEST_F(FrmLogin, MensagemDaTentativaSemTopo)
{
    // A message box that notes, at the very moment a message is shown, whether the window is
    // top-most. Looking after the attempt would be too late, because by then the window is
    // top-most again.
    struct Caixa : testing_support::ScriptedMessageBox {
        QWidget *janela = nullptr;
        std::vector<bool> noTopo;
        platform::MsgResult show(QWidget *owner, const platform::MessageRequest &r) override
        {
            noTopo.push_back(platform::isTopMost(janela));
            return ScriptedMessageBox::show(owner, r);
        }
    };
    auto caixa = std::make_shared<Caixa>();
    // Must be set before the first attempt, as show() reads it each time a message appears.
    caixa->janela = &janela();
    platform::Services s;
    s.messageBox = caixa;
    // A named local, so that the replaced message box stays in force for the whole loop.
    platform::ServicesOverride troca(s);

    env.exec("update login set login = 'ana', senha = ? where id = 1", {hashDe("Segredo1")});
    janela().show();
    const struct {
        const char *nome;
        QString usuario, senha;
        std::size_t mensagens;
    } casos[] = {
        {"caractere recusado", "an'a", "x", 1},
        {"par errado", "ana", "errada", 1},
        {"sem banco", "ana", "Segredo1", 2}, // the connection message comes first
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Removing the file cannot be undone within this test, so this case has to remain the last
        // in the list.
        if (std::string_view(c.nome) == "sem banco")
            QFile::remove(env.databasePath());
        caixa->noTopo.clear();
        entrar(c.usuario, c.senha);
        // Checks two things at once: how many messages came and that the window was not top-most
        // for any of them. For "sem banco" the expected record is two times false.
        EXPECT_EQ(caixa->noTopo, std::vector<bool>(c.mensagens, false));
        EXPECT_TRUE(platform::isTopMost(&janela()));
    }
}

TEST(FrmLoginBanco, BancoQueNaoAbreOuSemTabelaNuncaDeixaEntrar)
{
    using testing_support::TestEnvironment;
    // One way of spoiling the database, and whether opening it fails, which adds the connection
    // message.
    struct Caso {
        const char *nome;
        std::function<void(TestEnvironment &)> estragar;
        bool conexao; // the connection message comes first
    };
    const Caso casos[] = {
        {"sem tabela login", [](TestEnvironment &e) { e.exec("drop table login"); }, false},
        {"tabela sem coluna senha",
         [](TestEnvironment &e) {
             // The table is made again with the right user in it but no password column, so there
             // is nothing to check the typed password against.
             e.exec("drop table login");
             e.exec("create table login (id INTEGER, login TEXT)");
             e.exec("insert into login values (1, 'ana')");
         },
         false},
        {"arquivo ausente", [](TestEnvironment &e) { QFile::remove(e.databasePath()); }, true},
        {"arquivo danificado",
         [](TestEnvironment &e) {
             // Handles left in the pool are dropped before the damage, so the attempt has to open
             // the spoiled file itself.
             store::dropPooledHandles(e.databasePath());
             store_tests::damageFile(e.databasePath(), 0, 4096);
         },
         true},
        {"outro tipo de banco", [](TestEnvironment &) { modLocal::tipobanco = "Access"; }, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestEnvironment env;
        env.makeDatabase();
        env.setModuleDefaults();
        // The pair typed below is the correct one. Without the damage it would sign in, so the
        // refusal comes from the state of the database.
        env.exec("update login set login = 'ana', senha = ? where id = 1", {hashDe("x")});
        PrincipalFalsa principal;
        // The window to show after a sign-in is registered by address, so the object has to stay
        // alive while it is registered.
        store::registrarJanelaPrincipal(&principal);
        // Runs last, after the defaults are set and the user is stored, so that what it spoils is
        // what the window meets.
        c.estragar(env);

        auto &w = platform::sharedForm<store::frmlogin>();
        w.txtusuario->setText("ana");
        w.txtsenha->setText("x");
        w.tbropcoes->click("ok");

        const auto &shown = env.messages->shown;
        // The refusal is shown in every case. When the file cannot be opened the connection
        // message precedes it, which makes two.
        ASSERT_EQ(shown.size(), c.conexao ? 2u : 1u);
        if (c.conexao) {
            EXPECT_TRUE(shown.front().text.startsWith(kConexao)) << shown.front().text.toStdString();
        }
        EXPECT_EQ(shown.back().text, kInvalido);
        EXPECT_EQ(shown.back().title, "Login");
        EXPECT_EQ(principal.mostrada, 0);
        EXPECT_FALSE(w.isHidden() && w.isVisible());
        // principal ends with this round, so its address is withdrawn before that.
        store::registrarJanelaPrincipal(nullptr);
    }
}

TEST_F(FrmLogin, UmMegaDigitadoERecusadoSemQueda)
{
    env.exec("update login set login = 'ana', senha = ? where id = 1", {hashDe("x")});
    // 1,048,576 letters with no refused character among them, so these texts get past the
    // character check.
    const QString mega(1 << 20, 'a');
    entrar(mega, mega);
    esperarRecusa("mega nos dois");
    env.messages->shown.clear();
    // Here the user exists, so the huge password really is checked against a stored hash.
    entrar("ana", mega);
    esperarRecusa("mega na senha");
    env.messages->shown.clear();
    entrar(mega, "x");
    esperarRecusa("mega no usuario");
}

// --- ending the program --------------------------------------------------------

namespace {

// The numbers of the windows asked to close, in the order they were asked. It outlives each test,
// so every test that uses it clears it first.
std::vector<QString> g_fechamentos;

// Each N makes a type of its own, and sharedForm keeps one window per type, so the tests can have
// several neighbours loaded at once.
template <int N>
class frmvizinha : public platform::Form {
public:
    bool Form_QueryUnload() override
    {
        g_fechamentos.push_back(QString::number(N));
        // The answer false refuses to close. The number is noted before that, so a window that
        // refuses still appears in the list.
        return !recusa;
    }
    bool recusa = false;
};

} // namespace

TEST_F(FrmLogin, CancelarEncerraJaSemNenhumPassoDeFechamento)
{
    g_fechamentos.clear();
    platform::sharedForm<frmvizinha<1>>().show();
    janela().show();
    // Loaded but not shown, so that hidden windows are covered as well.
    platform::sharedForm<frmvizinha<2>>();
    janela().tbropcoes->click("cancelar");
    // The end of the program is counted and not carried out, which is why the windows can still be
    // examined below.
    EXPECT_EQ(fins, 1);
    EXPECT_TRUE(g_fechamentos.empty()) << "no window was asked";
    EXPECT_TRUE(platform::isFormLoaded<frmvizinha<1>>());
    EXPECT_TRUE(platform::isFormLoaded<frmvizinha<2>>());
    EXPECT_TRUE(platform::isFormLoaded<store::frmlogin>());
    EXPECT_TRUE(env.messages->shown.empty());
}

TEST_F(FrmLogin, CaixaDeFecharFechaTodasAsOutrasDaMaisNovaParaAMaisVelha)
{
    g_fechamentos.clear();
    // The order of creation is what counts here: 1, the sign-in window, 2, 3. The later calls go
    // from the newest to the oldest, passing over the sign-in window, which is already closing.
    platform::sharedForm<frmvizinha<1>>();
    janela().show();
    platform::sharedForm<frmvizinha<2>>();
    platform::sharedForm<frmvizinha<3>>();
    EXPECT_TRUE(janela().close());
    EXPECT_EQ(g_fechamentos, (std::vector<QString>{"3", "2", "1"}));
    EXPECT_FALSE(platform::isFormLoaded<frmvizinha<1>>());
    EXPECT_FALSE(platform::isFormLoaded<frmvizinha<3>>());
    EXPECT_FALSE(platform::isFormLoaded<store::frmlogin>());
    EXPECT_EQ(fins, 0) << "it ends by closing, not at once";
}

TEST_F(FrmLogin, FecharParaNaJanelaQueRecusa)
{
    g_fechamentos.clear();
    platform::sharedForm<frmvizinha<1>>();
    janela().show();
    // Created between 1 and 3, so the refusal falls in the middle: 3 has agreed by then, and 1 is
    // not asked any more.
    platform::sharedForm<frmvizinha<2>>().recusa = true;
    platform::sharedForm<frmvizinha<3>>();
    // The refusal of a neighbour stops the round of closing but not this window, so close() still
    // reports success.
    EXPECT_TRUE(janela().close());
    EXPECT_EQ(g_fechamentos, (std::vector<QString>{"3", "2"}));
    EXPECT_TRUE(platform::isFormLoaded<frmvizinha<2>>());
    EXPECT_TRUE(platform::isFormLoaded<frmvizinha<1>>());
    EXPECT_FALSE(platform::isFormLoaded<store::frmlogin>()) << "this window closes anyway";
}

} // namespace
