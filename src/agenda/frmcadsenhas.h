#pragma once
#include "platform/forms.h"

namespace agenda {

class frmcadsenhas : public platform::Form {
    Q_OBJECT
public:
    frmcadsenhas();
};

} // namespace agenda
