#include "agenda/frmcadsenhas.h"

namespace agenda {

frmcadsenhas::frmcadsenhas() = default;

} // namespace agenda
