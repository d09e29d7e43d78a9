#include "agenda/frmcadutil.h"

namespace agenda {

frmcadutil::frmcadutil() = default;

} // namespace agenda
