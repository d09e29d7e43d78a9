#include "agenda/frmcadanotacoes.h"

namespace agenda {

frmcadanotacoes::frmcadanotacoes() = default;

} // namespace agenda
