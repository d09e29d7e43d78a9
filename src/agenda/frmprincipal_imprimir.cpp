#include "agenda/frmprincipal.h"

#include "output/frmConfEtiqueta.h"

namespace agenda {

// ---------------------------------------------------------------------------
// Printing: the list report of the four lists, the contact report and the
// label set-up window.

void frmprincipal::mnucomplista_Click() {}

void frmprincipal::mnuimprimiran_Click() {}

void frmprincipal::mnuimprimirsn_Click() {}

void frmprincipal::mnuimprimirut_Click() {}

void frmprincipal::mnuimprimirtel_Click() {}

// Not modal; a window already open keeps what it shows.
void frmprincipal::mnuetiquetas_Click()
{
    platform::sharedForm<output::frmConfEtiqueta>().show();
}

} // namespace agenda
