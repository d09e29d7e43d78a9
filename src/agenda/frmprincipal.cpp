/*
 * Builds the agenda's main window and keeps its layout in step with its size. The constructor
 * creates the menus, the five tabs with their lists, the toolbar and a status bar that may be
 * absent, and Form_Load then picks the data file, asks for sign-in where required and fills the
 * lists. Controls are found and wired by object name or key, so those strings tie the pieces
 * together. Design measures are in twips; each resize first places the bars in pixels and then
 * sizes tabs and lists from the outer window.
 */
#include "agenda/frmprincipal.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QShowEvent>
#include <algorithm>

#include "agenda/editores.h"
#include "agenda/forms.h"
#include "agenda/frmcadagenda.h"
#include "agenda/frmcadanotacoes.h"
#include "agenda/frmcadcompromisso.h"
#include "agenda/frmcadsenhas.h"
#include "agenda/frmcadutil.h"
#include "agenda/frmprincipal_interno.h"
#include "output/exportacao.h"
#include "platform/colors.h"
#include "platform/components/font.h"
#include "platform/components/hostedcontrol.h"
#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/errors.h"
#include "platform/fonts.h"
#include "platform/listview.h"
#include "platform/picture.h"
#include "platform/progressbar.h"
#include "platform/services.h"
#include "platform/tabcontrol.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "platform/windowplacement.h"
#include "store/config.h"
#include "store/connection.h"
#include "store/frmlogin.h"
#include "store/modules.h"
#include "statusbar/footrail_ids.h"

namespace agenda {

using platform::resumeNext;

namespace {

// All four are twips. The designed height covers the client area without the menu bar, and the
// status bar closes it exactly: 9330 + 390 = 9720.
constexpr int larguraProjetada = 13260;
constexpr int alturaProjetada = 9720;
constexpr int alturaBarraStatus = 390;
constexpr int alturaBarraFerramentas = 705;

// The filter panels' background: a light wash with a hairline at the foot.
class PainelFiltro : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0.0, QColor(255, 255, 255));
        g.setColorAt(1.0, QColor(226, 234, 245));
        p.fillRect(rect(), g);
        p.setPen(QColor(188, 199, 216));
        // The last pixel row inside the widget is height() - 1; a line at height() would fall
        // outside and be clipped away.
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
};

// Changes the width alone; position and height stay. A window 100 twips wide would ask for 100 -
// 120 = -20 for the contact list, and the early return then leaves the list as wide as it was.
void definirLargura(QWidget *w, int twips)
{
    if (twips < 0)
        return; // the control refuses a negative size and keeps its own
    w->resize(platform::twipsToPixelsX(twips), w->height());
}

// Counterpart of definirLargura for the height: with H at 2700, H - 2820 gives -120 and the old
// height stands.
void definirAltura(QWidget *w, int twips)
{
    if (twips < 0)
        return;
    w->resize(w->width(), platform::twipsToPixelsY(twips));
}

// These read the size a control really has, after pixel rounding and after a refused negative
// size, which can differ from the size last asked for. AjustarTela relies on that to keep lists
// alike.
int larguraTwips(const QWidget *w) { return platform::pixelsToTwipsX(w->width()); }
int alturaTwips(const QWidget *w) { return platform::pixelsToTwipsY(w->height()); }

QFont fontePainel(bool negrito = false)
{
    return platform::designFont(QStringLiteral("MS Sans Serif"), 9.75, negrito);
}

QFont fonteCaixa()
{
    return platform::designFont(QStringLiteral("MS Sans Serif"), 8.25);
}

// The status bar as the window's saved design holds it.
platform::components::ControlDesign desenhoBarraStatus()
{
    using platform::components::Variant;
    platform::components::ControlDesign d;
    d.name = QStringLiteral("TesselXpSB1");
    d.reference = footrail::classReference();
    auto fonte = platform::components::StdFont::create(fonteCaixa());
    d.properties = {
        {QStringLiteral("caption"), Variant::string(QStringLiteral("  Seja bem vindo ao software"))},
        {QStringLiteral("font"), Variant::object(fonte.get())},
    };
    return d;
}

} // namespace

// ---------------------------------------------------------------------------
// The window as designed

