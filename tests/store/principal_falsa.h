#pragma once
// A main window for the sign-in windows that only counts being shown: its
// lists load nothing.
#include <QString>
#include <QVariantList>
#include <functional>

#include "store/janelaprincipal.h"

namespace login_testing {

class PrincipalFalsa : public store::JanelaPrincipal {
public:
    void mostrarJanelaPrincipal() override { ++mostrada; }
    void carregaragenda() override {}
    void carregaruteis() override {}
    void carregaranotacoes() override {}
    void carregarsenhas() override {}
    void carregarfiltro() override {}
    void carregarcompromisso(const QString &, const QVariantList &) override {}
    void recarregarEmLote(const std::function<void()> &cargas) override { cargas(); }
    int mostrada = 0;
};

} // namespace login_testing
