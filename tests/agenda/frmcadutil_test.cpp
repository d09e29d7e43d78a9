// The useful-phone editor's stored forms: the description keeps its
// apostrophes.
#include "agenda/forms.h"
#include "agenda/frmcadutil.h"
#include "editores_apoio.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"

using namespace editores_testing;

namespace {

// Types each description and phone into the useful-phone editor and compares the one stored row
// with the expected text. One table of cases serves two paths, an inclusion into an emptied table
// and then an edit of that same row, so both must store the same form. Outer blanks go while tabs
// and apostrophes stay, and the phone gains one closing blank, which is why an empty phone is
// stored as " ".
struct Caso {
    const char *nome;
    QString descricao, telefone;
    QStringList gravado; // descricao, telefone
};

const Caso casos[] = {
    {"brancos nas pontas", "  Pizzaria  ", "  3333-4444  ", {"Pizzaria", "3333-4444 "}},
    {"apostrofos ficam", " D'Ávila ", "0'1", {"D'Ávila", "0'1 "}},
    {"telefone vazio", "D", "", {"D", " "}},
    {"tabulacoes ficam", "\tD\t", "\t1\t", {"\tD\t", "\t1\t "}},
};

class FrmCadUtil : public EditorTeste {
protected:
    Linhas linhas() { return consultar(env, "select * from uteis order by rowid", {"descricao", "telefone"}); }
    void digitar(const Caso &c)
    {
        forms::frmcadutil().txtdescricao->setText(c.descricao);
        forms::frmcadutil().txttel->setText(c.telefone);
    }
};

TEST_F(FrmCadUtil, FormasGravadasNaInclusaoENaAlteracao)
{
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        env.exec("delete from uteis");
        digitar(c);
        forms::frmcadutil().tbropcoes->click("ok");
        EXPECT_EQ(linhas(), Linhas({c.gravado}));

        // The row is renamed first, so an edit that wrote nothing would leave Velho and fail the
        // comparison below.
        env.exec("update uteis set descricao = 'Velho'");
        agenda::frmcadutil &f = forms::frmcadutil();
        f.tbropcoes->button(2).setCaption("Editar tel útil");
        f.lbldescricao->setText("Velho");
        digitar(c);
        f.tbropcoes->click("ok");
        EXPECT_EQ(linhas(), Linhas({c.gravado}));
    }
    EXPECT_TRUE(env.messages->shown.empty()) << textos(*env.messages).join(" | ").toStdString();
}

} // namespace
