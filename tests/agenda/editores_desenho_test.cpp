// What each editor shows when it loads: texts, hidden labels, limits,
// accessible names, and the focus highlight of its boxes.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "agenda/forms.h"
#include "agenda/frmcadagenda.h"
#include "agenda/frmcadanotacoes.h"
#include "agenda/frmcadcompromisso.h"
#include "agenda/frmcadsenhas.h"
#include "agenda/frmcadutil.h"
#include "agenda/editores.h"
#include "editores_apoio.h"
#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/textbox.h"
#include "platform/colors.h"
#include "platform/tabcontrol.h"

using namespace editores_testing;

namespace {

// What one editor should show on loading. ocultos and textosOcultos run in parallel, so they need
// the same length.
struct Desenho {
    const char *nome;
    std::function<platform::Form &()> abrir;
    QString legenda, titulo, dica;
    QStringList campos;  // in tab order
    QStringList ocultos; // hidden labels, with their text at load
    QStringList textosOcultos;
    // True where the focused box turns the focus colour; the appointment editor has no highlight.
    bool realce;
};

const std::vector<Desenho> &desenhos()
{
    // Each entry holds a function, not a window, so the list can be built before a test has set up
    // the database.
    static const std::vector<Desenho> d = {
        {"notas", [] () -> platform::Form & { return forms::frmcadanotacoes(); }, "Anotações", "ANOTAÇÕES",
         "Utilize está tela para criar/editar suas anotações", {"txttitulo", "txtanotacoes"},
         {"lblanotacoes"}, {""}, true},
        {"senhas", [] () -> platform::Form & { return forms::frmcadsenhas(); }, "Senhas", "SENHAS/SERIAIS",
         "Utilize está tela para criar/editar senhas e/ou seriais ",
         {"txtdescricao", "txtsenha", "txtcomentario"}, {"lbldescricao"}, {""}, true},
        {"uteis", [] () -> platform::Form & { return forms::frmcadutil(); }, "Adicionar telefone útil",
         "TELEFONE ÚTIL", "Utilize está tela para criar/editar telefones úteis",
         {"txtdescricao", "txttel"}, {"lbldescricao"}, {""}, true},
        {"compromissos", [] () -> platform::Form & { return forms::frmcadcompromisso(); },
         "Cadastro de compromisso", "COMPROMISSOS",
         "Utilize está tela para criar/editar seus compromissos",
         {"cbodata", "txthora", "txttitulo", "txtlocal", "txtdescricao"}, {"lblid"}, {"Label6"}, false},
        {"contatos", [] () -> platform::Form & { return forms::frmcadagenda(); }, "", "AGENDA DE CONTATOS",
         "Utilize está tela para Cadastrar/Editar dados de um contato",
         {"txtnome", "cbonascimento", "txtddd", "txttel", "txtcel", "txtnextel", "txtfax", "txtmsn",
          "txtskype", "cboestado", "cbocidade", "cbobairro", "cbocep", "txtendereco", "txtEmail",
          "txtsite", "txtempresa", "txttelemp", "txtfaxemp", "txtemailemp", "txtsiteemp", "txtinfo"},
         {"lblnome", "lbllocal"}, {"", "nenhum"}, true},
    };
    return d;
}

// The base's SetUp makes the database before the test body opens the window through abrir.
class EditorDesenho : public EditorTeste, public ::testing::WithParamInterface<Desenho> {};

TEST_P(EditorDesenho, TextosDoDesenhoRotulosOcultosENomesAcessiveis)
{
    const Desenho &d = GetParam();
    platform::Form &f = d.abrir();
    EXPECT_EQ(f.caption(), d.legenda);
    EXPECT_EQ(f.findChild<QLabel *>("Label1")->text(), d.titulo);
    EXPECT_EQ(f.findChild<QLabel *>("Label2")->text(), d.dica);
    for (int i = 0; i < d.ocultos.size(); ++i) {
        auto *l = f.findChild<QLabel *>(d.ocultos[i]);
        // Stops the test on a misspelt or missing name, before the pointer is used.
        ASSERT_NE(l, nullptr) << d.ocultos[i].toStdString();
        // isVisible() would be false for every child here, since the form has not been shown;
        // isHidden() is true only for a widget hidden on its own account.
        EXPECT_TRUE(l->isHidden());
        EXPECT_EQ(l->text(), d.textosOcultos[i]);
    }
    for (const QString &nome : d.campos) {
        auto *c = f.findChild<QWidget *>(nome);
        ASSERT_NE(c, nullptr) << nome.toStdString();
        EXPECT_FALSE(c->accessibleName().isEmpty()) << nome.toStdString();
    }
}

TEST_P(EditorDesenho, RealceAmareloNoFocoECorDoSistemaAoSair)
{
    const Desenho &d = GetParam();
    platform::Form &f = d.abrir();
    f.show();
    f.activateWindow();
    // Keyboard focus only goes to a widget of the active window, so the test waits for activation
    // before moving it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto *tab = f.findChild<platform::TabControl *>("xtab");
    QWidget *anterior = nullptr;
    for (const QString &nome : d.campos) {
        SCOPED_TRACE(nome.toStdString());
        auto *c = f.findChild<QWidget *>(nome);
        // The contact editor's later fields lie on its second page, and a widget out of view can't
        // take the focus. Because campos follows tab order, one switch to index 1 serves the rest
        // of the list.
        if (tab && !c->isVisible())
            tab->setActiveTab(1);
        c->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // A composite control such as a date picker may hand its focus to an inner box, so focus
        // on the proxy counts too.
        ASSERT_TRUE(c->hasFocus() || (c->focusProxy() && c->focusProxy()->hasFocus()));
        if (d.realce) {
            EXPECT_EQ(platform::backColor(c), platform::focusColor());
            // From the second field on, the box just left must be back to the system colour; the
            // first has no predecessor.
            if (anterior) {
                EXPECT_EQ(platform::backColor(anterior), platform::systemWindowColor());
            }
        } else {
            EXPECT_NE(platform::backColor(c), platform::focusColor());
        }
        anterior = c;
    }
}

TEST_P(EditorDesenho, TabPercorreOsCamposNaOrdemDoDesenho)
{
    const Desenho &d = GetParam();
    platform::Form &f = d.abrir();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The fields on view: all of them, or the first page of the contact editor.
    QStringList esperado;
    for (const QString &nome : d.campos)
        if (f.findChild<QWidget *>(nome)->isVisible())
            esperado << nome;
    // Focus may sit on a widget inside a field, so this maps it to the field that is or contains
    // it. Anything else gives an empty name, which then fails the comparison.
    auto campoDe = [&](QWidget *w) -> QString {
        for (const QString &nome : d.campos)
            if (QWidget *c = f.findChild<QWidget *>(nome); c && (c == w || c->isAncestorOf(w)))
                return nome;
        return {};
    };
    f.findChild<QWidget *>(d.campos.front())->setFocus(Qt::TabFocusReason);
    QStringList visitados{campoDe(QApplication::focusWidget())};
    // The first field has the focus already, so n visible fields take n - 1 Tabs: the five of the
    // appointment editor need four. Each Tab is sent to the widget that holds the focus by then.
    for (int i = 1; i < esperado.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visitados << campoDe(QApplication::focusWidget());
    }
    EXPECT_EQ(visitados, esperado);
}

// nome becomes the test's suffix, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Editores, EditorDesenho, ::testing::ValuesIn(desenhos()),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST_F(EditorTeste, LimitesDeTamanhoDasCaixas)
{
    struct Limite {
        std::function<platform::Form &()> abrir;
        const char *caixa;
        int maximo; // 0: any length
    };
    const Limite limites[] = {
        {[] () -> platform::Form & { return forms::frmcadcompromisso(); }, "txthora", 20},
        {[] () -> platform::Form & { return forms::frmcadcompromisso(); }, "txttitulo", 150},
        {[] () -> platform::Form & { return forms::frmcadcompromisso(); }, "txtlocal", 150},
        {[] () -> platform::Form & { return forms::frmcadagenda(); }, "txtddd", 5},
        {[] () -> platform::Form & { return forms::frmcadagenda(); }, "txtnome", 0},
        {[] () -> platform::Form & { return forms::frmcadagenda(); }, "txtEmail", 0},
        {[] () -> platform::Form & { return forms::frmcadanotacoes(); }, "txttitulo", 0},
        {[] () -> platform::Form & { return forms::frmcadsenhas(); }, "txtsenha", 0},
        {[] () -> platform::Form & { return forms::frmcadutil(); }, "txttel", 0},
    };
    // Longer than QLineEdit's default limit of 32767, so the entries with 0 also show that this
    // default was raised; with maximo 20, only 20 of the 100000 characters remain.
    const QString longo(100000, QChar(u'9'));
    for (const Limite &l : limites) {
        SCOPED_TRACE(l.caixa);
        auto *c = l.abrir().findChild<QLineEdit *>(l.caixa);
        ASSERT_NE(c, nullptr);
        c->setText(longo);
        EXPECT_EQ(c->text().size(), l.maximo ? l.maximo : longo.size());
    }
}

TEST_F(EditorTeste, ContatoTemAsDuasPaginasComSuasLegendas)
{
    agenda::frmcadagenda &f = forms::frmcadagenda();
    ASSERT_EQ(f.xtab->tabCount(), 2);
    // Tab indexes start at 0, and the two captions differ in their leading blank.
    EXPECT_EQ(f.xtab->tabCaption(0), " > DADOS PESSOAIS");
    EXPECT_EQ(f.xtab->tabCaption(1), "> DADOS ADICIONAIS");
    // Each field lies on its page, captioned as designed.
    struct Campo {
        QWidget *controle;
        int pagina;
        const char *legenda;
    };
    // imgfoto has no caption to check, so its nullptr skips the accessible name.
    const Campo campos[] = {{f.txtnome, 0, "NOME DO CONTATO"}, {f.cbonascimento, 0, "NASCIMENTO"},
                            {f.txtendereco, 0, "ENDEREÇO"},    {f.txtsite, 0, "WEBSITE"},
                            {f.imgfoto, 0, nullptr},           {f.txtempresa, 1, "EMPRESA"},
                            {f.txttelemp, 1, "TELEFONE DE CONTATO"},
                            {f.txtinfo, 1, "INFORMAÇÕES ADICIONAIS"}};
    for (const Campo &c : campos) {
        // Ancestry holds whichever page is on top, so both pages are checked without switching
        // tabs.
        EXPECT_TRUE(f.xtab->page(c.pagina)->isAncestorOf(c.controle)) << c.controle->objectName().toStdString();
        if (c.legenda) {
            EXPECT_EQ(c.controle->accessibleName(), c.legenda);
        }
    }
}

} // namespace
