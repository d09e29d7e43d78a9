/*
 * Shared parts of the agenda's editor windows: preparing typed text for storage, opening and
 * saving records, building the header, button bar and labels, and a few painted widgets. Records
 * go through one shared recordset, ModfuncBasicas::rs, which each open replaces and
 * fecharRegistros releases. A save connects, opens either the table or the record with the given
 * key, writes the fields, closes, reloads the caller's view and unloads the window. The bar's
 * button keys tie montarBarra to botaoEditor, which starts the add or edit action or closes the
 * window.
 */
#include "agenda/editores.h"

#include <QDate>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <limits>

#include "platform/colors.h"
#include "platform/errors.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/picture.h"
#include "platform/services.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "store/modules.h"

namespace agenda::editores {

// Strips the space character U+0020 alone, so tabs and line breaks at the ends stay, unlike with
// QString::trimmed. A text of nothing but spaces moves inicio up to fim and gives an empty string.
QString aparar(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio) == QChar(u' '))
        ++inicio;
    while (fim > inicio && texto.at(fim - 1) == QChar(u' '))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// Leaves exactly one space at the end, however many there were: "  Ana  " becomes "Ana ", and an
// empty text becomes a single space.
QString maisUmBranco(const QString &texto)
{
    return aparar(texto) + QChar(u' ');
}

QString semApostrofos(const QString &texto)
{
    QString s = texto;
    s.remove(QChar(u'\''));
    return s;
}

// Turns a day-first date into year-first text, whose alphabetical order is also date order:
// "5/3/2024" fails the first format, passes the second and gives "2024/03/05". A text that is no
// valid date, such as "31/02/2024", comes back unchanged, so the result is not guaranteed to be a
// date.
QString dataArmazenada(const QString &valor)
{
    // The picker gives "dd/mm/yyyy"; a shorter day or month is a date too.
    for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(valor, QString::fromLatin1(formato));
        if (d.isValid())
            return d.toString(QStringLiteral("yyyy/MM/dd"));
    }
    return valor;
}

// The returned reference points into the shared recordset. Use it only until fecharRegistros or
// the next open, which puts another recordset in its place.
store::Recordset &abrirTabela(const QString &tabela, store::LockType trava)
{
    ModfuncBasicas::rs = store::Recordset::create();
    ModfuncBasicas::rs->open(tabela, ModfuncBasicas::cn, store::CursorType::Keyset, trava);
    return *ModfuncBasicas::rs;
}

// Builds the where clause and its values together; the order of the parameters must follow that of
// the question marks. For column "nome" and identity 7 the clause starts " where rowid = ? and
// nome like ?", with 7 first and the escaped key second. The identity picks one row among those
// with equal keys, but the key must still match as well.
Selecao selecaoDoRegistro(const QString &coluna, const QString &chave,
                          std::optional<qint64> identidade)
{
    // The column is this program's own name; the key goes as a parameter.
    Selecao s;
    s.condicao = QStringLiteral(" where ");
    if (identidade) {
        s.condicao += QStringLiteral("rowid = ? and ");
        s.parametros << QVariant(*identidade);
    }
    // The escape clause belongs with likeEscapeKey below: without either one, a % or _ inside a
    // key would not be compared as a plain character.
    s.condicao += coluna + QStringLiteral(" like ?") + QString::fromLatin1(store::likeEscapeClause);
    s.parametros << QVariant(store::likeEscapeKey(chave));
    return s;
}

// Opens the rows that match the key and throws if there are none, so a caller that gets a
// reference has a current record to edit. The table name is joined into the SQL text as it is and
// must be a fixed name, not something typed.
store::Recordset &abrirPorChave(const QString &tabela, const QString &coluna,
                                const QString &chave, store::LockType trava,
                                std::optional<qint64> identidade)
{
    ModfuncBasicas::rs = store::Recordset::create();
    const Selecao s = selecaoDoRegistro(coluna, chave, identidade);
    ModfuncBasicas::rs->open(QStringLiteral("select * from ") + tabela + s.condicao,
                             ModfuncBasicas::cn, store::CursorType::Keyset, trava, s.parametros);
    if (ModfuncBasicas::rs->eof())
        throw platform::Error(QStringLiteral("Nenhum registro corresponde à chave '%1'.").arg(chave));
    return *ModfuncBasicas::rs;
}

