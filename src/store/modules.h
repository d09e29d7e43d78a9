#pragma once
// The system's modules: the shared state every window reaches by name, and
// the routines that open connections and run commands.
#include <QString>
#include <QVariantList>
#include <memory>

#include "store/connection.h"

class QWidget;
namespace platform { class ComboBox; }

namespace modLocal {
extern QString arqbanco;  // "\dados.mde"
extern QString tipobanco; // "access"
} // namespace modLocal

namespace ModfuncBasicas {

extern std::shared_ptr<store::Connection> cn; // the shared connection
extern std::shared_ptr<store::Recordset> rs;  // the shared result set

// Puts a new connection into cn and opens it (local or network location,
// from the settings). On failure: the connection message, the three
// settings written, cn left unopened.
void abrirconexao(const QString &arqbanco, const QString &senha, const QString &tipobanco);
// abrirconexao with the program's file name, database password and type.
void conectar();

// Opens a connection, runs one command, closes the connection, leaves cn
// empty. Failures: "Ocorreu o seguinte erro: " with the description.
void executarsql(const QString &sql, const QVariantList &params, const QString &arqbanco,
                 const QString &senha, const QString &tipobanco);

// Opens a file or address with the desktop's default application; silent.
void abrirarquivo(const QString &path, QWidget *owner);
// Completes the typed text of a combo from its own list (Windows key code).
void autocompletar(int keyCode, platform::ComboBox &combo);
// "ativo" / "desativo": the window's top-most state.
void janelanotopo(const QString &estado, QWidget *window);

// True when cn holds an open connection.
bool cnIsOpen();
// Steps that use cn as an earlier step left it open one first when cn is
// not open, instead of failing.
void garantirconexao();

} // namespace ModfuncBasicas

namespace modFuncoes {
// login_inicia of the login row whose id is 1, or "" when unreadable.
QString lerlogininicia(const QString &arqbanco, const QString &senha, const QString &tipobanco);
} // namespace modFuncoes
