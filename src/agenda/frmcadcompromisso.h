#pragma once
#include "platform/forms.h"

namespace agenda {

class frmcadcompromisso : public platform::Form {
    Q_OBJECT
public:
    frmcadcompromisso();
};

} // namespace agenda
