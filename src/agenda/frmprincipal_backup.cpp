#include "agenda/frmprincipal.h"

namespace agenda {

// ---------------------------------------------------------------------------
// Backup and restore of the database file in the program's folder.

void frmprincipal::mnufazerback_Click() {}

void frmprincipal::mnurestback_Click() {}

} // namespace agenda
