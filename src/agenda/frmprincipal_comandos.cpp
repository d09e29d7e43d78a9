#include "agenda/frmprincipal.h"

#include "platform/errors.h"
#include "platform/toolbar.h"
#include "store/frmAdmLogin.h"

namespace agenda {

// ---------------------------------------------------------------------------
// Windows

// The one shared window, loaded on first use; an open one keeps what it
// shows. Not modal: the main window stays usable.
void frmprincipal::mnuadmlogin_Click()
{
    platform::resumeNext([] {
        store::frmAdmLogin &w = platform::sharedForm<store::frmAdmLogin>();
        w.show();
        w.raise();
        w.activateWindow();
    });
}

void frmprincipal::mnurede_Click() {}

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
