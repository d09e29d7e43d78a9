// A date typed into the contact's birth date or the appointment's date is
// stored as a real date: an impossible one as corrected in the box, an
// unfinished one completed; only a box the person emptied stores no date.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "agenda/forms.h"
#include "agenda/frmcadagenda.h"
#include "agenda/frmcadcompromisso.h"
#include "editores_apoio.h"
#include "platform/datepicker.h"
#include "platform/forms.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"

using namespace editores_testing;

namespace {

struct Caso {
    const char *digitado; // typed into the emptied box
    const char *gravado;  // the stored date (the contact's has its blank after it)
};

const Caso casos[] = {
    {"31022026", "2026/02/28"}, {"29022025", "2025/02/28"}, {"01132026", "2026/12/01"},
    {"32132026", "2026/12/31"}, {"00001999", "1999/01/01"}, {"31042026", "2026/04/30"},
    {"1502", "2026/02/15"},     {"05071", "2026/07/05"},    {"17051980", "1980/05/17"},
    {"", ""},
};

class DataDigitada : public EditorTeste {
protected:
    void digitar(platform::Form &f, platform::DatePicker *seletor, const char *teclas)
    {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        seletor->setFocus(Qt::TabFocusReason);
        auto *caixa = seletor->findChild<QLineEdit *>();
        caixa->selectAll();
        QTest::keyClick(caixa, Qt::Key_Delete);
        caixa->home(false);
        QTest::keyClicks(caixa, QString::fromLatin1(teclas));
    }

    // Each case typed into a fresh editor that abrir fills and returns with
    // its picker, saved by a click (which leaves the focus in the date
    // box); the table then holds the one date, with the blank given after it.
    template <class Editor>
    void verificar(const QString &tabela, const QString &coluna, const QString &branco,
                   const std::function<platform::DatePicker *(Editor &)> &abrir)
    {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.digitado);
            env.exec("delete from " + tabela);
            Editor &f = platform::sharedForm<Editor>();
            digitar(f, abrir(f), c.digitado);
            f.tbropcoes->click("ok");
            EXPECT_EQ(consultar(env, "select " + coluna + " from " + tabela, {coluna}),
                      Linhas({{QString::fromLatin1(c.gravado) + branco}}))
                << textos(*env.messages).join(" | ").toStdString();
        }
    }
};

TEST_F(DataDigitada, NascimentoDoContato)
{
    verificar<agenda::frmcadagenda>("agenda", "nascimento", " ", [](agenda::frmcadagenda &f) {
        f.txtnome->setText("Fulano");
        return f.cbonascimento;
    });
}

TEST_F(DataDigitada, DataDoCompromisso)
{
    verificar<agenda::frmcadcompromisso>("compromisso", "Data", "",
                                         [](agenda::frmcadcompromisso &f) {
                                             f.txttitulo->setText("Consulta");
                                             return f.cbodata;
                                         });
}

} // namespace
