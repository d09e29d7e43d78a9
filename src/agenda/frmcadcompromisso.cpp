/*
 * Lays out the appointment form and writes it to table compromisso, driving the record set
 * directly inside each method. Toolbar clicks reach adicionar or editar through botaoEditor. Both
 * make sure the shared connection is open, fill the row, call update, reload the appointments of
 * the main window and then unload the form. An exception at any of these steps goes to the
 * handler, which reports it and skips the steps that were left. A change also needs lblid and
 * identidade filled beforehand, and does its reading and writing inside a transaction.
 */
#include "agenda/frmcadcompromisso.h"

#include <QLabel>

#include "agenda/editores.h"
#include "agenda/forms.h"
#include "agenda/frmprincipal.h"
#include "platform/datepicker.h"
#include "platform/errors.h"
#include "platform/fonts.h"
#include "platform/services.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "store/modules.h"

namespace agenda {

using namespace editores;

namespace {
const QString kAdicionar = QStringLiteral("Adicionar Compromisso");
// Has neither a filter nor an order, so after a save the main window is asked for every
// appointment, whatever selection it showed before.
const QString kTodos = QStringLiteral("Select * from compromisso");
} // namespace

frmcadcompromisso::frmcadcompromisso()
{
    setObjectName(QStringLiteral("frmcadcompromisso"));
    setCaption(QStringLiteral("Cadastro de compromisso"));
    prepararJanela(this, 7200, 6900);

    const Cabecalho c = montarCabecalho(this, 7200, QStringLiteral("appointment"),
                                        QStringLiteral("COMPROMISSOS"),
                                        QStringLiteral("Utilize está tela para criar/editar seus compromissos"),
                                        {"Picture1", "Image1", "Label1", "Label2"});
    Picture1 = c.faixa;
    Image1 = c.imagem;
    Label1 = c.titulo;
    Label2 = c.dica;

    const QFont fonte = platform::designFont(QStringLiteral("MS Sans Serif"), 9.75);

    // Date and time share one row: the date ends at 240 + 1815 = 2055 and the time starts at 2175,
    // a gap of 120.
    cbodata = campo<platform::DatePicker>(this, "cbodata", fonte, 240, 1500, 1815, 345);
    Label3 = rotulo(this, QStringLiteral("Label3"), QStringLiteral("Data:"), cbodata,
                    240, 1260, 1815, 240);

    txthora = campo<platform::TextBox>(this, "txthora", fonte, 2175, 1500, 1335, 345);
    txthora->setMaxLength(20);
    Label4 = rotulo(this, QStringLiteral("Label4"), QStringLiteral("Hora:"), txthora,
                    2175, 1260, 1335, 240);

    txttitulo = campo<platform::TextBox>(this, "txttitulo", fonte, 240, 2175, 6720, 345);
    txttitulo->setMaxLength(150);
    Label5 = rotulo(this, QStringLiteral("Label5"), QStringLiteral("Título:"), txttitulo,
                    240, 1935, 6720, 240);

    txtlocal = campo<platform::TextBox>(this, "txtlocal", fonte, 240, 2850, 6720, 345);
    txtlocal->setMaxLength(150);
    Label7 = rotulo(this, QStringLiteral("Label7"), QStringLiteral("Local:"), txtlocal,
                    240, 2610, 6720, 240);

    txtdescricao = campo<platform::MultiLineTextBox>(this, "txtdescricao", fonte, 240, 3525, 6720, 2550);
    Label8 = rotulo(this, QStringLiteral("Label8"), QStringLiteral("Descrição:"), txtdescricao,
                    240, 3285, 6720, 240);

    // Starts with the text "Label6", which is not an id; the caller has to put the real id here
    // before a change is saved.
    lblid = rotuloOculto(this, QStringLiteral("lblid"), QStringLiteral("Label6"));

    tbropcoes = new platform::Toolbar(this);
    montarBarra(tbropcoes, this, 6330, 7200, kAdicionar, 2700);

    setTabOrder(cbodata, txthora);
    setTabOrder(txthora, txttitulo);
    setTabOrder(txttitulo, txtlocal);
    setTabOrder(txtlocal, txtdescricao);

    connect(tbropcoes, &platform::Toolbar::ButtonClick, this, &frmcadcompromisso::tbropcoes_ButtonClick);
}

void frmcadcompromisso::Form_Load()
{
    // Proposes today's date, and a failure here does not stop the form from loading. A stored date
    // must be set after this has run, or today's date replaces it.
    platform::resumeNext([&] { cbodata->setDate(platform::now().date()); });
}

void frmcadcompromisso::tbropcoes_ButtonClick(const QString &key)
{
    botaoEditor(this, tbropcoes, key, kAdicionar, [this] { adicionar(); }, [this] { editar(); });
}

// Works on the shared connection as earlier steps left it, opening one
// only when it is not open; the result set stays in the shared place.
void frmcadcompromisso::adicionar()
{
    try {
        ModfuncBasicas::garantirconexao();
        store::Recordset &r = abrirTabela(QStringLiteral("compromisso"), store::LockType::Optimistic);
        // Opens a blank row that the setValue calls fill; nothing is stored until update, so a
        // failure in between leaves no half-filled appointment.
        r.addNew();
        r.setValue(QStringLiteral("Data"), dataArmazenada(cbodata->value()));
        // The time gets a trailing blank here: "14:30" is stored as "14:30 ", while editar stores
        // "14:30". Code that compares times has to accept both forms.
        r.setValue(QStringLiteral("hora"), maisUmBranco(txthora->text()));
        r.setValue(QStringLiteral("Titulo"), aparar(txttitulo->text()));
        r.setValue(QStringLiteral("local"), maisUmBranco(txtlocal->text()));
        r.setValue(QStringLiteral("descricao"), maisUmBranco(txtdescricao->text()));
        r.update();
        // Comes after update so that the reloaded list includes the new row. If the reload throws,
        // the appointment is already stored but the form is not unloaded.
        forms::frmprincipal().carregarcompromisso(kTodos);
        unload();
    } catch (const std::exception &e) {
        erro(this, QStringLiteral("Ocorreu o seguinte erro ao tentar cadastrar os dados: "), e);
    }
}

// A change stores the time without the trailing blank.
void frmcadcompromisso::editar()
{
    try {
        ModfuncBasicas::garantirconexao();
        // Read and written under one lock: no other user's write between.
        store::ImmediateTransaction transacao(ModfuncBasicas::cn);
        // Looks the row up by the id in the hidden label together with identidade. It must follow
        // the start of the transaction, so that the row read is the one written.
        store::Recordset &r = abrirPorChave(QStringLiteral("compromisso"), QStringLiteral("id"),
                                            lblid->text(), store::LockType::Optimistic,
                                            identidade);
        r.setValue(QStringLiteral("Data"), dataArmazenada(cbodata->value()));
        r.setValue(QStringLiteral("hora"), aparar(txthora->text()));
        r.setValue(QStringLiteral("Titulo"), aparar(txttitulo->text()));
        r.setValue(QStringLiteral("local"), maisUmBranco(txtlocal->text()));
        r.setValue(QStringLiteral("descricao"), maisUmBranco(txtdescricao->text()));
        r.update();
        // Commits before the reload, so an error while refreshing the list cannot undo the change;
        // an exception before this point never reaches the commit.
        transacao.commit();
        forms::frmprincipal().carregarcompromisso(kTodos);
        unload();
    } catch (const std::exception &e) {
        erro(this, QStringLiteral("Ocorreu o seguinte erro ao tentar editar os dados: "), e);
    }
}

} // namespace agenda
