#include "agenda/frmprincipal.h"

#include <QAction>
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
#include "agenda/frmlogin.h"
#include "output/exportacao.h"
#include "platform/colors.h"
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
#include "store/modules.h"

namespace agenda {

using platform::resumeNext;

namespace {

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
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
};

// Stands in for the XP status bar control until it is hosted: a light
// strip with the caption and a size grip at the right end.
class BarraStatusXp : public QWidget {
public:
    explicit BarraStatusXp(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0.0, QColor(250, 249, 244));
        g.setColorAt(0.5, QColor(240, 238, 228));
        g.setColorAt(1.0, QColor(222, 219, 204));
        p.fillRect(rect(), g);
        p.setPen(QColor(255, 255, 255));
        p.drawLine(0, 1, width(), 1);
        p.setPen(QColor(172, 168, 153));
        p.drawLine(0, 0, width(), 0);

        p.setFont(font());
        p.setPen(QColor(0, 0, 0));
        p.drawText(rect().adjusted(4, 0, -20, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                   property("Caption").toString());

        // Size grip: three rows of raised dots in the right corner.
        const int s = 3;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col <= row; ++col) {
                const int x = width() - 4 - (col + 1) * (s + 1);
                const int y = height() - 4 - (3 - row) * (s + 1);
                p.fillRect(x + 1, y + 1, 2, 2, QColor(255, 255, 255));
                p.fillRect(x, y, 2, 2, QColor(160, 156, 140));
            }
        }
    }
};

using editores::aparar;

// A stored date "yyyy/mm/dd".
QDate lerDataGravada(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2})$"));
    const auto m = re.match(aparar(s));
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

// A date typed day, month, four-digit year ("15/03/1980", "1-2-2000").
// Partial dates (a day and month alone, a number) are not dates: the
// filter then searches the text as typed, which finds nothing while the
// person is still typing.
QDate lerDataDigitada(const QString &s)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    const auto m = re.match(s);
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

struct CampoFiltro {
    const char *texto;
    const char *coluna;
};

// The contact filter's fields: cbonome's text -> the column searched.
const CampoFiltro camposFiltro[] = {
    {"Nome do contato", "nome"},  {"DDD", "ddd"},       {"Telefone", "tel"},
    {"Celular", "cel"},           {"Fax", "fax"},       {"MSN", "msn"},
    {"Skype", "skype"},           {"Estado", "estado"}, {"Cidade", "cidade"},
    {"Bairro", "bairro"},         {"Endereço", "endereco"},
    {"Data de nascimento", "nascimento"},
};

const QStringList colunasAgenda = {"nome",   "ddd",    "tel",    "cel",      "msn",   "skype",
                                   "estado", "cidade", "bairro", "endereco", "email", "site"};

void abrirConexao()
{
    ModfuncBasicas::abrirconexao(modLocal::arqbanco, config::senhaBanco(), modLocal::tipobanco);
}

// Puts a new result set into rs and opens the query on cn; false when it
// cannot be opened.
bool abrirResultado(const QString &sql, const QVariantList &params)
{
    auto novo = store::Recordset::create();
    ModfuncBasicas::rs = novo;
    return resumeNext([&] {
        novo->open(sql, ModfuncBasicas::cn, store::CursorType::Keyset, store::LockType::ReadOnly,
                   params);
    });
}

// The positions of the named fields, looked up once per load; -1 for a
// field the result set lacks, whose cells then stay empty.
std::vector<int> indicesDosCampos(const store::Recordset &r, const QStringList &campos)
{
    std::vector<int> indices;
    indices.reserve(size_t(campos.size()));
    for (const QString &campo : campos) {
        int indice = -1;
        resumeNext([&] { indice = r.fieldIndex(campo); });
        indices.push_back(indice);
    }
    return indices;
}

