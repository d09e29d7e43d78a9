#include "agenda/frmprincipal.h"

#include <QCursor>
#include <QLabel>
#include <QDate>
#include <QMenu>

#include "agenda/editores.h"
#include "agenda/forms.h"
#include "agenda/frmcadagenda.h"
#include "agenda/frmcadanotacoes.h"
#include "agenda/frmcadcompromisso.h"
#include "agenda/frmcadsenhas.h"
#include "agenda/frmcadutil.h"
#include "agenda/frmprincipal_interno.h"
#include "output/mensagemerro.h"
#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/errors.h"
#include "platform/listview.h"
#include "platform/picture.h"
#include "platform/services.h"
#include "platform/tabcontrol.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "store/connection.h"
#include "store/modules.h"

namespace agenda {

using platform::resumeNext;

// ---------------------------------------------------------------------------
// Record actions

namespace {

store::Connection &conexaoCompartilhada()
{
    if (!ModfuncBasicas::cn)
        throw platform::Error(QStringLiteral("Não há conexão com o banco de dados."));
    return *ModfuncBasicas::cn;
}

int linhaSelecionada(const platform::ListView *lista)
{
    const int i = lista->selectedIndex();
    if (i < 0 || i >= lista->itemCount())
        throw platform::Error(QStringLiteral("Nenhum item selecionado na lista."));
    return i;
}

// The selected row's own text (column 0) or one of its sub-items.
QString textoSelecionado(const platform::ListView *lista, int coluna)
{
    return lista->subItem(linhaSelecionada(lista), coluna);
}

// What picks the record of the selected row: the identity the row was
// loaded from, still carrying the key text the row shows (a record that
// took the identity of a removed one is not it).
editores::Selecao selecaoDaLinha(const platform::ListView *lista, const QString &coluna,
                                 int colunaChave)
{
    const int i = linhaSelecionada(lista);
    const QString chave = lista->subItem(i, colunaChave);
    return editores::selecaoDoRegistro(coluna, chave, lista->itemIdentity(i));
}

// Reads the record of the selected row; none when it is no longer stored.
void abrirDaLinha(store::Recordset &r, const QString &tabela, const platform::ListView *lista,
                  const QString &coluna, int colunaChave)
{
    const editores::Selecao s = selecaoDaLinha(lista, coluna, colunaChave);
    r.open(QStringLiteral("select * from ") + tabela + s.condicao, ModfuncBasicas::cn,
           store::CursorType::Keyset, store::LockType::ReadOnly, s.parametros);
}

// Writes a column into a text box, combo box or label; a Null throws, so
// the control keeps what it held.
template <class Controle>
void escrever(const store::Recordset &r, const char *coluna, Controle *controle)
{
    controle->setText(r.text(QString::fromLatin1(coluna)));
}

// A stored date "yyyy/mm/dd" in the picker's form "dd/mm/yyyy". The blank
// the editors store for "no date" clears the picker rather than leaving
// another record's date in it.
QString dataParaSeletor(const QString &gravada)
{
    const QString t = gravada.trimmed();
    if (t.isEmpty())
        return QString();
    const QDate d = interno::lerDataGravada(t);
    if (!d.isValid())
        throw platform::Error(QStringLiteral("A data gravada \"%1\" não é uma data válida.").arg(gravada));
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

void escreverData(const store::Recordset &r, const char *coluna, platform::DatePicker *seletor)
{
    seletor->setValue(dataParaSeletor(r.text(QString::fromLatin1(coluna))));
}

void menuDaLista(frmprincipal &janela, int button, QMenu *menu)
{
    if (button != 2)
        return;
    if (janela.popUpMenu)
        janela.popUpMenu(menu);
    else
        menu->popup(QCursor::pos());
}

// The contact editor's activation step: its first tab in front, then the
// window takes the focus.
void ativarCadastroContato(frmcadagenda &f)
{
    resumeNext([&] { f.xtab->setActiveTab(0); });
    resumeNext([&] { f.activateWindow(); });
}

struct Remocao {
    platform::ListView *lista;
    int colunaPergunta; // what the question names
    int colunaChave;    // the list column that holds the key text
    const char *pergunta;
    const char *tabela;
    const char *coluna; // the key column the key text matches
    const char *confirmacao;
};

void remover(QWidget *dono, const Remocao &r, const std::function<void()> &recarregar)
{
    try {
        ModfuncBasicas::conectar();
        const QString nome = textoSelecionado(r.lista, r.colunaPergunta);
        if (platform::msgBox(dono,
                             QString::fromUtf8(r.pergunta) + nome + QStringLiteral(" do banco de dados?"),
                             platform::MsgIcon::Question, platform::MsgButtons::YesNo,
                             QStringLiteral("Confirmar?"), platform::MsgResult::Yes)
            != platform::MsgResult::Yes)
            return;
        const editores::Selecao s =
            selecaoDaLinha(r.lista, QString::fromLatin1(r.coluna), r.colunaChave);
        conexaoCompartilhada().execute(QStringLiteral("delete from ") + QString::fromLatin1(r.tabela)
                                           + s.condicao,
                                       s.parametros);
        conexaoCompartilhada().close();
        platform::msgBox(dono, QString::fromUtf8(r.confirmacao), platform::MsgIcon::Information,
                         platform::MsgButtons::Ok, QStringLiteral("Info"));
        recarregar();
    } catch (const std::exception &e) {
        output::erroComum(dono, e);
    }
}

} // namespace

void frmprincipal::lstagenda_DblClick() { editaragenda(); }
void frmprincipal::lstagenda_MouseDown(int button, int, int, int) { menuDaLista(*this, button, mnudexlo); }
void frmprincipal::lstcompromisso_DblClick() { editarcompromisso(); }
void frmprincipal::lstcompromisso_MouseDown(int button, int, int, int) { menuDaLista(*this, button, mnucompromisso); }
void frmprincipal::lstsenhas_DblClick() { editarsenhas(); }
void frmprincipal::lstsenhas_MouseDown(int button, int, int, int) { menuDaLista(*this, button, mnusenhas); }
void frmprincipal::lstuteis_DblClick() { editaruteis(); }
void frmprincipal::lstuteis_MouseDown(int button, int, int, int) { menuDaLista(*this, button, mnuuteis); }
void frmprincipal::lstanotacoes_DblClick() { editaranotacoes(); }
void frmprincipal::lstanotacoes_MouseDown(int button, int, int, int) { menuDaLista(*this, button, mnuanotacoes); }

// The add commands show the editor and set its add captions; whatever its
// boxes hold stays.
void frmprincipal::mnuadicionartel_Click()
{
    frmcadagenda &f = forms::frmcadagenda();
    f.show();
    f.setCaption(QStringLiteral("Adicionar novo contato"));
    f.tbropcoes->button(2).setCaption(QStringLiteral("Adicionar Contato"));
    ativarCadastroContato(f);
}
void frmprincipal::mnueditartel_Click() { editaragenda(); }
void frmprincipal::mnuremovertel_Click() { removeragenda(); }
void frmprincipal::mnuadcomp_Click()
{
    frmcadcompromisso &f = forms::frmcadcompromisso();
    f.show();
    f.tbropcoes->button(2).setCaption(QStringLiteral("Adicionar Compromisso"));
}
void frmprincipal::mnuedcomp_Click() { editarcompromisso(); }
void frmprincipal::mnurecomp_Click() { removercompromisso(); }
void frmprincipal::mnuadicionaran_Click()
{
    frmcadanotacoes &f = forms::frmcadanotacoes();
    f.show();
    f.setCaption(QStringLiteral("Adicionar anotação"));
    f.tbropcoes->button(2).setCaption(QStringLiteral("Adicionar Anotação"));
}
void frmprincipal::mnueditaran_Click() { editaranotacoes(); }
void frmprincipal::mnuremoveran_Click() { removeranotacoes(); }
void frmprincipal::mnuadicionars_Click()
{
    frmcadsenhas &f = forms::frmcadsenhas();
    f.show();
    f.setCaption(QStringLiteral("Adicionar senha/serial"));
    f.tbropcoes->button(2).setCaption(QStringLiteral("Adicionar senha/serial"));
}
void frmprincipal::mnueditars_Click() { editarsenhas(); }
void frmprincipal::mnuremovers_Click() { removersenhas(); }
void frmprincipal::mnuadicionaru_Click()
{
    frmcadutil &f = forms::frmcadutil();
    f.show();
    f.setCaption(QStringLiteral("Adicionar telefone útil"));
    f.tbropcoes->button(2).setCaption(QStringLiteral("Adicionar tel útil"));
}
void frmprincipal::mnueditaru_Click() { editaruteis(); }
void frmprincipal::mnuremoveru_Click() { removeruteis(); }

// The change fills of notes, passwords, useful phones and contacts pass
// over each failing step: the editor still opens in change mode and a
// control whose column cannot be read keeps what it held. They read on the
// shared connection, opened first when an earlier step (a good sign-in,
// the sign-in administration's save, a removal) left it closed.

void frmprincipal::editaranotacoes()
{
    if (lstanotacoes->itemCount() == 0)
        return;
    resumeNext([] { ModfuncBasicas::garantirconexao(); });
    auto r = store::Recordset::create();
    ModfuncBasicas::rs = r;
    resumeNext([&] {
        abrirDaLinha(*r, QStringLiteral("anotacoes"), lstanotacoes, QStringLiteral("Titulo"), 1);
    });
    frmcadanotacoes &f = forms::frmcadanotacoes();
    f.show();
    resumeNext([&] { f.setCaption(QStringLiteral("Editar Anotação")); });
    resumeNext([&] { f.tbropcoes->button(2).setCaption(QStringLiteral("Editar Anotação")); });
    resumeNext([&] { escrever(*r, "Titulo", f.txttitulo); });
    resumeNext([&] { escrever(*r, "anotacoes", f.txtanotacoes); });
    resumeNext([&] { escrever(*r, "Titulo", f.lblanotacoes); f.identidade = r->rowIdentity(); });
}

void frmprincipal::removeranotacoes()
{
    remover(this,
            {lstanotacoes, 1, 1, "Tem certeza que deseja remover a anotação de título ",
             "anotacoes", "Titulo",
             "Anotação removida com sucesso do banco de dados!"},
            [this] { carregaranotacoes(); });
}

void frmprincipal::editarsenhas()
{
    if (lstsenhas->itemCount() == 0)
        return;
    resumeNext([] { ModfuncBasicas::garantirconexao(); });
    auto r = store::Recordset::create();
    ModfuncBasicas::rs = r;
    resumeNext([&] {
        abrirDaLinha(*r, QStringLiteral("senhas"), lstsenhas, QStringLiteral("descricao"), 1);
    });
    frmcadsenhas &f = forms::frmcadsenhas();
    f.show();
    resumeNext([&] { f.setCaption(QStringLiteral("Editar senha/serial")); });
    resumeNext([&] { f.tbropcoes->button(2).setCaption(QStringLiteral("Editar senha/serial")); });
    resumeNext([&] { escrever(*r, "descricao", f.txtdescricao); });
    resumeNext([&] { escrever(*r, "senha", f.txtsenha); });
    resumeNext([&] { escrever(*r, "adicionais", f.txtcomentario); });
    resumeNext([&] { escrever(*r, "descricao", f.lbldescricao); f.identidade = r->rowIdentity(); });
}

void frmprincipal::removersenhas()
{
    remover(this,
            {lstsenhas, 1, 1, "Tem certeza que deseja remover a senha ",
             "senhas", "descricao",
             "Senha removida com sucesso do banco de dados!"},
            [this] { carregarsenhas(); });
}

void frmprincipal::editaruteis()
{
    if (lstuteis->itemCount() == 0)
        return;
    resumeNext([] { ModfuncBasicas::garantirconexao(); });
    auto r = store::Recordset::create();
    ModfuncBasicas::rs = r;
    resumeNext([&] {
        abrirDaLinha(*r, QStringLiteral("uteis"), lstuteis, QStringLiteral("descricao"), 1);
    });
    frmcadutil &f = forms::frmcadutil();
    f.show();
    resumeNext([&] { f.setCaption(QStringLiteral("Editar telefone útil")); });
    resumeNext([&] { f.tbropcoes->button(2).setCaption(QStringLiteral("Editar tel útil")); });
    resumeNext([&] { escrever(*r, "descricao", f.txtdescricao); });
    resumeNext([&] { escrever(*r, "telefone", f.txttel); });
    resumeNext([&] { escrever(*r, "descricao", f.lbldescricao); f.identidade = r->rowIdentity(); });
}

void frmprincipal::removeruteis()
{
    remover(this,
            {lstuteis, 1, 1, "Tem certeza que deseja remover o telefone ",
             "uteis", "descricao",
             "Telefone removido com sucesso do banco de dados!"},
            [this] { carregaruteis(); });
}

// The contact change reads through a result set of its own: the editor's
// load step fills its address lists through the shared one.
void frmprincipal::editaragenda()
{
    if (lstagenda->itemCount() == 0)
        return;
    resumeNext([] { ModfuncBasicas::garantirconexao(); });
    auto r = store::Recordset::create();
    resumeNext([&] {
        abrirDaLinha(*r, QStringLiteral("agenda"), lstagenda, QStringLiteral("nome"), 1);
    });
    frmcadagenda &f = forms::frmcadagenda();
    f.show();
    resumeNext([&] { escrever(*r, "nome", f.lblnome); f.identidade = r->rowIdentity(); });
    resumeNext([&] { f.setCaption(QStringLiteral("Editar agenda de contato")); });
    resumeNext([&] { f.tbropcoes->button(2).setCaption(QStringLiteral("Editar contato")); });
    resumeNext([&] { escrever(*r, "nome", f.txtnome); });
    resumeNext([&] { escrever(*r, "ddd", f.txtddd); });
    resumeNext([&] { escrever(*r, "tel", f.txttel); });
    resumeNext([&] { escrever(*r, "cidade", f.cbocidade); });
    resumeNext([&] { escrever(*r, "estado", f.cboestado); });
    resumeNext([&] { escrever(*r, "bairro", f.cbobairro); });
    resumeNext([&] { escrever(*r, "msn", f.txtmsn); });
    resumeNext([&] { escrever(*r, "skype", f.txtskype); });
    resumeNext([&] { escrever(*r, "site", f.txtsite); });
    resumeNext([&] { escrever(*r, "email", f.txtEmail); });
    resumeNext([&] { escrever(*r, "endereco", f.txtendereco); });
    resumeNext([&] { escreverData(*r, "nascimento", f.cbonascimento); });
    resumeNext([&] { escrever(*r, "cel", f.txtcel); });
    resumeNext([&] { escrever(*r, "nextel", f.txtnextel); });
    resumeNext([&] { escrever(*r, "fax", f.txtfax); });
    resumeNext([&] { escrever(*r, "cep", f.cbocep); });
    resumeNext([&] { escrever(*r, "empresa", f.txtempresa); });
    resumeNext([&] { escrever(*r, "telemp", f.txttelemp); });
    resumeNext([&] { escrever(*r, "faxemp", f.txtfaxemp); });
    resumeNext([&] { escrever(*r, "emailemp", f.txtemailemp); });
    resumeNext([&] { escrever(*r, "siteemp", f.txtsiteemp); });
    resumeNext([&] { escrever(*r, "adicional", f.txtinfo); });
    resumeNext([&] { escrever(*r, "local", f.lbllocal); });
    // A stored path that names no picture shows none, rather than the
    // photo of the contact shown before; a record not read leaves it.
    bool lido = false;
    resumeNext([&] { lido = !r->eof(); });
    if (lido && !resumeNext([&] {
            f.imgfoto->setPixmap(platform::loadPicture(r->text(QStringLiteral("local"))));
        }))
        resumeNext([&] { f.imgfoto->clear(); });
    ativarCadastroContato(f);
    resumeNext([&] { r->close(); });
}

void frmprincipal::removeragenda()
{
    remover(this,
            {lstagenda, 1, 1, "Tem certeza que deseja remover o contato ",
             "agenda", "nome",
             "Contato removido com sucesso do banco de dados!"},
            [this] { carregaragenda(); });
}

// The appointment change stops at its first failing step.
void frmprincipal::editarcompromisso()
{
    if (lstcompromisso->itemCount() == 0)
        return;
    try {
        ModfuncBasicas::garantirconexao();
        auto r = store::Recordset::create();
        ModfuncBasicas::rs = r;
        abrirDaLinha(*r, QStringLiteral("compromisso"), lstcompromisso, QStringLiteral("id"), 0);
        frmcadcompromisso &f = forms::frmcadcompromisso();
        f.show();
        f.setCaption(QStringLiteral("Editar compromisso"));
        f.tbropcoes->button(2).setCaption(QStringLiteral("Editar Compromisso"));
        escrever(*r, "descricao", f.txtdescricao);
        escrever(*r, "hora", f.txthora);
        escrever(*r, "local", f.txtlocal);
        escreverData(*r, "Data", f.cbodata);
        escrever(*r, "Titulo", f.txttitulo);
        escrever(*r, "id", f.lblid);
        f.identidade = r->rowIdentity();
    } catch (const std::exception &e) {
        output::erroComum(this, e);
    }
}

// The appointment loader reads on the open connection and opens none, so
// the removal reconnects before it shows every appointment again.
void frmprincipal::removercompromisso()
{
    remover(this,
            {lstcompromisso, 3, 0, "Tem certeza que deseja remover o compromisso ",
             "compromisso", "id",
             "Compromisso removido com sucesso do banco de dados!"},
            [this] {
                ModfuncBasicas::conectar();
                carregarcompromisso(QStringLiteral("Select * from compromisso"));
            });
}

} // namespace agenda
