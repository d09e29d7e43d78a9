#include "output/exportacao.h"

namespace output {

void exportarHTML(QWidget *, platform::CommonDialog &, const ListaExportacao &) {}
void exportarTXT(QWidget *, platform::CommonDialog &, const ListaExportacao &) {}

} // namespace output
