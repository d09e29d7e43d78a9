#pragma once
// What the store's windows (sign-in, location, backup) ask of the main
// window. The store sits below the agenda, so the main window registers
// itself here instead of being reached by name.
#include <QString>
#include <QVariantList>
#include <functional>

namespace store {

class JanelaPrincipal {
public:
    virtual ~JanelaPrincipal() = default;

    // Makes the main window visible (after a good sign-in).
    virtual void mostrarJanelaPrincipal() = 0;

    virtual void carregaragenda() = 0;
    virtual void carregaruteis() = 0;
    virtual void carregaranotacoes() = 0;
    virtual void carregarsenhas() = 0;
    virtual void carregarfiltro() = 0;
    virtual void carregarcompromisso(const QString &sql, const QVariantList &params = {}) = 0;

    // Runs several loaders as one reload: a damaged file is told once, not
    // once per list.
    virtual void recarregarEmLote(const std::function<void()> &cargas) = 0;
};

// The registered main window, or nullptr when none is loaded.
JanelaPrincipal *janelaPrincipal();
void registrarJanelaPrincipal(JanelaPrincipal *janela); // nullptr unregisters

} // namespace store
