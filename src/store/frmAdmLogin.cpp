#include "store/frmAdmLogin.h"

#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <optional>

#include "platform/errors.h"
#include "platform/services.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "platform/windowplacement.h"
#include "store/config.h"
#include "store/connection.h"
#include "store/janelaprincipal.h"
#include "store/modules.h"
#include "store/senhalogin.h"

namespace store {

using platform::resumeNext;

namespace {

// The switch's text as a whole number: 0 clears the box, 1 ticks it;
// anything else cannot be a box's value and leaves it as it was.
std::optional<bool> interruptor(const QString &texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok || (v != 0 && v != 1))
        return std::nullopt;
    return v == 1;
}

void marcar(QCheckBox *caixa, const QString &texto)
{
    const std::optional<bool> v = interruptor(texto);
    if (!v)
        throw platform::Error(QStringLiteral("Tipo incompatível"));
    caixa->setChecked(*v);
}

// Empty once its blanks (spaces) at both ends are taken away.
bool soBrancos(const QString &texto)
{
    for (QChar c : texto)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

} // namespace

frmAdmLogin::frmAdmLogin()
    : JanelaLogin(QStringLiteral("frmAdmLogin"), QStringLiteral("Administração de login"), 4980,
                  QStringLiteral("SALVAR"))
{
    Label2 = rotulo(this, "Label2", QStringLiteral("E-mail:"), 3120);
    txtEmail = caixa(this, "txtEmail", QStringLiteral("E-mail"), 3360);
    mascarar(txtEmail);

    chkUsuario = new QCheckBox(QStringLiteral("&Ativar login de usuario ao iniciar o software"), this);
    chkUsuario->setObjectName(QStringLiteral("chkUsuario"));
    QPalette fundo = chkUsuario->palette();
    fundo.setColor(QPalette::Window, branco());
    chkUsuario->setPalette(fundo);
    chkUsuario->setBackgroundRole(QPalette::Window);
    chkUsuario->setAutoFillBackground(true);
    platform::placeTwips(chkUsuario, 480, 3960, 4815, 255);

    setTabOrder(txtusuario, txtsenha);
    setTabOrder(txtsenha, tbropcoes);
    setTabOrder(tbropcoes, txtEmail);
    setTabOrder(txtEmail, chkUsuario);
    connect(tbropcoes, &platform::Toolbar::ButtonClick, this, &frmAdmLogin::tbropcoes_ButtonClick);
}

// Centred on its owner, the main window, when it opens; on the screen when
// there is none on view.
void frmAdmLogin::showEvent(QShowEvent *e)
{
    JanelaLogin::showEvent(e);
    if (m_jaMostrada || e->spontaneous())
        return;
    m_jaMostrada = true;
    auto *dono = dynamic_cast<QWidget *>(janelaPrincipal());
    if (!dono || !dono->isVisible()) {
        platform::centerOnScreen(this);
        return;
    }
    QRect r(QPoint(0, 0), frameGeometry().size());
    r.moveCenter(dono->frameGeometry().center());
    if (QScreen *tela = dono->screen()) {
        const QRect area = tela->availableGeometry();
        r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width())));
        r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height())));
    }
    move(r.topLeft());
}

void frmAdmLogin::Form_Load()
{
    using namespace ModfuncBasicas;
    resumeNext([] { abrirconexao(modLocal::arqbanco, config::senhaBanco(), modLocal::tipobanco); });
    resumeNext([this] {
        marcar(chkUsuario, modFuncoes::lerlogininicia(modLocal::arqbanco, config::senhaBanco(),
                                                      modLocal::tipobanco));
    });
    resumeNext([] { rs = Recordset::create(); });
    resumeNext([] {
        if (rs)
            rs->open(QStringLiteral("SELECT * FROM login WHERE ID=1"), cn, CursorType::Keyset,
                     LockType::Pessimistic);
    });
    resumeNext([] { rs->moveLast(); });
    resumeNext([] { rs->moveFirst(); });
    resumeNext([this] { txtusuario->setText(rs->text(QStringLiteral("login"))); });
    // The password box stays empty: the stored value is a hash, and it is
    // never shown back.
    resumeNext([this] { txtEmail->setText(rs->text(QStringLiteral("email"))); });
    resumeNext([this] { marcar(chkUsuario, rs->text(QStringLiteral("login_inicia"))); });
}

void frmAdmLogin::tbropcoes_ButtonClick(const QString &key)
{
    if (key == QLatin1String("ok"))
        salvar();
    else if (key == QLatin1String("cancelar"))
        unload();
}

void frmAdmLogin::salvar()
{
    const QString usuario = txtusuario->text();
    const QString senha = txtsenha->text();
    const QString email = txtEmail->text();
    const bool ativo = chkUsuario->isChecked();
    if (ativo && (soBrancos(email) || usuario.isEmpty() || senha.isEmpty())) {
        platform::msgBox(this, QStringLiteral("Todos os dados devem ser informados"),
                         platform::MsgIcon::Critical, platform::MsgButtons::Ok, QStringLiteral("Erro"));
        return;
    }

    // Nothing is written unless the hash could be made: the password is
    // never stored as typed.
    QString protegida;
    try {
        protegida = protegerSenha(senha);
    } catch (const std::exception &e) {
        platform::msgBox(this, QStringLiteral("Ocorreu o seguinte erro: ") + platform::describe(e),
                         platform::MsgIcon::Critical, platform::MsgButtons::Ok, QStringLiteral("Erro"));
        return;
    }

    ModfuncBasicas::executarsql(
        QStringLiteral("UPDATE login SET login = ?, senha = ?, email = ?, login_inicia = ? WHERE ID = 1"),
        {usuario, protegida, email, ativo ? QStringLiteral("1") : QStringLiteral("0")},
        modLocal::arqbanco, config::senhaBanco(), modLocal::tipobanco);
    // Closed whether or not the update went through (executarsql has said so).
    unload();
}

} // namespace store
