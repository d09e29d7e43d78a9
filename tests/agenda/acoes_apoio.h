#pragma once
// The main window's record actions as the tests see them: one description
// per record kind (its list, menu entries, editor, captions, texts and a
// fixture row), so that each behaviour is checked on every kind at once.
#include <QMenu>
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>
#include <vector>

#include "agenda/frmprincipal_fixture.h"
#include "platform/forms.h"
#include "platform/services.h"

namespace platform {
class Toolbar;
}

// Texts in failure output as text, not bytes.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace acoes_testing {

using frmprincipal_testing::Campos;

struct Tipo {
    const char *nome;
    QString tabela;
    QString colunaNome; // the column a fixture row is named by (appointments: Titulo)
    platform::ListView *agenda::frmprincipal::*lista;
    QMenu *agenda::frmprincipal::*menu;
    int aba; // the main window's tab that holds the list
    const char *entradaAdicionar;
    const char *entradaEditar;
    const char *entradaRemover;
    const char *botaoAdicionar; // toolbar key, or nullptr
    QString legendaJanelaInclusao; // empty: the window keeps its caption
    QString legendaOkInclusao;
    QString legendaJanelaAlteracao;
    QString legendaOkAlteracao;
    QString inicioPergunta;
    QString confirmacao;
    bool textual; // the key is a text (every kind but appointments)

    // A stored row named n, every column filled.
    std::function<Campos(const QString &n)> linha;
    // The editor's Table C controls, in order, after a change fill of the
    // row named n whose list row shows id as its own text.
    std::function<QStringList(const QString &n, const QString &id)> preenchido;

    std::function<platform::Form &()> editor; // loads it
    std::function<bool()> carregado;
    std::function<platform::Toolbar *()> barraEditor;
    std::function<QStringList()> conteudo;         // the Table C controls' texts
    std::function<void(const QString &)> marcar;   // a text into every one of them
    std::function<void(const QString &)> digitarNome; // the box the row is named by
};

const std::vector<Tipo> &tipos();
std::vector<Tipo> tiposTextuais();

inline std::ostream &operator<<(std::ostream &o, const Tipo &t) { return o << t.nome; }

class AcoesBase : public frmprincipal_testing::FrmPrincipalBase {
protected:
    void inserirLinha(const Tipo &t, const QString &n) { inserir(t.tabela, t.linha(n)); }
    // Fills the five lists again from the database.
    void recarregar();
    platform::ListView *lista(const Tipo &t) { return janela().*(t.lista); }
    // The list column that shows a row's name, and the name as shown.
    static int colunaNome(const Tipo &t) { return t.textual ? 1 : 3; }
    static QString comoMostrado(const Tipo &t, const QString &n) { return t.textual ? n : n + ' '; }
    // Selects the list row named n; -1 when there is none.
    int selecionar(const Tipo &t, const QString &n);
    void acionar(const char *entrada);
    // The names stored in the table, in the order of the rows.
    QStringList nomesGravados(const Tipo &t);
    // The names the list shows, top to bottom.
    QStringList nomesNaLista(const Tipo &t);
    std::vector<platform::MessageRequest> &mensagens() { return env.messages->shown; }
};

} // namespace acoes_testing
