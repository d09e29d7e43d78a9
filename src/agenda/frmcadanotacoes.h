#pragma once
#include "platform/forms.h"

namespace agenda {

class frmcadanotacoes : public platform::Form {
    Q_OBJECT
public:
    frmcadanotacoes();
};

} // namespace agenda
