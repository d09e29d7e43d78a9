// The password editor's stored forms: the description keeps its blanks.
#include "agenda/forms.h"
#include "agenda/frmcadsenhas.h"
#include "editores_apoio.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"

using namespace editores_testing;

namespace {

struct Caso {
    const char *nome;
    QString descricao, senha, comentario;
    QStringList gravado; // descricao, senha, adicionais
};

const Caso casos[] = {
    {"descricao nao aparada", "  Windows XP  ", "  ABC-123  ", "  nota  ", {"  Windows XP  ", "ABC-123 ", "nota "}},
    {"apostrofos", " O'Reilly ", "pa'ss", "it's", {" OReilly ", "pa'ss ", "it's "}},
    {"vazios", "D", "", "", {"D", " ", " "}},
    {"quebras de linha ficam", "D", "s", "l1\r\n l2 \r\n", {"D", "s ", "l1\r\n l2 \r\n "}},
    {"tabulacoes ficam", "\tD ", "\ts\t", "\t", {"\tD ", "\ts\t ", "\t "}},
    {"senha com simbolos", "Banco", " %_[]\"'ç€ ", "", {"Banco", "%_[]\"'ç€ ", " "}},
};

class FrmCadSenhas : public EditorTeste {
protected:
    Linhas linhas()
    {
        return consultar(env, "select * from senhas order by rowid", {"descricao", "senha", "adicionais"});
    }
    void digitar(const Caso &c)
    {
        agenda::frmcadsenhas &f = forms::frmcadsenhas();
        f.txtdescricao->setText(c.descricao);
        f.txtsenha->setText(c.senha);
        f.txtcomentario->setText(c.comentario);
    }
};

TEST_F(FrmCadSenhas, FormasGravadasNaInclusaoENaAlteracao)
{
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        env.exec("delete from senhas");
        digitar(c);
        forms::frmcadsenhas().tbropcoes->click("ok");
        EXPECT_EQ(linhas(), Linhas({c.gravado}));

        env.exec("update senhas set descricao = 'Velha'");
        agenda::frmcadsenhas &f = forms::frmcadsenhas();
        f.tbropcoes->button(2).setCaption("Editar senha/serial");
        f.lbldescricao->setText("Velha");
        digitar(c);
        f.tbropcoes->click("ok");
        EXPECT_EQ(linhas(), Linhas({c.gravado}));
    }
    EXPECT_TRUE(env.messages->shown.empty()) << textos(*env.messages).join(" | ").toStdString();
}

} // namespace
