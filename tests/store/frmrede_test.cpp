// The database location window: its design, loading that only shows the
// stored state, the switch and the chooser that write the settings, the
// test of a file on a connection of its own, and the reloads on closing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "backup_apoio.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "store/frmrede.h"
#include "store/modules.h"
#include "support/environment.h"

using namespace backup_testes;
using testing_support::TestEnvironment;

namespace {

// Closing the window must leave exactly these calls in the recorder, in this order. The lists are
// compared whole, so a missing, repeated or reordered reload fails, and the third entry carries
// its argument as part of the text.
const QStringList kRecargas = {"carregaragenda",  "carregaranotacoes",
                               "carregarcompromisso(Select * from compromisso)",
                               "carregarfiltro", "carregarsenhas", "carregaruteis"};

// Each test seeds the settings, opens the window through abrir, drives its widgets directly and
// then compares what env and janela recorded. Nothing is shared between tests, because both
// recorders are members and are built anew for each one.
class FrmRede : public ::testing::Test {
protected:
    store::frmrede &abrir()
    {
        // Settings meant to be seen at loading have to be seeded before this call, since the tests
        // expect the freshly opened window to show what was stored by then.
        store::frmrede &w = platform::sharedForm<store::frmrede>();
        w.show();
        return w;
    }
    void fechar(store::frmrede &w)
    {
        w.close();
        // Closing alone is not relied on: the tests count on the unloading being finished here,
        // both to see the reloads and to get a window with fresh state from the next abrir. They
        // take a new reference afterwards instead of reusing w.
        platform::flushUnloadedForms();
    }
    QString local() const { return env.programFolder() + "/dados.mde"; }
    void guardar(const QString &chave, const QString &valor)
    {
        // Goes straight into the stored values, so a seeded setting does not appear among the
        // writes that the tests expect to be empty.
        env.settings->values.insert("Dexlo/Configurações/" + chave, valor);
    }
    QString valor(const QString &chave) const
    {
        // The marker tells a setting that is missing from one stored as an empty text.
        return env.settings->values.value("Dexlo/Configurações/" + chave, "<ausente>");
    }
    QStringList gravacoes() const
    {
        // Flattens the log to "key=value" texts in the order written, so that one list comparison
        // checks keys, values, order and the absence of extra writes. The keys here lack the
        // prefix that guardar adds.
        QStringList r;
        for (const auto &g : env.settings->writes)
            r << g.key + "=" + g.value;
        return r;
    }
    // Ticked goes with the box and ". . ." enabled; cleared with both
    // disabled and the local file shown. The test button is always enabled.
    void esperarInvariante(const store::frmrede &w)
    {
        // The check box is taken as the truth and the other widgets are held against it. Whether
        // the box itself is right for the case has to be checked by the calling test.
        const bool rede = w.chkrede->isChecked();
        EXPECT_EQ(w.txtbd->isEnabled(), rede);
        EXPECT_EQ(w.cmdlocal->isEnabled(), rede);
        EXPECT_TRUE(w.cmdtestabd->isEnabled());
        EXPECT_TRUE(w.txtbd->isReadOnly());
        // Only the cleared state fixes the path; while ticked, the box may show whatever path was
        // stored or chosen.
        if (!rede) {
            EXPECT_EQ(w.txtbd->text(), local());
        }
    }

    // Declared before janela, so the environment is built first and outlives the recorder.
    TestEnvironment env;
    JanelaGravadora janela;
};

} // namespace

