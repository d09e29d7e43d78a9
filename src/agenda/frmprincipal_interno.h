#pragma once
// What the main window's source files share among themselves.
#include <QString>
#include <QStringList>

namespace agenda::interno {

// The contact filter's field names, in the order cbonome lists them.
QStringList camposDoFiltro();

// A new shared connection from the location setting and database password.
void conectarBanco();

// "mailto:" and the address, percent-encoded as one recipient.
QString enderecoMailto(const QString &email);

// The web address a contact's stored site may be opened as; empty when it
// is not one (another scheme, a file path, an empty text).
QString enderecoDoSite(const QString &site);

} // namespace agenda::interno
