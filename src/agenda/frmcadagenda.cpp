/*
 * Builds the two-page window in which a contact is entered or changed, and moves its data between
 * the controls and the agenda table. The constructor lays out and connects the controls; loading
 * then fills the address boxes from values already stored. The caption of the ok button decides
 * the path of a save: an addition, after a check for a repeated phone, or a change of the record
 * named by lblnome and identidade. Both paths share gravarCampos, and after a successful write
 * they reload the main window's list and unload this one. Database work goes through the
 * connection and the single result set held in ModfuncBasicas, so each step replaces or closes the
 * result set of the step before.
 */
#include "agenda/frmcadagenda.h"

#include <QLabel>
#include <QTabBar>
#include <type_traits>

#include "agenda/editores.h"
#include "agenda/forms.h"
#include "agenda/frmprincipal.h"
#include "platform/colors.h"
#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/errors.h"
#include "platform/fonts.h"
#include "platform/picture.h"
#include "platform/services.h"
#include "platform/tabcontrol.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "store/modules.h"

namespace agenda {

using namespace editores;

namespace {

// Also the mark of the adding mode: the toolbar handler compares the ok button's caption with this
// text, so both uses must keep sharing the one constant.
const QString kAdicionar = QStringLiteral("Adicionar Contato");
// Shown in front of the error's description by additions and changes alike.
const QString kFalhaSalvar = QStringLiteral("Ocorreu o seguinte erro ao tentar incluír os dados: ");

// A field caption over the page picture, just above its control; the
// control takes it as its accessible name.
LegendaContorno *legenda(QWidget *pagina, QWidget *campo, const QString &texto, int left,
                         int top, int width)
{
    // The top received is the control's own; the caption takes the 255 twips above it. For
    // txtnome, at 720, the caption runs from 465 to 720.
    auto *l = new LegendaContorno(texto, pagina);
    platform::placeTwips(l, left, top - 255, width, 255);
    l->setBuddy(campo);
    campo->setAccessibleName(texto);
    return l;
}

} // namespace

frmcadagenda::frmcadagenda()
{
    setObjectName(QStringLiteral("frmcadagenda"));
    prepararJanela(this, 8685, 8190);

    // The four names go, in this order, to the band, the picture, the heading and the hint line.
    const Cabecalho c = montarCabecalho(
        this, 8685, QStringLiteral("people"), QStringLiteral("AGENDA DE CONTATOS"),
        QStringLiteral("Utilize está tela para Cadastrar/Editar dados de um contato"),
        {"Picture1", "Image3", "Label1", "Label2"});
    Picture1 = c.faixa;
    Image3 = c.imagem;
    Label1 = c.titulo;
    Label2 = c.dica;
    // Heading and hint are placed again after montarCabecalho has returned, so these positions are
    // the ones that hold.
    platform::placeTwips(Label1, 1320, 120, 6975, 375);
    platform::placeTwips(Label2, 1320, 480, 6975, 375);
    setWindowIcon(platform::noIcon());

    xtab = new platform::TabControl(this);
    xtab->setObjectName(QStringLiteral("xtab"));
    // The tabs end at 1080 + 6495 = 7575 twips, which leaves 45 before the toolbar at 7620; a
    // change of either height has to keep them apart.
    platform::placeTwips(xtab, 0, 1080, 8775, 6495);
    xtab->setTabHeightTwips(330);
    platform::TabLook look;
    look.activeFont = platform::designFont(QStringLiteral("Arial Black"), 8.25);
    look.inactiveFont = look.activeFont;
    look.activeText = QColor(0, 0, 255);
    look.inactiveText = Qt::black;
    look.border = QColor(144, 144, 144);
    look.activeFrom = QColor(248, 248, 248);
    look.activeTo = QColor(251, 253, 251);
    look.inactiveFrom = QColor(229, 229, 229);
    look.inactiveTo = QColor(240, 240, 234);
    xtab->setLook(look);
    // The returned page widgets are the parents of the fields, so the coordinates of the fields
    // below are relative to their page and not to the window.
    QWidget *p1 = xtab->addTab(QStringLiteral(" > DADOS PESSOAIS"));
    QWidget *p2 = xtab->addTab(QStringLiteral("> DADOS ADICIONAIS"));

    // The background is created before the other controls of its page because Qt stacks later
    // siblings on top; created after them, it would cover the fields.
    auto *pagina1 = new PaginaGradiente(p1);
    Image1 = pagina1;
    Image1->setObjectName(QStringLiteral("Image1"));
    platform::placeTwips(Image1, 0, 330, 8685, 6225);
    // This is the photo box's rectangle (120, 420, 1695 by 1935) grown by 45 twips on each side:
    // 120 - 45 = 75 and 1695 + 90 = 1785. Moving or resizing the box means changing both.
    pagina1->adicionarMoldura(QRect(75, 375, 1785, 2025));
    Image2 = new PaginaGradiente(p2);
    Image2->setObjectName(QStringLiteral("Image2"));
    platform::placeTwips(Image2, 0, 300, 8685, 6225);

    const QFont fonte = platform::designFont(QStringLiteral("MS Sans Serif"), 8.25);

    // The CaixaFoto pointer is kept in a local because the connection to its Click signal further
    // down needs that type.
    auto *foto = new CaixaFoto(p1);
    imgfoto = foto;
    imgfoto->setObjectName(QStringLiteral("imgfoto"));
    const QRect rf = platform::twipsRect(120, 420, 1695, 1935);
    imgfoto->setGeometry(rf);
    // Placeholder until a picture is chosen; the box stretches whatever it holds, so the 96 by 96
    // size does not set the size on screen.
    imgfoto->setPixmap(platform::programIcon(QStringLiteral("nophoto")).pixmap(96, 96));

    // First page, in tab order.
    txtnome = campo<platform::TextBox>(p1, "txtnome", fonte, 2040, 720, 6495, 285);
    legenda(p1, txtnome, QStringLiteral("NOME DO CONTATO"), 2040, 720, 6495);
    cbonascimento = campo<platform::DatePicker>(p1, "cbonascimento", fonte, 2040, 1360, 1575, 315);
    legenda(p1, cbonascimento, QStringLiteral("NASCIMENTO"), 2040, 1360, 1575);
    txtddd = campo<platform::TextBox>(p1, "txtddd", fonte, 3720, 1360, 615, 285);
    // Has to follow campo, which lifts the length limit of every TextBox it creates; set earlier,
    // the limit of 5 would be lost.
    txtddd->setMaxLength(5);
    legenda(p1, txtddd, QStringLiteral("DDD"), 3720, 1360, 615);
    txttel = campo<platform::TextBox>(p1, "txttel", fonte, 4440, 1360, 1935, 285);
    legenda(p1, txttel, QStringLiteral("TELEFONE"), 4440, 1360, 1935);
    txtcel = campo<platform::TextBox>(p1, "txtcel", fonte, 6480, 1360, 2055, 285);
    legenda(p1, txtcel, QStringLiteral("CELULAR"), 6480, 1360, 2055);
    txtnextel = campo<platform::TextBox>(p1, "txtnextel", fonte, 2040, 2080, 2415, 285);
    legenda(p1, txtnextel, QStringLiteral("RADIO/NEXTEL"), 2040, 2080, 2415);
    txtfax = campo<platform::TextBox>(p1, "txtfax", fonte, 4680, 2080, 3855, 285);
    legenda(p1, txtfax, QStringLiteral("FAX"), 4680, 2080, 3855);
    txtmsn = campo<platform::TextBox>(p1, "txtmsn", fonte, 140, 2800, 3975, 285);
    legenda(p1, txtmsn, QStringLiteral("MSN"), 140, 2800, 3975);
    txtskype = campo<platform::TextBox>(p1, "txtskype", fonte, 4320, 2800, 4215, 285);
    legenda(p1, txtskype, QStringLiteral("SKYPE"), 4320, 2800, 4215);
    cboestado = campo<platform::ComboBox>(p1, "cboestado", fonte, 140, 3400, 3975, 315);
    legenda(p1, cboestado, QStringLiteral("ESTADO"), 140, 3400, 3975);
    cbocidade = campo<platform::ComboBox>(p1, "cbocidade", fonte, 4320, 3400, 4215, 315);
    legenda(p1, cbocidade, QStringLiteral("CIDADE"), 4320, 3400, 4215);
    cbobairro = campo<platform::ComboBox>(p1, "cbobairro", fonte, 140, 4040, 3975, 315);
    legenda(p1, cbobairro, QStringLiteral("BAIRRO"), 140, 4040, 3975);
    cbocep = campo<platform::ComboBox>(p1, "cbocep", fonte, 4320, 4040, 4215, 315);
    legenda(p1, cbocep, QStringLiteral("CEP"), 4320, 4040, 4215);
    // A combo box in spite of its prefix: it is filled, completed and connected together with the
    // four boxes before it, not with the text boxes.
    txtendereco = campo<platform::ComboBox>(p1, "txtendereco", fonte, 120, 4680, 8415, 315);
    legenda(p1, txtendereco, QStringLiteral("ENDEREÇO"), 120, 4680, 8415);
    txtEmail = campo<platform::TextBox>(p1, "txtEmail", fonte, 140, 5400, 8415, 285);
    legenda(p1, txtEmail, QStringLiteral("E-MAIL"), 140, 5400, 8415);
    txtsite = campo<platform::TextBox>(p1, "txtsite", fonte, 140, 6060, 8415, 285);
    legenda(p1, txtsite, QStringLiteral("WEBSITE"), 140, 6060, 8415);
    // Carries the picture's path to the save. Until a picture is chosen it holds "nenhum", and
    // that word is then what the record's local column receives.
    lbllocal = rotuloOculto(p1, QStringLiteral("lbllocal"), QStringLiteral("nenhum"));

    // Second page.
    txtempresa = campo<platform::TextBox>(p2, "txtempresa", fonte, 120, 640, 8415, 285);
    legenda(p2, txtempresa, QStringLiteral("EMPRESA"), 120, 640, 8415);
    txttelemp = campo<platform::TextBox>(p2, "txttelemp", fonte, 120, 1360, 3135, 285);
    legenda(p2, txttelemp, QStringLiteral("TELEFONE DE CONTATO"), 120, 1360, 3135);
    txtfaxemp = campo<platform::TextBox>(p2, "txtfaxemp", fonte, 4320, 1360, 4215, 285);
    legenda(p2, txtfaxemp, QStringLiteral("FAX"), 4320, 1360, 4215);
    txtemailemp = campo<platform::TextBox>(p2, "txtemailemp", fonte, 120, 2160, 8415, 285);
    legenda(p2, txtemailemp, QStringLiteral("E-MAIL DE CONTATO"), 120, 2160, 8415);
    txtsiteemp = campo<platform::TextBox>(p2, "txtsiteemp", fonte, 120, 3000, 8415, 285);
    legenda(p2, txtsiteemp, QStringLiteral("SITE DA EMPRESA"), 120, 3000, 8415);
    txtinfo = campo<platform::MultiLineTextBox>(p2, "txtinfo", fonte, 120, 4080, 8415, 2175);
    // The caption gets 3800 instead of the box's own top, 4080, to leave room for the hint: the
    // caption spans 3545 to 3800, the hint 3825 to 4065, and the box starts at 4080.
    legenda(p2, txtinfo, QStringLiteral("INFORMAÇÕES ADICIONAIS"), 120, 3800, 8415);
    auto *dicaInfo = new LegendaContorno(
        QStringLiteral("Utilize o campo abaixo para inserir informações adicionais sobre o contato"), p2);
    dicaInfo->setFont(platform::designFont(QStringLiteral("Arial"), 7.5, true));
    platform::placeTwips(dicaInfo, 120, 3825, 8415, 240);
    // Only the caption gives the box its accessible name, so the hint is repeated as its
    // description; otherwise a screen reader would not link it to the field.
    txtinfo->setAccessibleDescription(dicaInfo->text());

    // Key for a change: the name under which the record is looked up, kept apart from txtnome so
    // that the user can edit the name itself. It starts empty.
    lblnome = rotuloOculto(this, QStringLiteral("lblnome"), QString());

    tbropcoes = new platform::Toolbar(this);
    // Passing kAdicionar makes a new window start in adding mode; the button must carry another
    // caption before ok will change a record.
    montarBarra(tbropcoes, this, 7620, 8685, kAdicionar);

    // The tab strip takes the focus between the two pages' fields.
    QWidget *abas = xtab->findChild<QTabBar *>();
    // If the tab control has no QTabBar child, the control itself takes that place in the chain,
    // so no null pointer reaches setTabOrder.
    if (!abas)
        abas = xtab;
    // The full Tab sequence, first page, tab strip, second page. A new field has to be inserted
    // here at its place, since creation order alone does not fit it into this chain.
    QWidget *ordem[] = {txtnome,   cbonascimento, txtddd,     txttel,      txtcel,     txtnextel,
                        txtfax,    txtmsn,        txtskype,   cboestado,   cbocidade,  cbobairro,
                        cbocep,    txtendereco,   txtEmail,   txtsite,     abas,       txtempresa,
                        txttelemp, txtfaxemp,     txtemailemp, txtsiteemp, txtinfo};
    // Links each widget to the one before it, hence the start at 1: the 23 entries give 22 links,
    // made from first to last so that each extends the chain already built.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    connect(tbropcoes, &platform::Toolbar::ButtonClick, this, &frmcadagenda::tbropcoes_ButtonClick);
    connect(foto, &CaixaFoto::Click, this, &frmcadagenda::imgfoto_Click);

    // Only the five address boxes have key handling, because they alone offer stored values to
    // complete from.
    connect(cboestado, &platform::ComboBox::KeyUp, this, &frmcadagenda::cboestado_KeyUp);
    connect(cbocidade, &platform::ComboBox::KeyUp, this, &frmcadagenda::cbocidade_KeyUp);
    connect(cbobairro, &platform::ComboBox::KeyUp, this, &frmcadagenda::cbobairro_KeyUp);
    connect(cbocep, &platform::ComboBox::KeyUp, this, &frmcadagenda::cbocep_KeyUp);
    connect(txtendereco, &platform::ComboBox::KeyUp, this, &frmcadagenda::txtendereco_KeyUp);

    using TB = platform::TextBox;
    using CB = platform::ComboBox;
    // Each field has a pair of connections, one to highlight it and one to restore it; a field
    // with only the first would stay yellow after the focus has left. The date picker's signals
    // have other names, FocusEnter and FocusLeave.
    connect(txtnome, &TB::GotFocus, this, &frmcadagenda::txtnome_GotFocus);
    connect(txtnome, &TB::LostFocus, this, &frmcadagenda::txtnome_LostFocus);
    connect(cbonascimento, &platform::DatePicker::FocusEnter, this, &frmcadagenda::cbonascimento_GotFocus);
    connect(cbonascimento, &platform::DatePicker::FocusLeave, this, &frmcadagenda::cbonascimento_LostFocus);
    connect(txtddd, &TB::GotFocus, this, &frmcadagenda::txtddd_GotFocus);
    connect(txtddd, &TB::LostFocus, this, &frmcadagenda::txtddd_LostFocus);
    connect(txttel, &TB::GotFocus, this, &frmcadagenda::txttel_GotFocus);
    connect(txttel, &TB::LostFocus, this, &frmcadagenda::txttel_LostFocus);
    connect(txtcel, &TB::GotFocus, this, &frmcadagenda::txtcel_GotFocus);
    connect(txtcel, &TB::LostFocus, this, &frmcadagenda::txtcel_LostFocus);
    connect(txtnextel, &TB::GotFocus, this, &frmcadagenda::txtnextel_GotFocus);
    connect(txtnextel, &TB::LostFocus, this, &frmcadagenda::txtnextel_LostFocus);
    connect(txtfax, &TB::GotFocus, this, &frmcadagenda::txtfax_GotFocus);
    connect(txtfax, &TB::LostFocus, this, &frmcadagenda::txtfax_LostFocus);
    connect(txtmsn, &TB::GotFocus, this, &frmcadagenda::txtmsn_GotFocus);
    connect(txtmsn, &TB::LostFocus, this, &frmcadagenda::txtmsn_LostFocus);
    connect(txtskype, &TB::GotFocus, this, &frmcadagenda::txtskype_GotFocus);
    connect(txtskype, &TB::LostFocus, this, &frmcadagenda::txtskype_LostFocus);
    connect(cboestado, &CB::GotFocus, this, &frmcadagenda::cboestado_GotFocus);
    connect(cboestado, &CB::LostFocus, this, &frmcadagenda::cboestado_LostFocus);
    connect(cbocidade, &CB::GotFocus, this, &frmcadagenda::cbocidade_GotFocus);
    connect(cbocidade, &CB::LostFocus, this, &frmcadagenda::cbocidade_LostFocus);
    connect(cbobairro, &CB::GotFocus, this, &frmcadagenda::cbobairro_GotFocus);
    connect(cbobairro, &CB::LostFocus, this, &frmcadagenda::cbobairro_LostFocus);
    connect(cbocep, &CB::GotFocus, this, &frmcadagenda::cbocep_GotFocus);
    connect(cbocep, &CB::LostFocus, this, &frmcadagenda::cbocep_LostFocus);
    connect(txtendereco, &CB::GotFocus, this, &frmcadagenda::txtendereco_GotFocus);
    connect(txtendereco, &CB::LostFocus, this, &frmcadagenda::txtendereco_LostFocus);
    connect(txtEmail, &TB::GotFocus, this, &frmcadagenda::txtEmail_GotFocus);
    connect(txtEmail, &TB::LostFocus, this, &frmcadagenda::txtEmail_LostFocus);
    connect(txtsite, &TB::GotFocus, this, &frmcadagenda::txtsite_GotFocus);
    connect(txtsite, &TB::LostFocus, this, &frmcadagenda::txtsite_LostFocus);
    connect(txtempresa, &TB::GotFocus, this, &frmcadagenda::txtempresa_GotFocus);
    connect(txtempresa, &TB::LostFocus, this, &frmcadagenda::txtempresa_LostFocus);
    connect(txttelemp, &TB::GotFocus, this, &frmcadagenda::txttelemp_GotFocus);
    connect(txttelemp, &TB::LostFocus, this, &frmcadagenda::txttelemp_LostFocus);
    connect(txtfaxemp, &TB::GotFocus, this, &frmcadagenda::txtfaxemp_GotFocus);
    connect(txtfaxemp, &TB::LostFocus, this, &frmcadagenda::txtfaxemp_LostFocus);
    connect(txtemailemp, &TB::GotFocus, this, &frmcadagenda::txtemailemp_GotFocus);
    connect(txtemailemp, &TB::LostFocus, this, &frmcadagenda::txtemailemp_LostFocus);
    connect(txtsiteemp, &TB::GotFocus, this, &frmcadagenda::txtsiteemp_GotFocus);
    connect(txtsiteemp, &TB::LostFocus, this, &frmcadagenda::txtsiteemp_LostFocus);
    connect(txtinfo, &platform::MultiLineTextBox::GotFocus, this, &frmcadagenda::txtinfo_GotFocus);
    connect(txtinfo, &platform::MultiLineTextBox::LostFocus, this, &frmcadagenda::txtinfo_LostFocus);
}

// The database is read here and not in the constructor, so building the window does not depend on
// a working connection.
void frmcadagenda::Form_Load()
{
    platform::resumeNext([&] { carregar(); });
}

// The address boxes offer every distinct stored value, with its stored
// trailing blank, in the order the database gives them. A failure ends the
// filling there, silently.
void frmcadagenda::carregar()
{
    struct Lista {
        const char *coluna;
        platform::ComboBox *combo;
    };
    // Order matters at the end of the table: the endereco entry is the one whose result set is
    // left open, so it has to stay last.
    const Lista listas[] = {{"estado", cboestado},
                            {"cidade", cbocidade},
                            {"bairro", cbobairro},
                            {"cep", cbocep},
                            {"endereco", txtendereco}};
    // One handler surrounds the whole loop: if the third query fails, the states and cities
    // already listed remain, and the boxes from bairro on get nothing more.
    try {
        ModfuncBasicas::conectar();
        for (const Lista &l : listas) {
            const QString coluna = QString::fromLatin1(l.coluna);
            // Each pass puts a fresh result set into the shared place, so nothing else may count
            // on the one that was there before.
            ModfuncBasicas::rs = store::Recordset::create();
            // A column name cannot be bound as a parameter, so it is built into the text; it comes
            // only from the fixed table above, never from user input.
            ModfuncBasicas::rs->open(QStringLiteral("select DISTINCT [%1] from [agenda]").arg(coluna),
                                     ModfuncBasicas::cn, store::CursorType::Keyset,
                                     store::LockType::ReadOnly);
            for (; !ModfuncBasicas::rs->eof(); ModfuncBasicas::rs->moveNext())
                l.combo->addListItem(ModfuncBasicas::rs->text(coluna));
            // The addresses' result set stays for the next step to replace.
            if (l.combo != txtendereco)
                ModfuncBasicas::rs->close();
        }
    } catch (const std::exception &) {
    }
}

// Cancel unloads without saving, and keys other than ok and cancelar are ignored. For ok, the
// phone check belongs to additions only; a change goes straight to editar.
void frmcadagenda::tbropcoes_ButtonClick(const QString &key)
{
    if (key == QLatin1String("cancelar")) {
        unload();
        return;
    }
    if (key != QLatin1String("ok"))
        return;
    // The separator in front counts as a button, which makes ok number 2. A change in the order
    // built by montarBarra would break this test.
    if (tbropcoes->button(2).caption() != kAdicionar) {
        editar();
        return;
    }

    // Another contact with the same stored phone: ask before adding.
    bool duplicado = false;
    // The check is finished before anything is written, and its result set is left in the shared
    // place, where abrirTabela puts a new one when the addition goes ahead.
    try {
        ModfuncBasicas::conectar();
        ModfuncBasicas::rs = store::Recordset::create();
        // The phone is compared in its stored form, trimmed with one blank added: typing "5551234"
        // looks for "5551234 ". Without the blank no saved phone would match. An empty phone is
        // looked up too, as a single space, and so matches contacts saved without one.
        ModfuncBasicas::rs->open(QStringLiteral("select * from agenda where tel like ?")
                                     + QString::fromLatin1(store::likeEscapeClause),
                                 ModfuncBasicas::cn, store::CursorType::Keyset,
                                 store::LockType::Pessimistic,
                                 {store::likeEscapeKey(maisUmBranco(txttel->text()))});
        // Standing at the end right after opening means that no row matched.
        duplicado = !ModfuncBasicas::rs->eof();
    } catch (const std::exception &e) {
        // A check that fails ends the save as well: nothing is added, and the window keeps what
        // was typed.
        erro(this, QStringLiteral("Ocorreu o seguinte erro: "), e);
        return;
    }
    // The question appears only for a duplicate, since the second operand is not evaluated
    // otherwise. Every answer but Yes returns to the window with its entries intact.
    if (duplicado
        && platform::msgBox(this,
                            QStringLiteral("O telefone cadastrado já existe na agenda deseja continuar assim mesmo?"),
                            platform::MsgIcon::Question, platform::MsgButtons::YesNo,
                            QStringLiteral("Duplicidade!"))
               != platform::MsgResult::Yes)
        return;
    adicionar();
}

// Fills the current row only. The caller must first have made that row current, with addNew or by
// opening the record, and must call update afterwards; until then these values are not saved.
void frmcadagenda::gravarCampos(store::Recordset &r)
{
    // The name is the key that editar searches by, so unlike the other typed fields it gets no
    // trailing blank, and it loses its apostrophes: " D'Avila " is stored as "DAvila".
    r.setValue(QStringLiteral("nome"), semApostrofos(aparar(txtnome->text())));
    // From here on typed texts are stored trimmed plus one blank: " 11 " becomes "11 " and an
    // empty field a single space. The duplicate check relies on this form for tel, so the two must
    // change together.
    r.setValue(QStringLiteral("ddd"), maisUmBranco(txtddd->text()));
    r.setValue(QStringLiteral("tel"), maisUmBranco(txttel->text()));
    r.setValue(QStringLiteral("msn"), maisUmBranco(txtmsn->text()));
    r.setValue(QStringLiteral("skype"), maisUmBranco(txtskype->text()));
    r.setValue(QStringLiteral("estado"), maisUmBranco(cboestado->text()));
    r.setValue(QStringLiteral("cidade"), maisUmBranco(cbocidade->text()));
    r.setValue(QStringLiteral("bairro"), maisUmBranco(cbobairro->text()));
    r.setValue(QStringLiteral("endereco"), maisUmBranco(txtendereco->text()));
    r.setValue(QStringLiteral("site"), maisUmBranco(txtsite->text()));
    r.setValue(QStringLiteral("email"), maisUmBranco(txtEmail->text()));
    // The date is reordered before the blank is added: "25/12/1990" becomes "1990/12/25 ", which
    // sorts by date even as text. An empty picker gives a single space.
    r.setValue(QStringLiteral("nascimento"), maisUmBranco(dataArmazenada(cbonascimento->value())));
    r.setValue(QStringLiteral("cel"), maisUmBranco(txtcel->text()));
    r.setValue(QStringLiteral("nextel"), maisUmBranco(txtnextel->text()));
    r.setValue(QStringLiteral("fax"), maisUmBranco(txtfax->text()));
    r.setValue(QStringLiteral("cep"), maisUmBranco(cbocep->text()));
    r.setValue(QStringLiteral("empresa"), maisUmBranco(txtempresa->text()));
    r.setValue(QStringLiteral("telemp"), maisUmBranco(txttelemp->text()));
    r.setValue(QStringLiteral("faxemp"), maisUmBranco(txtfaxemp->text()));
    r.setValue(QStringLiteral("emailemp"), maisUmBranco(txtemailemp->text()));
    r.setValue(QStringLiteral("siteemp"), maisUmBranco(txtsiteemp->text()));
    r.setValue(QStringLiteral("adicional"), maisUmBranco(txtinfo->text()));
    // The path is written exactly as the label holds it, with no blank added, so it can be used as
    // a file name when read back.
    r.setValue(QStringLiteral("local"), lbllocal->text());
}

void frmcadagenda::adicionar()
{
    // The name is the one required field. Testing the trimmed text also refuses a name made of
    // spaces, before the database is touched.
    if (aparar(txtnome->text()).isEmpty()) {
        faltaDado(this, QStringLiteral("O nome do contato deve ser digitado!"));
        return;
    }
    try {
        ModfuncBasicas::conectar();
        // r refers to the result set in the shared place, which fecharRegistros empties; it must
        // not be used after that call.
        store::Recordset &r = abrirTabela(QStringLiteral("agenda"), store::LockType::Optimistic);
        r.addNew();
        gravarCampos(r);
        r.update();
        fecharRegistros();
        // The reload follows update so that the main window's list can include the new contact.
        // Unloading comes last, so a failure in an earlier step leaves the window open.
        forms::frmprincipal().carregaragenda();
        unload();
    } catch (const std::exception &e) {
        erro(this, kFalhaSalvar, e);
    }
}

// Mirrors adicionar, but works on an existing row and inside a transaction, because the row is
// first read and then overwritten.
void frmcadagenda::editar()
{
    try {
        // The transaction is opened on ModfuncBasicas::cn, so the connection has to be made first.
        ModfuncBasicas::conectar();
        // Read and written under one lock: no other user's write between.
        store::ImmediateTransaction transacao(ModfuncBasicas::cn);
        // The search uses the name in lblnome, not the one in txtnome, so a contact can be
        // renamed. With identidade set, only that record qualifies, even if others share the name;
        // without it, the name alone decides. If no row matches, for instance because the record
        // was renamed or deleted meanwhile, the call throws and the handler below reports it.
        store::Recordset &r = abrirPorChave(QStringLiteral("agenda"), QStringLiteral("nome"),
                                            lblnome->text(), store::LockType::Pessimistic,
                                            identidade);
        gravarCampos(r);
        r.update();
        // Committing before the reload ends the write lock here, so other users do not wait while
        // the main window's list is rebuilt.
        transacao.commit();
        fecharRegistros();
        forms::frmprincipal().carregaragenda();
        unload();
    } catch (const std::exception &e) {
        erro(this, kFalhaSalvar, e);
    }
}

// Only the path is kept; a file that is no picture still gives its path.
void frmcadagenda::imgfoto_Click()
{
    // An error while the dialog is set up or shown is not reported; the code goes on to the test
    // below, which then decides by the file name alone.
    platform::resumeNext([&] {
        dialogo.DialogTitle = QStringLiteral("Carregar imagem do contato");
        dialogo.Filter = QStringLiteral("Arquivos de imagens|*.bmp;*.jpg;*.gif");
        dialogo.ShowOpen(this);
    });
    // An empty name means that nothing was chosen, and both the picture and the stored path stay
    // as they were.
    if (!dialogo.FileName.isEmpty()) {
        // The loading has its own resumeNext, so a failure in it cannot skip the line that keeps
        // the path.
        platform::resumeNext([&] { imgfoto->setPixmap(platform::loadPicture(dialogo.FileName)); });
        // This changes only the label; the path reaches the record when gravarCampos runs, so
        // cancelling the window discards the choice.
        lbllocal->setText(dialogo.FileName);
    }
    // Cleared after every click, so that a later dialog closed without a choice does not find the
    // previous file name and take it for a new one.
    dialogo.FileName.clear();
}

// The five handlers differ only in the box they pass on; completion itself is shared in
// ModfuncBasicas::autocompletar. The signal's second argument is left unnamed because it is not
// used.
void frmcadagenda::cboestado_KeyUp(int keyCode, int) { ModfuncBasicas::autocompletar(keyCode, *cboestado); }
void frmcadagenda::cbocidade_KeyUp(int keyCode, int) { ModfuncBasicas::autocompletar(keyCode, *cbocidade); }
void frmcadagenda::cbobairro_KeyUp(int keyCode, int) { ModfuncBasicas::autocompletar(keyCode, *cbobairro); }
void frmcadagenda::cbocep_KeyUp(int keyCode, int) { ModfuncBasicas::autocompletar(keyCode, *cbocep); }
void frmcadagenda::txtendereco_KeyUp(int keyCode, int) { ModfuncBasicas::autocompletar(keyCode, *txtendereco); }

// These pairs change nothing but the background, so moving between fields neither checks nor saves
// what was typed.
void frmcadagenda::txtnome_GotFocus() { realcar(txtnome); }
void frmcadagenda::txtnome_LostFocus() { restaurar(txtnome); }
// The date picker is coloured through its own setBackColor instead of realcar and restaurar, so a
// change to those two helpers does not reach it.
void frmcadagenda::cbonascimento_GotFocus() { cbonascimento->setBackColor(platform::focusColor()); }
void frmcadagenda::cbonascimento_LostFocus() { cbonascimento->setBackColor(platform::systemWindowColor()); }
void frmcadagenda::txtddd_GotFocus() { realcar(txtddd); }
void frmcadagenda::txtddd_LostFocus() { restaurar(txtddd); }
void frmcadagenda::txttel_GotFocus() { realcar(txttel); }
void frmcadagenda::txttel_LostFocus() { restaurar(txttel); }
void frmcadagenda::txtcel_GotFocus() { realcar(txtcel); }
void frmcadagenda::txtcel_LostFocus() { restaurar(txtcel); }
void frmcadagenda::txtnextel_GotFocus() { realcar(txtnextel); }
void frmcadagenda::txtnextel_LostFocus() { restaurar(txtnextel); }
void frmcadagenda::txtfax_GotFocus() { realcar(txtfax); }
void frmcadagenda::txtfax_LostFocus() { restaurar(txtfax); }
void frmcadagenda::txtmsn_GotFocus() { realcar(txtmsn); }
void frmcadagenda::txtmsn_LostFocus() { restaurar(txtmsn); }
void frmcadagenda::txtskype_GotFocus() { realcar(txtskype); }
void frmcadagenda::txtskype_LostFocus() { restaurar(txtskype); }
// Combo boxes go through the same helpers as text boxes, which accept any QWidget.
void frmcadagenda::cboestado_GotFocus() { realcar(cboestado); }
void frmcadagenda::cboestado_LostFocus() { restaurar(cboestado); }
void frmcadagenda::cbocidade_GotFocus() { realcar(cbocidade); }
void frmcadagenda::cbocidade_LostFocus() { restaurar(cbocidade); }
void frmcadagenda::cbobairro_GotFocus() { realcar(cbobairro); }
void frmcadagenda::cbobairro_LostFocus() { restaurar(cbobairro); }
void frmcadagenda::cbocep_GotFocus() { realcar(cbocep); }
void frmcadagenda::cbocep_LostFocus() { restaurar(cbocep); }
void frmcadagenda::txtendereco_GotFocus() { realcar(txtendereco); }
void frmcadagenda::txtendereco_LostFocus() { restaurar(txtendereco); }
void frmcadagenda::txtEmail_GotFocus() { realcar(txtEmail); }
void frmcadagenda::txtEmail_LostFocus() { restaurar(txtEmail); }
void frmcadagenda::txtsite_GotFocus() { realcar(txtsite); }
void frmcadagenda::txtsite_LostFocus() { restaurar(txtsite); }
void frmcadagenda::txtempresa_GotFocus() { realcar(txtempresa); }
void frmcadagenda::txtempresa_LostFocus() { restaurar(txtempresa); }
void frmcadagenda::txttelemp_GotFocus() { realcar(txttelemp); }
void frmcadagenda::txttelemp_LostFocus() { restaurar(txttelemp); }
void frmcadagenda::txtfaxemp_GotFocus() { realcar(txtfaxemp); }
void frmcadagenda::txtfaxemp_LostFocus() { restaurar(txtfaxemp); }
void frmcadagenda::txtemailemp_GotFocus() { realcar(txtemailemp); }
void frmcadagenda::txtemailemp_LostFocus() { restaurar(txtemailemp); }
void frmcadagenda::txtsiteemp_GotFocus() { realcar(txtsiteemp); }
void frmcadagenda::txtsiteemp_LostFocus() { restaurar(txtsiteemp); }
void frmcadagenda::txtinfo_GotFocus() { realcar(txtinfo); }
void frmcadagenda::txtinfo_LostFocus() { restaurar(txtinfo); }

} // namespace agenda
