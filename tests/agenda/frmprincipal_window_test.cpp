// The main window as designed: controls, menus, toolbar, start-up and layout.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include "agenda/frmprincipal_fixture.h"
#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/fonts.h"
#include "platform/progressbar.h"
#include "platform/tabcontrol.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "store/frmlogin.h"
#include "store/modules.h"
#include "store/senhalogin.h"

#include <tuple>

using namespace frmprincipal_testing;

namespace {

// Adds nothing to the base fixture; the type of its own gives these tests their own suite name in
// TEST_F.
class FrmPrincipalJanela : public FrmPrincipalBase {};

TEST_F(FrmPrincipalJanela, JanelaAbasETextos)
{
    agenda::frmprincipal &w = janela();
    EXPECT_EQ(w.caption(), "Dexlo");
    EXPECT_EQ(w.width(), platform::twipsToPixelsX(13260));
    // The menu bar takes its height from the window, so it is subtracted before the comparison. At
    // 15 twips per pixel the expected client area is 13260 / 15 = 884 by 9720 / 15 = 648 pixels.
    EXPECT_EQ(w.height() - w.menuBar->height(), platform::twipsToPixelsY(9720)); // the client area

    // In Qt captions a single ampersand marks a shortcut letter and a doubled one is drawn as "&",
    // hence the doubled form in the third caption.
    const QStringList abas = {"Agenda de contatos", "Compromissos", "Senhas && Serias",
                              "Telefones Úteis", "Anotações"};
    // ASSERT rather than EXPECT: with a different number of tabs the loop would ask for captions
    // that do not exist.
    ASSERT_EQ(w.xtab->tabCount(), abas.size());
    for (int i = 0; i < abas.size(); ++i)
        EXPECT_EQ(w.xtab->tabCaption(i), abas[i]);
    EXPECT_EQ(w.xtab->activeTab(), 0) << "the load step selects the first tab";
    EXPECT_EQ(w.xtab->look().activeText, QColor(80, 109, 167));
    EXPECT_TRUE(w.xtab->look().activeFont.bold());
    EXPECT_TRUE(w.xtab->look().activeFont.underline());

    // The leading spaces are part of the expected texts, since the comparison is exact.
    const std::pair<QLabel *, const char *> rotulos[] = {
        {w.Label1, " Filtrar dados por:"},
        {w.Label3, "Mostrar compromissos entre a data de:"},
        {w.Label2, "e"},
        {w.Label4, " Filtrar dados por:"},
    };
    for (const auto &[rotulo, texto] : rotulos)
        EXPECT_EQ(rotulo->text(), texto);
    EXPECT_EQ(w.cmdfiltrar->text(), "Verificar");
    EXPECT_EQ(w.cmdtudo->text(), "Mostrar tudo");
    // The caption is read by property name. A missing property would give an invalid QVariant,
    // whose string is empty, and the check would fail instead of crashing.
    EXPECT_EQ(w.TesselXpSB1->property("Caption").toString(), "  Seja bem vindo ao software");

    EXPECT_EQ(w.cbonome->text(), "Nome do contato");
    // Compared by position, so a reordered list fails even when all twelve names are still
    // present.
    const QStringList campos = {"Nome do contato", "DDD",    "Telefone", "Celular",
                                "Fax",             "MSN",    "Skype",    "Estado",
                                "Cidade",          "Bairro", "Endereço", "Data de nascimento"};
    ASSERT_EQ(w.cbonome->listCount(), campos.size());
    for (int i = 0; i < campos.size(); ++i)
        EXPECT_EQ(w.cbonome->listItem(i), campos[i]);
    EXPECT_EQ(w.txtfiltro->text(), "");
    EXPECT_EQ(w.txtsenha->text(), "");

    // isHidden is true only for a widget that is itself hidden. isVisible would also be false for
    // any child of a window not on screen, and so would prove nothing here.
    for (platform::ProgressBar *b : {w.barraagenda, w.barracompromisso, w.barrasenhas, w.barrauteis,
                                     w.barraanotacoes})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();

    // The element type is spelled out because the controls are of different classes, from which
    // the compiler cannot deduce a common one. Accessible names are what screen readers announce.
    for (QWidget *c : std::initializer_list<QWidget *>{w.cbonome, w.txtfiltro, w.cbodata1, w.cbodata2,
                                                       w.txtsenha, w.lstagenda, w.lstcompromisso,
                                                       w.lstsenhas, w.lstuteis, w.lstanotacoes})
        EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
}

TEST_F(FrmPrincipalJanela, ColunasDasListas)
{
    agenda::frmprincipal &w = janela();
    // One list with its expected columns in order: the heading and the designed width in twips.
    struct Caso {
        platform::ListView *lista;
        std::vector<std::pair<const char *, int>> colunas;
    };
    const Caso casos[] = {
        {w.lstagenda,
         {{"ID", 0}, {"Nome do contato", 3540}, {"DDD", 840}, {"Telefone", 1840}, {"Celular", 1840},
          {"MSN", 1440}, {"Skype", 1440}, {"Estado", 1640}, {"Cidade", 1940}, {"Bairro", 2040},
          {"Endereço", 2340}, {"E-mail", 2040}, {"Site", 2040}}},
        {w.lstcompromisso,
         {{"ID", 0}, {"Data", 1240}, {"Hora", 1240}, {"Título do compromisso", 3540},
          {"Local do compromisso", 3540}, {"Estatus", 1440}}},
        {w.lstsenhas,
         {{"ID", 0}, {"Nome do software/senha", 4240}, {"Senha/Serial", 3040}, {"Comentários", 5140}}},
        {w.lstuteis, {{"ID", 0}, {"Descrição", 8040}, {"Telefone", 3140}}},
        {w.lstanotacoes, {{"ID", 0}, {"Título da anotação", 11140}}},
    };
    for (const Caso &c : casos) {
        // The message names the list, because the same checks run for five of them; stopping here
        // also keeps the index into colunas in range.
        ASSERT_EQ(c.lista->columnCount(), int(c.colunas.size())) << c.lista->objectName().toStdString();
        for (int i = 0; i < c.lista->columnCount(); ++i) {
            // Whole pixels explain the tolerance on the width below. At 15 twips per pixel, 1840
            // twips is 122.67 pixels; rounded to 123 it reads back as 1845, 5 away, and rounding
            // can never cost more than 7.5.
            EXPECT_EQ(c.lista->columnHeader(i).text, QString(c.colunas[i].first));
            // Within half a pixel of the designed width; "ID" exactly zero.
            EXPECT_NEAR(c.lista->columnWidthTwips(i), c.colunas[i].second, 8)
                << c.lista->objectName().toStdString() << " " << c.colunas[i].first;
        }
        // The tolerance above would accept a width of a few twips, so the ID column, which must
        // take no room at all, is checked again exactly.
        EXPECT_EQ(c.lista->columnWidthTwips(0), 0);
        // The expected family comes from designFont instead of the literal name, so the test
        // follows whatever family that function settles on for Arial on this machine.
        EXPECT_EQ(c.lista->font().family(), platform::designFont("Arial", 9.75).family());
        EXPECT_DOUBLE_EQ(c.lista->font().pointSizeF(), 9.75);
    }
}

TEST_F(FrmPrincipalJanela, LugaresEFontesProjetados)
{
    agenda::frmprincipal &w = janela();
    // Designed place and size in twips, followed by the point size and the weight of the font.
    struct Caso {
        QWidget *c;
        int left, top, width, height;
        double pt;
        bool negrito;
    };
    const Caso casos[] = {
        {w.Label1, 0, 120, 2295, 255, 9.75, true},
        {w.cbonome, 1920, 80, 1935, 315, 8.25, false},
        {w.txtfiltro, 3960, 80, 7815, 315, 8.25, false},
        {w.Label3, 120, 75, 3855, 255, 9.75, false},
        {w.cbodata1, 3720, 75, 1575, 315, 8.25, false},
        {w.Label2, 5400, 75, 375, 255, 9.75, false},
        {w.cbodata2, 5640, 75, 1575, 315, 8.25, false},
        {w.cmdfiltrar, 7320, 80, 1575, 315, 9.75, true},
        {w.cmdtudo, 9000, 80, 1695, 315, 9.75, true},
        {w.Label4, 0, 120, 2295, 255, 9.75, true},
        {w.txtsenha, 1920, 120, 7815, 315, 8.25, false},
    };
    for (const Caso &c : casos) {
        const std::string nome = c.c->objectName().toStdString();
        // geometry() is relative to the parent widget, so rows with equal places, such as Label1
        // and Label4, need not overlap. Expected values go through twipsRect because some are no
        // whole number of pixels: a top of 80 twips is 5.33 pixels at 96 dpi.
        EXPECT_EQ(c.c->geometry(), platform::twipsRect(c.left, c.top, c.width, c.height)) << nome;
        EXPECT_DOUBLE_EQ(c.c->font().pointSizeF(), c.pt) << nome;
        EXPECT_EQ(c.c->font().bold(), c.negrito) << nome;
    }
    // Tops and left edges that the layout never moves.
    const std::tuple<QWidget *, int, int> cantos[] = {
        {w.tbrbarra, 0, 0},         {w.xtab, 0, 720},           {w.piccontato, 0, 600},
        {w.piccompromisso, 0, 600}, {w.picSenha, 0, 600},       {w.lstagenda, 0, 1155},
        {w.lstcompromisso, 0, 1155}, {w.lstsenhas, 0, 1200},    {w.lstuteis, 0, 600},
        {w.lstanotacoes, 0, 600},   {w.barraagenda, 0, 1200},   {w.barracompromisso, 0, 1200},
        {w.barrasenhas, 0, 1200},   {w.barrauteis, 0, 600},     {w.barraanotacoes, 0, 600},
    };
    // Zero width and height are passed because only the corner is compared; sizes that follow the
    // window are covered by the layout tests.
    for (const auto &[c, left, top] : cantos)
        EXPECT_EQ(c->pos(), platform::twipsRect(left, top, 0, 0).topLeft()) << c->objectName().toStdString();
    EXPECT_DOUBLE_EQ(w.TesselXpSB1->font().pointSizeF(), 8.25);
    EXPECT_EQ(w.TesselXpSB1->height(), platform::twipsToPixelsY(390));
}

TEST_F(FrmPrincipalJanela, BarraDeFerramentas)
{
    agenda::frmprincipal &w = janela();
    // Key, caption and tool tip of each button, in toolbar order.
    const std::tuple<const char *, const char *, const char *> botoes[] = {
        {"adcontato", "Adicionar contato", ""},
        {"adanotacao", "Adicionar anotação", ""},
        {"adsenha", "Adicionar Senha/serial", ""},
        {"adutil", "Adicionar Tel útil", ""},
        {"comprar", "FAÇA UMA DOAÇÃO", "COLABORE CONOSCO E AJUDE A MANTER O SOFTWARE ATUALIZADO"},
        {"manual", "Manual On-line", ""},
        {"etiqueta", "Etiquetas", ""},
    };
    ASSERT_EQ(w.tbrbarra->buttonCount(), 7);
    // Button positions count from 1, so the seven buttons are read as 1 to 7.
    int posicao = 1;
    for (const auto &[chave, legenda, dica] : botoes) {
        platform::ToolbarButton &b = w.tbrbarra->button(posicao++);
        EXPECT_EQ(b.key(), chave);
        EXPECT_EQ(b.caption(), QString(legenda));
        // An empty third field means that the tip is left unchecked, not that the button must have
        // none. Only "comprar" has a text to compare.
        if (*dica) {
            EXPECT_EQ(b.toolTip(), QString(dica));
        }
        // The widget is dereferenced on the next line, so a null one has to end the test here.
        ASSERT_TRUE(b.widget());
        EXPECT_FALSE(b.widget()->icon().isNull()) << chave;
    }
}

TEST_F(FrmPrincipalJanela, ArvoreDeMenus)
{
    agenda::frmprincipal &w = janela();
    using Entradas = std::vector<std::pair<const char *, const char *>>;
    // Each row holds a parent menu and its entries in order, as name and caption. An empty parent
    // stands for the menu bar itself, and a "-" caption for a separator, which still has a name.
    const std::pair<const char *, Entradas> menus[] = {
        {"", {{"mnu1", "Menu Principal"}, {"mnulogin", "Login de usuário"}, {"mnubackup", "Backup"},
              {"mnuferramentas", "Ferramentas"}, {"mnusobre", "Sobre"}}},
        {"mnu1", {{"mnudexlo", "Agenda de telefones"}, {"mnucompromisso", "Compromissos"},
                  {"mnuanotacoes", "Anotações"}, {"mnusenhas", "Senhas e Seriais"},
                  {"mnuuteis", "Telefones úteis"}}},
        {"mnudexlo", {{"mnuadicionartel", "Adicionar"}, {"mnueditartel", "Editar"},
                      {"mnuremovertel", "Remover"}, {"ag", "-"}, {"mnuimprimir1", "Imprimir"},
                      {"mnusalvar1", "Salvar lista"}, {"ag2", "-"}, {"mnusite", "Acessar site"},
                      {"mnuemail", "Enviar e-mail"}}},
        {"mnuimprimir1", {{"mnuetiquetas", "Etiquetas"}, {"mnuimprimirtel", "lista"}}},
        {"mnusalvar1", {{"mnuhtmltel", "HTML"}, {"mnutxttel", " TXT"}}},
        {"mnucompromisso", {{"mnuadcomp", "Adicionar"}, {"mnuedcomp", "Editar"}, {"mnurecomp", "Remover"},
                            {"sav", "-"}, {"mnucomplista", "Imprimir Lista"},
                            {"mnuhtmlcomp", "Salvar lista em HTML"}, {"mnutxtcomp", "Salvar lista em TXT"}}},
        {"mnuanotacoes", {{"mnuadicionaran", "Adicionar"}, {"mnueditaran", "Editar"},
                          {"mnuremoveran", "Remover"}, {"an", "-"}, {"mnuimprimiran", "Imprimir lista"},
                          {"mnuhtmlan", "Salvar lista em HTML"}, {"mnutxtan", "Salvar lista em TXT"}}},
        {"mnusenhas", {{"mnuadicionars", "Adicionar"}, {"mnueditars", "Editar"}, {"mnuremovers", "Remover"},
                       {"sn", "-"}, {"mnuimprimirsn", "Imprimir lista"},
                       {"mnuhtmlsn", "Salvar lista em HTML"}, {"mnutxtsn", "Salvar lista em TXT"}}},
        {"mnuuteis", {{"mnuadicionaru", "Adicionar"}, {"mnueditaru", "Editar"}, {"mnuremoveru", "Remover"},
                      {"ut", "-"}, {"mnuimprimirut", "Imprimir lista"},
                      {"mnuhtmlut", "Salvar lista em HTML"}, {"mnutxtut", "Salvar lista em TXT"}}},
        {"mnulogin", {{"mnuadmlogin", "Alterar login"}}},
        {"mnubackup", {{"mnufazerback", "Realizar Backup"}, {"mnurestback", "Restaurar Backup"}}},
        {"mnuferramentas", {{"mnurede", "Trabalhar em rede"}, {"tttt", "-"}, {"mnunotepad", "Bloco de notas"},
                            {"mnucalc", "Calculadora"}, {"mnuwmp", "Windows Media Player"},
                            {"mnuvolume", "Controle de volume"}}},
        {"mnusobre", {{"mnusofwtare", "O software"}, {"mnumanual", "Manual On-line"}, {"afsaf", "-"},
                      {"mnusuporte", "Suporte Técnico"}, {"mnucontato", "Fale conosco"},
                      {"mnunewsletter", "Boletim de notícias (Newsletter)"}, {"ss", "-"},
                      {"mnuvisitesite", "Visite nosso site"}}},
    };
    for (const auto &[pai, entradas] : menus) {
        QList<QAction *> acoes;
        if (*pai) {
            // findChild searches at every depth, so a nested menu such as mnuimprimir1 is found
            // from the bar as well. Asking for a QMenu matters, because the action that opens a
            // submenu carries the same name.
            QMenu *m = w.menuBar->findChild<QMenu *>(pai);
            ASSERT_TRUE(m) << pai;
            acoes = m->actions();
        } else {
            acoes = w.menuBar->actions();
        }
        // Both an extra and a missing entry fail here, before the loop uses one index for the two
        // sequences.
        ASSERT_EQ(acoes.size(), qsizetype(entradas.size())) << pai;
        for (size_t i = 0; i < entradas.size(); ++i) {
            const auto &[nome, legenda] = entradas[i];
            EXPECT_EQ(acoes[i]->objectName(), nome) << pai;
            // Looking an entry up by name must give the very action that sits in the menu, so that
            // triggering it from code is the same as choosing it.
            EXPECT_EQ(w.menuEntry(nome), acoes[i]) << nome;
            // Separators are recognised by their kind; the "-" is only a mark in the table and is
            // not compared with their text.
            if (QString(legenda) == "-") {
                EXPECT_TRUE(acoes[i]->isSeparator()) << nome;
            } else {
                EXPECT_EQ(acoes[i]->text(), QString(legenda)) << nome;
            }
        }
    }
    // The list menus, kept for the lists' pop-ups.
    const std::pair<QMenu *, const char *> listas[] = {
        {w.mnudexlo, "mnudexlo"}, {w.mnucompromisso, "mnucompromisso"}, {w.mnuanotacoes, "mnuanotacoes"},
        {w.mnusenhas, "mnusenhas"}, {w.mnuuteis, "mnuuteis"},
    };
    for (const auto &[m, nome] : listas) {
        // A null member ends the test before its name is read.
        ASSERT_TRUE(m);
        EXPECT_EQ(m->objectName(), nome);
    }
    // An unknown name gives null instead of some other entry, and callers can test for that before
    // triggering.
    EXPECT_EQ(w.menuEntry("nao_existe"), nullptr);
}

TEST_F(FrmPrincipalJanela, EntradasDeExportacaoAbremSeuDialogo)
{
    agenda::frmprincipal &w = janela();
    // Menu entry, dialog title and file filter. The filter has a description and a pattern
    // separated by a bar.
    const std::tuple<const char *, const char *, const char *> casos[] = {
        {"mnuhtmlan", "Salvar relatório em html", "Arquivos HTML(*.html)|*.html"},
        {"mnutxtan", "Salvar relatório em txt", "Arquivos de Texto(*.txt)|*.txt"},
        {"mnuhtmlsn", "Salvar senha/serial em html", "Arquivos HTML(*.html)|*.html"},
        {"mnutxtsn", "Salvar senha/serial em txt", "Arquivos de Texto(*.txt)|*.txt"},
        {"mnuhtmlut", "Salvar telefone útil em html", "Arquivos HTML(*.html)|*.html"},
        {"mnutxtut", "Salvar telefone útil em txt", "Arquivos de Texto(*.txt)|*.txt"},
        {"mnuhtmltel", "Salvar agenda de telefones em html", "Arquivos HTML(*.html)|*.html"},
        {"mnutxttel", "Salvar agenda de telefones em txt", "Arquivos de Texto(*.txt)|*.txt"},
        {"mnuhtmlcomp", "Salvar compromissos em html", "Arquivos HTML(*.html)|*.html"},
        {"mnutxtcomp", "Salvar compromissos em txt", "Arquivos de Texto(*.txt)|*.txt"},
    };
    for (const auto &[entrada, titulo, filtro] : casos) {
        env.files->answer(""); // cancelled: nothing is written
        // The record of dialogs keeps growing through the loop, so each pass compares with the
        // count before it. Exactly one more is expected, and back() is then the dialog this entry
        // opened.
        const size_t antes = env.files->shown.size();
        w.menuEntry(entrada)->trigger();
        ASSERT_EQ(env.files->shown.size(), antes + 1) << entrada;
        EXPECT_EQ(env.files->shown.back().title, QString(titulo)) << entrada;
        EXPECT_EQ(env.files->shown.back().filter, QString(filtro)) << entrada;
        // A dialog for opening a file could carry the same title and filter, so its kind is
        // checked separately.
        EXPECT_TRUE(env.files->shown.back().save) << entrada;
    }
    // Checked once after all ten cancelled dialogs: giving up an export is neither an error nor a
    // success to report.
    EXPECT_TRUE(env.messages->shown.empty());
}

// --- layout ------------------------------------------------------------------

struct Passo {
    int W, H;                 // outer size, twips
    int larguraLista;         // lstagenda and the other four lists
    int altAgenda, altAnotacoes; // lstagenda (= lstcompromisso, lstsenhas) and lstanotacoes (= lstuteis)
};

TEST_F(FrmPrincipalJanela, AjustarTelaSegueATabelaDePassos)
{
    agenda::frmprincipal &w = janela();
    // Every outer size in the table is a multiple of 15 twips, such as 9000 = 600 pixels, so the
    // window takes it without rounding. Another resolution would break that.
    ASSERT_EQ(platform::twipsPerPixelX(), 15) << "the steps are written for 96 dpi";
    // Widths follow W - 120, the first height H - 2820 and the second H - 2360: 15000x9000 gives
    // 14880, 6180 and 6640. A negative result keeps the previous value, so the rows depend on
    // their order: 60 - 120 leaves 2880 from the row before, while 2820 - 2820 = 0 is still
    // applied.
    const Passo passos[] = {
        {15000, 9000, 14880, 6180, 6640},
        {6000, 2700, 5880, 6180, 340},  // under 2820: contact, appointment, password lists keep theirs
        {3000, 2250, 2880, 6180, 340},  // under 2360: notes and useful phones keep theirs too
        {60, 2820, 2880, 0, 460},       // a negative width leaves the lists as they were
        {12000, 12000, 11880, 9180, 9640},
    };
    // Remembered before the first step, because this bar alone is expected to keep its width
    // through all of them.
    const int larguraBarraCompromisso = w.barracompromisso->width();
    for (const Passo &p : passos) {
        w.resize(platform::twipsToPixelsX(p.W), platform::twipsToPixelsY(p.H));
        // Called directly because Qt holds back the resize event of a hidden window until it is
        // shown, and this test does not show it.
        w.AjustarTela();
        const std::string passo = std::to_string(p.W) + "x" + std::to_string(p.H);
        // The tab control takes the full outer size, without the margins subtracted for the lists.
        EXPECT_EQ(w.xtab->width(), platform::twipsToPixelsX(p.W)) << passo;
        EXPECT_EQ(w.xtab->height(), platform::twipsToPixelsY(p.H)) << passo;
        for (QWidget *c : {w.piccontato, w.piccompromisso, w.picSenha})
            EXPECT_EQ(c->width(), platform::twipsToPixelsX(p.W)) << passo;
        // Only four of the five progress bars follow the window; barracompromisso is checked on
        // its own below.
        for (QWidget *c : {w.barraagenda, w.barraanotacoes, w.barrasenhas, w.barrauteis})
            EXPECT_EQ(c->width(), platform::twipsToPixelsX(p.W)) << passo;
        EXPECT_EQ(w.barracompromisso->width(), larguraBarraCompromisso) << passo;
        for (QWidget *c : {w.lstagenda, w.lstcompromisso, w.lstanotacoes, w.lstsenhas, w.lstuteis})
            EXPECT_EQ(c->width(), platform::twipsToPixelsX(p.larguraLista))
                << passo << " " << c->objectName().toStdString();
        // These three lose 2820 twips of height, the other two only 2360, which is why a height of
        // 2700 stops the first group but not the second.
        for (QWidget *c : {w.lstagenda, w.lstcompromisso, w.lstsenhas})
            EXPECT_EQ(c->height(), platform::twipsToPixelsY(p.altAgenda))
                << passo << " " << c->objectName().toStdString();
        for (QWidget *c : {w.lstanotacoes, w.lstuteis})
            EXPECT_EQ(c->height(), platform::twipsToPixelsY(p.altAnotacoes))
                << passo << " " << c->objectName().toStdString();
    }
}

TEST_F(FrmPrincipalJanela, RedimensionarAjustaEAcompanhaBordas)
{
    agenda::frmprincipal &w = janela();
    w.show();
    // Lets the events of the first showing run out, so that the resize below is handled on its
    // own.
    QApplication::processEvents();
    w.resize(1000, 700);
    QApplication::processEvents();
    // Here the adjustment must come from the resize event, with no direct call. It works from the
    // outer width, frame included: without a frame, 1000 pixels are 15000 twips, less 120 is
    // 14880, or 992 pixels.
    EXPECT_EQ(w.lstagenda->width(), platform::twipsToPixelsX(platform::pixelsToTwipsX(w.frameGeometry().width()) - 120));
    // The toolbar follows the width, the status bar the bottom edge.
    EXPECT_EQ(w.tbrbarra->width(), w.width());
    EXPECT_EQ(w.TesselXpSB1->width(), w.width());
    // The lower edge is mapped to window coordinates, so the check holds whatever parent the
    // status bar sits in.
    EXPECT_EQ(w.TesselXpSB1->mapTo(&w, QPoint(0, w.TesselXpSB1->height())).y(), w.height());
}

// --- start-up ----------------------------------------------------------------

TEST(FrmPrincipalInicio, ChaveDeLoginDecideQuemAparece)
{
    struct Caso {
        const char *nome;
        const char *sql; // sets the switch
        bool login;
    };
    // Only the exact text "1" asks for the sign-in. Empty, NULL, a missing row and even "1 " with
    // a trailing space all lead straight to the main window.
    const Caso casos[] = {
        {"1", "update login set login_inicia = '1' where id = 1", true},
        {"0", "update login set login_inicia = '0' where id = 1", false},
        {"vazio", "update login set login_inicia = '' where id = 1", false},
        {"nulo", "update login set login_inicia = NULL where id = 1", false},
        {"sem linha 1", "delete from login", false},
        {"1 com espaço", "update login set login_inicia = '1 ' where id = 1", false},
    };
    for (const Caso &c : casos) {
        // Created inside the loop, so each case works on an environment and a database of its own.
        // This is also why the test does without the fixture.
        testing_support::TestEnvironment env;
        env.makeDatabase();
        // The switch and the rows must be in place before the main window is first requested,
        // because loading it reads them.
        env.exec(c.sql);
        // One row in each of the five tables, so every list must end up with exactly one item.
        env.exec("insert into anotacoes (Titulo, anotacoes) values ('n', 'x ')");
        env.exec("insert into senhas (descricao, senha, adicionais) values ('s', 'x ', 'y ')");
        env.exec("insert into uteis (descricao, telefone) values ('u', '1 ')");
        env.exec("insert into agenda (nome) values ('a')");
        env.exec("insert into compromisso (Data, hora, Titulo, local, descricao) "
                 "values ('2026/12/21', '1 ', 't', 'l ', 'd ')");

        agenda::frmprincipal &w = forms::frmprincipal();
        // The window only tells whether it should be shown at start-up and does not show itself,
        // hence the check that it is invisible in both outcomes.
        EXPECT_EQ(w.mostrarAoIniciar(), !c.login) << c.nome;
        EXPECT_FALSE(w.isVisible()) << c.nome;
        EXPECT_EQ(platform::isFormLoaded<store::frmlogin>(), c.login) << c.nome;
        // The sign-in form is touched only where it is expected; the check above has already
        // covered its absence.
        if (c.login) {
            EXPECT_TRUE(platform::sharedForm<store::frmlogin>().isVisible()) << c.nome;
        }
        // The lists are filled behind the sign-in, the first tab in front.
        EXPECT_EQ(w.xtab->activeTab(), 0) << c.nome;
        // The count is the same in every case, so filling the lists does not wait for the sign-in.
        for (platform::ListView *l : {w.lstanotacoes, w.lstsenhas, w.lstuteis, w.lstagenda, w.lstcompromisso})
            EXPECT_EQ(l->itemCount(), 1) << c.nome << " " << l->objectName().toStdString();
        EXPECT_TRUE(env.messages->shown.empty()) << c.nome;
        // The literal holds a single backslash, escaped for C++, followed by the file name.
        EXPECT_EQ(modLocal::arqbanco, "\\dados.mde");
        EXPECT_EQ(modLocal::tipobanco, "access");
    }
}

TEST(FrmPrincipalInicio, EntrarMostraAJanelaPrincipal)
{
    testing_support::TestEnvironment env;
    env.makeDatabase();
    // The stored password goes through protegerSenha and is bound as a parameter, while the form
    // below is given the plain "x".
    env.exec("update login set login = 'ana', senha = ?, login_inicia = '1' where id = 1",
             {store::protegerSenha("x")});
    // Loading the main window is what brings up the sign-in, so it has to come before the form is
    // fetched.
    agenda::frmprincipal &w = forms::frmprincipal();
    store::frmlogin &login = platform::sharedForm<store::frmlogin>();
    ASSERT_TRUE(login.isVisible());
    login.txtusuario->setText("ana");
    login.txtsenha->setText("x");
    // The button is pressed by its key, which does not depend on its caption or position.
    login.tbropcoes->click("ok");
    // The same window object that was loaded behind the sign-in is now shown, and the sign-in
    // leaves the screen.
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(login.isVisible());
}

} // namespace
