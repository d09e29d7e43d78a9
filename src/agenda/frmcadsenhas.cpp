/*
 * Lays out the form for passwords and serials and stores description, secret and comments as one
 * row of table senhas. The toolbar leads to adicionar or editar by way of botaoEditor, and both
 * send the values from campos to gravarRegistro. After a save, the callback passed along reloads
 * the password list of the main window. The description serves as the key, so a change depends on
 * lbldescricao holding it exactly as stored, with identidade beside it.
 */
#include "agenda/frmcadsenhas.h"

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
const QString kAdicionar = QStringLiteral("Adicionar senha/serial");
// Shared by adding and changing, so a new wording shows up in both cases.
const QString kFalhaSalvar = QStringLiteral("Ocorreu o seguinte erro ao tentar incluír os dados: ");

// The columns in the order they are written. The description is the key and
// is stored with its blanks; only its apostrophes go.
Campos campos(const frmcadsenhas &j)
{
    // Without trimming, "Editor d'imagem " becomes "Editor dimagem " and keeps its last blank.
    // Trimming here alone would make new keys differ from those already stored.
    return {{QStringLiteral("descricao"), semApostrofos(j.txtdescricao->text())},
            {QStringLiteral("senha"), maisUmBranco(j.txtsenha->text())},
            {QStringLiteral("adicionais"), maisUmBranco(j.txtcomentario->text())}};
}
} // namespace

frmcadsenhas::frmcadsenhas()
{
    setObjectName(QStringLiteral("frmcadsenhas"));
    setCaption(QStringLiteral("Senhas"));
    // The height of 6300 leaves 570 units for the bar placed at 5730; the comment box ends above
    // it, at 2850 + 2625 = 5475.
    prepararJanela(this, 7200, 6300);

    const Cabecalho c = montarCabecalho(this, 7200, QStringLiteral("password"),
                                        QStringLiteral("SENHAS/SERIAIS"),
                                        QStringLiteral("Utilize está tela para criar/editar senhas e/ou seriais "),
                                        {"Picture1", "Image1", "Label1", "Label2"});
    Picture1 = c.faixa;
    Image1 = c.imagem;
    Label1 = c.titulo;
    Label2 = c.dica;

    const QFont fonte = platform::designFont(QStringLiteral("MS Sans Serif"), 9.75);

    txtdescricao = campo<platform::TextBox>(this, "txtdescricao", fonte, 240, 1500, 6720, 345);
    Label3 = rotulo(this, QStringLiteral("Label3"), QStringLiteral("Nome do software/senha:"),
                    txtdescricao, 240, 1260, 6720, 240);

    txtsenha = campo<platform::TextBox>(this, "txtsenha", fonte, 240, 2175, 6720, 345);
    Label4 = rotulo(this, QStringLiteral("Label4"), QStringLiteral("Senha/Serial:"), txtsenha,
                    240, 1935, 6720, 240);

    txtcomentario = campo<platform::MultiLineTextBox>(this, "txtcomentario", fonte, 240, 2850, 6720, 2625);
    Label5 = rotulo(this, QStringLiteral("Label5"), QStringLiteral("Comentários:"), txtcomentario,
                    240, 2610, 6720, 240);

    // Empty until a caller fills it for a change; adding never reads it.
    lbldescricao = rotuloOculto(this, QStringLiteral("lbldescricao"), QString());

    tbropcoes = new platform::Toolbar(this);
    montarBarra(tbropcoes, this, 5730, 7200, kAdicionar);

    // The two calls form a chain, description to secret to comments. A field added between them
    // needs its own link, or Tab visits it out of turn.
    setTabOrder(txtdescricao, txtsenha);
    setTabOrder(txtsenha, txtcomentario);

    connect(tbropcoes, &platform::Toolbar::ButtonClick, this, &frmcadsenhas::tbropcoes_ButtonClick);
    connect(txtdescricao, &platform::TextBox::GotFocus, this, &frmcadsenhas::txtdescricao_GotFocus);
    connect(txtdescricao, &platform::TextBox::LostFocus, this, &frmcadsenhas::txtdescricao_LostFocus);
    connect(txtsenha, &platform::TextBox::GotFocus, this, &frmcadsenhas::txtsenha_GotFocus);
    connect(txtsenha, &platform::TextBox::LostFocus, this, &frmcadsenhas::txtsenha_LostFocus);
    connect(txtcomentario, &platform::MultiLineTextBox::GotFocus, this, &frmcadsenhas::txtcomentario_GotFocus);
    connect(txtcomentario, &platform::MultiLineTextBox::LostFocus, this, &frmcadsenhas::txtcomentario_LostFocus);
}

void frmcadsenhas::tbropcoes_ButtonClick(const QString &key)
{
    botaoEditor(this, tbropcoes, key, kAdicionar, [this] { adicionar(); }, [this] { editar(); });
}

void frmcadsenhas::adicionar()
{
    // Trimming serves only this test: a description of blanks is refused, yet one such as "Editor
    // " passes and is stored with its blank.
    if (aparar(txtdescricao->text()).isEmpty()) {
        faltaDado(this, QStringLiteral("A descrição da senha deve ser digitado!"));
        return;
    }
    // The reload callback captures nothing, since it reaches the main window through
    // forms::frmprincipal() and does not rely on this form.
    gravarRegistro(this, QStringLiteral("senhas"), store::LockType::Optimistic, std::nullopt,
                   campos(*this), [] { forms::frmprincipal().carregarsenhas(); }, kFalhaSalvar);
}

void frmcadsenhas::editar()
{
    // The old description comes from the hidden label and the new one from campos, so the key
    // itself can be changed in the same save.
    gravarRegistro(this, QStringLiteral("senhas"), store::LockType::Optimistic,
                   Chave{QStringLiteral("descricao"), lbldescricao->text(), identidade}, campos(*this),
                   [] { forms::frmprincipal().carregarsenhas(); }, kFalhaSalvar);
}

// The focus handlers work in pairs: what realcar does to a box on entry, restaurar takes back on
// leaving. A new field needs both handlers and both connections.
void frmcadsenhas::txtdescricao_GotFocus() { realcar(txtdescricao); }
void frmcadsenhas::txtdescricao_LostFocus() { restaurar(txtdescricao); }
void frmcadsenhas::txtsenha_GotFocus() { realcar(txtsenha); }
void frmcadsenhas::txtsenha_LostFocus() { restaurar(txtsenha); }
void frmcadsenhas::txtcomentario_GotFocus() { realcar(txtcomentario); }
void frmcadsenhas::txtcomentario_LostFocus() { restaurar(txtcomentario); }

} // namespace agenda
