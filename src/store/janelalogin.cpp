/*
 * Builds the part of a sign-in form that its subclasses share, painting the pictures in code
 * instead of loading them. The constructor creates the child widgets, places them in twips and
 * finally fixes the window's size; only the height, heading and confirm caption vary. After that,
 * events drive the class: an event filter on the two text boxes turns Enter into a Tab key press,
 * and their focus signals recolour both boxes together. The filter and the colouring both rely on
 * the two box pointers set in the constructor.
 */
#include "store/janelalogin.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QRadialGradient>
#include <cmath>
#include <limits>

#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/picture.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "platform/twips.h"

namespace store {

namespace {

// Both sizes are in twips, 1440 to the inch: at 96 dpi 15 twips make a pixel, so the client area
// is 387 pixels wide and the bar 38 high.
constexpr int larguraCliente = 5805;
constexpr int alturaBarra = 570;

// "#" for every character, shown at once (no last-character preview).
class EstiloMascara : public QProxyStyle {
public:
    // A line edit in password mode asks its style for these two hints. Other hints go on to the
    // proxied style, so the box otherwise keeps its usual look.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '#';
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The fill is needed because a new QPixmap holds undefined pixels, which would show around the
// shapes.
QPixmap novaFigura(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

// The logo of the header band (199 x 178 pixels), drawn by the program.
QPixmap logotipoLogin()
{
    QPixmap pm = novaFigura(199, 178);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    // The agenda: a blue cover with its rings along the spine.
    const QRectF capa(34, 14, 118, 146);
    QLinearGradient azul(capa.topLeft(), capa.bottomRight());
    azul.setColorAt(0, QColor(74, 128, 196));
    azul.setColorAt(1, QColor(28, 64, 122));
    p.setPen(QPen(QColor(20, 48, 96), 2));
    p.setBrush(azul);
    p.drawRoundedRect(capa, 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 48, 96, 120));
    p.drawRoundedRect(QRectF(capa.left(), capa.top(), 22, capa.height()), 10, 10);
    for (int i = 0; i < 6; ++i) {
        // The rings lie at y 32, 54, 76, 98, 120 and 142, so the first and last are both 18 pixels
        // from the cover's edges (14 and 160).
        const qreal y = capa.top() + 18 + i * 22;
        p.setPen(QPen(QColor(210, 214, 222), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(capa.left() - 10, y), QPointF(capa.left() + 10, y));
    }

    // Its label: a white "D" on a light plate.
    const QRectF placa(capa.left() + 34, capa.top() + 22, 68, 58);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRoundedRect(placa, 8, 8);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // A pixel size keeps the letter in proportion to the 68 x 58 plate whatever the screen's dpi;
    // a point size would not.
    f.setPixelSize(48);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(placa, Qt::AlignCenter, QStringLiteral("D"));

    // The padlock in front of the cover's lower right corner.
    const QRectF corpo(104, 98, 80, 66);
    p.setPen(QPen(QColor(150, 100, 10), 9, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // QPainter counts sixteenths of a degree counterclockwise from three o'clock, so 0 and 180 *
    // 16 draw the upper half of the ellipse, the shackle. The 9-pixel dark arc goes first; the
    // 5-pixel gold one over it leaves a 2-pixel edge on each side.
    p.drawArc(QRectF(corpo.left() + 14, corpo.top() - 40, corpo.width() - 28, 76), 0, 180 * 16);
    p.setPen(QPen(QColor(232, 190, 70), 5, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRectF(corpo.left() + 14, corpo.top() - 40, corpo.width() - 28, 76), 0, 180 * 16);
    QLinearGradient ouro(corpo.topLeft(), corpo.bottomLeft());
    ouro.setColorAt(0, QColor(252, 214, 96));
    ouro.setColorAt(1, QColor(206, 140, 20));
    p.setPen(QPen(QColor(150, 100, 10), 2));
    p.setBrush(ouro);
    p.drawRoundedRect(corpo, 10, 10);
    QPainterPath fechadura;
    fechadura.addEllipse(QPointF(corpo.center().x(), corpo.top() + 26), 8, 8);
    fechadura.addRect(QRectF(corpo.center().x() - 4, corpo.top() + 28, 8, 22));
    // The circle (y 116 to 132) and the slot (from y 126) overlap. Under the default odd-even rule
    // that overlap would be a hole, so the winding rule must be set before simplified() merges
    // them.
    fechadura.setFillRule(Qt::WindingFill);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 58, 6));
    p.drawPath(fechadura.simplified());
    return pm;
}

// cruz chooses both the shape and the mark: an octagon with a cross, or a disc with a plus. The
// radius of 15 around (16, 16) leaves a pixel for the outline.
QPixmap discoComSinal(const QColor &claro, const QColor &escuro, bool cruz)
{
    QPixmap pm = novaFigura(32, 32);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(12, 10), 22);
    g.setColorAt(0, claro);
    g.setColorAt(1, escuro);
    p.setPen(QPen(escuro.darker(130), 1));
    p.setBrush(g);
    if (cruz) {
        // A red sign: an octagon.
        QPolygonF oito;
        for (int i = 0; i < 8; ++i) {
            // Starting at 22.5 degrees gives the octagon upright and level sides: the corners for
            // i = 0 and i = 7 are about (29.9, 21.7) and (29.9, 10.3), the ends of its right side.
            const qreal a = (22.5 + 45.0 * i) * 3.14159265358979 / 180.0;
            oito << QPointF(16 + 15 * std::cos(a), 16 + 15 * std::sin(a));
        }
        p.drawPolygon(oito);
    } else {
        p.drawEllipse(QPointF(16, 16), 15, 15);
    }
    p.setPen(QPen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap));
    if (cruz) {
        p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
        p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
    } else {
        p.drawLine(QPointF(16, 8.5), QPointF(16, 23.5));
        p.drawLine(QPointF(8.5, 16), QPointF(23.5, 16));
    }
    return pm;
}

// The pictures of the toolbar's image list, 32 x 32: a blue disc with a
// white plus (confirm) and a red sign with a white cross (cancel).
QPixmap iconeConfirmar() { return discoComSinal(QColor(110, 160, 232), QColor(24, 72, 160), false); }

QPixmap iconeCancelar() { return discoComSinal(QColor(240, 90, 80), QColor(170, 16, 16), true); }

} // namespace

void mascarar(platform::TextBox *caixa)
{
    // setStyle does not take ownership, so the style is made a child of the box and is deleted
    // with it.
    auto *estilo = new EstiloMascara;
    estilo->setParent(caixa);
    caixa->setStyle(estilo);
    // Password mode changes only what is displayed; text() still returns the typed characters.
    caixa->setEchoMode(QLineEdit::Password);
}

QFont JanelaLogin::fonteRotulo() { return platform::designFont(QStringLiteral("MS Sans Serif"), 9.75, true); }

QColor JanelaLogin::branco() { return QColor(255, 255, 255); }

QLabel *JanelaLogin::rotulo(QWidget *pai, const char *nome, const QString &texto, int top)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFont(fonteRotulo());
    platform::placeTwips(l, 480, top, 1095, 255);
    return l;
}

platform::TextBox *JanelaLogin::caixa(QWidget *pai, const char *nome, const QString &acessivel, int top)
{
    auto *c = new platform::TextBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    // The caption is a separate label not tied to the box, so assistive tools get the box's name
    // from here.
    c->setAccessibleName(acessivel);
    // Without this a line edit stops at 32767 characters.
    c->setMaxLength(std::numeric_limits<int>::max());
    platform::setBackColor(c, branco());
    platform::placeTwips(c, 480, top, 4815, 285);
    return c;
}

// alturaClienteTwips should be at least 3495: the password box ends at 2640 + 285 = 2925 and the
// toolbar takes the last 570. With less, the toolbar would cover the box.
JanelaLogin::JanelaLogin(const QString &nome, const QString &titulo, int alturaClienteTwips,
                         const QString &legendaOk)
{
    setObjectName(nome);
    setCaption(QStringLiteral("Login do usuário"));
    setWindowIcon(platform::programIcon(QStringLiteral("dexlo")));
    setFont(platform::designFont(QStringLiteral("MS Sans Serif"), 8.25));
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, branco());
    setPalette(fundo);
    setAutoFillBackground(true);

