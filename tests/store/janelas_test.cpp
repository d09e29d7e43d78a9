// The small window routines: completion of a combo from its own list, the
// top-most switch and opening a document through the shell.
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/combobox.h"
#include "platform/windowplacement.h"
#include "store/modules.h"
#include "support/environment.h"

namespace {

// A row gives the box as it stands once the key has been typed, and what it must hold afterwards.
// On a completion the typed part stays unselected and the added tail is selected, so inicio +
// tamanho is the length of texto: 1 + 13 for "Rio de Janeiro".
struct CasoCompletar {
    const char *nome;
    QStringList lista;
    QString digitado;
    // Of the codes tried, 1, 8, 37, 46 and 47 leave the text alone, while 0, 32, 48 and the higher
    // ones may complete it.
    int tecla;
    QString texto; // afterwards
    int inicio, tamanho; // selection afterwards
};

// The order matters: "R" completes to the first match in the list, not the first in the alphabet,
// and "Re" has to pass over the first item.
const QStringList kCidades{"Rio de Janeiro", "Recife"};

// A match ignores letter case but not accents, and the item's own spelling replaces what was
// typed: "rec" becomes "Recife" with 3 letters selected from position 3.
const CasoCompletar casosCompletar[] = {
    {"letra completa com o primeiro", kCidades, "R", 82, "Rio de Janeiro", 1, 13},
    {"segunda letra escolhe outro", kCidades, "Re", 69, "Recife", 2, 4},
    {"minusculas acham e o item da a caixa", kCidades, "rec", 67, "Recife", 3, 3},
    {"backspace nao completa", kCidades, "R", 8, "R", 1, 0},
    {"delete nao completa", kCidades, "R", 46, "R", 1, 0},
    {"setas e enter nao completam", kCidades, "R", 37, "R", 1, 0},
    {"codigo 1 nao completa", kCidades, "R", 1, "R", 1, 0},
    {"codigo 47 nao completa", kCidades, "R", 47, "R", 1, 0},
    {"codigo 0 completa", kCidades, "R", 0, "Rio de Janeiro", 1, 13},
    {"digito completa", {"01310-100"}, "0", 48, "01310-100", 1, 8},
    {"espaco completa como letra", {"São Paulo", "São José"}, "São ", 32, "São Paulo", 4, 5},
    {"maiuscula acentuada acha a minuscula", {"São Paulo"}, "SÃO", 79, "São Paulo", 3, 6},
    {"sem acento nao acha acentuada", {"São Paulo"}, "sao", 79, "sao", 3, 0},
    {"nenhum item comeca assim", kCidades, "x", 88, "x", 1, 0},
    {"lista vazia", {}, "R", 82, "R", 1, 0},
    {"item do tamanho do texto nada seleciona", {"Rio"}, "rio", 79, "Rio", 3, 0},
    {"item mais curto nunca casa", {"Ri"}, "Rio", 79, "Rio", 3, 0},
    {"texto vazio nada faz", kCidades, "", 82, "", 0, 0},
    {"curingas sao so caracteres", {"a%b", "a_c"}, "a_", 189, "a_c", 2, 1},
};

TEST(Autocompletar, CasosDaTabela)
{
    for (const CasoCompletar &c : casosCompletar) {
        SCOPED_TRACE(c.nome);
        platform::ComboBox combo;
        for (const QString &item : c.lista)
            combo.addListItem(item);
        combo.setText(c.digitado);
        combo.setSelection(int(c.digitado.size()), 0); // the caret after what was typed
        ModfuncBasicas::autocompletar(c.tecla, combo);
        EXPECT_EQ(combo.text(), c.texto);
        EXPECT_EQ(combo.selStart(), c.inicio);
        EXPECT_EQ(combo.selLength(), c.tamanho);
        // Where nothing was completed, no item may have been chosen either. Text that is itself an
        // item is left out, since a choice would be legitimate there.
        if (c.texto == c.digitado && !c.lista.contains(c.texto)) {
            EXPECT_EQ(combo.listIndex(), -1); // the list's choice untouched
        }
    }
}

TEST(Autocompletar, BackspaceApagaORestoEAProximaLetraCompletaDeNovo)
{
    platform::ComboBox combo;
    for (const QString &item : kCidades)
        combo.addListItem(item);
    combo.setText("R");
    combo.setSelection(1, 0);
    ModfuncBasicas::autocompletar(82, combo);
    ASSERT_EQ(combo.text(), "Rio de Janeiro");
    // The selected tail is deleted; backspace does not complete again.
    combo.setText("R");
    combo.setSelection(1, 0);
    // "R" would match again, so only the key code keeps the box from refilling what was just
    // erased.
    ModfuncBasicas::autocompletar(8, combo);
    EXPECT_EQ(combo.text(), "R");
    combo.setText("Re");
    combo.setSelection(2, 0);
    ModfuncBasicas::autocompletar(69, combo);
    EXPECT_EQ(combo.text(), "Recife");
    // Completing also moves the list's choice to the item found, here the second one.
    EXPECT_EQ(combo.listIndex(), 1);
}

TEST(Janelanotopo, SoAsPalavrasExatas)
{
    // An unknown word must leave the window as it was, so the near misses start in the state that
    // a looser match would change: "Ativo" from false, "Desativo" from true.
    struct Caso {
        const char *palavra;
        bool antes, depois;
    };
    const Caso casos[] = {
        {"ativo", false, true},     {"desativo", true, false}, {"Ativo", false, false},
        {"ATIVO", false, false},    {"ativo ", false, false},  {"Desativo", true, true},
        {"", true, true},           {"inativo", true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.palavra);
        QWidget janela;
        platform::setTopMost(&janela, c.antes);
        ModfuncBasicas::janelanotopo(c.palavra, &janela);
        EXPECT_EQ(platform::isTopMost(&janela), c.depois);
    }
}

// Stands in for a shell that cannot open the document and reports it by throwing.
class ShellQueFalha : public platform::ShellService {
public:
    bool open(const QString &, QWidget *) override { throw std::runtime_error("sem programa"); }
    bool startProgram(const QString &) override { return false; }
};

TEST(Abrirarquivo, EntregaOCaminhoAoShellESilenciaFalhas)
{
    testing_support::TestEnvironment env;
    QWidget dono;
    ModfuncBasicas::abrirarquivo("/tmp/relatório de contatos.html", &dono);
    // Comparing the whole list shows that the path arrived once and unaltered, with its spaces and
    // accents.
    EXPECT_EQ(env.shell->opened, std::vector<QString>{"/tmp/relatório de contatos.html"});

    // Only the shell is supplied here; the messages are still looked up in env below.
    platform::ServicesOverride falha({nullptr, nullptr, std::make_shared<ShellQueFalha>(), nullptr, nullptr});
    EXPECT_NO_THROW(ModfuncBasicas::abrirarquivo("/tmp/x.txt", &dono));
    // The failure must stay silent: no exception reaches the caller and no message is shown.
    EXPECT_TRUE(env.messages->shown.empty());
}

} // namespace
