#include "agenda/frmprincipal.h"

namespace agenda {

frmprincipal::frmprincipal() = default;
frmprincipal::~frmprincipal() = default;
void frmprincipal::Form_Load() {}
void frmprincipal::carregaragenda() {}
void frmprincipal::carregaruteis() {}
void frmprincipal::carregaranotacoes() {}
void frmprincipal::carregarsenhas() {}
void frmprincipal::carregarfiltro() {}
void frmprincipal::carregarcompromisso(const QString &, const QVariantList &) {}
void frmprincipal::editaranotacoes() {}
void frmprincipal::removeranotacoes() {}
void frmprincipal::editarsenhas() {}
void frmprincipal::removersenhas() {}
void frmprincipal::editaruteis() {}
void frmprincipal::removeruteis() {}
void frmprincipal::editaragenda() {}
void frmprincipal::removeragenda() {}
void frmprincipal::editarcompromisso() {}
void frmprincipal::removercompromisso() {}
void frmprincipal::htmlanotacoes() {}
void frmprincipal::txtanotacoes() {}
void frmprincipal::htmlsenhas() {}
void frmprincipal::txtsenhas() {}
void frmprincipal::htmluteis() {}
void frmprincipal::txtuteis() {}
void frmprincipal::htmlagenda() {}
void frmprincipal::txtagenda() {}
void frmprincipal::htmlcompromisso() {}
void frmprincipal::txtcompromisso() {}
void frmprincipal::AjustarTela() {}
QAction *frmprincipal::menuEntry(const QString &) const { return nullptr; }
void frmprincipal::resizeEvent(QResizeEvent *e) { platform::Form::resizeEvent(e); }

} // namespace agenda