// One cell of the current record as text (Null as an empty text); false,
// with the cell left as it was, when the field cannot be read.
bool lerCelula(const store::Recordset &r, int indice, QString &celula)
{
    return indice >= 0 && resumeNext([&] { celula = r.textOrEmpty(indice); });
}

// Walks the open result set in rs; montar adds the cells of one list row
// from the current record. A failing end test or move ends the walk with
// the rows read so far.
template <class Montar>
platform::ListRows lerLinhas(Montar &&montar)
{
    platform::ListRows linhas;
    store::Recordset &r = *ModfuncBasicas::rs;
    resumeNext([&] {
        if (r.recordCount() > 0)
            linhas.reserve(r.recordCount());
    });
    for (;;) {
        bool fim = true;
        if (!resumeNext([&] { fim = r.eof(); }) || fim)
            break;
        linhas.beginRow();
        montar(r, int(linhas.size()) + 1, linhas);
        linhas.endRow();
        if (!resumeNext([&] { r.moveNext(); }))
            break;
    }
    return linhas;
}

// The loaders of the four lists that open their own connection: running
// number, then the columns as stored.
void carregarLista(platform::ListView *lista, const QString &sql, const QVariantList &params,
                   const QStringList &colunas)
{
    resumeNext([&] { lista->clearItems(); });
    resumeNext([&] { abrirConexao(); });
    if (!abrirResultado(sql, params))
        return;
    const std::vector<int> indices = indicesDosCampos(*ModfuncBasicas::rs, colunas);
    QString celula;
    auto linhas = lerLinhas([&](store::Recordset &r, int numero, platform::ListRows &linha) {
        linha.addCell(QString::number(numero));
        for (const int indice : indices) {
            celula.clear();
            lerCelula(r, indice, celula);
            linha.addCell(celula);
        }
    });
    resumeNext([&] { lista->setItemRows(std::move(linhas)); });
}

void definirLargura(QWidget *w, int twips)
{
    if (twips < 0)
        return; // the control refuses a negative size and keeps its own
    w->resize(platform::twipsToPixelsX(twips), w->height());
}

void definirAltura(QWidget *w, int twips)
{
    if (twips < 0)
        return;
    w->resize(w->width(), platform::twipsToPixelsY(twips));
}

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

} // namespace

// ---------------------------------------------------------------------------
// The window as designed

frmprincipal::frmprincipal()
{
    setObjectName(QStringLiteral("frmprincipal"));
    setCaption(QStringLiteral("Dexlo"));
    setWindowIcon(platform::programIcon(QStringLiteral("dexlo")));
    setFont(fonteCaixa());

    areaCliente = new QWidget(this);
    areaCliente->setObjectName(QStringLiteral("areaCliente"));

    criarMenus();
    criarAbas();
    criarBarraFerramentas();

    auto *barra = new BarraStatusXp(areaCliente);
    barra->setObjectName(QStringLiteral("TesselXpSB1"));
    barra->setProperty("Caption", QStringLiteral("  Seja bem vindo ao software"));
    barra->setFont(fonteCaixa());
    barra->setAccessibleName(QStringLiteral("Seja bem vindo ao software"));
    TesselXpSB1 = barra;
    platform::placeTwips(TesselXpSB1, 0, 9330, larguraProjetada, alturaBarraStatus);

    // The tab control reaches below the client area: the bars lie on top.
    TesselXpSB1->raise();
    tbrbarra->raise();

    popUpMenu = [](QMenu *menu) { menu->exec(QCursor::pos()); };

    resize(platform::twipsToPixelsX(larguraProjetada),
           menuBar->sizeHint().height() + platform::twipsToPixelsY(alturaProjetada));
    posicionarBarras();
}

frmprincipal::~frmprincipal() = default;

