// The note editor's stored forms, on an addition and on a change.
#include "agenda/forms.h"
#include "agenda/frmcadanotacoes.h"
#include "editores_apoio.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"

using namespace editores_testing;

namespace {

struct Caso {
    const char *nome;
    QString titulo, texto;
    QString tituloGravado, textoGravado;
};

const Caso casos[] = {
    {"brancos nas pontas", "  Reunião  ", "  ata  ", "Reunião", "ata "},
    {"apostrofos", " D'Ávila's ", "it's", "DÁvilas", "it's "},
    {"apara antes de tirar apostrofos", " ' a ' ", "x", " a ", "x "},
    {"texto vazio", "T", "", "T", " "},
    {"texto so de brancos", "T", "    ", "T", " "},
    {"quebras de linha ficam", "T", "\r\n  linha 1\r\nlinha 2  \r\n", "T", "\r\n  linha 1\r\nlinha 2  \r\n "},
    {"tabulacoes ficam", "\tT\t", "\t x \t", "\tT\t", "\t x \t "},
    {"outros alfabetos e simbolos", " 50% [a] \"q\" 日本 ", "Ωμέγα 🎉 % _ [x]", "50% [a] \"q\" 日本",
     "Ωμέγα 🎉 % _ [x] "},
};

class FrmCadAnotacoes : public EditorTeste {
protected:
    Linhas linhas()
    {
        return consultar(env, "select * from anotacoes order by rowid", {"Titulo", "anotacoes"});
    }
    void digitar(const Caso &c)
    {
        forms::frmcadanotacoes().txttitulo->setText(c.titulo);
        forms::frmcadanotacoes().txtanotacoes->setText(c.texto);
    }
};

TEST_F(FrmCadAnotacoes, FormasGravadasNaInclusaoENaAlteracao)
{
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        env.exec("delete from anotacoes");
        digitar(c);
        forms::frmcadanotacoes().tbropcoes->click("ok");
        EXPECT_EQ(linhas(), Linhas({{c.tituloGravado, c.textoGravado}}));

        // The same input over a stored note, by its stored title.
        env.exec("update anotacoes set Titulo = 'Velho', anotacoes = 'velho '");
        agenda::frmcadanotacoes &f = forms::frmcadanotacoes();
        f.tbropcoes->button(2).setCaption("Editar Anotação");
        f.lblanotacoes->setText("Velho");
        digitar(c);
        f.tbropcoes->click("ok");
        EXPECT_EQ(linhas(), Linhas({{c.tituloGravado, c.textoGravado}}));
    }
    EXPECT_TRUE(env.messages->shown.empty()) << textos(*env.messages).join(" | ").toStdString();
}

TEST_F(FrmCadAnotacoes, TextoLongoGravadoInteiro)
{
    QString texto;
    for (int i = 0; i < 5000; ++i)
        texto += QString("linha %1 com 'aspas', \"duplas\", 100% e [colchetes] — ção 漢字\r\n").arg(i);
    forms::frmcadanotacoes().txttitulo->setText("Longa");
    forms::frmcadanotacoes().txtanotacoes->setText(texto);
    forms::frmcadanotacoes().tbropcoes->click("ok");
    EXPECT_EQ(linhas(), Linhas({{"Longa", texto + " "}}));
}

} // namespace
