/*
 * Keeps one unowned pointer to the main window, null until registration sets it.
 */
#include "store/janelaprincipal.h"

namespace store {

namespace {
JanelaPrincipal *registrada = nullptr;
}

JanelaPrincipal *janelaPrincipal() { return registrada; }

void registrarJanelaPrincipal(JanelaPrincipal *janela) { registrada = janela; }

} // namespace store
