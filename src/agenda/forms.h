#pragma once
// The shared instances of the agenda's windows, addressed by name.
namespace agenda {
class frmprincipal;
class frmcadagenda;
class frmcadcompromisso;
class frmcadsenhas;
class frmcadutil;
class frmcadanotacoes;
} // namespace agenda

namespace forms {
agenda::frmprincipal &frmprincipal();
agenda::frmcadagenda &frmcadagenda();
agenda::frmcadcompromisso &frmcadcompromisso();
agenda::frmcadsenhas &frmcadsenhas();
agenda::frmcadutil &frmcadutil();
agenda::frmcadanotacoes &frmcadanotacoes();
} // namespace forms
