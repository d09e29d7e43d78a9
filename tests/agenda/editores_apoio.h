#pragma once
// Test support for the editor windows: a fixture database, direct reads of
// its rows, and one adapter per keyed editor so that the protocol they share
// is checked on all of them with one set of tests.
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "platform/services.h"
#include "support/environment.h"

namespace platform {
class Toolbar;
class ListView;
} // namespace platform

namespace editores_testing {

using Linhas = std::vector<QStringList>;
using Campos = std::vector<std::pair<QString, QVariant>>;

// Rows of a query run straight on the test database; Null reads "<null>".
Linhas consultar(const testing_support::TestEnvironment &env, const QString &sql,
                 const QStringList &colunas);

// Inserts a row; column names are the test's own fixed texts.
void inserir(testing_support::TestEnvironment &env, const QString &tabela, const Campos &campos);

// The texts of the message boxes shown, in order.
QStringList textos(const testing_support::ScriptedMessageBox &m);

// A keyed editor as the shared tests see it.
struct Editor {
    const char *nome;
    QString tabela;
    QString colunaChave;        // the key column
    QString legendaAdicionar;   // the ok caption that adds
    QString legendaEditar;      // the change caption the main window sets
    QString mensagemObrigatoria;
    // The message of an addition whose first database step fails (the
    // contact editor's duplicate-phone check comes before its save).
    QString prefixoFalhaInclusao;
    Campos linhaBase;           // the other columns of a fixture row
    std::function<platform::Toolbar *()> barra;       // loads the editor
    std::function<void(const QString &)> digitarChave; // text of the key's box
    std::function<void(const QString &)> definirRotulo; // the hidden key label
    std::function<bool()> carregado;
    std::function<platform::ListView *()> lista;      // the main window's list
    // The key text as stored from what was typed in the key box.
    std::function<QString(const QString &)> chaveArmazenada;
};

const std::vector<Editor> &editoresComChave();

class EditorTeste : public ::testing::Test {
protected:
    testing_support::TestEnvironment env;
    void SetUp() override
    {
        env.makeDatabase();
        env.setModuleDefaults();
    }
};

inline std::ostream &operator<<(std::ostream &o, const Editor &e) { return o << e.nome; }

} // namespace editores_testing
