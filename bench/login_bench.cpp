// One sign-in check: a verify of the stored Argon2id hash (interactive
// limits), for a right and a wrong password, and the whole attempt of the
// sign-in window against a database. Each must answer within half a second.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "platform/forms.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "store/frmlogin.h"
#include "store/janelaprincipal.h"
#include "store/senhalogin.h"
#include "store/principal_falsa.h"
#include "support/environment.h"

namespace {

void BM_VerifyCerta(benchmark::State &state)
{
    const QString h = store::protegerSenha("Segredo1");
    for (auto _ : state)
        if (!store::senhaConfere("Segredo1", h))
            state.SkipWithError("no match");
}

void BM_VerifyErrada(benchmark::State &state)
{
    const QString h = store::protegerSenha("Segredo1");
    for (auto _ : state)
        if (store::senhaConfere("Segredo2", h))
            state.SkipWithError("matched");
}

void BM_Hash(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(store::protegerSenha("Segredo1"));
}

// A whole attempt of the window: connection, query, verify, message.
void BM_TentativaDeLogin(benchmark::State &state)
{
    const bool certa = state.range(0) != 0;
    testing_support::TestEnvironment env;
    env.makeDatabase();
    env.setModuleDefaults();
    env.exec("update login set login = 'ana', senha = ? where id = 1", {store::protegerSenha("Segredo1")});
    login_testing::PrincipalFalsa principal;
    store::registrarJanelaPrincipal(&principal);
    store::frmlogin &w = platform::sharedForm<store::frmlogin>();
    w.txtusuario->setText("ana");
    w.txtsenha->setText(certa ? "Segredo1" : "Segredo2");
    for (auto _ : state)
        w.tbropcoes->click("ok");
    store::registrarJanelaPrincipal(nullptr);
}

BENCHMARK(BM_VerifyCerta)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_VerifyErrada)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Hash)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TentativaDeLogin)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
