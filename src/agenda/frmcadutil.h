#pragma once
#include "platform/forms.h"

namespace agenda {

class frmcadutil : public platform::Form {
    Q_OBJECT
public:
    frmcadutil();
};

} // namespace agenda
