#include "agenda/frmcadcompromisso.h"

namespace agenda {

frmcadcompromisso::frmcadcompromisso() = default;

} // namespace agenda
