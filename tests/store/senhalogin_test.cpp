// The sign-in password's stored form: a salted Argon2id hash, checked
// exactly; anything that is not such a hash never matches.
#include <gtest/gtest.h>

#include <sodium.h>

#include "store/senhalogin.h"
#include "store_fixtures.h"

using store::protegerSenha;
using store::senhaConfere;

// Makes hashes with protegerSenha and hands them, whole or altered, to senhaConfere, which takes
// the typed password first and the stored value second. The stored text carries its own algorithm,
// costs and salt, so a check needs nothing else. Bad stored values must give a plain false, not an
// error.
TEST(SenhaLogin, HashSalgadoQueConfereSoComASenhaExata)
{
    const QString h = protegerSenha("Segredo1");
    // Pins the costs: 65536 KiB (64 MiB) of memory, 2 passes, 1 lane. Changing them in
    // protegerSenha breaks this check.
    EXPECT_TRUE(h.startsWith("$argon2id$v=19$m=65536,t=2,p=1$")) << h.toStdString();
    EXPECT_FALSE(h.contains("Segredo1"));
    EXPECT_NE(protegerSenha("Segredo1"), h) << "each hash has its own salt";
    EXPECT_TRUE(senhaConfere("Segredo1", h));
    EXPECT_FALSE(senhaConfere("segredo1", h)) << "letter case counts";
    EXPECT_FALSE(senhaConfere("Segredo1 ", h));
    EXPECT_FALSE(senhaConfere("", h));

    // Empty and non-ASCII passwords are hashed like any other.
    EXPECT_TRUE(senhaConfere("", protegerSenha("")));
    const QString acento = protegerSenha("ção€");
    EXPECT_TRUE(senhaConfere("ção€", acento));
    EXPECT_FALSE(senhaConfere("cao€", acento));
}

TEST(SenhaLogin, ValorQueNaoEHashNuncaConfere)
{
    const QString bom = protegerSenha("x");
    QString semCauda = bom;
    semCauda.chop(1);
    // A genuine hash of the same password "x", so only its algorithm can be the reason for
    // refusing it.
    const QString argon2i = QString::fromLatin1([] {
        char out[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_argon2i_str(out, "x", 1, crypto_pwhash_argon2i_OPSLIMIT_INTERACTIVE,
                                      crypto_pwhash_argon2i_MEMLIMIT_INTERACTIVE)
            != 0)
            out[0] = '\0';
        return QByteArray(out);
    }());
    struct Caso {
        const char *nome;
        QString armazenada;
    };
    // Each value is checked against the typed "x". The cost rows alter copies of the good hash,
    // since replace works in place; m=4194304 would ask for 4 GiB.
    const Caso casos[] = {
        {"vazio", ""},
        {"texto puro igual ao digitado", "x"},
        {"lixo", "\x01\x02garbage\xff"},
        {"so o prefixo", "$argon2id$"},
        {"hash truncado", semCauda},
        {"hash com branco no fim", bom + " "},
        {"hash de outro algoritmo", argon2i},
        {"1 MB", QString(1 << 20, 'a')},
        // Costs past the interactive limits are refused before any work:
        // a stored value must not stall or exhaust the machine.
        {"memoria enorme", QString(bom).replace("m=65536", "m=4194304")},
        {"passos demais", QString(bom).replace("t=2", "t=100000")},
        {"paralelismo", QString(bom).replace("p=1", "p=4")},
        {"numero gigante", QString(bom).replace("m=65536", "m=99999999999999999999")},
    };
    for (const Caso &c : casos)
        EXPECT_FALSE(senhaConfere("x", c.armazenada)) << c.nome;
    // The unaltered hash still matches, so the refusals above come from the alterations.
    EXPECT_TRUE(senhaConfere("x", bom));
}

TEST(SenhaLogin, SenhaDigitadaDeUmMegaConfere)
{
    const QString grande(1 << 20, QChar(u'ã'));
    const QString h = protegerSenha(grande);
    EXPECT_TRUE(senhaConfere(grande, h));
    // Dropping just the last of 1,048,576 characters must fail, which shows that long input is not
    // cut short before hashing.
    EXPECT_FALSE(senhaConfere(grande.left(grande.size() - 1), h));
}
