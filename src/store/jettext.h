#pragma once
// The database's text comparison, as the program's queries expect it: letter
// case ignored, accents not (é equals É, e differs from é), ordered as in
// Portuguese. Registered on every database handle as the collation "JET" and
// as the LIKE operator.
#include <QString>

struct sqlite3;

namespace store {

inline constexpr const char *jetCollationName = "JET";

// <0, 0, >0 like strcmp, by the collation: one consistent order. Texts
// the collator calls equal that differ other than in letter case (an
// ignored control character, a combining mark) still order one way.
int jetCompare(const QString &a, const QString &b);

// The LIKE operator: % any run, _ one character, [abc] [a-z] [!a] character
// classes; escape (when not null) makes the next character literal.
bool jetLike(const QString &text, const QString &pattern, QChar escape = QChar());

// True when plain ASCII text is compared by the precomputed weights (the
// collator agreed with them when they were built).
bool jetFastPathActive();

// Registers the collation and the LIKE functions on a handle; returns an
// SQLite result code.
int registerJetText(sqlite3 *db);

} // namespace store