void frmprincipal::criarBarraFerramentas()
{
    tbrbarra = new platform::Toolbar(areaCliente);
    tbrbarra->setObjectName(QStringLiteral("tbrbarra"));
    platform::placeTwips(tbrbarra, 0, 0, larguraProjetada, alturaBarraFerramentas);
    using platform::programIcon;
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

void frmprincipal::criarMenus()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setNativeMenuBar(false);

    auto menu = [](QMenu *m, const char *name, const QIcon &icon = {}) {
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        if (!icon.isNull())
            m->setIcon(icon);
        return m;
    };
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
}

void frmprincipal::conectarEntrada(const QString &name, void (frmprincipal::*handler)())
{
    if (QAction *a = menuEntry(name))
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
}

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
    QWidget *abaContatos = xtab->addTab(QStringLiteral("Agenda de contatos"), programIcon("contact"));
    QWidget *abaCompromissos = xtab->addTab(QStringLiteral("Compromissos"), programIcon("appointment"));
    QWidget *abaSenhas = xtab->addTab(QStringLiteral("Senhas && Serias"), programIcon("password"));
    QWidget *abaUteis = xtab->addTab(QStringLiteral("Telefones Úteis"), programIcon("phone"));
    QWidget *abaAnotacoes = xtab->addTab(QStringLiteral("Anotações"), programIcon("note"));

    const QFont fonteLista = platform::designFont(QStringLiteral("Arial"), 9.75);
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
    auto barra = [&](QWidget *aba, const char *name, int left, int top, int width, int height) {
        auto *b = new platform::ProgressBar(aba);
        b->setObjectName(QString::fromLatin1(name));
        platform::placeTwips(b, left, top, width, height);
        b->hide();
        return b;
    };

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

    lstuteis = lista(abaUteis, "lstuteis", "Telefones Úteis", 0, 600, 12975, 6375,
                     {{"ID", 0}, {"Descrição", 8040}, {"Telefone", 3140}});
    barrauteis = barra(abaUteis, "barrauteis", 0, 600, 12975, 375);

    lstanotacoes = lista(abaAnotacoes, "lstanotacoes", "Anotações", 0, 600, 12975, 6375,
                         {{"ID", 0}, {"Título da anotação", 11140}});
    barraanotacoes = barra(abaAnotacoes, "barraanotacoes", 0, 600, 12975, 495);

    using L = platform::ListView;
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
    platform::placeTwips(Label1, 0, 120, 2295, 255);

    cbonome = new platform::ComboBox(piccontato, true);
    cbonome->setObjectName(QStringLiteral("cbonome"));
    cbonome->setFont(fonteCaixa());
    for (const CampoFiltro &c : camposFiltro)
        cbonome->addListItem(QString::fromUtf8(c.texto));
    cbonome->setText(QStringLiteral("Nome do contato"));
    cbonome->setTypingBlocked(true);
    cbonome->setAccessibleName(QStringLiteral("Filtrar dados por:"));
    platform::placeTwips(cbonome, 1920, 80, 1935, 315);

    txtfiltro = new platform::TextBox(piccontato);
    txtfiltro->setObjectName(QStringLiteral("txtfiltro"));
    txtfiltro->setFont(fonteCaixa());
    txtfiltro->setAccessibleName(QStringLiteral("Texto a procurar nos contatos"));
    platform::placeTwips(txtfiltro, 3960, 80, 7815, 315);
    Label1->setBuddy(cbonome);

    connect(cbonome, &platform::ComboBox::GotFocus, this, &frmprincipal::cbonome_GotFocus);
    connect(cbonome, &platform::ComboBox::LostFocus, this, &frmprincipal::cbonome_LostFocus);
    connect(txtfiltro, &platform::TextBox::Change, this, &frmprincipal::txtfiltro_Change);
    connect(txtfiltro, &platform::TextBox::GotFocus, this, &frmprincipal::txtfiltro_GotFocus);
    connect(txtfiltro, &platform::TextBox::LostFocus, this, &frmprincipal::txtfiltro_LostFocus);
}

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
    resumeNext([] { modLocal::tipobanco = QStringLiteral("access"); });
    resumeNext([] { modLocal::arqbanco = QStringLiteral("\\dados.mde"); });
    resumeNext([this] {
        if (modFuncoes::lerlogininicia(modLocal::arqbanco, config::senhaBanco(), modLocal::tipobanco)
            == QLatin1String("1")) {
            m_ocultaParaLogin = true;
            hide();
            platform::sharedForm<frmlogin>().show();
        }
    });
    resumeNext([this] { xtab->setActiveTab(0); });
    resumeNext([this] { carregaranotacoes(); });
    resumeNext([this] { carregarsenhas(); });
    resumeNext([this] { carregaruteis(); });
    resumeNext([this] { carregaragenda(); });
    resumeNext([this] { carregarcompromisso(QStringLiteral("Select * from compromisso")); });
    resumeNext([this] { AjustarTela(); });
}