// Needs a recordset to be present, since rs is used without a null test.
void fecharRegistros()
{
    ModfuncBasicas::rs->close();
    ModfuncBasicas::rs.reset();
}

// Adds a record when chave is empty and edits the matching one otherwise. An exception from any
// step skips the unload, so the window stays open with what was typed, and the message starts with
// falha.
void gravarRegistro(platform::Form *janela, const QString &tabela, store::LockType trava,
                    const std::optional<Chave> &chave, const Campos &campos,
                    const std::function<void()> &recarregar, const QString &falha)
{
    try {
        ModfuncBasicas::conectar();
        // Declared inside the try block, so on an exception it is destroyed before the handler
        // shows its message box. A new record is written without this explicit transaction.
        std::optional<store::ImmediateTransaction> transacao;
        // Begun before the lookup, so that finding the record and updating it fall within the same
        // transaction.
        if (chave)
            transacao.emplace(ModfuncBasicas::cn);
        store::Recordset &r = chave ? abrirPorChave(tabela, chave->coluna, chave->texto, trava,
                                                    chave->identidade)
                                    : abrirTabela(tabela, trava);
        if (!chave)
            r.addNew();
        for (const auto &[coluna, valor] : campos)
            r.setValue(coluna, valor);
        r.update();
        if (transacao)
            transacao->commit();
        // Comes before recarregar, which may itself open the shared recordset; r must not be used
        // after this point.
        fecharRegistros();
        recarregar();
        janela->unload();
    } catch (const std::exception &e) {
        erro(janela, falha, e);
    }
}

void botaoEditor(platform::Form *janela, platform::Toolbar *barra, const QString &key,
                 const QString &legendaAdicionar, const std::function<void()> &adicionar,
                 const std::function<void()> &editar)
{
    if (key == QLatin1String("ok")) {
        // The caption of the ok button decides between adding and editing, so it must equal
        // legendaAdicionar exactly in add mode. The position 2 depends on the order in which
        // montarBarra fills the bar.
        if (barra->button(2).caption() == legendaAdicionar)
            adicionar();
        else
            editar();
    } else if (key == QLatin1String("cancelar")) {
        janela->unload();
    }
}

void prepararJanela(QWidget *janela, int larguraTwips, int alturaTwips)
{
    QPalette p = janela->palette();
    p.setColor(QPalette::Window, Qt::white);
    janela->setPalette(p);
    janela->setAutoFillBackground(true);
    platform::resizeClientTwips(janela, larguraTwips, alturaTwips);
    // Fixes the size that the line above has just set, so the order of the two matters.
    janela->setFixedSize(janela->size());
    // Without a primary screen the window is left where it is.
    if (QScreen *tela = QGuiApplication::primaryScreen()) {
        QRect area = tela->availableGeometry();
        QRect r(QPoint(0, 0), janela->size());
        r.moveCenter(area.center());
        janela->move(r.topLeft());
    }
}

