/*
 * Describes the five record kinds as data and drives the main window's lists and menus for the
 * tests. In each Tipo, linha gives the columns to store for a name and preenchido the texts the
 * editor should then show; conteudo reads those controls and marcar overwrites them. preenchido
 * and conteudo are compared as whole lists, so their orders must match position by position. A
 * test stores rows, calls recarregar to bring them into the lists, picks one with selecionar and
 * fires a menu entry with acionar.
 */
#include "acoes_apoio.h"

#include <QAction>
#include <QLabel>

#include "agenda/forms.h"
#include "agenda/frmcadagenda.h"
#include "agenda/frmcadanotacoes.h"
#include "agenda/frmcadcompromisso.h"
#include "agenda/frmcadsenhas.h"
#include "agenda/frmcadutil.h"
#include "editores_apoio.h"
#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/listview.h"
#include "platform/textbox.h"

namespace acoes_testing {

namespace {

// "coluna n " : a stored value that tells which row it came from.
QString de(const char *coluna, const QString &n)
{
    // The closing blank is part of the value: de("tel", "Beta") is "tel Beta ", stored by linha
    // and expected again by preenchido, so a trimmed text shows up as a difference.
    return QString::fromUtf8(coluna) + ' ' + n + ' ';
}

// ddd takes five characters in its box, so it is the same for every row.
const char *const colunasContato[] = {"tel",      "cidade", "estado", "bairro", "msn",
                                      "skype", "site",     "email",  "endereco", "cel",  "nextel",
                                      "fax",   "cep",      "empresa", "telemp", "faxemp", "emailemp",
                                      "siteemp", "adicional"};

agenda::frmcadagenda &contatos() { return forms::frmcadagenda(); }

// The order is that of the contact entry's preenchido: 24 texts, with the name in positions 0 and
// 1, the date in 12 and the photo path last.
QStringList conteudoContato()
{
    agenda::frmcadagenda &f = contatos();
    return {f.lblnome->text(),     f.txtnome->text(),     f.txtddd->text(),      f.txttel->text(),
            f.cbocidade->text(),   f.cboestado->text(),   f.cbobairro->text(),   f.txtmsn->text(),
            f.txtskype->text(),    f.txtsite->text(),     f.txtEmail->text(),    f.txtendereco->text(),
            f.cbonascimento->value(), f.txtcel->text(),   f.txtnextel->text(),   f.txtfax->text(),
            f.cbocep->text(),      f.txtempresa->text(),  f.txttelemp->text(),   f.txtfaxemp->text(),
            f.txtemailemp->text(), f.txtsiteemp->text(),  f.txtinfo->text(),     f.lbllocal->text()};
}

// Gives the controls numbered texts, so that one can't be mistaken for another. With "valor " the
// labels get 1 and 2, the text boxes 3 to 17, the combo boxes 18 to 22 and txtinfo "valor 23"; the
// numbers follow the loops, not the order of conteudoContato.
void marcarContato(const QString &m)
{
    agenda::frmcadagenda &f = contatos();
    int i = 0;
    auto t = [&] { return m + QString::number(++i); };
    for (QLabel *l : {f.lblnome, f.lbllocal})
        l->setText(t());
    for (platform::TextBox *b : {f.txtnome, f.txtddd, f.txttel, f.txtmsn, f.txtskype, f.txtsite,
                                 f.txtEmail, f.txtcel, f.txtnextel, f.txtfax, f.txtempresa,
                                 f.txttelemp, f.txtfaxemp, f.txtemailemp, f.txtsiteemp})
        b->setText(t());
    // txtendereco is a combo box in spite of its prefix.
    for (platform::ComboBox *c : {f.cbocidade, f.cboestado, f.cbobairro, f.txtendereco, f.cbocep})
        c->setText(t());
    f.txtinfo->setText(t());
    // A picker holds a date, so it gets a valid one that differs from the fixture's 15/03/1980.
    f.cbonascimento->setValue("02/01/2003");
}

} // namespace

// Built once, on the first call, and tests keep references into it. The lambdas reach an editor
// only when called, so the table can be made before a window exists. The values are positional:
// the four captions run add window, add ok, change window, change ok, and swapping two would still
// compile.
const std::vector<Tipo> &tipos()
{
    static const std::vector<Tipo> t = {
        {"anotacoes", "anotacoes", "Titulo", &agenda::frmprincipal::lstanotacoes,
         &agenda::frmprincipal::mnuanotacoes, 4, "mnuadicionaran", "mnueditaran", "mnuremoveran",
         "adanotacao", "Adicionar anotação", "Adicionar Anotação", "Editar Anotação",
         "Editar Anotação", "Tem certeza que deseja remover a anotação de título ",
         "Anotação removida com sucesso do banco de dados!", true,
         [](const QString &n) { return Campos{{"Titulo", n}, {"anotacoes", de("texto", n)}}; },
         [](const QString &n, const QString &) { return QStringList{n, de("texto", n), n}; },
         []() -> platform::Form & { return forms::frmcadanotacoes(); },
         [] { return platform::isFormLoaded<agenda::frmcadanotacoes>(); },
         [] { return forms::frmcadanotacoes().tbropcoes; },
         [] {
             // The label comes last and should repeat the title, hence n at both ends of
             // preenchido.
             auto &f = forms::frmcadanotacoes();
             return QStringList{f.txttitulo->text(), f.txtanotacoes->text(), f.lblanotacoes->text()};
         },
         [](const QString &m) {
             auto &f = forms::frmcadanotacoes();
             f.txttitulo->setText(m + "1");
             f.txtanotacoes->setText(m + "2");
             f.lblanotacoes->setText(m + "3");
         },
         [](const QString &n) { forms::frmcadanotacoes().txttitulo->setText(n); }},

        {"senhas", "senhas", "descricao", &agenda::frmprincipal::lstsenhas,
         &agenda::frmprincipal::mnusenhas, 2, "mnuadicionars", "mnueditars", "mnuremovers",
         "adsenha", "Adicionar senha/serial", "Adicionar senha/serial", "Editar senha/serial",
         "Editar senha/serial", "Tem certeza que deseja remover a senha ",
         "Senha removida com sucesso do banco de dados!", true,
         [](const QString &n) {
             // For "Beta" this stores "senha Beta " and "nota Beta "; the adicionais column is the
             // one txtcomentario shows.
             return Campos{{"descricao", n}, {"senha", de("senha", n)}, {"adicionais", de("nota", n)}};
         },
         [](const QString &n, const QString &) {
             return QStringList{n, de("senha", n), de("nota", n), n};
         },
         []() -> platform::Form & { return forms::frmcadsenhas(); },
         [] { return platform::isFormLoaded<agenda::frmcadsenhas>(); },
         [] { return forms::frmcadsenhas().tbropcoes; },
         [] {
             auto &f = forms::frmcadsenhas();
             return QStringList{f.txtdescricao->text(), f.txtsenha->text(), f.txtcomentario->text(),
                                f.lbldescricao->text()};
         },
         [](const QString &m) {
             auto &f = forms::frmcadsenhas();
             f.txtdescricao->setText(m + "1");
             f.txtsenha->setText(m + "2");
             f.txtcomentario->setText(m + "3");
             f.lbldescricao->setText(m + "4");
         },
         [](const QString &n) { forms::frmcadsenhas().txtdescricao->setText(n); }},

        {"uteis", "uteis", "descricao", &agenda::frmprincipal::lstuteis,
         &agenda::frmprincipal::mnuuteis, 3, "mnuadicionaru", "mnueditaru", "mnuremoveru", "adutil",
         "Adicionar telefone útil", "Adicionar tel útil", "Editar telefone útil", "Editar tel útil",
         "Tem certeza que deseja remover o telefone ",
         "Telefone removido com sucesso do banco de dados!", true,
         [](const QString &n) { return Campos{{"descricao", n}, {"telefone", de("tel", n)}}; },
         [](const QString &n, const QString &) { return QStringList{n, de("tel", n), n}; },
         []() -> platform::Form & { return forms::frmcadutil(); },
         [] { return platform::isFormLoaded<agenda::frmcadutil>(); },
         [] { return forms::frmcadutil().tbropcoes; },
         [] {
             auto &f = forms::frmcadutil();
             return QStringList{f.txtdescricao->text(), f.txttel->text(), f.lbldescricao->text()};
         },
         [](const QString &m) {
             auto &f = forms::frmcadutil();
             f.txtdescricao->setText(m + "1");
             f.txttel->setText(m + "2");
             f.lbldescricao->setText(m + "3");
         },
         [](const QString &n) { forms::frmcadutil().txtdescricao->setText(n); }},

        {"contatos", "agenda", "nome", &agenda::frmprincipal::lstagenda,
         &agenda::frmprincipal::mnudexlo, 0, "mnuadicionartel", "mnueditartel", "mnuremovertel",
         "adcontato", "Adicionar novo contato", "Adicionar Contato", "Editar agenda de contato",
         "Editar contato", "Tem certeza que deseja remover o contato ",
         "Contato removido com sucesso do banco de dados!", true,
         [](const QString &n) {
             // nome, ddd, nascimento and local plus the 19 names of colunasContato make 23
             // columns; they fill 24 controls because the name appears in both lblnome and
             // txtnome.
             Campos c{{"nome", n}, {"ddd", "11 "}};
             for (const char *col : colunasContato)
                 c.emplace_back(QString::fromLatin1(col), de(col, n));
             // Stored year first with a closing blank; the picker should show the same day as
             // 15/03/1980.
             c.emplace_back("nascimento", "1980/03/15 ");
             c.emplace_back("local", "foto " + n + ".jpg");
             return c;
         },
         [](const QString &n, const QString &) {
             return QStringList{n,
                                n,
                                "11 ",
                                de("tel", n),
                                de("cidade", n),
                                de("estado", n),
                                de("bairro", n),
                                de("msn", n),
                                de("skype", n),
                                de("site", n),
                                de("email", n),
                                de("endereco", n),
                                "15/03/1980",
                                de("cel", n),
                                de("nextel", n),
                                de("fax", n),
                                de("cep", n),
                                de("empresa", n),
                                de("telemp", n),
                                de("faxemp", n),
                                de("emailemp", n),
                                de("siteemp", n),
                                de("adicional", n),
                                "foto " + n + ".jpg"};
         },
         []() -> platform::Form & { return forms::frmcadagenda(); },
         [] { return platform::isFormLoaded<agenda::frmcadagenda>(); },
         [] { return forms::frmcadagenda().tbropcoes; }, conteudoContato, marcarContato,
         [](const QString &n) { forms::frmcadagenda().txtnome->setText(n); }},

        {"compromissos", "compromisso", "Titulo", &agenda::frmprincipal::lstcompromisso,
         &agenda::frmprincipal::mnucompromisso, 1, "mnuadcomp", "mnuedcomp", "mnurecomp", nullptr,
         QString(), "Adicionar Compromisso", "Editar compromisso", "Editar Compromisso",
         "Tem certeza que deseja remover o compromisso ",
         "Compromisso removido com sucesso do banco de dados!", false,
         // As the appointment editor stores them: title and time without a
         // trailing blank.
         [](const QString &n) {
             // Data must stay first: a test overwrites element 0 to store an empty or invalid
             // date.
             return Campos{{"Data", "2026/12/25"},
                           {"hora", "10:30"},
                           {"Titulo", n},
                           {"local", de("local", n)},
                           {"descricao", de("sobre", n)}};
         },
         [](const QString &n, const QString &id) {
             // Tests also rely on positions here: 0 is the description and 3 the date, which they
             // replace to describe an editor filled only in part. id is the list row's own text,
             // which lblid should show.
             return QStringList{de("sobre", n), "10:30", de("local", n), "25/12/2026", n, id};
         },
         []() -> platform::Form & { return forms::frmcadcompromisso(); },
         [] { return platform::isFormLoaded<agenda::frmcadcompromisso>(); },
         [] { return forms::frmcadcompromisso().tbropcoes; },
         [] {
             auto &f = forms::frmcadcompromisso();
             return QStringList{f.txtdescricao->text(), f.txthora->text(), f.txtlocal->text(),
                                f.cbodata->value(),     f.txttitulo->text(), f.lblid->text()};
         },
         [](const QString &m) {
             auto &f = forms::frmcadcompromisso();
             f.txtdescricao->setText(m + "1");
             f.txthora->setText(m + "2");
             f.txtlocal->setText(m + "3");
             // The picker takes no marker, so title and id continue with 4 and 5 although they
             // stand fifth and sixth in conteudo.
             f.cbodata->setValue("02/01/2003");
             f.txttitulo->setText(m + "4");
             f.lblid->setText(m + "5");
         },
         [](const QString &n) { forms::frmcadcompromisso().txttitulo->setText(n); }},
    };
    return t;
}

// Leaves out the appointments, whose textual is false. The kinds are copied, in the order of the
// table.
std::vector<Tipo> tiposTextuais()
{
    std::vector<Tipo> r;
    for (const Tipo &t : tipos())
        if (t.textual)
            r.push_back(t);
    return r;
}

// Needed after rows are written straight to the database, since the lists show what they last
// loaded. A row deleted afterwards stays in its list, which is how tests choose a record that is
// no longer stored.
void AcoesBase::recarregar()
{
    agenda::frmprincipal &w = janela();
    w.carregaranotacoes();
    w.carregarsenhas();
    w.carregaruteis();
    w.carregaragenda();
    w.carregarcompromisso("Select * from compromisso");
}

int AcoesBase::selecionar(const Tipo &t, const QString &n)
{
    platform::ListView *l = lista(t);
    for (int i = 0; i < l->itemCount(); ++i) {
        // Exact and case-sensitive, so "COMPRAS" passes over "Compras"; among equal names the
        // first row wins. An appointment "Beta" is looked for as "Beta " in column 3, a text kind
        // as "Beta" in column 1.
        if (l->subItem(i, colunaNome(t)) == comoMostrado(t, n)) {
            l->setSelectedIndex(i);
            return i;
        }
    }
    // The earlier selection is left in place, so callers must check the result.
    return -1;
}

void AcoesBase::acionar(const char *entrada)
{
    QAction *a = janela().menuEntry(QString::fromLatin1(entrada));
    // ASSERT_TRUE leaves only this function: trigger is not reached with a null action, but the
    // calling test goes on.
    ASSERT_TRUE(a) << entrada;
    a->trigger();
}

// Reads the table and not the list. The member t.colunaNome is the database column, while
// colunaNome(t) is a list column number. Duplicates are kept: a copied "Original" gives two
// entries.
QStringList AcoesBase::nomesGravados(const Tipo &t)
{
    QStringList r;
    for (const QStringList &l : editores_testing::consultar(
             env, "select * from " + t.tabela + " order by rowid", {t.colunaNome}))
        r << l.front();
    return r;
}

// Names as displayed, so for appointments compare them with comoMostrado, which adds the closing
// blank.
QStringList AcoesBase::nomesNaLista(const Tipo &t)
{
    return frmprincipal_testing::coluna(lista(t), colunaNome(t));
}

} // namespace acoes_testing
