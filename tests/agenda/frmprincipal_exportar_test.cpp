// The password list's exports are its user's alone; the others keep the
// usual rights.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "frmprincipal_fixture.h"
#include "support/filemode.h"

using namespace frmprincipal_testing;

namespace {

// Triggers seven export entries into a temporary folder and compares the permission bits of the
// files, 0600 for the two password exports and 0644 for the other five. The text export is then
// read back to show that it does hold the password.
class FrmPrincipalExportar : public FrmPrincipalBase {};

using testing_support::fileMode;

} // namespace

TEST_F(FrmPrincipalExportar, SenhasSaemSoParaODono)
{
    inserir("senhas", {{"descricao", "Banco"}, {"senha", "s3nh4 "}, {"adicionais", " "}});
    agenda::frmprincipal &w = janela();
    QTemporaryDir pasta;
    // Under 022 a file created with the usual 0666 gets 0644, so 0600 must come from the export
    // itself. The mask belongs to the whole process and is put back after the loop.
    const mode_t antes = ::umask(022);
    const std::pair<const char *, unsigned> casos[] = {
        {"mnuhtmlsn", 0600}, {"mnutxtsn", 0600}, {"mnuhtmlan", 0644}, {"mnutxtan", 0644},
        {"mnuhtmltel", 0644}, {"mnutxtcomp", 0644}, {"mnuhtmlut", 0644},
    };
    for (const auto &[entrada, esperado] : casos) {
        const QString arquivo = pasta.filePath(entrada);
        env.files->answer(arquivo);
        env.messages->answer(platform::MsgResult::No);
        w.menuEntry(entrada)->trigger();
        EXPECT_EQ(fileMode(arquivo), esperado) << entrada;
    }
    ::umask(antes);
    QFile f(pasta.filePath("mnutxtsn"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("s3nh4"));
}
