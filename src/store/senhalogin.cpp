#include "store/senhalogin.h"

#include <QByteArray>
#include <QRegularExpression>

#include <sodium.h>

#include "platform/errors.h"

namespace store {

namespace {

bool sodiumPronto()
{
    static const bool pronto = sodium_init() >= 0;
    return pronto;
}

// Wipes the byte copy of a password however the scope is left.
struct BytesApagados {
    QByteArray bytes;
    ~BytesApagados()
    {
        if (!bytes.isEmpty())
            sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    }
};

// Only Argon2id hashes whose cost stays within the interactive limits are
// checked: a stored value asking for gigabytes or thousands of passes would
// stall the sign-in (or exhaust memory) before it could fail.
bool custoAceito(const QByteArray &hash)
{
    static const QRegularExpression forma(QStringLiteral(
        "^\\$argon2id\\$v=19\\$m=([0-9]{1,10}),t=([0-9]{1,10}),p=([0-9]{1,3})\\$[A-Za-z0-9+/]+\\$[A-Za-z0-9+/]+$"));
    const QRegularExpressionMatch m = forma.match(QString::fromLatin1(hash));
    if (!m.hasMatch())
        return false;
    const qulonglong kib = m.captured(1).toULongLong();
    const qulonglong passos = m.captured(2).toULongLong();
    return kib * 1024u <= crypto_pwhash_MEMLIMIT_INTERACTIVE
           && passos <= crypto_pwhash_OPSLIMIT_INTERACTIVE && m.captured(3).toULongLong() == 1;
}

} // namespace

QString protegerSenha(const QString &senha)
{
    if (!sodiumPronto())
        throw platform::Error(QStringLiteral("Não foi possível proteger a senha."));
    BytesApagados pw{senha.toUtf8()};
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, pw.bytes.constData(), static_cast<unsigned long long>(pw.bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw platform::Error(QStringLiteral("Memória insuficiente para proteger a senha."));
    return QString::fromLatin1(hash);
}

bool senhaConfere(const QString &senha, const QString &armazenada)
{
    if (!sodiumPronto())
        return false;
    // A hash is short printable ASCII; anything longer or foreign is not one.
    if (armazenada.size() >= int(crypto_pwhash_STRBYTES))
        return false;
    for (QChar c : armazenada)
        if (c.unicode() < 0x21 || c.unicode() > 0x7e)
            return false;
    const QByteArray hash = armazenada.toLatin1();
    if (!custoAceito(hash))
        return false;
    BytesApagados pw{senha.toUtf8()};
    return crypto_pwhash_str_verify(hash.constData(), pw.bytes.constData(),
                                    static_cast<unsigned long long>(pw.bytes.size()))
           == 0;
}

} // namespace store
