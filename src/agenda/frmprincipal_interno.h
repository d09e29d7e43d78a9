#pragma once
// What the main window's source files share among themselves.
#include <QStringList>

namespace agenda::interno {

// The contact filter's field names, in the order cbonome lists them.
QStringList camposDoFiltro();

// A new shared connection from the location setting and database password.
void conectarBanco();

} // namespace agenda::interno
