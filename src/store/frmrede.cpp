/*
 * Lets the person switch between the local database and one on the network, pick the network file
 * and test it. There is no save step: ticking, clearing and choosing write the EmRede and
 * RedeLocal settings at once. The path in txtbd is what the handlers share: cmdlocal_Click fills
 * it, chkrede_Click stores or resets it, and cmdtestabd_Click opens it. When the window unloads,
 * the main window's lists are loaded again from whatever the settings then say.
 */
#include "store/frmrede.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <exception>

#include "platform/colors.h"
#include "platform/errors.h"
#include "platform/fonts.h"
#include "platform/picture.h"
#include "platform/services.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "platform/windowplacement.h"
#include "store/backup.h"
#include "store/config.h"
#include "store/connection.h"
#include "store/janelaprincipal.h"

namespace store {

using platform::resumeNext;

namespace {

// Client size in twips, 1440 to the inch: at 96 dpi that is 15 to a pixel, so 500 by 203 pixels.
constexpr int larguraCliente = 7500;
constexpr int alturaCliente = 3045;

// The number a text starts with, as the settings' "0" and "1" are read:
// leading blanks skipped, nothing numeric gives 0.
double valorNumerico(const QString &texto)
{
    // Takes an optional sign and a plain decimal, with no exponent: " 1abc" gives 1, "1.5" gives
    // 1.5, "1e3" gives 1 and "SemRede" gives 0. The pattern is compiled once and kept.
    static const QRegularExpression numero(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const auto m = numero.match(texto);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// The label belongs to pai, which deletes it. texto is read as UTF-8 because captions carry
// accents, and the background is left unfilled so the panel's colour shows through.
QLabel *rotulo(QWidget *pai, const char *nome, const char *texto, const QFont &fonte)
{
    auto *l = new QLabel(QString::fromUtf8(texto), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFont(fonte);
    l->setAutoFillBackground(false);
    return l;
}

QFont msSansSerif(double pontos, bool negrito = false)
{
    return platform::designFont(QStringLiteral("MS Sans Serif"), pontos, negrito);
}

} // namespace

frmrede::frmrede()
{
    setObjectName(QStringLiteral("frmrede"));
    setCaption(QStringLiteral("Trabalhar em rede"));
    setWindowIcon(platform::programIcon(QStringLiteral("dexlo")));
    setFont(msSansSerif(8.25));
    // Fixed dialog border: a close box, no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    // A plain child widget paints its palette's window colour only when this is on.
    Picture2->setAutoFillBackground(true);
    {
        QPalette p = Picture2->palette();
        p.setColor(QPalette::Window, platform::systemWindowColor());
        Picture2->setPalette(p);
    }
    platform::placeTwips(Picture2, 0, 0, 7500, 1095);

    Image3 = new QLabel(Picture2);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setScaledContents(true); // stretched to its size
    Image3->setPixmap(figuraRede());
    Image3->setAccessibleName(QStringLiteral("Dois computadores ligados em rede"));
    platform::placeTwips(Image3, 120, 80, 960, 960);

    Label1 = rotulo(Picture2, "Label1", "TRABALHAR EM REDE", msSansSerif(13.5, true));
    // Reaches past the 7500 twips of the panel (1320 + 6975 = 8295); the panel clips the empty
    // rest.
    platform::placeTwips(Label1, 1320, 120, 6975, 375);
    Label2 = rotulo(Picture2, "Label2", "Utilize está tela para configurar o programa para trabalhar em rede",
                    msSansSerif(9.75));
    platform::placeTwips(Label2, 1320, 480, 6975, 375);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Starts 15 twips above the lower edge of Picture2 (1080 against 1095) and, being created
    // later, lies over that strip.
    platform::placeTwips(Picture1, 0, 1080, 7575, 2055);

    // The box has no text of its own: Label3 beside it is the visible caption, and the accessible
    // name serves screen readers.
    chkrede = new QCheckBox(Picture1);
    chkrede->setObjectName(QStringLiteral("chkrede"));
    chkrede->setAccessibleName(QStringLiteral("Trabalhar em rede"));
    chkrede->setAutoFillBackground(true);
    {
        QPalette p = chkrede->palette();
        p.setColor(QPalette::Window, Qt::white);
        chkrede->setPalette(p);
    }
    platform::placeTwips(chkrede, 240, 120, 255, 255);

    const QFont negrito = msSansSerif(9.75, true);
    Label3 = rotulo(Picture1, "Label3", "Trabalhar em rede", negrito);
    platform::placeTwips(Label3, 600, 120, 3015, 255);
    Label3->setBuddy(chkrede);
    Label4 = rotulo(Picture1, "Label4", "Local do Banco de dados:", negrito);
    platform::placeTwips(Label4, 120, 720, 3015, 255);

    txtbd = new platform::TextBox(Picture1);
    txtbd->setObjectName(QStringLiteral("txtbd"));
    txtbd->setAccessibleName(QStringLiteral("Local do Banco de dados"));
    // The path therefore changes only through Form_Load, chkrede_Click and cmdlocal_Click, and the
    // last two keep the setting in step with it.
    txtbd->setReadOnly(true); // shown, never typed into
    // A first text, which Form_Load replaces once it has read the setting.
    txtbd->setText(QString(QDir::separator()) + QStringLiteral("dados.mde"));
    {
        QPalette p = txtbd->palette();
        // Set without a colour group, these colours hold for the disabled state too, so the
        // palette stays black on white when mostrarModo turns the box off.
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        txtbd->setPalette(p);
    }
    platform::placeTwips(txtbd, 120, 960, 6255, 285);
    Label4->setBuddy(txtbd);

    cmdlocal = new QPushButton(QStringLiteral(". . ."), Picture1);
    cmdlocal->setObjectName(QStringLiteral("cmdlocal"));
    cmdlocal->setAccessibleName(QStringLiteral("Escolher o banco de dados em rede"));
    cmdlocal->setFont(platform::designFont(QStringLiteral("Arial Black"), 8.25, true));
    platform::placeTwips(cmdlocal, 6600, 960, 735, 255);

    cmdtestabd = new QPushButton(QStringLiteral("Testar local"), Picture1);
    cmdtestabd->setObjectName(QStringLiteral("cmdtestabd"));
    platform::placeTwips(cmdtestabd, 4320, 1320, 2055, 375);

    // Tab indexes 1 to 4; the panels and labels take no focus.
    setTabOrder(chkrede, txtbd);
    setTabOrder(txtbd, cmdlocal);
    setTabOrder(cmdlocal, cmdtestabd);
    chkrede->setFocus();

    // Only the person's own ticking and clearing is a click; loading sets
    // the box without one.
    connect(chkrede, &QCheckBox::clicked, this, &frmrede::chkrede_Click);
    connect(cmdlocal, &QPushButton::clicked, this, &frmrede::cmdlocal_Click);
    connect(cmdtestabd, &QPushButton::clicked, this, &frmrede::cmdtestabd_Click);
    // The lists are reloaded once, at closing, and not at each change made in the window.
    connect(this, &platform::Form::unloaded, this, &frmrede::Form_Unload);

    setFixedSize(platform::twipsToPixelsX(larguraCliente), platform::twipsToPixelsY(alturaCliente));
}

void frmrede::showEvent(QShowEvent *e)
{
    platform::Form::showEvent(e);
    // Spontaneous events come from the window system, for instance on restoring a minimised
    // window. With the flag, only the first showing centres the window, so one the person has
    // moved stays where it was put.
    if (m_jaMostrada || e->spontaneous())
        return;
    m_jaMostrada = true;
    platform::centerOnScreen(this);
}

// Only the path and its browse button follow the mode. The test button stays enabled, so the local
// file can be tested too.
void frmrede::mostrarModo(bool emRede)
{
    txtbd->setEnabled(emRede);
    cmdlocal->setEnabled(emRede);
}

// Shows the stored state and writes nothing.
void frmrede::Form_Load()
{
    resumeNext([this] {
        // Only a value of exactly 1 means network mode; "0", "2" and an empty text all give local
        // mode.
        const bool emRede = valorNumerico(config::emRede()) == 1.0;
        chkrede->setChecked(emRede);
        mostrarModo(emRede);
    });
    // Kept apart from the step above, so the path is still shown when the switch could not be
    // read.
    resumeNext([this] {
        const QString rede = config::redeLocal();
        // "SemRede" is the marker chkrede_Click stores for local mode. It is not a path, so the
        // local file's path is shown in its place.
        txtbd->setText(rede == QLatin1String("SemRede") ? bancoLocal() : rede);
    });
}

// isChecked() already gives the new state here. Clearing stores "0" and "SemRede" and shows the
// local path; ticking again stores "1" and that local path, so a network file chosen earlier has
// to be chosen again.
void frmrede::chkrede_Click()
{
    if (chkrede->isChecked()) {
        resumeNext([] { config::gravar("EmRede", QStringLiteral("1")); });
        // Network mode starts on the file the box shows until another is chosen.
        resumeNext([this] { config::gravar("RedeLocal", txtbd->text()); });
        mostrarModo(true);
    } else {
        resumeNext([] { config::gravar("EmRede", QStringLiteral("0")); });
        resumeNext([] { config::gravar("RedeLocal", QStringLiteral("SemRede")); });
        resumeNext([this] { txtbd->setText(bancoLocal()); });
        mostrarModo(false);
    }
}

void frmrede::cmdlocal_Click()
{
    resumeNext([this] {
        dialogo.DialogTitle = QStringLiteral("Abrir Banco de dados em rede");
        dialogo.Filter = QStringLiteral("Arquivos de Banco de dados do software|*.mde");
        // The name is not emptied first: a cancelled dialog gives back the
        // name it gave last while this window is open.
        const QString anterior = dialogo.FileName;
        dialogo.ShowOpen(this);
        // Example: after the person picks A, a later cancel that empties the name gets A back, and
        // A is shown and stored again.
        if (dialogo.FileName.isEmpty())
            dialogo.FileName = anterior;
        // Still empty only when no name has been given yet; the box and the setting then stay as
        // they are.
        if (!dialogo.FileName.isEmpty()) {
            txtbd->setText(dialogo.FileName);
            config::gravar("RedeLocal", txtbd->text());
        }
    });
}

// A connection of its own, never the shared one; it is released when the
// test ends and no setting changes.
void frmrede::cmdtestabd_Click()
{
    // Becomes true only after create, open and close have all succeeded; an exception from any of
    // them leads to the failure message.
    bool conectou = false;
    try {
        auto teste = Connection::create();
        // Opening reads the file: a wrong password fails here.
        teste->open(txtbd->text(), config::senhaBanco());
        teste->close();
        conectou = true;
    } catch (const std::exception &) {
    }
    // Asked outside the try block, where teste has gone out of scope, so the test's connection is
    // not held while the message waits for an answer.
    if (conectou)
        platform::msgBox(this, QStringLiteral("Teste relizado com sucesso!"),
                         platform::MsgIcon::Information, platform::MsgButtons::Ok,
                         QStringLiteral("Teste de banco de dados"));
    else
        platform::msgBox(this, QStringLiteral("Não foi possível conectar-se ao banco de dados da rede!"),
                         platform::MsgIcon::Critical, platform::MsgButtons::Ok, QStringLiteral("Erro"));
}

// The lists show what the settings now point to.
void frmrede::Form_Unload()
{
    // There may be no main window, and then there are no lists to refresh.
    JanelaPrincipal *janela = janelaPrincipal();
    if (!janela)
        return;
    // A main window already closed (the program is ending) has nothing to show.
    if (auto *form = dynamic_cast<platform::Form *>(janela); form && form->isUnloaded())
        return;
    // The six loads run as one batch, whether or not a setting changed. Each has its own
    // resumeNext, so a list that fails to load does not keep the ones after it from loading.
    janela->recarregarEmLote([&] {
        resumeNext([&] { janela->carregaragenda(); });
        resumeNext([&] { janela->carregaranotacoes(); });
        resumeNext([&] { janela->carregarcompromisso(QStringLiteral("Select * from compromisso")); });
        resumeNext([&] { janela->carregarfiltro(); });
        resumeNext([&] { janela->carregarsenhas(); });
        resumeNext([&] { janela->carregaruteis(); });
    });
}

} // namespace store
