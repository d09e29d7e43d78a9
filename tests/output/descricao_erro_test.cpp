// The Portuguese wording of failed file steps: the shared base, and the two
// refinements built on it (database copies, list exports).
#include <cerrno>
#include <gtest/gtest.h>

#include "output/exportwriter.h"
#include "platform/fileerrors.h"
#include "store/copiabanco.h"

namespace {

// The texts are UTF-8 bytes, so the checks turn them into QString with fromUtf8 before comparing.
struct Caso {
    int erro;
    const char *base, *copia, *exportacao;
};

const QString kPasta = QStringLiteral("Erro de acesso ao caminho/arquivo");

TEST(DescricaoErroArquivo, CadaCamadaComSuasPalavras)
{
    // Each row goes errno, base, copy, export. EROFS, for one, is a plain device error to the
    // base, a write-protected disk to a copy and a refused permission to an export. The 0 row pins
    // the fallback: with no error code set, the three layers must still give the device text and
    // not an empty one. The EDQUOT row is compiled in only where the platform defines that code.
    const Caso casos[] = {
        {ENOSPC, "Disco cheio", "Disco cheio", "Disco cheio"},
#ifdef EDQUOT
        {EDQUOT, "Disco cheio", "Disco cheio", "Disco cheio"},
#endif
        {EACCES, "Permissão negada", "Permissão negada", "Permissão negada"},
        {EPERM, "Permissão negada", "Permissão negada", "Permissão negada"},
        {ENOTDIR, "Caminho não encontrado", "Caminho não encontrado", "Caminho não encontrado"},
        {EROFS, "Erro de E/S de dispositivo", "O disco está protegido contra gravação", "Permissão negada"},
        {ENOENT, "Erro de E/S de dispositivo", "Arquivo não encontrado", "Caminho não encontrado"},
        {EISDIR, "Erro de E/S de dispositivo",
         "Erro de acesso ao caminho/arquivo: o caminho escolhido é uma pasta",
         "Erro de acesso ao caminho/arquivo"},
        {EFBIG, "Erro de E/S de dispositivo", "O arquivo é grande demais para o disco",
         "Erro de E/S de dispositivo"},
        {EBUSY, "Erro de E/S de dispositivo", "O arquivo está em uso por outro programa",
         "Erro de E/S de dispositivo"},
        {ETXTBSY, "Erro de E/S de dispositivo", "O arquivo está em uso por outro programa",
         "Erro de E/S de dispositivo"},
        {EIO, "Erro de E/S de dispositivo", "Erro de E/S de dispositivo", "Erro de E/S de dispositivo"},
        {0, "Erro de E/S de dispositivo", "Erro de E/S de dispositivo", "Erro de E/S de dispositivo"},
    };
    for (const Caso &c : casos) {
        // The three checks sit on the same source lines for every row, so this trace is what tells
        // which errno failed.
        SCOPED_TRACE(c.erro);
        EXPECT_EQ(platform::describeFileError(c.erro), QString::fromUtf8(c.base));
        EXPECT_EQ(store::descricaoErroArquivo(c.erro), QString::fromUtf8(c.copia));
        EXPECT_EQ(output::descricaoFalhaGravacao(c.erro), QString::fromUtf8(c.exportacao));
    }
}

} // namespace