frmprincipal::frmprincipal()
{
    setObjectName(QStringLiteral("frmprincipal"));
    setCaption(QStringLiteral("Dexlo"));
    setWindowIcon(platform::programIcon(QStringLiteral("dexlo")));
    setFont(fonteCaixa());

    // Everything below the menu bar is a child of this widget, so the coordinates of the tabs and
    // bars count from its corner and need no allowance for the menu's height.
    areaCliente = new QWidget(this);
    areaCliente->setObjectName(QStringLiteral("areaCliente"));

    // The three builders have to run before posicionarBarras, which uses the menu bar, the client
    // area and the toolbar without testing them for null.
    criarMenus();
    criarAbas();
    criarBarraFerramentas();

    // The status bar comes from its own library, by class, as the design
    // names it; without the library the window goes on without it.
    m_barraStatus = platform::components::HostedControl::create(desenhoBarraStatus(), areaCliente);
    // The widget is reached through the host kept in m_barraStatus. With no host the pointer is
    // null, and both this constructor and posicionarBarras test it before use.
    TesselXpSB1 = m_barraStatus ? m_barraStatus->widget() : nullptr;
    if (TesselXpSB1) {
        platform::placeTwips(TesselXpSB1, 0, 9330, larguraProjetada, alturaBarraStatus);
        // The tab control reaches below the client area: the bars lie on top.
        TesselXpSB1->raise();
    }
    tbrbarra->raise();

    // Opens a menu at the mouse pointer; exec returns only after the menu has closed, so a caller
    // continues once the choice is made.
    popUpMenu = [](QMenu *menu) { menu->exec(QCursor::pos()); };
    store::registrarJanelaPrincipal(this);

    // At 15 twips to a pixel the client area comes to 884 by 648 pixels, and the menu bar's height
    // is added on top because the design does not count it.
    resize(platform::twipsToPixelsX(larguraProjetada),
           menuBar->sizeHint().height() + platform::twipsToPixelsY(alturaProjetada));
    // Qt holds back the resize event of a window not yet shown, so the bars are placed here by a
    // direct call.
    posicionarBarras();
}

frmprincipal::~frmprincipal()
{
    // Withdraws the registration made in the constructor, so that no pointer to a destroyed window
    // stays behind. The comparison leaves the entry alone if another window has registered in the
    // meantime.
    if (store::janelaPrincipal() == this)
        store::registrarJanelaPrincipal(nullptr);
}

// Brings the window back after Form_Load has hidden it for sign-in. If it had never been shown
// before, this is also the showing on which showEvent centres it.
void frmprincipal::mostrarJanelaPrincipal()
{
    show();
}

void frmprincipal::criarBarraFerramentas()
{
    tbrbarra = new platform::Toolbar(areaCliente);
    tbrbarra->setObjectName(QStringLiteral("tbrbarra"));
    platform::placeTwips(tbrbarra, 0, 0, larguraProjetada, alturaBarraFerramentas);
    using platform::programIcon;
    // The first argument of each button is its key, the text that ButtonClick hands to
    // tbrbarra_ButtonClick. Renaming a key here means changing it in that handler too, while the
    // caption can change freely.
    tbrbarra->addButton("adcontato", "Adicionar contato", programIcon("contact"));
    tbrbarra->addButton("adanotacao", "Adicionar anotação", programIcon("note"));
    tbrbarra->addButton("adsenha", "Adicionar Senha/serial", programIcon("password"));
    tbrbarra->addButton("adutil", "Adicionar Tel útil", programIcon("phone"));
    tbrbarra->addButton("comprar", "FAÇA UMA DOAÇÃO", programIcon("donate"),
                        "COLABORE CONOSCO E AJUDE A MANTER O SOFTWARE ATUALIZADO");
    tbrbarra->addButton("manual", "Manual On-line", programIcon("manual"));
    tbrbarra->addButton("etiqueta", "Etiquetas", programIcon("label"));
    connect(tbrbarra, &platform::Toolbar::ButtonClick, this, &frmprincipal::tbrbarra_ButtonClick);
}