void frmprincipal::showEvent(QShowEvent *e)
{
    platform::Form::showEvent(e);
    if (m_jaMostrada || e->spontaneous())
        return;
    m_jaMostrada = true;
    // Centred on the screen the first time it shows.
    platform::centerOnScreen(this);
}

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
    const int alturaMenu = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), alturaMenu);
    areaCliente->setGeometry(0, alturaMenu, width(), std::max(0, height() - alturaMenu));
    tbrbarra->setGeometry(0, 0, areaCliente->width(), platform::twipsToPixelsY(alturaBarraFerramentas));
    const int alturaStatus = platform::twipsToPixelsY(alturaBarraStatus);
    TesselXpSB1->setGeometry(0, areaCliente->height() - alturaStatus, areaCliente->width(), alturaStatus);
}

void frmprincipal::Form_Resize()
{
    AjustarTela();
}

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
    const int larguraLista = larguraTwips(lstagenda);
    definirLargura(lstcompromisso, larguraLista);
    definirLargura(lstanotacoes, larguraLista);
    definirLargura(lstsenhas, larguraLista);
    definirLargura(lstuteis, larguraLista);
    definirAltura(xtab, H);
    definirAltura(lstagenda, H - 2820);
    definirAltura(lstcompromisso, alturaTwips(lstagenda));
    definirAltura(lstanotacoes, H - 2360);
    definirAltura(lstsenhas, H - 2820);
    definirAltura(lstuteis, alturaTwips(lstanotacoes));
    definirLargura(barraagenda, W);
    definirLargura(barraanotacoes, W);
    definirLargura(barrasenhas, W);
    definirLargura(barrauteis, W);
}

// ---------------------------------------------------------------------------
// List loaders

void frmprincipal::carregaragenda()
{
    carregarLista(lstagenda, QStringLiteral("select * from agenda order by nome"), {}, colunasAgenda);
}

void frmprincipal::carregaruteis()
{
    carregarLista(lstuteis, QStringLiteral("select * from uteis order by descricao"), {},
                  {QStringLiteral("descricao"), QStringLiteral("telefone")});
}

void frmprincipal::carregaranotacoes()
{
    carregarLista(lstanotacoes, QStringLiteral("select * from anotacoes order by titulo"), {},
                  {QStringLiteral("Titulo")});
}

void frmprincipal::carregarsenhas()
{
    QString sql = QStringLiteral("select * from senhas order by descricao");
    QVariantList params;
    const QString filtro = txtsenha->text();
    if (!aparar(filtro).isEmpty()) {
        // A prefix match on the text exactly as typed, blanks included.
        sql = QStringLiteral("select * from senhas where descricao like ? order by descricao");
        params << QVariant(filtro + QLatin1Char('%'));
    }
    carregarLista(lstsenhas, sql, params,
                  {QStringLiteral("descricao"), QStringLiteral("senha"), QStringLiteral("adicionais")});
}

