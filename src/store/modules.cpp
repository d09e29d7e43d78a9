/*
 * Opens the program's database connection and runs single commands through it, keeping the
 * connection and a result set in the globals cn and rs. abrirconexao does the opening and replaces
 * what cn held; executarsql, conectar and lerlogininicia go through it. Errors end in a message
 * box or are passed over step by step, so callers learn of a failed opening from cnIsOpen() and
 * not from an exception.
 */
#include "store/modules.h"

#include "platform/errors.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "store/config.h"

namespace modLocal {
QString arqbanco;
QString tipobanco;
} // namespace modLocal

namespace ModfuncBasicas {

std::shared_ptr<store::Connection> cn;
std::shared_ptr<store::Recordset> rs;

namespace {

void saveSetting(const char *key, const char *value)
{
    // Each setting is written in its own step, so one that fails does not keep the others from
    // being written.
    platform::resumeNext([&] {
        platform::SaveSetting(config::appName(), config::section(), QString::fromLatin1(key),
                              QString::fromLatin1(value));
    });
}

} // namespace

void abrirconexao(const QString &arqbanco, const QString &senha, const QString &tipobanco)
{
    try {
        // The previous connection is released, not closed: a result set that
        // still uses it keeps it until that result set goes.
        cn = store::Connection::create();
        const QString path = config::databasePath(arqbanco);
        // An empty type counts as access; with another type the new connection stays in cn
        // unopened and no message appears.
        if (tipobanco.isEmpty() || tipobanco == QLatin1String("access"))
            cn->open(path, senha);
    } catch (const std::exception &e) {
        platform::msgBox(nullptr,
                         QStringLiteral("Ocorreu o seguinte erro ao tentar abrir o banco de dados: ")
                             + platform::describe(e)
                             + QStringLiteral(" o banco de dados foi definido como local, reinicie o software."),
                         platform::MsgIcon::Critical, platform::MsgButtons::Ok, QStringLiteral("Erro"));
        saveSetting("EmRede", "0");
        saveSetting("RedeLocal", "SemRede");
        saveSetting("BackupID", "0");
    }
}

void executarsql(const QString &sql, const QVariantList &params, const QString &arqbanco,
                 const QString &senha, const QString &tipobanco)
{
    try {
        abrirconexao(arqbanco, senha, tipobanco);
        if (!cn)
            throw platform::Error(QStringLiteral(
                "A conexão não pode ser usada para executar esta operação. Ela está fechada ou é inválida neste contexto."));
        cn->execute(sql, params);
        cn->close();
        cn.reset();
    } catch (const std::exception &e) {
        platform::msgBox(nullptr, QStringLiteral("Ocorreu o seguinte erro: ") + platform::describe(e),
                         platform::MsgIcon::Critical, platform::MsgButtons::Ok, QString());
    }
}

void conectar()
{
    abrirconexao(modLocal::arqbanco, config::senhaBanco(), modLocal::tipobanco);
}

bool cnIsOpen() { return cn && cn->isOpen(); }

void garantirconexao()
{
    if (!cnIsOpen())
        conectar();
}

} // namespace ModfuncBasicas

namespace modFuncoes {

QString lerlogininicia(const QString &arqbanco, const QString &senha, const QString &tipobanco)
{
    using namespace ModfuncBasicas;
    QString resultado;
    // Each step runs by itself: when the opening fails, rs->open still runs and fails in turn, and
    // resultado keeps its empty value.
    platform::resumeNext([&] { abrirconexao(arqbanco, senha, tipobanco); });
    platform::resumeNext([&] { rs = store::Recordset::create(); });
    platform::resumeNext([&] {
        if (!rs)
            throw platform::Error(QStringLiteral("Uso inválido de Null"));
        rs->open(QStringLiteral("SELECT [login_inicia] FROM login where id=1"), cn,
                 store::CursorType::Keyset, store::LockType::ReadOnly);
    });
    platform::resumeNext([&] {
        // text() throws on Null, on a missing field and when no row has id 1, so in those cases
        // the function returns an empty string.
        if (rs)
            resultado = rs->text(QStringLiteral("login_inicia"));
    });
    return resultado;
}

} // namespace modFuncoes
