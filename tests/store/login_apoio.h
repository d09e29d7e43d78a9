#pragma once
// What the sign-in window tests share: a main window that only records being
// shown, hashes made once, and the exact texts the windows show.
#include <QApplication>
#include <QRect>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "platform/forms.h"
#include "platform/programend.h"
#include "platform/twips.h"
#include "store/connection.h"
#include "store/janelaprincipal.h"
#include "store/principal_falsa.h"
#include "store/senhalogin.h"
#include "support/environment.h"

namespace login_testing {

inline const QString kInvalido =
    QStringLiteral("Usuário e ou senha inválido, por favor verifique os dados digitados!");
inline const QString kConexao =
    QStringLiteral("Ocorreu o seguinte erro ao tentar abrir o banco de dados: ");

// A hash per password, made once for the whole run (each costs ~0.1 s).
inline QString hashDe(const QString &senha)
{
    static QHash<QString, QString> feitos;
    auto it = feitos.find(senha);
    if (it == feitos.end())
        it = feitos.insert(senha, store::protegerSenha(senha));
    return *it;
}

// Where a control stands, in pixels, given in twips.
inline QRect twips(int l, int t, int w, int h) { return platform::twipsRect(l, t, w, h); }

// A database, the module values, a registered stand-in main window and an
// end-of-program hook that only counts.
class LoginTeste : public ::testing::Test {
protected:
    LoginTeste()
        : fim([this] { ++fins; })
    {
        env.makeDatabase();
        env.setModuleDefaults();
        store::registrarJanelaPrincipal(&principal);
    }
    ~LoginTeste() override { store::registrarJanelaPrincipal(nullptr); }

    QStringList textos() const
    {
        QStringList t;
        for (const auto &m : env.messages->shown)
            t << m.text;
        return t;
    }
    // Nothing the person typed as a password shows up anywhere.
    void semVazamento(const QString &senha) const
    {
        for (const auto &m : env.messages->shown)
            EXPECT_FALSE(m.text.contains(senha)) << m.text.toStdString();
        for (const auto &w : env.settings->writes)
            EXPECT_FALSE(w.value.contains(senha)) << w.key.toStdString();
    }

    testing_support::TestEnvironment env;
    PrincipalFalsa principal;
    int fins = 0;
    platform::EndProgramOverride fim;
};

} // namespace login_testing
