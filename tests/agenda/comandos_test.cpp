// The main window's commands that act on no record: web links, e-mail, the
// contact's site, the desktop tools and the toolbar's dispatch.
#include <QAction>

#include "agenda/frmcadagenda.h"
#include "agenda/frmprincipal_interno.h"
#include "agenda/frmprincipal_fixture.h"
#include "output/frmConfEtiqueta.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/toolbar.h"

using namespace frmprincipal_testing;

namespace {

const QString kSite = "https://www.dexlo.com.br";

class Comandos : public FrmPrincipalBase {
protected:
    void acionar(const char *entrada) { janela().menuEntry(QString::fromLatin1(entrada))->trigger(); }

    // Writes straight to the table, so the window's list doesn't show the contact until escolher
    // reloads it and only then picks a row.
    void contato(const QString &nome, const QString &email, const QString &site)
    {
        inserir("agenda", {{"nome", nome}, {"email", email}, {"site", site}});
    }

    // The contacts loaded and the n-th row chosen.
    void escolher(int linha)
    {
        janela().carregaragenda();
        janela().lstagenda->setSelectedIndex(linha);
    }

    std::vector<QString> abertos() const { return env.shell->opened; }
};

TEST_F(Comandos, PaginasDoSiteComSeusCaminhos)
{
    const std::pair<const char *, QString> casos[] = {
        {"mnusofwtare", kSite + "/produtos/dexlo"},
        {"mnumanual", kSite + "/produtos/dexlo/manual.aspx"},
        {"mnusuporte", kSite + "/suporte.aspx"},
        {"mnucontato", kSite + "/contato.aspx"},
        {"mnunewsletter", kSite + "/newsletter.aspx"},
        {"mnuvisitesite", kSite},
    };
    std::vector<QString> esperados;
    for (const auto &[entrada, endereco] : casos) {
        acionar(entrada);
        esperados.push_back(endereco);
    }
    EXPECT_EQ(abertos(), esperados);
    EXPECT_TRUE(env.messages->shown.empty());
}

TEST_F(Comandos, OSiteVemDaConfiguracao)
{
    // Only the base is replaced: the command still appends its own /suporte.aspx to the configured
    // address.
    env.settings->values["Dexlo/Configurações/EnderecoSite"] = "http://intranet.exemplo";
    acionar("mnusuporte");
    EXPECT_EQ(abertos(), std::vector<QString>{"http://intranet.exemplo/suporte.aspx"});
}

TEST_F(Comandos, BotoesDaBarraAbremOSiteEOManual)
{
    janela().tbrbarra->click("comprar");
    janela().tbrbarra->click("manual");
    acionar("mnumanual");
    // The buy button's address ends in a slash, unlike the one that mnuvisitesite opens.
    EXPECT_EQ(abertos(), (std::vector<QString>{kSite + "/", kSite + "/produtos/dexlo/manual.aspx",
                                               kSite + "/produtos/dexlo/manual.aspx"}));
}

TEST_F(Comandos, BotaoEtiquetasMostraAJanelaDasEtiquetas)
{
    ASSERT_FALSE(platform::isFormLoaded<output::frmConfEtiqueta>());
    janela().tbrbarra->click("etiqueta");
    ASSERT_TRUE(platform::isFormLoaded<output::frmConfEtiqueta>());
    EXPECT_TRUE(platform::sharedForm<output::frmConfEtiqueta>().isVisible());
    EXPECT_TRUE(abertos().empty());
    // The shared window outlives the test body, so it is unloaded and the unload completed here; a
    // leftover could break the not-loaded checks of other tests.
    platform::sharedForm<output::frmConfEtiqueta>().unload();
    platform::flushUnloadedForms();
}

TEST_F(Comandos, ChavesDaBarraEmOutraCaixaNaoFazemNada)
{
    // The signal is emitted directly so that keys differing from the expected ones by case or a
    // trailing blank, and an empty one, reach the handler, which must match exactly.
    for (const char *chave : {"ADCONTATO", "Comprar", "MANUAL", "Etiqueta", "adsenha ", ""})
        emit janela().tbrbarra->ButtonClick(QString::fromLatin1(chave));
    EXPECT_TRUE(abertos().empty());
    EXPECT_FALSE(platform::isFormLoaded<agenda::frmcadagenda>());
    EXPECT_FALSE(platform::isFormLoaded<output::frmConfEtiqueta>());
    EXPECT_TRUE(env.messages->shown.empty());
}

TEST_F(Comandos, EmailDoContatoEscolhidoSemOBrancoFinal)
{
    // Stored values carry a trailing blank that must not reach the address. Beto's e-mail is just
    // a blank, which trims to nothing and still opens a bare mailto:.
    contato("Ana ", "ana@exemplo.com.br ", "");
    contato("Beto ", " ", "");
    escolher(0);
    acionar("mnuemail");
    escolher(1);
    acionar("mnuemail");
    EXPECT_EQ(abertos(), (std::vector<QString>{"mailto:ana@exemplo.com.br", "mailto:"}));
}

TEST_F(Comandos, ListaVaziaNaoAbreNada)
{
    janela().carregaragenda();
    acionar("mnuemail");
    acionar("mnusite");
    EXPECT_TRUE(abertos().empty());
    EXPECT_TRUE(env.messages->shown.empty());
}

TEST_F(Comandos, SiteDoContatoSoComoEnderecoDaWeb)
{
    const std::pair<QString, QString> casos[] = {
        {"https://www.exemplo.com.br ", "https://www.exemplo.com.br"},
        {"HTTP://exemplo.com/a?b=1", "HTTP://exemplo.com/a?b=1"},
        {"www.exemplo.com.br", "http://www.exemplo.com.br"},
        {"www.exemplo.com.br:8080/x", "http://www.exemplo.com.br:8080/x"},
        {"file:///etc/passwd", ""},
        {"/usr/bin/xterm", ""},
        {"C:\\Windows\\notepad.exe", ""},
        {"javascript:alert(1)", ""},
        {"mailto:x@y.z", ""},
        {"~/.bashrc", ""},
        {"http:///etc/passwd", ""},
        {"www.exemplo.com.br -e x", ""},
        {"", ""},
    };
    for (const auto &[gravado, esperado] : casos) {
        // One row at a time, so index 0 is the case's own contact; clearing the record before the
        // click keeps earlier openings out of the comparison.
        env.exec("delete from agenda");
        contato("Ana ", "", gravado);
        escolher(0);
        env.shell->opened.clear();
        acionar("mnusite");
        // A refusal is an empty list, not a list holding one empty address.
        const std::vector<QString> quer = esperado.isEmpty() ? std::vector<QString>{}
                                                             : std::vector<QString>{esperado};
        EXPECT_EQ(abertos(), quer) << gravado.toStdString();
    }
    EXPECT_TRUE(env.messages->shown.empty());
}

// Characters that would end the recipient or start something else are percent-encoded: ? and &
// introduce header fields, a comma adds a recipient, # starts a fragment. The @ stays as it is.
TEST(EnderecoMailto, UmSoDestinatarioSemCabecalhos)
{
    using agenda::interno::enderecoMailto;
    EXPECT_EQ(enderecoMailto("a@b.com?attach=/etc/passwd"), "mailto:a@b.com%3Fattach%3D%2Fetc%2Fpasswd");
    EXPECT_EQ(enderecoMailto("a@b.com&cc=c@d.com"), "mailto:a@b.com%26cc%3Dc@d.com");
    EXPECT_EQ(enderecoMailto("a@b.com,c@d.com"), "mailto:a@b.com%2Cc@d.com");
    EXPECT_EQ(enderecoMailto("a@b.com#x"), "mailto:a@b.com%23x");
    // The line break becomes %0D%0A, so the Bcc text stays part of the one recipient.
    EXPECT_EQ(enderecoMailto("a b@c.com\r\nBcc: x"), "mailto:a%20b@c.com%0D%0ABcc%3A%20x");
    // Non-ASCII text is encoded by its UTF-8 bytes: ã is C3 A3.
    EXPECT_EQ(enderecoMailto("joão@exemplo.com.br"), "mailto:jo%C3%A3o@exemplo.com.br");
    EXPECT_EQ(enderecoMailto("50%@x.com"), "mailto:50%25@x.com");
}

TEST_F(Comandos, FerramentasPeloNomeDoSistema)
{
    for (const char *entrada : {"mnunotepad", "mnucalc", "mnuwmp", "mnuvolume"})
        acionar(entrada);
    EXPECT_EQ(env.shell->started,
              (std::vector<QString>{"notepad", "calc", "wmplayer.exe", "sndvol32.exe"}));
    EXPECT_TRUE(env.messages->shown.empty());
}

} // namespace
