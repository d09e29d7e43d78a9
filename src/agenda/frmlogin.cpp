/*
 * Builds the sign-in window in its constructor, placing every control at fixed coordinates in
 * twips, and then reacts to two toolbar keys. A press on the toolbar arrives in
 * tbropcoes_ButtonClick, which either goes on to entrar, where this window gives way to the main
 * one, or leaves the event loop. The window centres itself once, on its first showing.
 */
#include "agenda/frmlogin.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

#include "agenda/forms.h"
#include "agenda/frmprincipal.h"
#include "platform/fonts.h"
#include "platform/picture.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "platform/windowplacement.h"

namespace agenda {

frmlogin::frmlogin()
{
    setObjectName(QStringLiteral("frmlogin"));
    setCaption(QStringLiteral("Login do usuário"));
    setWindowIcon(platform::programIcon(QStringLiteral("dexlo")));
    setFont(platform::designFont(QStringLiteral("MS Sans Serif"), 8.25));

    // The band is created before the logo and the title, so both of these siblings lie on top of
    // it. Its 6405 twips exceed the 5805 of the window, and the edge cuts off the rest.
    auto *faixa = new QLabel(this);
    faixa->setObjectName(QStringLiteral("Label5"));
    faixa->setAutoFillBackground(true);
    faixa->setStyleSheet(QStringLiteral("background: white; border-bottom: 1px solid #a0a0a0;"));
    platform::placeTwips(faixa, 0, 0, 6405, 1515);

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(platform::programIcon(QStringLiteral("people"))
                        .pixmap(platform::twipsToPixelsY(1335)));
    logo->setAlignment(Qt::AlignCenter);
    platform::placeTwips(logo, 120, 120, 1905, 1335);

    Label1 = new QLabel(QStringLiteral("Sistema de Autenticação"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFont(platform::designFont(QStringLiteral("Verdana"), 14.25, true));
    platform::placeTwips(Label1, 2160, 360, 3375, 855);

    const QFont rotulo = platform::designFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    Label3 = new QLabel(QStringLiteral("Usuário"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(rotulo);
    platform::placeTwips(Label3, 480, 1680, 1095, 255);

    txtusuario = new platform::TextBox(this);
    txtusuario->setObjectName(QStringLiteral("txtusuario"));
    txtusuario->setAccessibleName(QStringLiteral("Usuário"));
    platform::placeTwips(txtusuario, 480, 1920, 4815, 285);
    Label3->setBuddy(txtusuario);

    Label4 = new QLabel(QStringLiteral("Senha:"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(rotulo);
    platform::placeTwips(Label4, 480, 2400, 1095, 255);

    txtsenha = new platform::TextBox(this);
    txtsenha->setObjectName(QStringLiteral("txtsenha"));
    txtsenha->setAccessibleName(QStringLiteral("Senha"));
    txtsenha->setEchoMode(QLineEdit::Password);
    platform::placeTwips(txtsenha, 480, 2640, 4815, 285);
    Label4->setBuddy(txtsenha);

    tbropcoes = new platform::Toolbar(this);
    tbropcoes->setObjectName(QStringLiteral("tbropcoes"));
    tbropcoes->setButtonSizeTwips(1275, 570);
    tbropcoes->addButton(QStringLiteral("ok"), QStringLiteral("ENTRAR ..."),
                         platform::programIcon(QStringLiteral("ok")));
    tbropcoes->addButton(QStringLiteral("cancelar"), QStringLiteral("CANCELAR"),
                         platform::programIcon(QStringLiteral("cancel")));
    // The bar sits flush with the foot of the window: 3315 + 570 = 3885, the client height set
    // below. A change to one of these numbers has to be carried to the others.
    platform::placeTwips(tbropcoes, 0, 3315, 5805, 570);
    connect(tbropcoes, &platform::Toolbar::ButtonClick, this, &frmlogin::tbropcoes_ButtonClick);

    setTabOrder(txtusuario, txtsenha);
    setTabOrder(txtsenha, tbropcoes);

    const QSize cliente(platform::twipsToPixelsX(5805), platform::twipsToPixelsY(3885));
    setFixedSize(cliente);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

// Spontaneous events come from the window system, for instance on restoring a minimised window,
// and are passed over. The flag limits centring to the first showing, so a place the user has
// chosen is kept.
void frmlogin::showEvent(QShowEvent *e)
{
    platform::Form::showEvent(e);
    if (m_jaMostrada || e->spontaneous())
        return;
    m_jaMostrada = true;
    platform::centerOnScreen(this);
}

void frmlogin::Form_Load()
{
    txtusuario->setFocus();
}

void frmlogin::tbropcoes_ButtonClick(const QString &key)
{
    // The keys are those given to addButton in the constructor; another key does nothing.
    if (key == QLatin1String("ok"))
        entrar();
    else if (key == QLatin1String("cancelar"))
        QCoreApplication::exit(0);
}

// No check of the user yet: every attempt lets the person in.
void frmlogin::entrar()
{
    // Hiding raises no close event, so the quit in Form_QueryUnload is not set off here.
    hide();
    forms::frmprincipal().show();
}

// Closing the sign-in window ends the program.
bool frmlogin::Form_QueryUnload()
{
    QCoreApplication::quit();
    return true;
}

} // namespace agenda
