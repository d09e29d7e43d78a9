#include "output/c_relatorios.h"

namespace output {
c_relatorios::c_relatorios() = default;
} // namespace output
