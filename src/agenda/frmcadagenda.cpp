#include "agenda/frmcadagenda.h"

namespace agenda {

frmcadagenda::frmcadagenda() = default;

} // namespace agenda
