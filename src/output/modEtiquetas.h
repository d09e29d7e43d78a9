#pragma once
// The label-sheet models and the current model, in millimetres.
#include <QString>
#include <QStringList>

namespace modEtiquetas {

// The current model: one for the whole program.
extern double EtqAltura;
extern double EtqLargura;
extern double EtqMargemEsq;
extern double EtqMargemSup;
extern double EtqMargemInf;
extern double EtqColunas;

void modelo6080();
void modelo6081();
void modelo6082();
void modelo6083();
void modelo6084();

// The models' list texts, in the order the model list shows them.
QStringList modelos();
// Runs the routine of the model whose list text is exactly texto; false,
// with the current model unchanged, when none has it.
bool carregarModelo(const QString &texto);

inline constexpr const char *kModeloPadrao = "Pimaco 6082/6182/6282/62582";

} // namespace modEtiquetas
