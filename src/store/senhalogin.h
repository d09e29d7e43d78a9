#pragma once
// The sign-in password is kept as a salted, slow hash (Argon2id with the
// interactive limits), never as typed.
#include <QString>

namespace store {

// The stored form of a typed password. Throws platform::Error when the hash
// cannot be made (memory); the message never holds the password.
QString protegerSenha(const QString &senha);

// True when `armazenada` is a hash this program accepts and it was made from
// `senha`. Anything else (plain text, garbage, empty, a hash costlier than
// the interactive limits) never matches.
bool senhaConfere(const QString &senha, const QString &armazenada);

} // namespace store
