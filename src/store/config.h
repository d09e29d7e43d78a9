#pragma once
// The program's values in the settings store, section "Configurações".
#include <QString>

namespace config {

QString appName();  // "Dexlo"
QString section();  // "Configurações"

QString redeLocal();     // default "SemRede"
QString emRede();        // default "0"
QString senhaBanco();    // the database password
QString enderecoSite();  // the maker's site, scheme and host, no trailing slash
QString avisoAutoria();  // the notice line: year and author

QString defaultSenhaBanco();

// Stores one value of the section.
void gravar(const char *key, const QString &value);

// The database path that abrirconexao would open now.
QString databasePath(const QString &arqbanco);

} // namespace config
