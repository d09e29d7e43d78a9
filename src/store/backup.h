#pragma once
// Backup and restore of the database file in the program's folder, as the
// main window's "Backup" menu runs them. The main window lends its common
// dialog and is the owner of the messages; the lists are reloaded through
// the registered main window.
#include <QString>

class QWidget;
namespace platform { class CommonDialog; }

namespace store {

// The database file in the program's folder, whatever the location setting
// says: the file that backup and restore work on.
QString bancoLocal();

// "Realizar Backup": asks for a file name and copies the database there.
void realizarBackup(platform::CommonDialog &dialogo, QWidget *dono);

// "Restaurar Backup": asks for a backup file and puts a copy of it in the
// database's place, then reloads the lists.
void restaurarBackup(platform::CommonDialog &dialogo, QWidget *dono);

} // namespace store
