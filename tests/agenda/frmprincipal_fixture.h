#pragma once
// A main window over a small fixture database, and readers for its lists.
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "agenda/forms.h"
#include "agenda/frmprincipal.h"
#include "platform/listview.h"
#include "support/environment.h"
#include "editores_apoio.h"

namespace frmprincipal_testing {

using Linhas = std::vector<QStringList>;

// Every row of a list: its own text, then its sub-items.
inline Linhas linhas(const platform::ListView *lista)
{
    Linhas r;
    for (int i = 0; i < lista->itemCount(); ++i) {
        QStringList linha{lista->itemText(i)};
        for (int j = 1; j < lista->columnCount(); ++j)
            linha << lista->subItem(i, j);
        r.push_back(linha);
    }
    return r;
}

// One column of a list, top to bottom.
inline QStringList coluna(const platform::ListView *lista, int sub)
{
    QStringList r;
    for (int i = 0; i < lista->itemCount(); ++i)
        r << (sub == 0 ? lista->itemText(i) : lista->subItem(i, sub));
    return r;
}

using Campos = editores_testing::Campos;

class FrmPrincipalBase : public ::testing::Test {
protected:
    testing_support::TestEnvironment env;

    void SetUp() override { env.makeDatabase(); }

    agenda::frmprincipal &janela() { return forms::frmprincipal(); }

    // Inserts one row; the column names are the test's own fixed texts.
    void inserir(const QString &tabela, const Campos &campos)
    {
        editores_testing::inserir(env, tabela, campos);
    }

    QString textoMensagens() const
    {
        QStringList t;
        for (const auto &m : env.messages->shown)
            t << m.text;
        return t.join(" | ");
    }
};

} // namespace frmprincipal_testing
