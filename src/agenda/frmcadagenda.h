#pragma once
#include "platform/forms.h"

namespace agenda {

class frmcadagenda : public platform::Form {
    Q_OBJECT
public:
    frmcadagenda();
};

} // namespace agenda
