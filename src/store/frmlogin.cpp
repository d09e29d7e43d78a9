#include "store/frmlogin.h"

#include <QShowEvent>

#include "platform/errors.h"
#include "platform/programend.h"
#include "platform/services.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "platform/windowplacement.h"
#include "store/config.h"
#include "store/connection.h"
#include "store/janelaprincipal.h"
#include "store/modules.h"
#include "store/senhalogin.h"

namespace store {

using platform::resumeNext;

namespace {

// Refused in either box before the database is touched, in this order.
constexpr char16_t kRejeitados[] = {u'\'', u'*', u'%', u'=', u'-', u'#', u';'};

void recusar(QWidget *janela)
{
    platform::msgBox(janela,
                     QStringLiteral("Usuário e ou senha inválido, por favor verifique os dados digitados!"),
                     platform::MsgIcon::Critical, platform::MsgButtons::Ok, QStringLiteral("Login"));
}

} // namespace

frmlogin::frmlogin()
    : JanelaLogin(QStringLiteral("frmlogin"), QStringLiteral("Sistema de Autenticação"), 3885,
                  QStringLiteral("ENTRAR ..."))
{
    setTabOrder(txtusuario, txtsenha);
    setTabOrder(txtsenha, tbropcoes);
    connect(tbropcoes, &platform::Toolbar::ButtonClick, this, &frmlogin::tbropcoes_ButtonClick);
}

void frmlogin::showEvent(QShowEvent *e)
{
    JanelaLogin::showEvent(e);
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
    if (key == QLatin1String("ok"))
        entrar();
    else if (key == QLatin1String("cancelar"))
        platform::endProgramNow();
}

void frmlogin::entrar()
{
    using namespace ModfuncBasicas;
    resumeNext([this] { janelanotopo(QStringLiteral("desativo"), this); });

    const QString usuario = txtusuario->text();
    const QString senha = txtsenha->text();
    for (char16_t c : kRejeitados) {
        if (senha.contains(QChar(c)) || usuario.contains(QChar(c))) {
            recusar(this);
            resumeNext([this] { janelanotopo(QStringLiteral("ativo"), this); });
            return;
        }
    }

    resumeNext([] { abrirconexao(modLocal::arqbanco, config::senhaBanco(), modLocal::tipobanco); });

    // The rows of that user name (letter case ignored, as the store compares
    // text); the first whose stored hash verifies the typed password lets the
    // person in. Any failure on the way counts as no match.
    bool entrou = false;
    resumeNext([&] {
        rsLogin = Recordset::create();
        rsLogin->open(QStringLiteral("SELECT * FROM login WHERE login = ?"), cn, CursorType::Keyset,
                      LockType::ReadOnly, {usuario});
        const int colunaSenha = rsLogin->fieldIndex(QStringLiteral("senha"));
        for (; !rsLogin->eof(); rsLogin->moveNext()) {
            const QVariant armazenada = rsLogin->value(colunaSenha);
            if (!armazenada.isNull() && senhaConfere(senha, armazenada.toString())) {
                entrou = true;
                break;
            }
        }
    });

    if (!entrou) {
        recusar(this);
    } else {
        resumeNext([this] { hide(); });
        resumeNext([] {
            if (JanelaPrincipal *principal = janelaPrincipal())
                principal->mostrarJanelaPrincipal();
        });
        resumeNext([this] {
            if (rsLogin)
                rsLogin->close();
        });
        rsLogin.reset();
        resumeNext([] {
            if (cn)
                cn->close();
        });
    }
    resumeNext([this] { janelanotopo(QStringLiteral("ativo"), this); });
}

// Closed by its close box or by the system: every other window goes, the
// most recently loaded first, unless one refuses; then this one.
bool frmlogin::Form_QueryUnload()
{
    platform::unloadOtherForms(this);
    return true;
}

} // namespace store
