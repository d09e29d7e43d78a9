/*
 * Lays out the note form and stores its title and text as one row of table anotacoes. A toolbar
 * click goes through botaoEditor, which is handed one callback for adding and one for changing.
 * Both gather the values with campos and pass them to gravarRegistro, with a step that reloads the
 * notes of the main window. A change finds its row through lblanotacoes and identidade, so both
 * must describe the stored note before editar runs.
 */
#include "agenda/frmcadanotacoes.h"

#include <QLabel>

#include "agenda/editores.h"
#include "agenda/forms.h"
#include "agenda/frmprincipal.h"
#include "platform/fonts.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "platform/twips.h"

namespace agenda {

using namespace editores;

namespace {
// Goes to montarBarra when the bar is built and to botaoEditor on each click, so one constant
// keeps the two in step.
const QString kAdicionar = QStringLiteral("Adicionar Anotação");
const QString kFalhaSalvar = QStringLiteral("Ocorreu o seguinte erro ao tentar incluír os dados: ");

// The columns in the order they are written.
Campos campos(const frmcadanotacoes &j)
{
    // The title is trimmed before its apostrophes go: "Copo d'agua " is stored as "Copo dagua".
    // The text takes another path and keeps its apostrophes.
    return {{QStringLiteral("Titulo"), semApostrofos(aparar(j.txttitulo->text()))},
            {QStringLiteral("anotacoes"), maisUmBranco(j.txtanotacoes->text())}};
}
} // namespace

frmcadanotacoes::frmcadanotacoes()
{
    setObjectName(QStringLiteral("frmcadanotacoes"));
    setCaption(QStringLiteral("Anotações"));
    prepararJanela(this, 7200, 6300);

    const Cabecalho c = montarCabecalho(this, 7200, QStringLiteral("note"),
                                        QStringLiteral("ANOTAÇÕES"),
                                        QStringLiteral("Utilize está tela para criar/editar suas anotações"),
                                        {"Picture1", "Image1", "Label1", "Label2"});
    Picture1 = c.faixa;
    Image1 = c.imagem;
    Label1 = c.titulo;
    Label2 = c.dica;

    const QFont fonte = platform::designFont(QStringLiteral("MS Sans Serif"), 9.75);

    txttitulo = campo<platform::TextBox>(this, "txttitulo", fonte, 240, 1500, 6720, 345);
    Label3 = rotulo(this, QStringLiteral("Label3"), QStringLiteral("Título:"), txttitulo,
                    240, 1260, 6720, 240);

    // The box ends at 2175 + 3300 = 5475, which leaves 255 units above the bar at 5730; a taller
    // box needs the bar and the window height moved too.
    txtanotacoes = campo<platform::MultiLineTextBox>(this, "txtanotacoes", fonte, 240, 2175, 6720, 3300);
    Label4 = rotulo(this, QStringLiteral("Label4"), QStringLiteral("Anotação:"), txtanotacoes,
                    240, 1935, 6720, 240);

    lblanotacoes = rotuloOculto(this, QStringLiteral("lblanotacoes"), QString());

    tbropcoes = new platform::Toolbar(this);
    montarBarra(tbropcoes, this, 5730, 7200, kAdicionar);

    setTabOrder(txttitulo, txtanotacoes);

    connect(tbropcoes, &platform::Toolbar::ButtonClick, this, &frmcadanotacoes::tbropcoes_ButtonClick);
    connect(txttitulo, &platform::TextBox::GotFocus, this, &frmcadanotacoes::txttitulo_GotFocus);
    connect(txttitulo, &platform::TextBox::LostFocus, this, &frmcadanotacoes::txttitulo_LostFocus);
    connect(txtanotacoes, &platform::MultiLineTextBox::GotFocus, this, &frmcadanotacoes::txtanotacoes_GotFocus);
    connect(txtanotacoes, &platform::MultiLineTextBox::LostFocus, this, &frmcadanotacoes::txtanotacoes_LostFocus);
}

void frmcadanotacoes::tbropcoes_ButtonClick(const QString &key)
{
    botaoEditor(this, tbropcoes, key, kAdicionar, [this] { adicionar(); }, [this] { editar(); });
}

void frmcadanotacoes::adicionar()
{
    // Tests the trimmed title, so one made of blanks counts as missing, and returns before
    // anything is written.
    if (aparar(txttitulo->text()).isEmpty()) {
        faltaDado(this, QStringLiteral("O título da anotação deve ser digitado!"));
        return;
    }
    // With std::nullopt in place of a key no stored row is looked up, so the values go to a new
    // one.
    gravarRegistro(this, QStringLiteral("anotacoes"), store::LockType::Optimistic, std::nullopt,
                   campos(*this), [] { forms::frmprincipal().carregaranotacoes(); }, kFalhaSalvar);
}

void frmcadanotacoes::editar()
{
    // The row is sought by the title kept in the hidden label, not the one in the box: renaming
    // "Compras" to "Compras 2" must still search for "Compras".
    gravarRegistro(this, QStringLiteral("anotacoes"), store::LockType::Pessimistic,
                   Chave{QStringLiteral("Titulo"), lblanotacoes->text(), identidade}, campos(*this),
                   [] { forms::frmprincipal().carregaranotacoes(); }, kFalhaSalvar);
}

void frmcadanotacoes::txttitulo_GotFocus() { realcar(txttitulo); }
void frmcadanotacoes::txttitulo_LostFocus() { restaurar(txttitulo); }
void frmcadanotacoes::txtanotacoes_GotFocus() { realcar(txtanotacoes); }
void frmcadanotacoes::txtanotacoes_LostFocus() { restaurar(txtanotacoes); }

} // namespace agenda