void frmprincipal::carregarfiltro()
{
    const QString campo = cbonome->text();
    const CampoFiltro *escolhido = nullptr;
    for (const CampoFiltro &c : camposFiltro) {
        if (campo == QString::fromUtf8(c.texto))
            escolhido = &c;
    }
    const QString texto = aparar(txtfiltro->text());

    QString sql;
    QVariantList params;
    if (!escolhido) {
        // No such field: a query that cannot run, so the list stays empty.
        sql.clear();
    } else if (QLatin1String(escolhido->coluna) == QLatin1String("nascimento")) {
        // A whole date; the editor stores it with a trailing blank, so that
        // form is found as well.
        const QDate data = lerDataDigitada(texto);
        const QString valor = data.isValid() ? data.toString(QStringLiteral("yyyy/MM/dd")) : texto;
        sql = QStringLiteral("select * from agenda where (nascimento like ? or nascimento like ?) "
                             "order by nome");
        params << QVariant(valor) << QVariant(valor + QLatin1Char(' '));
    } else {
        // The typed % and _ keep their wildcard meaning.
        sql = QStringLiteral("select * from agenda where %1 like ? order by nome")
                  .arg(QLatin1String(escolhido->coluna));
        params << QVariant(QLatin1Char('%') + texto + QLatin1Char('%'));
    }
    if (sql.isEmpty()) {
        resumeNext([&] { lstagenda->clearItems(); });
        resumeNext([] { abrirConexao(); });
        ModfuncBasicas::rs = store::Recordset::create();
        return;
    }
    carregarLista(lstagenda, sql, params, colunasAgenda);
}

void frmprincipal::carregarcompromisso(const QString &sql, const QVariantList &params)
{
    // The shared connection may have been closed by an earlier step (a good
    // sign-in, a removal): open one rather than show an empty list.
    resumeNext([] { ModfuncBasicas::garantirconexao(); });
    const bool aberto = abrirResultado(sql + QStringLiteral(" order by data, hora"), params);
    resumeNext([this] { lstcompromisso->clearItems(); });
    if (!aberto)
        return;

    const QDate hoje = platform::now().date();
    const std::vector<int> indices = indicesDosCampos(
        *ModfuncBasicas::rs, {QStringLiteral("id"), QStringLiteral("Data"), QStringLiteral("hora"),
                              QStringLiteral("Titulo"), QStringLiteral("local")});
    auto linhas = lerLinhas([&](store::Recordset &r, int, platform::ListRows &linha) {
        QString celula;
        lerCelula(r, indices[0], celula);
        linha.addCell(celula);

        QString gravada;
        const bool lida = lerCelula(r, indices[1], gravada);
        const QDate data = lida ? lerDataGravada(gravada) : QDate();
        linha.addCell((data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : gravada)
                      + QLatin1Char(' '));

        for (size_t i = 2; i < indices.size(); ++i) {
            celula.clear();
            lerCelula(r, indices[i], celula);
            linha.addCell(celula + QLatin1Char(' '));
        }

        linha.addCell(data.isValid() ? QString::number(hoje.daysTo(data)) + QStringLiteral(" dias")
                                     : QString());
    });
    resumeNext([&] { lstcompromisso->setItemRows(std::move(linhas)); });
}

// ---------------------------------------------------------------------------
// Filters

void frmprincipal::txtfiltro_Change()
{
    if (aparar(txtfiltro->text()).isEmpty())
        carregaragenda();
    else
        carregarfiltro();
}

void frmprincipal::txtsenha_Change()
{
    carregarsenhas();
}

void frmprincipal::cmdfiltrar_Click()
{
    const QString data1 = cbodata1->value();
    const QString data2 = cbodata2->value();
    if (data1.isEmpty() || data2.isEmpty()) {
        platform::msgBox(this, QStringLiteral("As datas devem ser preenchidas!"),
                         platform::MsgIcon::Exclamation, platform::MsgButtons::Ok,
                         QStringLiteral("Filtrar"));
        return;
    }
    auto gravada = [](const QString &mostrada) {
        return QDate::fromString(mostrada, QStringLiteral("dd/MM/yyyy"))
            .toString(QStringLiteral("yyyy/MM/dd"));
    };
    carregarcompromisso(QStringLiteral("Select * from compromisso where Data between ? and ?"),
                        {QVariant(gravada(data1)), QVariant(gravada(data2))});
}