    // Created before the logo and heading because later siblings lie on top; this filled band
    // would otherwise hide them.
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label5->setLineWidth(1);
    QPalette faixa = Label5->palette();
    faixa.setColor(QPalette::Window, branco());
    // A plain frame is drawn in the WindowText colour, so this makes the border black.
    faixa.setColor(QPalette::WindowText, QColor(0, 0, 0));
    Label5->setPalette(faixa);
    Label5->setAutoFillBackground(true);
    // The band is 600 twips wider than the client area, so its right border falls outside the
    // window.
    platform::placeTwips(Label5, 0, 0, 6405, 1515);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(logotipoLogin());
    // Fits the 199 x 178 drawing to the label, 127 x 89 pixels at 96 dpi; unscaled, it would be
    // cut off.
    Image1->setScaledContents(true);
    platform::placeTwips(Image1, 120, 120, 1905, 1335);

    Label1 = new QLabel(titulo, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFont(platform::designFont(QStringLiteral("Verdana"), 14.25, true));
    platform::placeTwips(Label1, 2160, 360, 3375, 855);

    Label3 = rotulo(this, "Label3", QStringLiteral("Usuário"), 1680);
    // Creation order is also Qt's default tab order: user, password, toolbar. Enter follows it
    // too, so moving these lines changes where it leads.
    txtusuario = caixa(this, "txtusuario", QStringLiteral("Usuário"), 1920);

    Label4 = rotulo(this, "Label4", QStringLiteral("Senha:"), 2400);
    txtsenha = caixa(this, "txtsenha", QStringLiteral("Senha"), 2640);
    mascarar(txtsenha);

    tbropcoes = new platform::Toolbar(this);
    tbropcoes->setObjectName(QStringLiteral("tbropcoes"));
    tbropcoes->setFocusPolicy(Qt::TabFocus);
    tbropcoes->setButtonSizeTwips(1275, alturaBarra);
    tbropcoes->addButton(QStringLiteral("ok"), legendaOk, QIcon(iconeConfirmar()));
    tbropcoes->addButton(QStringLiteral("cancelar"), QStringLiteral("CANCELAR"), QIcon(iconeCancelar()));
    platform::placeTwips(tbropcoes, 0, alturaClienteTwips - alturaBarra, larguraCliente, alturaBarra);

    txtusuario->installEventFilter(this);
    txtsenha->installEventFilter(this);
    connect(txtusuario, &platform::TextBox::GotFocus, this, &JanelaLogin::txtusuario_GotFocus);
    connect(txtusuario, &platform::TextBox::LostFocus, this, &JanelaLogin::txtusuario_LostFocus);
    connect(txtsenha, &platform::TextBox::GotFocus, this, &JanelaLogin::txtsenha_GotFocus);
    connect(txtsenha, &platform::TextBox::LostFocus, this, &JanelaLogin::txtsenha_LostFocus);

    // Fixed single border without a maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    platform::resizeClientTwips(this, larguraCliente, alturaClienteTwips);
    // Must follow the resize, since it freezes whatever size the window has at that moment.
    setFixedSize(size());
}

// Runs before the box sees the key; returning true keeps Enter from reaching it. Shift+Enter
// counts as Enter, and other events go on to the base class.
bool JanelaLogin::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && (obj == txtusuario || obj == txtsenha)) {
        auto *k = static_cast<QKeyEvent *>(e);
        // The character Enter gives (Ctrl+Enter gives another).
        const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                           && !(k->modifiers() & Qt::ControlModifier);
        if (enter)
            return obj == txtusuario ? txtusuario_KeyPress(13) : txtsenha_KeyPress(13);
    }
    return platform::Form::eventFilter(obj, e);
}

