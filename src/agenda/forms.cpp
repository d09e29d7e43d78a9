/*
 * Ties each window's short name to platform::sharedForm for its class, so that callers reach a
 * window by reference through forms.h and its forward declarations alone; the complete class
 * headers are included here, where the template is instantiated for each type.
 */
#include "agenda/forms.h"

#include "agenda/frmcadagenda.h"
#include "agenda/frmcadanotacoes.h"
#include "agenda/frmcadcompromisso.h"
#include "agenda/frmcadsenhas.h"
#include "agenda/frmcadutil.h"
#include "agenda/frmprincipal.h"
#include "platform/forms.h"

namespace forms {
agenda::frmprincipal &frmprincipal() { return platform::sharedForm<agenda::frmprincipal>(); }
agenda::frmcadagenda &frmcadagenda() { return platform::sharedForm<agenda::frmcadagenda>(); }
agenda::frmcadcompromisso &frmcadcompromisso() { return platform::sharedForm<agenda::frmcadcompromisso>(); }
agenda::frmcadsenhas &frmcadsenhas() { return platform::sharedForm<agenda::frmcadsenhas>(); }
agenda::frmcadutil &frmcadutil() { return platform::sharedForm<agenda::frmcadutil>(); }
agenda::frmcadanotacoes &frmcadanotacoes() { return platform::sharedForm<agenda::frmcadanotacoes>(); }
} // namespace forms