// Builds the band as a child of janela and the other widgets as children of the band, so Qt
// deletes them with the window and the returned pointers are not owned. The names in nomes go to
// band, picture, title and hint, in that order; a missing one gives an empty object name.
Cabecalho montarCabecalho(QWidget *janela, int larguraTwips, const QString &figura,
                          const QString &titulo, const QString &dica,
                          const QStringList &nomes)
{
    Cabecalho c;
    c.faixa = new QWidget(janela);
    c.faixa->setObjectName(nomes.value(0));
    QPalette p = c.faixa->palette();
    p.setColor(QPalette::Window, platform::systemWindowColor());
    c.faixa->setPalette(p);
    c.faixa->setAutoFillBackground(true);
    platform::placeTwips(c.faixa, 0, 0, larguraTwips, 1095);

    // A thin rule under the band sets it off from the white window.
    auto *linha = new QWidget(c.faixa);
    QPalette pl = linha->palette();
    pl.setColor(QPalette::Window, QColor(160, 160, 160));
    linha->setPalette(pl);
    linha->setAutoFillBackground(true);
    // Placed on the last pixel row inside the band, since a child is clipped to its parent: at 15
    // twips per pixel the band is 73 pixels high and the rule lies at y = 72.
    linha->setGeometry(0, platform::twipsToPixelsY(1095) - 1, platform::twipsToPixelsX(larguraTwips), 1);

    c.imagem = new QLabel(c.faixa);
    c.imagem->setObjectName(nomes.value(1));
    const QRect ri = platform::twipsRect(120, 80, 960, 960);
    c.imagem->setPixmap(platform::programIcon(figura).pixmap(ri.size()));
    c.imagem->setScaledContents(true);
    c.imagem->setGeometry(ri);

    c.titulo = new QLabel(titulo, c.faixa);
    c.titulo->setObjectName(nomes.value(2));
    c.titulo->setFont(platform::designFont(QStringLiteral("MS Sans Serif"), 13.5, true));
    // The text starts to the right of the picture, which ends at 120 + 960 = 1080, and keeps 240
    // twips free on the right: a window 6000 wide leaves 4440 for it.
    platform::placeTwips(c.titulo, 1320, 120, larguraTwips - 1320 - 240, 375);

    c.dica = new QLabel(dica, c.faixa);
    c.dica->setObjectName(nomes.value(3));
    c.dica->setFont(platform::designFont(QStringLiteral("MS Sans Serif"), 9.75));
    platform::placeTwips(c.dica, 1320, 480, larguraTwips - 1320 - 240, 375);
    return c;
}

void montarBarra(platform::Toolbar *barra, QWidget *janela, int topoTwips, int larguraTwips,
                 const QString &legendaOk, int larguraBotaoTwips)
{
    barra->setObjectName(QStringLiteral("tbropcoes"));
    barra->setButtonSizeTwips(larguraBotaoTwips, 570);
    barra->addSeparator();
    // The keys "ok" and "cancelar" are the ones botaoEditor compares with; change them in both
    // places.
    barra->addButton(QStringLiteral("ok"), legendaOk, platform::programIcon(QStringLiteral("ok")));
    barra->addSeparator();
    barra->addButton(QStringLiteral("cancelar"), QStringLiteral("Cancelar"),
                     platform::programIcon(QStringLiteral("cancel")));
    QPalette p = barra->palette();
    p.setColor(QPalette::Window, QColor(240, 240, 240));
    barra->setPalette(p);
    barra->setAutoFillBackground(true);
    platform::placeTwips(barra, 0, topoTwips, larguraTwips, 570);
    // Escape goes through the cancel button, so both take the same path. A window that is not a
    // platform::Form gets no Escape action. The lambda holds a bare pointer, so the bar must exist
    // for as long as the action can run.
    if (auto *form = qobject_cast<platform::Form *>(janela))
        form->setEscapeAction([barra] { barra->click(QStringLiteral("cancelar")); });

    // A rule above the bar, as under the header band.
    auto *linha = new QWidget(janela);
    QPalette pl = linha->palette();
    pl.setColor(QPalette::Window, QColor(160, 160, 160));
    linha->setPalette(pl);
    linha->setAutoFillBackground(true);
    linha->setGeometry(0, platform::twipsToPixelsY(topoTwips), platform::twipsToPixelsX(larguraTwips), 1);
    // The rule shares its top edge with the bar, so it has to lie above it to be seen.
    linha->raise();
}

// Ties the label to its field in two ways: as buddy, so that a mnemonic in the text moves the
// focus there, and by giving the field an accessible name without the final colon ("Nome:" gives
// "Nome"). campo must not be null.
QLabel *rotulo(QWidget *pai, const QString &nome, const QString &texto, QWidget *campo,
               int left, int top, int width, int height)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setFont(platform::designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    l->setBuddy(campo);
    platform::placeTwips(l, left, top, width, height);
    QString acessivel = texto;
    if (acessivel.endsWith(u':'))
        acessivel.chop(1);
    campo->setAccessibleName(acessivel);
    return l;
}