void frmprincipal::cmdtudo_Click()
{
    carregarcompromisso(QStringLiteral("Select * from compromisso"));
}

void frmprincipal::cbonome_GotFocus() { platform::setBackColor(cbonome, platform::focusColor()); }
void frmprincipal::cbonome_LostFocus() { platform::setBackColor(cbonome, platform::systemWindowColor()); }
void frmprincipal::txtfiltro_GotFocus() { platform::setBackColor(txtfiltro, platform::focusColor()); }
void frmprincipal::txtfiltro_LostFocus() { platform::setBackColor(txtfiltro, platform::systemWindowColor()); }
void frmprincipal::txtsenha_GotFocus() { platform::setBackColor(txtsenha, platform::focusColor()); }
void frmprincipal::txtsenha_LostFocus() { platform::setBackColor(txtsenha, platform::systemWindowColor()); }

// ---------------------------------------------------------------------------
// Toolbar

void frmprincipal::tbrbarra_ButtonClick(const QString &key)
{
    if (key == QLatin1String("adcontato"))
        mnuadicionartel_Click();
    else if (key == QLatin1String("adanotacao"))
        mnuadicionaran_Click();
    else if (key == QLatin1String("adsenha"))
        mnuadicionars_Click();
    else if (key == QLatin1String("adutil"))
        mnuadicionaru_Click();
}

// ---------------------------------------------------------------------------
// Record actions

namespace {

const QString kPrefixoErro = QStringLiteral("Ocorreu o seguinte erro: ");

void conectarBanco()
{
    ModfuncBasicas::abrirconexao(modLocal::arqbanco, config::senhaBanco(), modLocal::tipobanco);
}

store::Connection &conexaoCompartilhada()
{
    if (!ModfuncBasicas::cn)
        throw platform::Error(QStringLiteral("Não há conexão com o banco de dados."));
    return *ModfuncBasicas::cn;
}

void mostrarErro(QWidget *dono, const std::exception &e)
{
    platform::msgBox(dono, kPrefixoErro + platform::describe(e), platform::MsgIcon::Critical,
                     platform::MsgButtons::Ok, QStringLiteral("Erro"));
}

// The selected row's own text (column 0) or one of its sub-items.
QString textoSelecionado(const platform::ListView *lista, int coluna)
{
    const int i = lista->selectedIndex();
    if (i < 0 || i >= lista->itemCount())
        throw platform::Error(QStringLiteral("Nenhum item selecionado na lista."));
    return coluna == 0 ? lista->itemText(i) : lista->subItem(i, coluna);
}

// The rows whose key column equals the key as a whole value: its wildcards
// and character classes are escaped so that they match only themselves.
void abrirPorChave(store::Recordset &r, const QString &consulta, const QString &chave)
{
    r.open(consulta + QString::fromLatin1(store::likeEscapeClause), ModfuncBasicas::cn,
           store::CursorType::Keyset, store::LockType::ReadOnly,
           {QVariant(store::likeEscapeKey(chave))});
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
    static const QRegularExpression re(QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2})$"));
    const auto m = re.match(t);
    const QDate d = m.hasMatch()
                        ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())
                        : QDate();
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
    int colunaChave;    // what the delete matches
    const char *pergunta;
    const char *exclusao;
    const char *confirmacao;
};

