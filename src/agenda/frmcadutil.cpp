/*
 * Lays out a small form for useful telephone numbers and stores description and number as one row
 * of table uteis. Toolbar clicks pass through botaoEditor to adicionar or editar, which hand the
 * values from campos to gravarRegistro along with the reload of the main window's list. A change
 * searches by the description in lbldescricao and by identidade, so these must be set before it
 * runs.
 */
#include "agenda/frmcadutil.h"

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
const QString kAdicionar = QStringLiteral("Adicionar tel útil");
const QString kFalhaSalvar = QStringLiteral("Ocorreu o seguinte erro ao tentar incluír os dados: ");

// The columns in the order they are written. The description keeps its
// apostrophes.
Campos campos(const frmcadutil &j)
{
    // Only trimming is applied: "Caixa d'agua " is stored as "Caixa d'agua". Any query built from
    // this key has to cope with the apostrophe.
    return {{QStringLiteral("descricao"), aparar(j.txtdescricao->text())},
            {QStringLiteral("telefone"), maisUmBranco(j.txttel->text())}};
}
} // namespace

frmcadutil::frmcadutil()
{
    setObjectName(QStringLiteral("frmcadutil"));
    setCaption(QStringLiteral("Adicionar telefone útil"));
    // Two single-line fields need less height: the number ends at 2175 + 345 = 2520 and the bar
    // starts at 2730, which leaves 570 units for it.
    prepararJanela(this, 7200, 3300);

    const Cabecalho c = montarCabecalho(this, 7200, QStringLiteral("phone"),
                                        QStringLiteral("TELEFONE ÚTIL"),
                                        QStringLiteral("Utilize está tela para criar/editar telefones úteis"),
                                        {"Picture1", "Image1", "Label1", "Label2"});
    Picture1 = c.faixa;
    Image1 = c.imagem;
    Label1 = c.titulo;
    Label2 = c.dica;

    const QFont fonte = platform::designFont(QStringLiteral("MS Sans Serif"), 9.75);

    txtdescricao = campo<platform::TextBox>(this, "txtdescricao", fonte, 240, 1500, 6720, 345);
    Label3 = rotulo(this, QStringLiteral("Label3"), QStringLiteral("Descrição:"), txtdescricao,
                    240, 1260, 6720, 240);

    // Half the width of the description, 3360 against 6720, with the same left edge at 240.
    txttel = campo<platform::TextBox>(this, "txttel", fonte, 240, 2175, 3360, 345);
    Label4 = rotulo(this, QStringLiteral("Label4"), QStringLiteral("Telefone:"), txttel,
                    240, 1935, 3360, 240);

    lbldescricao = rotuloOculto(this, QStringLiteral("lbldescricao"), QString());

    tbropcoes = new platform::Toolbar(this);
    montarBarra(tbropcoes, this, 2730, 7200, kAdicionar);

    setTabOrder(txtdescricao, txttel);

    connect(tbropcoes, &platform::Toolbar::ButtonClick, this, &frmcadutil::tbropcoes_ButtonClick);
    connect(txtdescricao, &platform::TextBox::GotFocus, this, &frmcadutil::txtdescricao_GotFocus);
    connect(txtdescricao, &platform::TextBox::LostFocus, this, &frmcadutil::txtdescricao_LostFocus);
    connect(txttel, &platform::TextBox::GotFocus, this, &frmcadutil::txttel_GotFocus);
    connect(txttel, &platform::TextBox::LostFocus, this, &frmcadutil::txttel_LostFocus);
}

// Nothing needs preparing on load, so values a caller has put in the boxes are left alone.
void frmcadutil::Form_Load() {}

void frmcadutil::tbropcoes_ButtonClick(const QString &key)
{
    botaoEditor(this, tbropcoes, key, kAdicionar, [this] { adicionar(); }, [this] { editar(); });
}

void frmcadutil::adicionar()
{
    // A description of blanks only is refused before the table is touched; the number is not
    // tested and may stay empty.
    if (aparar(txtdescricao->text()).isEmpty()) {
        faltaDado(this, QStringLiteral("A descricao do telefone deve ser digitado!"));
        return;
    }
    // Adding asks for a pessimistic lock and changing for an optimistic one, the reverse of the
    // note form, so the calls are not interchangeable copies.
    gravarRegistro(this, QStringLiteral("uteis"), store::LockType::Pessimistic, std::nullopt,
                   campos(*this), [] { forms::frmprincipal().carregaruteis(); }, kFalhaSalvar);
}

void frmcadutil::editar()
{
    // Uses the description as it was stored, not as it now reads in the box, so correcting
    // "Bombeiro" to "Bombeiros" still finds the old row.
    gravarRegistro(this, QStringLiteral("uteis"), store::LockType::Optimistic,
                   Chave{QStringLiteral("descricao"), lbldescricao->text(), identidade}, campos(*this),
                   [] { forms::frmprincipal().carregaruteis(); }, kFalhaSalvar);
}

// Run by the signal connections made in the constructor; without the LostFocus half a box would
// keep its highlight after the user moves on.
void frmcadutil::txtdescricao_GotFocus() { realcar(txtdescricao); }
void frmcadutil::txtdescricao_LostFocus() { restaurar(txtdescricao); }
void frmcadutil::txttel_GotFocus() { realcar(txttel); }
void frmcadutil::txttel_LostFocus() { restaurar(txttel); }

} // namespace agenda
