// Every editor filled, saved and cancelled with the keyboard alone: Tab
// reaches the toolbar, the arrows move between its buttons, Enter presses
// the one in focus; Escape anywhere in the window is the cancel button.
#include <QApplication>
#include <QTest>

#include "agenda/forms.h"
#include "agenda/frmcadagenda.h"
#include "agenda/frmcadanotacoes.h"
#include "agenda/frmcadcompromisso.h"
#include "agenda/frmcadsenhas.h"
#include "agenda/frmcadutil.h"
#include "editores_apoio.h"
#include "platform/forms.h"
#include "platform/tabcontrol.h"
#include "platform/toolbar.h"

using namespace editores_testing;

namespace {

struct Teclado {
    const char *nome;
    std::function<platform::Form &()> abrir;
    const char *primeiro;  // the field the window starts in
    const char *multilinha; // its multi-line box
    QString tabela;
    QString colunaChave;
    std::function<bool()> carregado;
};

const std::vector<Teclado> &editores()
{
    static const std::vector<Teclado> v = {
        {"notas", [] () -> platform::Form & { return forms::frmcadanotacoes(); }, "txttitulo",
         "txtanotacoes", "anotacoes", "Titulo",
         [] { return platform::isFormLoaded<agenda::frmcadanotacoes>(); }},
        {"senhas", [] () -> platform::Form & { return forms::frmcadsenhas(); }, "txtdescricao",
         "txtcomentario", "senhas", "descricao",
         [] { return platform::isFormLoaded<agenda::frmcadsenhas>(); }},
        {"uteis", [] () -> platform::Form & { return forms::frmcadutil(); }, "txtdescricao",
         nullptr, "uteis", "descricao", [] { return platform::isFormLoaded<agenda::frmcadutil>(); }},
        {"contatos", [] () -> platform::Form & { return forms::frmcadagenda(); }, "txtnome",
         "txtinfo", "agenda", "nome", [] { return platform::isFormLoaded<agenda::frmcadagenda>(); }},
        {"compromissos", [] () -> platform::Form & { return forms::frmcadcompromisso(); },
         "txttitulo", "txtdescricao", "compromisso", "Titulo",
         [] { return platform::isFormLoaded<agenda::frmcadcompromisso>(); }},
    };
    return v;
}

std::ostream &operator<<(std::ostream &o, const Teclado &t) { return o << t.nome; }

class EditorTeclado : public EditorTeste, public ::testing::WithParamInterface<Teclado> {
protected:
    const Teclado &ed() const { return GetParam(); }

    platform::Form &abrirComFoco()
    {
        platform::Form &f = ed().abrir();
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.findChild<QWidget *>(ed().primeiro)->setFocus(Qt::TabFocusReason);
        return f;
    }
    static void tecla(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), m);
    }
    // Tab until the toolbar has the focus; false when it never comes.
    static bool tabAteABarra(platform::Toolbar *barra, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        for (int i = 0; i < 60 && QApplication::focusWidget() != barra; ++i)
            tecla(m == Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, m);
        return QApplication::focusWidget() == barra;
    }
    QStringList chaves() const
    {
        QStringList r;
        for (const QStringList &l : consultar(env, "select * from " + ed().tabela, {ed().colunaChave}))
            r << l.front();
        return r;
    }
    bool aberto()
    {
        platform::flushUnloadedForms();
        return ed().carregado();
    }
};

TEST_P(EditorTeclado, TabAteABarraSetasEEnterGrava)
{
    platform::Form &f = abrirComFoco();
    auto *barra = f.findChild<platform::Toolbar *>("tbropcoes");
    ASSERT_NE(barra, nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "Pelo teclado");
    ASSERT_TRUE(tabAteABarra(barra));
    EXPECT_EQ(barra->currentKey(), "ok");
    tecla(Qt::Key_Right);
    EXPECT_EQ(barra->currentKey(), "cancelar");
    tecla(Qt::Key_Right); // round the end, over the separators
    EXPECT_EQ(barra->currentKey(), "ok");
    tecla(Qt::Key_Left);
    EXPECT_EQ(barra->currentKey(), "cancelar");
    tecla(Qt::Key_Home);
    EXPECT_EQ(barra->currentKey(), "ok");
    EXPECT_TRUE(chaves().isEmpty());
    tecla(Qt::Key_Return);
    EXPECT_EQ(chaves(), QStringList{"Pelo teclado"}) << textos(*env.messages).join(" | ").toStdString();
    EXPECT_FALSE(aberto());
}

TEST_P(EditorTeclado, ShiftTabAlcancaABarraEEspacoNoCancelarFecha)
{
    platform::Form &f = abrirComFoco();
    auto *barra = f.findChild<platform::Toolbar *>("tbropcoes");
    QTest::keyClicks(QApplication::focusWidget(), "Descartado");
    ASSERT_TRUE(tabAteABarra(barra, Qt::ShiftModifier));
    tecla(Qt::Key_End);
    EXPECT_EQ(barra->currentKey(), "cancelar");
    tecla(Qt::Key_Space);
    EXPECT_FALSE(aberto());
    EXPECT_TRUE(chaves().isEmpty());
}

TEST_P(EditorTeclado, EscapeEmQualquerCampoCancela)
{
    for (const char *campo : {ed().primeiro, ed().multilinha}) {
        if (!campo)
            continue;
        SCOPED_TRACE(campo);
        platform::Form &f = abrirComFoco();
        QTest::keyClicks(QApplication::focusWidget(), "Descartado");
        QWidget *c = f.findChild<QWidget *>(campo);
        if (!c->isVisible()) // the contact editor's second page
            static_cast<agenda::frmcadagenda &>(f).xtab->setActiveTab(1);
        c->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c, Qt::Key_Escape);
        EXPECT_FALSE(aberto());
        EXPECT_TRUE(chaves().isEmpty());
        EXPECT_TRUE(env.messages->shown.empty());
    }
}

TEST_P(EditorTeclado, EnterNaLinhaNaoGravaEQuebraLinhaNaCaixaMultilinha)
{
    if (!ed().multilinha)
        GTEST_SKIP() << "sem caixa multilinha";
    platform::Form &f = abrirComFoco();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(aberto());
    QWidget *c = f.findChild<QWidget *>(ed().multilinha);
    if (!c->isVisible())
        static_cast<agenda::frmcadagenda &>(f).xtab->setActiveTab(1);
    c->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(c, "a");
    QTest::keyClick(c, Qt::Key_Return);
    QTest::keyClicks(c, "b");
    EXPECT_EQ(c->property("plainText").toString(), "a\nb");
    EXPECT_TRUE(aberto());
    EXPECT_TRUE(chaves().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Editores, EditorTeclado, ::testing::ValuesIn(editores()),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