void remover(QWidget *dono, const Remocao &r, const std::function<void()> &recarregar)
{
    try {
        conectarBanco();
        const QString nome = textoSelecionado(r.lista, r.colunaPergunta);
        if (platform::msgBox(dono,
                             QString::fromUtf8(r.pergunta) + nome + QStringLiteral(" do banco de dados?"),
                             platform::MsgIcon::Question, platform::MsgButtons::YesNo,
                             QStringLiteral("Confirmar?"), platform::MsgResult::Yes)
            != platform::MsgResult::Yes)
            return;
        const QString chave = textoSelecionado(r.lista, r.colunaChave);
        conexaoCompartilhada().execute(QString::fromLatin1(r.exclusao)
                                           + QString::fromLatin1(store::likeEscapeClause),
                                       {QVariant(store::likeEscapeKey(chave))});
        conexaoCompartilhada().close();
        platform::msgBox(dono, QString::fromUtf8(r.confirmacao), platform::MsgIcon::Information,
                         platform::MsgButtons::Ok, QStringLiteral("Info"));
        recarregar();
    } catch (const std::exception &e) {
        mostrarErro(dono, e);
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
        abrirPorChave(*r, QStringLiteral("select * from anotacoes where Titulo like ?"),
                      textoSelecionado(lstanotacoes, 1));
    });
    frmcadanotacoes &f = forms::frmcadanotacoes();
    f.show();
    resumeNext([&] { f.setCaption(QStringLiteral("Editar Anotação")); });
    resumeNext([&] { f.tbropcoes->button(2).setCaption(QStringLiteral("Editar Anotação")); });
    resumeNext([&] { escrever(*r, "Titulo", f.txttitulo); });
    resumeNext([&] { escrever(*r, "anotacoes", f.txtanotacoes); });
    resumeNext([&] { escrever(*r, "Titulo", f.lblanotacoes); });
}

void frmprincipal::removeranotacoes()
{
    remover(this,
            {lstanotacoes, 1, 1, "Tem certeza que deseja remover a anotação de título ",
             "delete from anotacoes where Titulo like ?",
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
        abrirPorChave(*r, QStringLiteral("select * from senhas where descricao like ?"),
                      textoSelecionado(lstsenhas, 1));
    });
    frmcadsenhas &f = forms::frmcadsenhas();
    f.show();
    resumeNext([&] { f.setCaption(QStringLiteral("Editar senha/serial")); });
    resumeNext([&] { f.tbropcoes->button(2).setCaption(QStringLiteral("Editar senha/serial")); });
    resumeNext([&] { escrever(*r, "descricao", f.txtdescricao); });
    resumeNext([&] { escrever(*r, "senha", f.txtsenha); });
    resumeNext([&] { escrever(*r, "adicionais", f.txtcomentario); });
    resumeNext([&] { escrever(*r, "descricao", f.lbldescricao); });
}

void frmprincipal::removersenhas()
{
    remover(this,
            {lstsenhas, 1, 1, "Tem certeza que deseja remover a senha ",
             "delete from senhas where descricao like ?",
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
        abrirPorChave(*r, QStringLiteral("select * from uteis where descricao like ?"),
                      textoSelecionado(lstuteis, 1));
    });
    frmcadutil &f = forms::frmcadutil();
    f.show();
    resumeNext([&] { f.setCaption(QStringLiteral("Editar telefone útil")); });
    resumeNext([&] { f.tbropcoes->button(2).setCaption(QStringLiteral("Editar tel útil")); });
    resumeNext([&] { escrever(*r, "descricao", f.txtdescricao); });
    resumeNext([&] { escrever(*r, "telefone", f.txttel); });
    resumeNext([&] { escrever(*r, "descricao", f.lbldescricao); });
}

void frmprincipal::removeruteis()
{
    remover(this,
            {lstuteis, 1, 1, "Tem certeza que deseja remover o telefone ",
             "delete from uteis where descricao like ?",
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
        abrirPorChave(*r, QStringLiteral("select * from agenda where nome like ?"),
                      textoSelecionado(lstagenda, 1));
    });
    frmcadagenda &f = forms::frmcadagenda();
    f.show();
    resumeNext([&] { escrever(*r, "nome", f.lblnome); });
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
    resumeNext([&] { f.imgfoto->setPixmap(platform::loadPicture(r->text(QStringLiteral("local")))); });
    ativarCadastroContato(f);
    resumeNext([&] { r->close(); });
}