bool JanelaLogin::txtusuario_KeyPress(int keyAscii) { return enterComoTab(txtusuario, keyAscii); }

// Enter here does not confirm the sign-in; it only moves the focus on.
bool JanelaLogin::txtsenha_KeyPress(int keyAscii) { return enterComoTab(txtsenha, keyAscii); }

bool JanelaLogin::enterComoTab(QWidget *caixa, int keyAscii)
{
    if (keyAscii != 13)
        return false;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // sendEvent delivers at once, so the event can live on the stack. The Tab passes through
    // eventFilter again, but it is not Enter, so there is no loop.
    QCoreApplication::sendEvent(caixa, &tab);
    return true;
}

void JanelaLogin::txtusuario_GotFocus() { colorirFoco(txtusuario); }

// Qt sends focus-out before focus-in, so moving between the boxes whitens both first and then
// colours the new one.
void JanelaLogin::txtusuario_LostFocus() { colorirFoco(nullptr); }

void JanelaLogin::txtsenha_GotFocus() { colorirFoco(txtsenha); }

void JanelaLogin::txtsenha_LostFocus() { colorirFoco(nullptr); }

// The box with the focus light yellow, the other white; none: both white.
void JanelaLogin::colorirFoco(QWidget *comFoco)
{
    // Setting both boxes on each call means no previous focus has to be remembered.
    for (QWidget *c : {static_cast<QWidget *>(txtusuario), static_cast<QWidget *>(txtsenha)})
        platform::setBackColor(c, c == comFoco ? platform::focusColor() : branco());
}

} // namespace store
