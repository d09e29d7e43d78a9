#pragma once
// Messages of printing: the report engine's error numbers turned into a
// message box, and the common error message of a print step that fails
// outside the engine.
#include <QString>
#include <exception>

class QWidget;

namespace output {

// One message box titled "Impressão" for an error number of the report
// engine's error event (the object-error base plus 1001 to 1007, any other
// negative number, or an unexpected error number of 0 or more).
void mensagemerro(int Number);

// The text and icon mensagemerro shows, for tests and for the windows.
QString textoMensagemErro(int Number);

// The standard description of an error number; empty for 0.
QString descricaoErro(int number);

// "Ocorreu o seguinte erro: " and the failure's description, critical
// icon, title "Erro": a step failed and the program goes on.
void erroComum(QWidget *owner, const std::exception &e);
void erroComum(QWidget *owner, const QString &descricao);

} // namespace output