TEST_F(FrmRede, JanelaComoProjetada)
{
    store::frmrede &w = abrir();
    EXPECT_EQ(w.caption(), "Trabalhar em rede");
    EXPECT_EQ(w.size(), QSize(platform::twipsToPixelsX(7500), platform::twipsToPixelsY(3045)));
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w.windowModality(), Qt::NonModal);

    const QString ms = platform::designFont("MS Sans Serif", 8.25).family();
    // Positions are in twips and relative to pai, not to the window: txtbd at 960 inside Picture1,
    // which starts at 1080, lies 2040 twips below the window's top.
    struct Caso {
        QWidget *c;
        QWidget *pai;
        int left, top, width, height;
        double pt;
        bool negrito;
    };
    // These are the designed numbers, not the visible extents. Label1 ends at 1320 + 6975 = 8295,
    // beyond the 7500 of Picture2, and Picture1 starts 15 twips above the lower edge of Picture2.
    const Caso casos[] = {
        {w.Picture2, &w, 0, 0, 7500, 1095, 8.25, false},
        {w.Image3, w.Picture2, 120, 80, 960, 960, 8.25, false},
        {w.Label1, w.Picture2, 1320, 120, 6975, 375, 13.5, true},
        {w.Label2, w.Picture2, 1320, 480, 6975, 375, 9.75, false},
        {w.Picture1, &w, 0, 1080, 7575, 2055, 8.25, false},
        {w.chkrede, w.Picture1, 240, 120, 255, 255, 8.25, false},
        {w.Label3, w.Picture1, 600, 120, 3015, 255, 9.75, true},
        {w.Label4, w.Picture1, 120, 720, 3015, 255, 9.75, true},
        {w.txtbd, w.Picture1, 120, 960, 6255, 285, 8.25, false},
        {w.cmdlocal, w.Picture1, 6600, 960, 735, 255, 8.25, true},
        {w.cmdtestabd, w.Picture1, 4320, 1320, 2055, 375, 8.25, false},
    };
    for (const Caso &c : casos) {
        const std::string nome = c.c->objectName().toStdString();
        EXPECT_EQ(c.c->parentWidget(), c.pai) << nome;
        EXPECT_EQ(c.c->geometry(), platform::twipsRect(c.left, c.top, c.width, c.height)) << nome;
        EXPECT_DOUBLE_EQ(c.c->font().pointSizeF(), c.pt) << nome;
        EXPECT_EQ(c.c->font().bold(), c.negrito) << nome;
        // The ". . ." button has a typeface of its own, checked after the loop.
        if (c.c != w.cmdlocal) {
            EXPECT_EQ(c.c->font().family(), ms) << nome;
        }
    }
    EXPECT_EQ(w.cmdlocal->font().family(), platform::designFont("Arial Black", 8.25, true).family());
    // Black is heavier than bold, so bold() is also true for this font and the table's last column
    // holds for it.
    EXPECT_EQ(w.cmdlocal->font().weight(), QFont::Black);

    EXPECT_EQ(w.Label1->text(), "TRABALHAR EM REDE");
    EXPECT_EQ(w.Label2->text(), "Utilize está tela para configurar o programa para trabalhar em rede");
    EXPECT_EQ(w.Label3->text(), "Trabalhar em rede");
    EXPECT_EQ(w.Label4->text(), "Local do Banco de dados:");
    EXPECT_EQ(w.chkrede->text(), "");
    EXPECT_EQ(w.cmdlocal->text(), ". . .");
    EXPECT_EQ(w.cmdtestabd->text(), "Testar local");
    for (QLabel *l : {w.Label1, w.Label2, w.Label3, w.Label4})
        EXPECT_FALSE(l->autoFillBackground()) << l->objectName().toStdString();
    EXPECT_EQ(w.Picture2->palette().color(QPalette::Window), platform::systemWindowColor());
    EXPECT_TRUE(w.Picture2->autoFillBackground());
    EXPECT_EQ(w.chkrede->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(w.txtbd->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(w.txtbd->palette().color(QPalette::Text), QColor(Qt::black));

    // The header picture: the program's own, 160 × 160, stretched to its box.
    ASSERT_FALSE(w.Image3->pixmap().isNull());
    EXPECT_EQ(w.Image3->pixmap().size(), QSize(160, 160));
    EXPECT_TRUE(w.Image3->hasScaledContents());

    // Tab indexes 1 to 4, in this order.
    QStringList ordem;
    // The focus chain is a ring, so the walk starts at the first expected widget and ends on
    // coming back to it. The test comes after the body so that chkrede itself is counted.
    QWidget *f = w.chkrede;
    do {
        // The ring also holds widgets that Tab does not stop at, such as the labels; only those
        // accepting Tab focus belong in the order.
        if (f->focusPolicy() & Qt::TabFocus && f->window() == &w)
            ordem << f->objectName();
        f = f->nextInFocusChain();
    } while (f != w.chkrede);
    EXPECT_EQ(ordem, QStringList({"chkrede", "txtbd", "cmdlocal", "cmdtestabd"}));
}

TEST_F(FrmRede, CarregarMostraOEstadoGuardadoSemGravarNada)
{
    // The stored text counts as ticked when its number is 1, not when it equals "1": " 1", "1.0"
    // and "01" all tick the box, while "2", "sim" and an empty text leave it clear.
    const struct {
        QString emRede; // "<ausente>": no value stored
        bool rede;
    } casos[] = {
        {"<ausente>", false}, {"0", false}, {"1", true},  {" 1", true}, {"1.0", true},
        {"01", true},         {"2", false}, {"sim", false}, {"", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.emRede.toStdString());
        // Empties RedeLocal as well, so each case falls back to the local file and inherits
        // nothing from the case before.
        env.settings->values.clear();
        if (c.emRede != "<ausente>")
            guardar("EmRede", c.emRede);
        store::frmrede &w = abrir();
        EXPECT_EQ(w.chkrede->isChecked(), c.rede);
        EXPECT_EQ(w.txtbd->text(), local()); // no RedeLocal stored
        EXPECT_EQ(w.txtbd->isEnabled(), c.rede);
        EXPECT_EQ(w.cmdlocal->isEnabled(), c.rede);
        fechar(w);
    }
    // Checked once after the loop, so it covers the loading and the closing of all the cases,
    // including those with odd or missing values.
    EXPECT_TRUE(env.settings->writes.empty()) << gravacoes().join(", ").toStdString();
}

TEST_F(FrmRede, EmRedeAbrirEFecharMantemOCaminhoERecarregaAsSeisListas)
{
    guardar("EmRede", "1");
    guardar("RedeLocal", "/mnt/servidor/agenda/dados.mde");
    store::frmrede &w = abrir();
    EXPECT_TRUE(w.chkrede->isChecked());
    EXPECT_EQ(w.txtbd->text(), "/mnt/servidor/agenda/dados.mde");
    esperarInvariante(w);
    // Loading must not reload the lists; they are expected only after fechar.
    EXPECT_TRUE(janela.chamadas.isEmpty());
    fechar(w);
    EXPECT_EQ(valor("RedeLocal"), "/mnt/servidor/agenda/dados.mde");
    EXPECT_TRUE(env.settings->writes.empty()) << gravacoes().join(", ").toStdString();
    EXPECT_EQ(janela.chamadas, kRecargas);
}

TEST_F(FrmRede, MarcarELimparGravamNaHora)
{
    store::frmrede &w = abrir();
    w.chkrede->click();
    // One click stores two settings, the mode first and then the path shown in the box.
    EXPECT_EQ(gravacoes(), QStringList({"EmRede=1", "RedeLocal=" + local()}));
    esperarInvariante(w);
    fechar(w);

    // Cleared with a network path stored: "SemRede"; ticked again: the
    // local file, not the earlier network path.
    env.settings->writes.clear();
    // The fechar just above already recorded the reloads, which would otherwise hide whether this
    // second window reloads anything before it closes.
    janela.chamadas.clear();
    guardar("EmRede", "1");
    guardar("RedeLocal", "/mnt/servidor/dados.mde");
    store::frmrede &w2 = abrir();
    w2.chkrede->click();
    EXPECT_FALSE(w2.chkrede->isChecked());
    esperarInvariante(w2);
    w2.chkrede->click();
    esperarInvariante(w2);
    // Two clicks give four writes. Clearing overwrites the stored network path with "SemRede", so
    // ticking again has no earlier path to return to.
    EXPECT_EQ(gravacoes(),
              QStringList({"EmRede=0", "RedeLocal=SemRede", "EmRede=1", "RedeLocal=" + local()}));
    EXPECT_TRUE(janela.chamadas.isEmpty()); // nothing reloads before closing
}

TEST_F(FrmRede, EscolherOArquivoGravaSoOCaminho)
{
    guardar("EmRede", "1");
    guardar("RedeLocal", "/mnt/a/dados.mde");
    store::frmrede &w = abrir();

    // Cancelled the first time: box and setting unchanged.
    env.files->answer("");
    w.cmdlocal->click();
    // Stops the test here if no dialog was shown, because the next lines index its record.
    ASSERT_EQ(env.files->shown.size(), 1u);
    EXPECT_EQ(env.files->shown[0].title, "Abrir Banco de dados em rede");
    EXPECT_EQ(env.files->shown[0].filter, "Arquivos de Banco de dados do software|*.mde");
    EXPECT_FALSE(env.files->shown[0].save);
    EXPECT_EQ(env.files->shown[0].fileName, "");
    EXPECT_EQ(w.txtbd->text(), "/mnt/a/dados.mde");
    EXPECT_TRUE(env.settings->writes.empty());

    env.files->answer("/mnt/b/agenda.mde");
    w.cmdlocal->click();
    EXPECT_EQ(w.txtbd->text(), "/mnt/b/agenda.mde");
    // Choosing a file stores the path alone; EmRede is not written again.
    EXPECT_EQ(gravacoes(), QStringList{"RedeLocal=/mnt/b/agenda.mde"});

    // The dialog keeps its name while the window is open: after a clearing
    // and a ticking, a cancelled dialog gives that name back.
    w.chkrede->click();
    // The second click brings the window back to network mode, which the ". . ." button needs in
    // order to be enabled. The box now shows the local file.
    w.chkrede->click();
    env.settings->writes.clear();
    env.files->answer("");
    w.cmdlocal->click();
    EXPECT_EQ(env.files->shown.back().fileName, "/mnt/b/agenda.mde");
    EXPECT_EQ(w.txtbd->text(), "/mnt/b/agenda.mde");
    // Unlike the first cancelled dialog, this one writes: what counts is whether the dialog's name
    // is empty afterwards, not whether the user cancelled.
    EXPECT_EQ(gravacoes(), QStringList{"RedeLocal=/mnt/b/agenda.mde"});
    esperarInvariante(w);
    fechar(w);

    // A new opening starts with an empty name.
    store::frmrede &w2 = abrir();
    env.files->answer("");
    // This works because EmRede ended at 1 above. A click on a disabled button does nothing, and
    // back() would then still show the earlier dialog with its old name.
    w2.cmdlocal->click();
    EXPECT_EQ(env.files->shown.back().fileName, "");
}

TEST_F(FrmRede, TestarAbreELeOArquivoNumaConexaoPropria)
{
    bancoCom(local(), "local");
    const QString pasta = env.programFolder() + "/rede";
    // A folder bearing a database's name: the path exists, yet it cannot be opened as a file.
    QDir().mkpath(pasta + "/uma pasta.mde");
    bancoCom(pasta + "/bom.mde", "rede");
    bancoCom(pasta + "/outra senha.mde", "rede", "outra senha");
    store_tests::writeText(pasta + "/texto.mde", "isto não é um banco de dados");
    env.setModuleDefaults();
    ModfuncBasicas::abrirconexao(modLocal::arqbanco, senha, modLocal::tipobanco);
    // Kept to prove below that testing a file neither replaces nor closes the connection the rest
    // of the program uses.
    const auto compartilhada = ModfuncBasicas::cn;

    const QString ok = "Teste relizado com sucesso!";
    const QString falha = "Não foi possível conectar-se ao banco de dados da rede!";
    const struct {
        QString caminho; // empty: the local mode's box as loaded
        QString texto;
    } casos[] = {
        {"", ok},
        {pasta + "/bom.mde", ok},
        {pasta + "/outra senha.mde", falha},
        {pasta + "/texto.mde", falha},
        {pasta + "/uma pasta.mde", falha},
        {pasta + "/sumiu.mde", falha},
    };
    // No EmRede is stored, so the window opens in local mode. The box is disabled then, but
    // setText still works on it and the test button stays enabled.
    store::frmrede &w = abrir();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        env.messages->shown.clear();
        // The empty case has to come first, because the box keeps the path set by the case before.
        if (!c.caminho.isEmpty())
            w.txtbd->setText(c.caminho);
        w.cmdtestabd->click();
        ASSERT_EQ(env.messages->shown.size(), 1u);
        const auto &m = env.messages->shown.front();
        EXPECT_EQ(m.text, c.texto);
        EXPECT_EQ(m.icon, c.texto == ok ? platform::MsgIcon::Information : platform::MsgIcon::Critical);
        EXPECT_EQ(m.title, c.texto == ok ? "Teste de banco de dados" : "Erro");
        EXPECT_EQ(ModfuncBasicas::cn, compartilhada);
        EXPECT_TRUE(compartilhada->isOpen());
    }
    // Testing a path, whether it succeeds or fails, does not store it.
    EXPECT_TRUE(env.settings->writes.empty());

    // The database password is the setting's.
    guardar("SenhaBanco", "outra senha");
    // The same file failed in the table above. The window has stayed open since then, so the
    // password cannot have been fixed at loading; the new setting has to be picked up by this
    // test.
    w.txtbd->setText(pasta + "/outra senha.mde");
    env.messages->shown.clear();
    w.cmdtestabd->click();
    ASSERT_EQ(env.messages->shown.size(), 1u);
    EXPECT_EQ(env.messages->shown.front().text, ok);
}