void frmprincipal::removeragenda()
{
    remover(this,
            {lstagenda, 1, 1, "Tem certeza que deseja remover o contato ",
             "delete from agenda where nome like ?",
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
        abrirPorChave(*r, QStringLiteral("select * from compromisso where id like ?"),
                      textoSelecionado(lstcompromisso, 0));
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
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
}

// The appointment loader reads on the open connection and opens none, so
// the removal reconnects before it shows every appointment again.
void frmprincipal::removercompromisso()
{
    remover(this,
            {lstcompromisso, 3, 0, "Tem certeza que deseja remover o compromisso ",
             "delete from compromisso where id like ?",
             "Compromisso removido com sucesso do banco de dados!"},
            [this] {
                conectarBanco();
                carregarcompromisso(QStringLiteral("Select * from compromisso"));
            });
}

// ---------------------------------------------------------------------------
// Exports

void frmprincipal::htmlanotacoes()
{
    output::exportarHTML(this, dialogo, {lstanotacoes, barraanotacoes, "Relatórios de Anotações", "Salvar relatório em html"});
}
void frmprincipal::txtanotacoes()
{
    output::exportarTXT(this, dialogo, {lstanotacoes, barraanotacoes, "Relatórios de Anotações", "Salvar relatório em txt"});
}
void frmprincipal::htmlsenhas()
{
    output::exportarHTML(this, dialogo, {lstsenhas, barrasenhas, "Relatórios de Senha/Serial", "Salvar senha/serial em html"});
}
void frmprincipal::txtsenhas()
{
    output::exportarTXT(this, dialogo, {lstsenhas, barrasenhas, "Relatórios de Senha/Serial", "Salvar senha/serial em txt"});
}
void frmprincipal::htmluteis()
{
    output::exportarHTML(this, dialogo, {lstuteis, barrauteis, "Relatórios de telefones úteis", "Salvar telefone útil em html"});
}
void frmprincipal::txtuteis()
{
    output::exportarTXT(this, dialogo, {lstuteis, barrauteis, "Relatórios de telefones úteis", "Salvar telefone útil em txt"});
}
void frmprincipal::htmlagenda()
{
    output::exportarHTML(this, dialogo, {lstagenda, barraagenda, "Relatórios de agenda de telefones", "Salvar agenda de telefones em html"});
}
void frmprincipal::txtagenda()
{
    output::exportarTXT(this, dialogo, {lstagenda, barraagenda, "Relatórios de agenda de telefones", "Salvar agenda de telefones em txt"});
}
void frmprincipal::htmlcompromisso()
{
    output::exportarHTML(this, dialogo, {lstcompromisso, barracompromisso, "Relatórios de compromissos", "Salvar compromissos em html"});
}
void frmprincipal::txtcompromisso()
{
    output::exportarTXT(this, dialogo, {lstcompromisso, barracompromisso, "Relatórios de compromissos", "Salvar compromissos em txt"});
}

void frmprincipal::mnuhtmlan_Click() { htmlanotacoes(); }
void frmprincipal::mnutxtan_Click() { txtanotacoes(); }
void frmprincipal::mnuhtmlsn_Click() { htmlsenhas(); }
void frmprincipal::mnutxtsn_Click() { txtsenhas(); }
void frmprincipal::mnuhtmlut_Click() { htmluteis(); }
void frmprincipal::mnutxtut_Click() { txtuteis(); }
void frmprincipal::mnuhtmltel_Click() { htmlagenda(); }
void frmprincipal::mnutxttel_Click() { txtagenda(); }
void frmprincipal::mnuhtmlcomp_Click() { htmlcompromisso(); }
void frmprincipal::mnutxtcomp_Click() { txtcompromisso(); }

} // namespace agenda
