/*
 * Ties SQLite statements and transactions to C++ scopes, so that an exception from one of the
 * helpers leaves neither behind. A statement goes through prepare, then bindAll, and is finalized
 * by Stmt; a WriteTransaction must see commit before its scope ends, or what it began is rolled
 * back. Both must end before the database handle is closed.
 */
#pragma once
// What the connection and the result sets share: the error texts of the
// data-access objects and the statement helpers.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "store/physicalhandle.h"

namespace store::detail {

inline QString tr8(const char *s) { return QString::fromUtf8(s ? s : ""); }

inline const QString msgClosed = QStringLiteral("A operação não é permitida quando o objeto está fechado.");
inline const QString msgAlreadyOpen = QStringLiteral("A operação não é permitida quando o objeto está aberto.");
inline const QString msgNoConnection = QStringLiteral(
    "A conexão não pode ser usada para executar esta operação. Ela está fechada ou é inválida neste contexto.");
inline const QString msgNoCurrentRow = QStringLiteral(
    "BOF ou EOF é verdadeiro, ou o registro atual foi excluído. A operação solicitada requer um registro atual.");
inline const QString msgReadOnly = QStringLiteral(
    "O conjunto de registros atual não permite atualização. Isso pode ser uma limitação do provedor ou do tipo de bloqueio selecionado.");
inline const QString msgInvalidNull = QStringLiteral("Uso inválido de Null");
inline const QString msgRowGone = QStringLiteral(
    "Não foi possível localizar a linha para atualização. Ela pode ter sido excluída por outro usuário.");

inline QString msgNoField(const QString &name)
{
    return QStringLiteral("O item '%1' não foi encontrado na coleção correspondente ao nome ou ao ordinal solicitado.")
        .arg(name);
}

// Sole owner of its handle; a copy would finalize the same statement twice.
struct Stmt {
    sqlite3_stmt *st = nullptr;
    Stmt() = default;
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
    ~Stmt() { reset(); }
    void reset()
    {
        if (st)
            sqlite3_finalize(st);
        st = nullptr;
    }
};

// Prepares the first statement of sql; tail gets what follows it.
void prepare(sqlite3 *db, const QByteArray &sql, Stmt &out, int offset = 0, int *tailOffset = nullptr);

// i counts from 1. Integers, reals, byte arrays and nulls keep their kind; other types are stored
// as UTF-8 text.
void bindValue(sqlite3 *db, sqlite3_stmt *st, int i, const QVariant &v);

void bindAll(sqlite3 *db, sqlite3_stmt *st, const QVariantList &params);

void execPlain(sqlite3 *db, const char *sql);

// A short write transaction of our own, unless the caller already holds one.
class WriteTransaction {
public:
    WriteTransaction(sqlite3 *db, bool immediate) : m_db(db)
    {
        // SQLite refuses a BEGIN inside a transaction. When the caller holds one, m_active stays
        // false and both commit and the destructor do nothing, leaving the outcome to the caller.
        if (sqlite3_get_autocommit(db)) {
            execPlain(db, immediate ? "BEGIN IMMEDIATE" : "BEGIN");
            m_active = true;
        }
    }
    ~WriteTransaction()
    {
        // A destructor must not throw, so the result is ignored.
        if (m_active)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit()
    {
        if (m_active) {
            // If COMMIT throws, m_active is still true and the destructor rolls back.
            execPlain(m_db, "COMMIT");
            m_active = false;
        }
    }

private:
    sqlite3 *m_db;
    bool m_active = false;
};

} // namespace store::detail