// Works in two passes: first every menu and entry is created and named, then conectarEntrada looks
// the entries up by name and joins them to their handlers. An entry must therefore exist before
// its connection, and its name must be unique in the whole menu bar, since the lookup takes the
// first match.
void frmprincipal::criarMenus()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // Keeps the bar inside the window even on platforms with a global menu bar; posicionarBarras
    // reserves its height at the top.
    menuBar->setNativeMenuBar(false);
    // The bar in its menus' font, not the window's smaller one.
    menuBar->setFont(QApplication::font("QMenu"));

    auto menu = [](QMenu *m, const char *name, const QIcon &icon = {}) {
        m->setObjectName(QString::fromLatin1(name));
        // A submenu is also represented by an action in its parent. Giving that action the same
        // name lets menuEntry, which searches actions only, find submenus as well as plain
        // entries.
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        if (!icon.isNull())
            m->setIcon(icon);
        return m;
    };
    // Captions hold accented letters and are read as UTF-8, whereas the object names are plain
    // ASCII, for which Latin-1 is enough.
    auto topo = [&](const char *name, const char *caption) {
        return menu(menuBar->addMenu(QString::fromUtf8(caption)), name);
    };
    auto sub = [&](QMenu *pai, const char *name, const char *caption, const QIcon &icon = {}) {
        return menu(pai->addMenu(QString::fromUtf8(caption)), name, icon);
    };
    auto item = [](QMenu *pai, const char *name, const char *caption, const QIcon &icon = {}) {
        QAction *a = pai->addAction(icon, QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    auto separador = [](QMenu *pai, const char *name) {
        pai->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    using platform::programIcon;

    mnu1 = topo("mnu1", "Menu Principal");

    mnudexlo = sub(mnu1, "mnudexlo", "Agenda de telefones", programIcon("contact"));
    item(mnudexlo, "mnuadicionartel", "Adicionar");
    item(mnudexlo, "mnueditartel", "Editar");
    item(mnudexlo, "mnuremovertel", "Remover");
    separador(mnudexlo, "ag");
    QMenu *imprimir = sub(mnudexlo, "mnuimprimir1", "Imprimir");
    item(imprimir, "mnuetiquetas", "Etiquetas", programIcon("label"));
    item(imprimir, "mnuimprimirtel", "lista");
    QMenu *salvar = sub(mnudexlo, "mnusalvar1", "Salvar lista");
    item(salvar, "mnuhtmltel", "HTML");
    item(salvar, "mnutxttel", " TXT");
    separador(mnudexlo, "ag2");
    item(mnudexlo, "mnusite", "Acessar site");
    item(mnudexlo, "mnuemail", "Enviar e-mail");

    mnucompromisso = sub(mnu1, "mnucompromisso", "Compromissos", programIcon("appointment"));
    item(mnucompromisso, "mnuadcomp", "Adicionar");
    item(mnucompromisso, "mnuedcomp", "Editar");
    item(mnucompromisso, "mnurecomp", "Remover");
    separador(mnucompromisso, "sav");
    item(mnucompromisso, "mnucomplista", "Imprimir Lista");
    item(mnucompromisso, "mnuhtmlcomp", "Salvar lista em HTML");
    item(mnucompromisso, "mnutxtcomp", "Salvar lista em TXT");

    mnuanotacoes = sub(mnu1, "mnuanotacoes", "Anotações", programIcon("note"));
    item(mnuanotacoes, "mnuadicionaran", "Adicionar");
    item(mnuanotacoes, "mnueditaran", "Editar");
    item(mnuanotacoes, "mnuremoveran", "Remover");
    separador(mnuanotacoes, "an");
    item(mnuanotacoes, "mnuimprimiran", "Imprimir lista");
    item(mnuanotacoes, "mnuhtmlan", "Salvar lista em HTML");
    item(mnuanotacoes, "mnutxtan", "Salvar lista em TXT");

    mnusenhas = sub(mnu1, "mnusenhas", "Senhas e Seriais", programIcon("password"));
    item(mnusenhas, "mnuadicionars", "Adicionar");
    item(mnusenhas, "mnueditars", "Editar");
    item(mnusenhas, "mnuremovers", "Remover");
    separador(mnusenhas, "sn");
    item(mnusenhas, "mnuimprimirsn", "Imprimir lista");
    item(mnusenhas, "mnuhtmlsn", "Salvar lista em HTML");
    item(mnusenhas, "mnutxtsn", "Salvar lista em TXT");

    mnuuteis = sub(mnu1, "mnuuteis", "Telefones úteis", programIcon("phone"));
    item(mnuuteis, "mnuadicionaru", "Adicionar");
    item(mnuuteis, "mnueditaru", "Editar");
    item(mnuuteis, "mnuremoveru", "Remover");
    separador(mnuuteis, "ut");
    item(mnuuteis, "mnuimprimirut", "Imprimir lista");
    item(mnuuteis, "mnuhtmlut", "Salvar lista em HTML");
    item(mnuuteis, "mnutxtut", "Salvar lista em TXT");

    mnulogin = topo("mnulogin", "Login de usuário");
    item(mnulogin, "mnuadmlogin", "Alterar login");

    mnubackup = topo("mnubackup", "Backup");
    item(mnubackup, "mnufazerback", "Realizar Backup");
    item(mnubackup, "mnurestback", "Restaurar Backup");

    mnuferramentas = topo("mnuferramentas", "Ferramentas");
    item(mnuferramentas, "mnurede", "Trabalhar em rede");
    separador(mnuferramentas, "tttt");
    item(mnuferramentas, "mnunotepad", "Bloco de notas");
    item(mnuferramentas, "mnucalc", "Calculadora");
    item(mnuferramentas, "mnuwmp", "Windows Media Player");
    item(mnuferramentas, "mnuvolume", "Controle de volume");

    mnusobre = topo("mnusobre", "Sobre");
    item(mnusobre, "mnusofwtare", "O software");
    item(mnusobre, "mnumanual", "Manual On-line", programIcon("manual"));
    separador(mnusobre, "afsaf");
    item(mnusobre, "mnusuporte", "Suporte Técnico");
    item(mnusobre, "mnucontato", "Fale conosco");
    item(mnusobre, "mnunewsletter", "Boletim de notícias (Newsletter)");
    separador(mnusobre, "ss");
    item(mnusobre, "mnuvisitesite", "Visite nosso site");

    // The names must match those given above letter for letter. A name that is not found is passed
    // over without a message, and the entry then stays visible but does nothing when chosen.
    conectarEntrada("mnuadicionartel", &frmprincipal::mnuadicionartel_Click);
    conectarEntrada("mnueditartel", &frmprincipal::mnueditartel_Click);
    conectarEntrada("mnuremovertel", &frmprincipal::mnuremovertel_Click);
    conectarEntrada("mnuadcomp", &frmprincipal::mnuadcomp_Click);
    conectarEntrada("mnuedcomp", &frmprincipal::mnuedcomp_Click);
    conectarEntrada("mnurecomp", &frmprincipal::mnurecomp_Click);
    conectarEntrada("mnuadicionaran", &frmprincipal::mnuadicionaran_Click);
    conectarEntrada("mnueditaran", &frmprincipal::mnueditaran_Click);
    conectarEntrada("mnuremoveran", &frmprincipal::mnuremoveran_Click);
    conectarEntrada("mnuadicionars", &frmprincipal::mnuadicionars_Click);
    conectarEntrada("mnueditars", &frmprincipal::mnueditars_Click);
    conectarEntrada("mnuremovers", &frmprincipal::mnuremovers_Click);
    conectarEntrada("mnuadicionaru", &frmprincipal::mnuadicionaru_Click);
    conectarEntrada("mnueditaru", &frmprincipal::mnueditaru_Click);
    conectarEntrada("mnuremoveru", &frmprincipal::mnuremoveru_Click);

    conectarEntrada("mnuhtmlan", &frmprincipal::mnuhtmlan_Click);
    conectarEntrada("mnutxtan", &frmprincipal::mnutxtan_Click);
    conectarEntrada("mnuhtmlsn", &frmprincipal::mnuhtmlsn_Click);
    conectarEntrada("mnutxtsn", &frmprincipal::mnutxtsn_Click);
    conectarEntrada("mnuhtmlut", &frmprincipal::mnuhtmlut_Click);
    conectarEntrada("mnutxtut", &frmprincipal::mnutxtut_Click);
    conectarEntrada("mnuhtmltel", &frmprincipal::mnuhtmltel_Click);
    conectarEntrada("mnutxttel", &frmprincipal::mnutxttel_Click);
    conectarEntrada("mnuhtmlcomp", &frmprincipal::mnuhtmlcomp_Click);
    conectarEntrada("mnutxtcomp", &frmprincipal::mnutxtcomp_Click);

    conectarEntrada("mnucomplista", &frmprincipal::mnucomplista_Click);
    conectarEntrada("mnuimprimiran", &frmprincipal::mnuimprimiran_Click);
    conectarEntrada("mnuimprimirsn", &frmprincipal::mnuimprimirsn_Click);
    conectarEntrada("mnuimprimirut", &frmprincipal::mnuimprimirut_Click);
    conectarEntrada("mnuimprimirtel", &frmprincipal::mnuimprimirtel_Click);
    conectarEntrada("mnuetiquetas", &frmprincipal::mnuetiquetas_Click);

    conectarEntrada("mnufazerback", &frmprincipal::mnufazerback_Click);
    conectarEntrada("mnurestback", &frmprincipal::mnurestback_Click);

    conectarEntrada("mnuadmlogin", &frmprincipal::mnuadmlogin_Click);
    conectarEntrada("mnurede", &frmprincipal::mnurede_Click);
    conectarEntrada("mnunotepad", &frmprincipal::mnunotepad_Click);
    conectarEntrada("mnucalc", &frmprincipal::mnucalc_Click);
    conectarEntrada("mnuwmp", &frmprincipal::mnuwmp_Click);
    conectarEntrada("mnuvolume", &frmprincipal::mnuvolume_Click);
    conectarEntrada("mnusofwtare", &frmprincipal::mnusofwtare_Click);
    conectarEntrada("mnumanual", &frmprincipal::mnumanual_Click);
    conectarEntrada("mnusuporte", &frmprincipal::mnusuporte_Click);
    conectarEntrada("mnucontato", &frmprincipal::mnucontato_Click);
    conectarEntrada("mnunewsletter", &frmprincipal::mnunewsletter_Click);
    conectarEntrada("mnuvisitesite", &frmprincipal::mnuvisitesite_Click);
    conectarEntrada("mnuemail", &frmprincipal::mnuemail_Click);
    conectarEntrada("mnusite", &frmprincipal::mnusite_Click);
}

// The lambda drops the checked flag that triggered carries, so handlers without parameters can be
// used. With this as the context object, the connection ends together with the window.
void frmprincipal::conectarEntrada(const QString &name, void (frmprincipal::*handler)())
{
    if (QAction *a = menuEntry(name))
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
}

// The search goes down through all submenus, because each menu is a child of its parent and each
// entry a child of its menu. The result is null for an unknown name or before criarMenus has made
// the bar; callers have to test it.
QAction *frmprincipal::menuEntry(const QString &name) const
{
    if (!menuBar)
        return nullptr;
    return menuBar->findChild<QAction *>(name);
}

void frmprincipal::criarAbas()
{
    xtab = new platform::TabControl(areaCliente);
    xtab->setObjectName(QStringLiteral("xtab"));
    platform::placeTwips(xtab, 0, 720, 13215, 8415);

    platform::TabLook look;
    look.activeFont = platform::designFont(QStringLiteral("MS Sans Serif"), 9.75, true, true);
    look.inactiveFont = platform::designFont(QStringLiteral("MS Sans Serif"), 8.25);
    look.activeText = QColor(80, 109, 167);
    look.inactiveText = QColor(144, 144, 144);
    look.border = QColor(144, 144, 144);
    look.activeFrom = QColor(248, 248, 248);
    look.activeTo = QColor(251, 253, 251);
    look.inactiveFrom = QColor(229, 229, 229);
    look.inactiveTo = QColor(240, 240, 234);
    xtab->setLook(look);

    using platform::programIcon;
    // The order of these calls fixes the tab numbers: 0 contacts, 1 appointments, 2 passwords, 3
    // useful phones, 4 notes. The setActiveTab calls here and in Form_Load use these numbers, so a
    // tab inserted in between shifts their meaning.
    QWidget *abaContatos = xtab->addTab(QStringLiteral("Agenda de contatos"), programIcon("contact"));
    QWidget *abaCompromissos = xtab->addTab(QStringLiteral("Compromissos"), programIcon("appointment"));
    QWidget *abaSenhas = xtab->addTab(QStringLiteral("Senhas && Serias"), programIcon("password"));
    QWidget *abaUteis = xtab->addTab(QStringLiteral("Telefones Úteis"), programIcon("phone"));
    QWidget *abaAnotacoes = xtab->addTab(QStringLiteral("Anotações"), programIcon("note"));

    const QFont fonteLista = platform::designFont(QStringLiteral("Arial"), 9.75);
    // Creates a list, adds its columns in the order given and places it on its page. Every list
    // built with it starts with an "ID" column of width 0, which keeps the row's identifier in the
    // row but out of sight; the visible data begins at the second column.
    auto lista = [&](QWidget *aba, const char *name, const char *nomeAcessivel, int left, int top,
                     int width, int height,
                     std::initializer_list<std::pair<const char *, int>> colunas) {
        auto *l = new platform::ListView(aba);
        l->setObjectName(QString::fromLatin1(name));
        l->setAccessibleName(QString::fromUtf8(nomeAcessivel));
        l->setFont(fonteLista);
        for (const auto &[texto, largura] : colunas)
            l->addColumn(QString::fromUtf8(texto), largura);
        platform::placeTwips(l, left, top, width, height);
        return l;
    };
    // Progress bars start hidden. Each is created after the list of its page and so lies above it:
    // on the contacts page the bar covers 1200 to 1695, over the top of a list that starts at
    // 1155.
    auto barra = [&](QWidget *aba, const char *name, int left, int top, int width, int height) {
        auto *b = new platform::ProgressBar(aba);
        b->setObjectName(QString::fromLatin1(name));
        platform::placeTwips(b, left, top, width, height);
        b->hide();
        return b;
    };

    // The filter panel fills 600 to 1140 on the page, and the list follows at 1155. Moving or
    // enlarging the panel means moving the list's top as well.
    criarPainelContato(abaContatos);
    lstagenda = lista(abaContatos, "lstagenda", "Agenda de contatos", 0, 1155, 13215, 6015,
                      {{"ID", 0},
                       {"Nome do contato", 3540},
                       {"DDD", 840},
                       {"Telefone", 1840},
                       {"Celular", 1840},
                       {"MSN", 1440},
                       {"Skype", 1440},
                       {"Estado", 1640},
                       {"Cidade", 1940},
                       {"Bairro", 2040},
                       {"Endereço", 2340},
                       {"E-mail", 2040},
                       {"Site", 2040}});
    barraagenda = barra(abaContatos, "barraagenda", 0, 1200, 13215, 495);

    criarPainelCompromisso(abaCompromissos);
    lstcompromisso = lista(abaCompromissos, "lstcompromisso", "Compromissos", 0, 1155, 13095, 5895,
                           {{"ID", 0},
                            {"Data", 1240},
                            {"Hora", 1240},
                            {"Título do compromisso", 3540},
                            {"Local do compromisso", 3540},
                            {"Estatus", 1440}});
    barracompromisso = barra(abaCompromissos, "barracompromisso", 0, 1200, 13095, 495);

    criarPainelSenha(abaSenhas);
    lstsenhas = lista(abaSenhas, "lstsenhas", "Senhas & Serias", 0, 1200, 13095, 5775,
                      {{"ID", 0},
                       {"Nome do software/senha", 4240},
                       {"Senha/Serial", 3040},
                       {"Comentários", 5140}});
    barrasenhas = barra(abaSenhas, "barrasenhas", 0, 1200, 13095, 495);

    // This page and the notes page have no filter panel, so their lists start at 600, where the
    // panel lies on the other pages. AjustarTela accounts for this with a smaller deduction from
    // the height.
    lstuteis = lista(abaUteis, "lstuteis", "Telefones Úteis", 0, 600, 12975, 6375,
                     {{"ID", 0}, {"Descrição", 8040}, {"Telefone", 3140}});
    barrauteis = barra(abaUteis, "barrauteis", 0, 600, 12975, 375);

    lstanotacoes = lista(abaAnotacoes, "lstanotacoes", "Anotações", 0, 600, 12975, 6375,
                         {{"ID", 0}, {"Título da anotação", 11140}});
    barraanotacoes = barra(abaAnotacoes, "barraanotacoes", 0, 600, 12975, 495);

    using L = platform::ListView;
    // Each list has its own pair of handlers for double click and mouse press, so a handler knows
    // its list without asking for the sender.
    connect(lstagenda, &L::DblClick, this, &frmprincipal::lstagenda_DblClick);
    connect(lstagenda, &L::MouseDown, this, &frmprincipal::lstagenda_MouseDown);
    connect(lstcompromisso, &L::DblClick, this, &frmprincipal::lstcompromisso_DblClick);
    connect(lstcompromisso, &L::MouseDown, this, &frmprincipal::lstcompromisso_MouseDown);
    connect(lstsenhas, &L::DblClick, this, &frmprincipal::lstsenhas_DblClick);
    connect(lstsenhas, &L::MouseDown, this, &frmprincipal::lstsenhas_MouseDown);
    connect(lstuteis, &L::DblClick, this, &frmprincipal::lstuteis_DblClick);
    connect(lstuteis, &L::MouseDown, this, &frmprincipal::lstuteis_MouseDown);
    connect(lstanotacoes, &L::DblClick, this, &frmprincipal::lstanotacoes_DblClick);
    connect(lstanotacoes, &L::MouseDown, this, &frmprincipal::lstanotacoes_MouseDown);

    // As designed, the passwords tab is the active one until the load step.
    xtab->setActiveTab(2);
}

void frmprincipal::criarPainelContato(QWidget *aba)
{
    piccontato = new PainelFiltro(aba);
    piccontato->setObjectName(QStringLiteral("piccontato"));
    platform::placeTwips(piccontato, 0, 600, 13215, 540);

    Label1 = new QLabel(QStringLiteral(" Filtrar dados por:"), piccontato);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(fontePainel(true));
    // The label's box reaches to 2295 while the combo box starts at 1920. The combo box is created
    // later and covers the overlap, so the label's text has to fit into the first 1920 twips.
    platform::placeTwips(Label1, 0, 120, 2295, 255);

    cbonome = new platform::ComboBox(piccontato, true);
    cbonome->setObjectName(QStringLiteral("cbonome"));
    cbonome->setFont(fonteCaixa());
    for (const QString &campo : interno::camposDoFiltro())
        cbonome->addListItem(campo);
    cbonome->setText(QStringLiteral("Nome do contato"));
    // With typing blocked, the user can only pick one of the offered fields; the text set just
    // before is the starting choice.
    cbonome->setTypingBlocked(true);
    cbonome->setAccessibleName(QStringLiteral("Filtrar dados por:"));
    platform::placeTwips(cbonome, 1920, 80, 1935, 315);

    txtfiltro = new platform::TextBox(piccontato);
    txtfiltro->setObjectName(QStringLiteral("txtfiltro"));
    txtfiltro->setFont(fonteCaixa());
    txtfiltro->setAccessibleName(QStringLiteral("Texto a procurar nos contatos"));
    platform::placeTwips(txtfiltro, 3960, 80, 7815, 315);
    Label1->setBuddy(cbonome);

    // Connected after the controls have been filled, so the initial text and items set above reach
    // none of these handlers.
    connect(cbonome, &platform::ComboBox::GotFocus, this, &frmprincipal::cbonome_GotFocus);
    connect(cbonome, &platform::ComboBox::LostFocus, this, &frmprincipal::cbonome_LostFocus);
    connect(txtfiltro, &platform::TextBox::Change, this, &frmprincipal::txtfiltro_Change);
    connect(txtfiltro, &platform::TextBox::GotFocus, this, &frmprincipal::txtfiltro_GotFocus);
    connect(txtfiltro, &platform::TextBox::LostFocus, this, &frmprincipal::txtfiltro_LostFocus);
}

// Unlike the two text filters, which react to each change, the date range is tied to buttons:
// changing a date calls no handler here, and the list waits for one of the two clicks.
void frmprincipal::criarPainelCompromisso(QWidget *aba)
{
    piccompromisso = new PainelFiltro(aba);
    piccompromisso->setObjectName(QStringLiteral("piccompromisso"));
    platform::placeTwips(piccompromisso, 0, 600, 13095, 540);

    Label3 = new QLabel(QStringLiteral("Mostrar compromissos entre a data de:"), piccompromisso);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(fontePainel());
    platform::placeTwips(Label3, 120, 75, 3855, 255);

    cbodata1 = new platform::DatePicker(piccompromisso);
    cbodata1->setObjectName(QStringLiteral("cbodata1"));
    cbodata1->setFont(fonteCaixa());
    cbodata1->setAccessibleName(QStringLiteral("Mostrar compromissos entre a data de"));
    platform::placeTwips(cbodata1, 3720, 75, 1575, 315);

    Label2 = new QLabel(QStringLiteral("e"), piccompromisso);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(fontePainel());
    platform::placeTwips(Label2, 5400, 75, 375, 255);

    cbodata2 = new platform::DatePicker(piccompromisso);
    cbodata2->setObjectName(QStringLiteral("cbodata2"));
    cbodata2->setFont(fonteCaixa());
    cbodata2->setAccessibleName(QStringLiteral("e a data de"));
    // The row keeps steps of 105 twips: the first date ends at 5295 and the "e" starts at 5400,
    // this one ends at 7215 and the button starts at 7320, which in turn ends at 8895 before the
    // next at 9000.
    platform::placeTwips(cbodata2, 5640, 75, 1575, 315);

    cmdfiltrar = new QPushButton(QStringLiteral("Verificar"), piccompromisso);
    cmdfiltrar->setObjectName(QStringLiteral("cmdfiltrar"));
    cmdfiltrar->setFont(fontePainel(true));
    platform::placeTwips(cmdfiltrar, 7320, 80, 1575, 315);

    cmdtudo = new QPushButton(QStringLiteral("Mostrar tudo"), piccompromisso);
    cmdtudo->setObjectName(QStringLiteral("cmdtudo"));
    cmdtudo->setFont(fontePainel(true));
    platform::placeTwips(cmdtudo, 9000, 80, 1695, 315);

    connect(cmdfiltrar, &QPushButton::clicked, this, &frmprincipal::cmdfiltrar_Click);
    connect(cmdtudo, &QPushButton::clicked, this, &frmprincipal::cmdtudo_Click);
}

void frmprincipal::criarPainelSenha(QWidget *aba)
{
    picSenha = new PainelFiltro(aba);
    picSenha->setObjectName(QStringLiteral("picSenha"));
    platform::placeTwips(picSenha, 0, 600, 13215, 540);

    Label4 = new QLabel(QStringLiteral(" Filtrar dados por:"), picSenha);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(fontePainel(true));
    platform::placeTwips(Label4, 0, 120, 2295, 255);

    // Despite its name this is the search text for the passwords list, not a password entry, and
    // it shows what is typed. Its handlers are separate from those of the contact filter.
    txtsenha = new platform::TextBox(picSenha);
    txtsenha->setObjectName(QStringLiteral("txtsenha"));
    txtsenha->setFont(fonteCaixa());
    txtsenha->setAccessibleName(QStringLiteral("Filtrar dados por:"));
    platform::placeTwips(txtsenha, 1920, 120, 7815, 315);
    Label4->setBuddy(txtsenha);

    connect(txtsenha, &platform::TextBox::Change, this, &frmprincipal::txtsenha_Change);
    connect(txtsenha, &platform::TextBox::GotFocus, this, &frmprincipal::txtsenha_GotFocus);
    connect(txtsenha, &platform::TextBox::LostFocus, this, &frmprincipal::txtsenha_LostFocus);
}

// ---------------------------------------------------------------------------
// Start-up and layout

void frmprincipal::Form_Load()
{
    // These two globals are arguments of the sign-in query just below, so they must be set before
    // it.
    resumeNext([] { modLocal::tipobanco = QStringLiteral("access"); });
    resumeNext([] { modLocal::arqbanco = QStringLiteral("\\dados.mde"); });
    resumeNext([this] {
        if (modFuncoes::lerlogininicia(modLocal::arqbanco, config::senhaBanco(), modLocal::tipobanco)
            == QLatin1String("1")) {
            // The flag is raised before hide(), so whatever the hiding sets off already finds it
            // set.
            m_ocultaParaLogin = true;
            hide();
            // This is the sign-in window of the store namespace, not the class of the same name in
            // agenda. Showing it does not wait for an answer, so the steps below run while it is
            // open.
            platform::sharedForm<store::frmlogin>().show();
        }
    });
    resumeNext([this] { xtab->setActiveTab(0); });
    // A damaged file refuses every list: one message for the five.
    recarregarEmLote([this] {
        // The lists are loaded one by one inside a single batch, each under its own resumeNext, so
        // trouble with the notes does not keep the contacts from being tried.
        resumeNext([this] { carregaranotacoes(); });
        resumeNext([this] { carregarsenhas(); });
        resumeNext([this] { carregaruteis(); });
        resumeNext([this] { carregaragenda(); });
        // The appointment loader takes its query as text, and this one has no condition, so the
        // list starts with all appointments and not with a date range.
        resumeNext([this] { carregarcompromisso(QStringLiteral("Select * from compromisso")); });
    });
    resumeNext([this] { AjustarTela(); });
}

void frmprincipal::showEvent(QShowEvent *e)
{
    platform::Form::showEvent(e);
    // Passes over showings caused by the window system, such as restoring from minimised, and all
    // later ones, so a window that is hidden and shown again keeps its place.
    if (m_jaMostrada || e->spontaneous())
        return;
    m_jaMostrada = true;
    // Centred on the screen the first time it shows.
    platform::centerOnScreen(this);
}

// The bars and the client area are placed first, then Form_Resize passes on to AjustarTela for the
// tabs and lists.
void frmprincipal::resizeEvent(QResizeEvent *e)
{
    platform::Form::resizeEvent(e);
    posicionarBarras();
    Form_Resize();
}

// The menu bar on top, the client area below it; the toolbar follows the
// client area's width and the status bar its bottom edge.
void frmprincipal::posicionarBarras()
{
    // The size hint is used instead of the current height, which is not yet meaningful on the
    // first call, before the bar has been given a geometry.
    const int alturaMenu = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), alturaMenu);
    // A window lower than its menu bar would give a negative height; the lower bound turns that
    // into an empty client area.
    areaCliente->setGeometry(0, alturaMenu, width(), std::max(0, height() - alturaMenu));
    tbrbarra->setGeometry(0, 0, areaCliente->width(), platform::twipsToPixelsY(alturaBarraFerramentas));
    if (TesselXpSB1) {
        const int alturaStatus = platform::twipsToPixelsY(alturaBarraStatus);
        // Measured from the bottom edge: at 15 twips to a pixel, a client area 648 pixels high and
        // a bar of 26 give a top of 622, the designed 9330 twips.
        TesselXpSB1->setGeometry(0, areaCliente->height() - alturaStatus, areaCliente->width(), alturaStatus);
    }
}

