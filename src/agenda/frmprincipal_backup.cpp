#include "agenda/frmprincipal.h"

#include "store/backup.h"

namespace agenda {

// ---------------------------------------------------------------------------
// Backup and restore of the database file in the program's folder; the
// store does the work with this window's dialog.

void frmprincipal::mnufazerback_Click() { store::realizarBackup(dialogo, this); }

void frmprincipal::mnurestback_Click() { store::restaurarBackup(dialogo, this); }

} // namespace agenda
