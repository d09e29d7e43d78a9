#include "agenda/frmprincipal.h"

#include "platform/toolbar.h"
#include "store/frmrede.h"

namespace agenda {

// ---------------------------------------------------------------------------
// Windows

void frmprincipal::mnuadmlogin_Click() {}

// The single shared window; one already open keeps its state.
void frmprincipal::mnurede_Click()
{
    store::frmrede &janela = platform::sharedForm<store::frmrede>();
    janela.show();
    janela.raise();
    janela.activateWindow();
}

// ---------------------------------------------------------------------------
// Desktop tools

void frmprincipal::mnunotepad_Click() {}
void frmprincipal::mnucalc_Click() {}
void frmprincipal::mnuwmp_Click() {}
void frmprincipal::mnuvolume_Click() {}

// ---------------------------------------------------------------------------
// Web links, e-mail and the contact's site

void frmprincipal::mnusofwtare_Click() {}
void frmprincipal::mnumanual_Click() {}
void frmprincipal::mnusuporte_Click() {}
void frmprincipal::mnucontato_Click() {}
void frmprincipal::mnunewsletter_Click() {}
void frmprincipal::mnuvisitesite_Click() {}
void frmprincipal::mnuemail_Click() {}
void frmprincipal::mnusite_Click() {}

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


} // namespace agenda
