/*
 * Puts a temporary folder and scripted services in the place of the real ones, and undoes this on
 * destruction. makeDatabase and exec use the same path and default password, so a test must make
 * the database before it adds rows.
 */
#include "support/environment.h"

#include <gtest/gtest.h>

#include "platform/forms.h"
#include "store/config.h"
#include "store/connection.h"
#include "store/dbmaker.h"
#include "store/modules.h"

namespace testing_support {

TestEnvironment::TestEnvironment(QDateTime now)
    : clock(std::make_shared<FixedClock>(std::move(now)))
{
    platform::setProgramFolder(m_dir.path());
    m_override = std::make_unique<platform::ServicesOverride>(
        platform::Services{messages, files, shell, clock, settings, reports});
}

TestEnvironment::~TestEnvironment()
{
    // Windows go first, while the scripted services are still installed. The shared record set and
    // connection follow, so that they are let go before the pooled handles are dropped. The folder
    // is a member, removed only after this body.
    platform::unloadAllForms();
    platform::flushUnloadedForms();
    ModfuncBasicas::rs.reset();
    ModfuncBasicas::cn.reset();
    modLocal::arqbanco.clear();
    modLocal::tipobanco.clear();
    store::dropPooledHandles(databasePath());
    m_override.reset();
    platform::setProgramFolder({});
}

QString TestEnvironment::databasePath() const
{
    return m_dir.path() + "/dados.mde";
}

void TestEnvironment::makeDatabase()
{
    store::makeDatabase(databasePath(), config::defaultSenhaBanco());
}

void TestEnvironment::exec(const QString &sql, const QVariantList &params)
{
    auto c = store::Connection::create();
    c->open(databasePath(), config::defaultSenhaBanco());
    c->execute(sql, params);
    c->close();
}

void TestEnvironment::setModuleDefaults()
{
    modLocal::arqbanco = "\\dados.mde";
    modLocal::tipobanco = "access";
}

} // namespace testing_support
