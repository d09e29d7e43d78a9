/*
 * Keeps text settings under one application name and section; each getter passes its own default
 * and asks the store again on every call, so nothing is cached here.
 */
#include "store/config.h"

#include "platform/services.h"
#include "platform/settings.h"

namespace config {

QString appName() { return platform::programTitle(); }
QString section() { return QStringLiteral("Configurações"); }

// Keys are decoded as Latin-1, here and in gravar, so keep them ASCII.
static QString get(const char *key, const QString &def)
{
    return platform::GetSetting(appName(), section(), QString::fromLatin1(key), def);
}

void gravar(const char *key, const QString &value)
{
    platform::SaveSetting(appName(), section(), QString::fromLatin1(key), value);
}

QString defaultSenhaBanco() { return QStringLiteral("tkqzr8vb2n7j&!*^3"); }

QString redeLocal() { return get("RedeLocal", QStringLiteral("SemRede")); }
QString emRede() { return get("EmRede", QStringLiteral("0")); }
QString senhaBanco() { return get("SenhaBanco", defaultSenhaBanco()); }
QString enderecoSite() { return get("EnderecoSite", QStringLiteral("https://www.dexlo.com.br")); }
QString avisoAutoria()
{
    return get("AvisoAutoria", QStringLiteral("Dexlo © 2026 Equipe Dexlo. Todos os direitos reservados."));
}

QString databasePath(const QString &arqbanco)
{
    const QString rede = redeLocal();
    // Exact, case-sensitive match; any other value, even an empty one, is returned as the whole
    // path and arqbanco is ignored.
    if (rede == QLatin1String("SemRede")) {
        QString name = arqbanco;
        name.replace('\\', '/');
        // No separator is added between the two parts: "\dados\a.db" is appended as "/dados/a.db".
        return platform::programFolder() + name;
    }
    return rede;
}

} // namespace config