void semLimite(platform::TextBox *caixa)
{
    caixa->setMaxLength(std::numeric_limits<int>::max());
}

QLabel *rotuloOculto(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    // An explicit hide keeps the label invisible when its parent is shown later.
    l->hide();
    return l;
}

void realcar(QWidget *campo)
{
    platform::setBackColor(campo, platform::focusColor());
}

// Sets the system window colour rather than the colour from before realcar, so a field with a
// background of its own would lose it.
void restaurar(QWidget *campo)
{
    platform::setBackColor(campo, platform::systemWindowColor());
}

// The prefix is joined to the description with nothing between them, so it must bring its own
// space or punctuation.
void erro(QWidget *dono, const QString &prefixo, const std::exception &e)
{
    platform::msgBox(dono, prefixo + platform::describe(e), platform::MsgIcon::Critical,
                     platform::MsgButtons::Ok, QStringLiteral("Erro"));
}

void faltaDado(QWidget *dono, const QString &mensagem)
{
    platform::msgBox(dono, mensagem, platform::MsgIcon::Exclamation, platform::MsgButtons::Ok,
                     QStringLiteral("Erro"));
}

// ---- CaixaFoto ---------------------------------------------------------

CaixaFoto::CaixaFoto(QWidget *pai) : QLabel(pai)
{
    // Stretches the picture to the label's size without keeping its proportions.
    setScaledContents(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Clique para escolher a foto do contato"));
    setAccessibleName(QStringLiteral("Foto do contato"));
}

void CaixaFoto::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    // Qt sends the release to the widget that was pressed, even when the pointer has left it, so
    // the position test lets the user cancel by dragging away.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Click();
}

// ---- PaginaGradiente ---------------------------------------------------

PaginaGradiente::PaginaGradiente(QWidget *pai) : QWidget(pai)
{
    // Tells Qt not to clear the background first, so paintEvent has to cover the whole widget, as
    // its gradient fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Frames are kept in twips and converted at each paint; later ones are drawn over earlier ones.
void PaginaGradiente::adicionarMoldura(const QRect &retanguloTwips)
{
    m_molduras.push_back(retanguloTwips);
    update();
}

void PaginaGradiente::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, Qt::white);
    g.setColorAt(0.45, QColor(168, 196, 236));
    g.setColorAt(1.0, QColor(22, 68, 160));
    p.fillRect(rect(), g);
    for (const QRect &t : m_molduras) {
        // Frames are given in the coordinates of the tab control; the page
        // picture itself starts lower, so map through the parent.
        QRect r = platform::twipsRect(t.x(), t.y(), t.width(), t.height());
        // With the page at (4, 30) in its parent, a frame at pixel (10, 50) of the tab control is
        // drawn at (6, 20) on the page.
        r.translate(-pos());
        p.fillRect(r, Qt::white);
        p.setPen(QColor(90, 110, 150));
        // A one-pixel pen draws the right and bottom edges just outside the given rectangle, so it
        // is made one smaller to keep the outline on the white area.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

// ---- LegendaContorno ---------------------------------------------------

LegendaContorno::LegendaContorno(const QString &texto, QWidget *pai) : QLabel(texto, pai)
{
    QFont f = platform::designFont(QStringLiteral("Arial"), 9, true);
    setFont(f);
    setAttribute(Qt::WA_TranslucentBackground);
}

// Replaces QLabel's own painting, so alignment and word wrap have no effect here: lines break only
// at line feeds and start at the left.
void LegendaContorno::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QStringList linhas = text().split(u'\n');
    QFontMetricsF fm(font());
    // The extra pixel above, like the 1.5 at the left, leaves room for the outline, which reaches
    // 1.1 pixels beyond the letters.
    qreal y = fm.ascent() + 1;
    for (const QString &linha : linhas) {
        QPainterPath caminho;
        caminho.addText(QPointF(1.5, y), font(), linha);
        p.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(caminho);
        // Filled after the stroke, so the white covers the inner half of the 2.2 pen and the
        // letters keep their full shape inside a thin black edge.
        p.fillPath(caminho, Qt::white);
        y += fm.lineSpacing();
    }
}

} // namespace agenda::editores