void frmprincipal::Form_Resize()
{
    AjustarTela();
}

// Sets sizes only; the positions given at creation stay. The contact list acts as the model: its
// size is set first, and other lists copy what it ended up with, so the order of these lines
// matters.
void frmprincipal::AjustarTela()
{
    // W and H: the window's outer size, frame and menu bar included.
    const QRect externo = frameGeometry();
    const int W = platform::pixelsToTwipsX(externo.width());
    const int H = platform::pixelsToTwipsY(externo.height());

    definirLargura(xtab, W);
    definirLargura(piccontato, W);
    definirLargura(piccompromisso, W);
    definirLargura(picSenha, W);
    definirLargura(lstagenda, W - 120);
    // Read back instead of computed again: if W - 120 was negative and refused, the other lists
    // take the width the contact list kept and stay equal to it.
    const int larguraLista = larguraTwips(lstagenda);
    definirLargura(lstcompromisso, larguraLista);
    definirLargura(lstanotacoes, larguraLista);
    definirLargura(lstsenhas, larguraLista);
    definirLargura(lstuteis, larguraLista);
    definirAltura(xtab, H);
    // The deduction leaves room for what lies above and below the list. With H at 10800 the list
    // becomes 7980 high and, starting at 1155, ends at 9135 on its page.
    definirAltura(lstagenda, H - 2820);
    definirAltura(lstcompromisso, alturaTwips(lstagenda));
    // A list that starts at 600 can be 460 twips taller than those under a filter panel: with H at
    // 10800 it gets 8440 and ends at 9040. The useful phones list, which starts at the same
    // height, copies the result.
    definirAltura(lstanotacoes, H - 2360);
    definirAltura(lstsenhas, H - 2820);
    definirAltura(lstuteis, alturaTwips(lstanotacoes));
    definirLargura(barraagenda, W);
    definirLargura(barraanotacoes, W);
    definirLargura(barrasenhas, W);
    definirLargura(barrauteis, W);
}

} // namespace agenda
