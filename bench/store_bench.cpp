// Opening the database: abrirconexao with a pooled handle against a fresh
// SQLCipher open (key derivation on every open), measured side by side.
#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

#include <sqlcipher/sqlite3.h>

#include "store/config.h"
#include "store/connection.h"
#include "store/modules.h"
#include "support/environment.h"

namespace {

std::unique_ptr<testing_support::TestEnvironment> env;

void abrirconexao()
{
    ModfuncBasicas::abrirconexao(modLocal::arqbanco, config::senhaBanco(), modLocal::tipobanco);
    if (!ModfuncBasicas::cnIsOpen())
        std::abort();
}

// What the program does before nearly every step: a new connection object,
// opened on the file, the previous one released.
void BM_AbrirconexaoPooled(benchmark::State &state)
{
    abrirconexao();
    const int before = store::poolStats().physicalOpens;
    for (auto _ : state)
        abrirconexao();
    state.counters["physical_opens"] = store::poolStats().physicalOpens - before;
}

// The same with the pool emptied first, so every open derives the key again.
void BM_AbrirconexaoFresh(benchmark::State &state)
{
    const int before = store::poolStats().physicalOpens;
    for (auto _ : state) {
        ModfuncBasicas::cn.reset();
        store::dropPooledHandles(env->databasePath());
        abrirconexao();
    }
    state.counters["physical_opens"] = store::poolStats().physicalOpens - before;
}

// The bare SQLCipher open with its verifying read, for reference.
void BM_SqlcipherOpenBare(benchmark::State &state)
{
    const QByteArray file = QFile::encodeName(env->databasePath());
    const QByteArray pw = config::defaultSenhaBanco().toUtf8();
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_key(db, pw.constData(), pw.size());
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

} // namespace

BENCHMARK(BM_AbrirconexaoPooled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AbrirconexaoFresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqlcipherOpenBare)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    env = std::make_unique<testing_support::TestEnvironment>();
    env->makeDatabase();
    env->setModuleDefaults();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    env.reset();
    return 0;
}
