// The report error routine: the engine's range, the empty box and the
// unexpected error with its recorded cause.
#include <gtest/gtest.h>

#include "output/mensagemerro.h"
#include "platform/recordederror.h"
#include "platform/report/report.h"
#include "support/environment.h"

using platform::MsgIcon;

namespace {
// The engine's error numbers are counted from this base, so the cases name them by their offset.
constexpr int base = platform::report::kObjectErrorBase;
}

TEST(MensagemErro, EachNumberShowsOneBoxTitledImpressao)
{
    struct Case {
        int number;
        const char *text;
        MsgIcon icon;
    };
    // Offsets 1001 to 1007 have a text of their own. 1000 and 1008 lie just outside on either side
    // and give an empty box, as do -1 and the lowest int. From 0 upwards the number itself is
    // shown as critical, followed by its standard description; 0 has none, so its text ends with
    // the line break.
    const Case cases[] = {
        {base + 1001, "É necessário existir uma impressora instalada no Windows", MsgIcon::Information},
        {base + 1002, "Não há registros a imprimir", MsgIcon::Information},
        {base + 1003, "Não foi definida a seção de detalhe do relatório", MsgIcon::Information},
        {base + 1004, "A configuração das seções de grupos está incorreta", MsgIcon::Information},
        {base + 1005, "Foi definido um cursor do tipo Forward-Only para o recordset do relatório.",
         MsgIcon::Information},
        {base + 1006, "A página configurada para o relatório não possuí espaço suficiente para a impressão",
         MsgIcon::Information},
        {base + 1007, "Já existe um relatório em andamento", MsgIcon::Information},
        {base + 1000, "", MsgIcon::Information},
        {base + 1008, "", MsgIcon::Information},
        {-1, "", MsgIcon::Information},
        {std::numeric_limits<int>::min(), "", MsgIcon::Information},
        {0, "Erro não previsto:0\r\n", MsgIcon::Critical},
        {5, "Erro não previsto:5\r\nChamada de procedimento ou argumento inválido", MsgIcon::Critical},
        {94, "Erro não previsto:94\r\nUso inválido de Null", MsgIcon::Critical},
        {31999, "Erro não previsto:31999\r\nErro definido pelo aplicativo ou pelo objeto", MsgIcon::Critical},
    };
    for (const Case &c : cases) {
        // A new environment for each case, so that shown starts empty and index 0 is the box of
        // this case.
        testing_support::TestEnvironment env;
        // An error recorded by an earlier test would add a third line to the unexpected ones.
        platform::clearRecordedError();
        output::mensagemerro(c.number);
        ASSERT_EQ(env.messages->shown.size(), 1u) << c.number;
        const auto &m = env.messages->shown[0];
        EXPECT_EQ(m.text, QString::fromUtf8(c.text)) << c.number;
        EXPECT_EQ(m.icon, c.icon) << c.number;
        EXPECT_EQ(m.buttons, platform::MsgButtons::Ok);
        EXPECT_EQ(m.title, "Impressão");
    }
}

TEST(MensagemErro, AnUnexpectedErrorNamesTheRecordedOne)
{
    testing_support::TestEnvironment env;
    // The recorded text is deliberately not the standard description of error 5, so the two lines
    // can be told apart in the result.
    platform::recordError(5, "Uso inválido de Null");
    output::mensagemerro(5);
    output::mensagemerro(base + 1002); // the engine's own messages stay as they are
    // Cleared before the checks, so the record does not reach later tests even if an ASSERT below
    // ends this one.
    platform::clearRecordedError();
    ASSERT_EQ(env.messages->shown.size(), 2u);
    EXPECT_EQ(env.messages->shown[0].text,
              "Erro não previsto:5\r\nChamada de procedimento ou argumento inválido\r\nUso inválido de Null");
    EXPECT_EQ(env.messages->shown[1].text, "Não há registros a imprimir");
}
