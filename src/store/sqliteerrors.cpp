/*
 * Turns a failed SQLite call into a Portuguese sentence for the user and throws it, while the
 * engine's own English text goes to the log. Control runs from throwing to describing: the
 * connection is asked for its last message and file name, then the result code picks a sentence.
 * Constraint failures, and codes without a case of their own, are told apart by matching the
 * engine's English text. Those patterns therefore depend on SQLite's wording, and text that fits
 * none of them ends in a general sentence. Nothing is kept between calls except constant messages
 * and compiled patterns.
 */
#include "store/sqliteerrors.h"

#include "store/connection.h"

#include <QFile>
#include <QRegularExpression>

#include "platform/errors.h"
#include "store/physicalhandle.h"
#include "store/statement.h"

namespace store {

// Warnings and above are on by default in this category; lower levels stay silent until a logging
// rule enables them.
Q_LOGGING_CATEGORY(lcStore, "dexlo.store", QtWarningMsg)

namespace {

// Shared so that a failure reads the same whether its code or its text identified it.
const QString msgNotADatabase =
    QStringLiteral("Senha do banco de dados inválida ou arquivo não é um banco de dados válido.");
const QString msgDamaged = QStringLiteral("O arquivo de banco de dados está danificado.");
const QString msgLocked = QStringLiteral("O banco de dados está bloqueado por outro usuário.");
const QString msgReadOnly = QStringLiteral("O banco de dados é somente leitura: não é possível gravar nele.");
const QString msgFull = QStringLiteral("Não há espaço em disco para gravar no banco de dados.");
const QString msgIo = QStringLiteral("Erro de leitura ou gravação no arquivo de banco de dados.");
const QString msgDenied = QStringLiteral("Acesso negado ao arquivo de banco de dados.");
const QString msgNoMemory = QStringLiteral("Memória insuficiente.");
const QString msgRule = QStringLiteral("O valor viola uma regra do banco de dados.");
const QString msgRefused = QStringLiteral("O banco de dados recusou o comando.");
const QString msgInterrupted = QStringLiteral("A operação no banco de dados foi interrompida.");

// The last part of a name the engine quotes ("main.agenda", "agenda.nome").
QString bareName(QString name)
{
    name = name.trimmed();
    const qsizetype dot = name.lastIndexOf('.');
    // The last dot decides, so "main.agenda.nome" gives "nome"; a name without a dot comes back
    // whole.
    return dot >= 0 ? name.mid(dot + 1) : name;
}

// A path from the caller wins over the open database's file: with a path the open itself is taken
// to have failed, without one a later write.
QString cantOpen(const QString &path, const QString &openFile)
{
    if (!path.isEmpty())
        return QStringLiteral("Não foi possível abrir o arquivo '%1'.").arg(path);
    // On an open database the file that could not be made is the journal
    // that a write keeps beside it.
    if (!openFile.isEmpty())
        return QStringLiteral("Não foi possível criar o arquivo '%1', de que o banco de dados "
                              "precisa para gravar. Verifique se a pasta permite criar arquivos.")
            .arg(openFile + QStringLiteral("-journal"));
    // Reached when neither name is known, as with an in-memory database, which has no file name.
    return QStringLiteral("Não foi possível abrir o arquivo de banco de dados.");
}

// Works from the text because the caller's switch has already reduced the code to a plain
// SQLITE_CONSTRAINT. The patterns are case-sensitive, so the text must arrive as the engine wrote
// it.
QString constraint(const QString &text)
{
    static const QRegularExpression notNull(QStringLiteral("NOT NULL constraint failed: (\\S+)"));
    // The capture stops at a comma, so a key over several columns names only its first: "UNIQUE
    // constraint failed: agenda.dia, agenda.hora" captures "agenda.dia" and reports "dia".
    static const QRegularExpression unique(
        QStringLiteral("(?:UNIQUE|PRIMARY KEY) constraint failed: ([^,\\s]+)"));
    if (const auto m = notNull.match(text); m.hasMatch())
        return QStringLiteral("A coluna '%1' não aceita valor nulo.").arg(bareName(m.captured(1)));
    if (const auto m = unique.match(text); m.hasMatch())
        return QStringLiteral("Já existe um registro com o mesmo valor na coluna '%1'.")
            .arg(bareName(m.captured(1)));
    // The engine names no table or column for this failure, so the sentence can't either.
    if (text.contains(QLatin1String("FOREIGN KEY constraint failed")))
        return QStringLiteral("O registro está ligado a outro registro do banco de dados.");
    // CHECK constraints, among others, end here.
    return msgRule;
}

// Failures the engine gives the general code for, told apart by its text.
QString fromText(const QString &text, const QString &path, const QString &openFile)
{
    // Anchored at both ends, so the capture is the whole rest of the message, blanks included: "no
    // such table: main.agenda" captures "main.agenda", shown as "agenda".
    static const QRegularExpression noTable(QStringLiteral("^no such table: (.+)$"));
    static const QRegularExpression noColumn(QStringLiteral("^no such column: (.+)$"));
    static const QRegularExpression noFunction(QStringLiteral("^no such function: (.+)$"));
    static const QRegularExpression ambiguous(QStringLiteral("^ambiguous column name: (.+)$"));
    static const QRegularExpression tableExists(QStringLiteral("^table (\\S+) already exists$"));
    // SQLite words this in two ways: "table agenda has 3 columns but 2 values were supplied"
    // without a column list, and "2 values for 3 columns" with one.
    static const QRegularExpression valueCount(
        QStringLiteral("(has \\d+ columns but \\d+ values were supplied|\\d+ values for \\d+ columns)"));
    if (const auto m = noTable.match(text); m.hasMatch())
        return QStringLiteral("A tabela '%1' não existe no banco de dados.").arg(bareName(m.captured(1)));
    if (const auto m = noColumn.match(text); m.hasMatch())
        return QStringLiteral("A coluna '%1' não existe no banco de dados.").arg(bareName(m.captured(1)));
    if (const auto m = noFunction.match(text); m.hasMatch())
        return QStringLiteral("A função '%1' não existe no banco de dados.").arg(bareName(m.captured(1)));
    if (const auto m = ambiguous.match(text); m.hasMatch())
        return QStringLiteral("O nome de coluna '%1' é ambíguo no comando.").arg(bareName(m.captured(1)));
    if (const auto m = tableExists.match(text); m.hasMatch())
        return QStringLiteral("A tabela '%1' já existe no banco de dados.").arg(bareName(m.captured(1)));
    if (valueCount.match(text).hasMatch())
        return QStringLiteral("O número de valores do comando não corresponde ao número de colunas.");
    if (text.contains(QLatin1String("syntax error")) || text.contains(QLatin1String("incomplete input"))
        || text.contains(QLatin1String("unrecognized token")))
        return QStringLiteral("O comando contém um erro de sintaxe.");
    if (text.contains(QLatin1String("ESCAPE expression must be a single character")))
        return QStringLiteral("A expressão ESCAPE deve ser um único caractere.");
    if (text.contains(QLatin1String("too many SQL variables")))
        return QStringLiteral("O comando tem parâmetros demais.");
    if (text.contains(QLatin1String("within a transaction")))
        return QStringLiteral("Já existe uma transação em andamento.");
    if (text.contains(QLatin1String("no transaction is active")))
        return QStringLiteral("Não há transação em andamento.");

    // From here on the text is searched in lower case, so each phrase below must be lower case
    // too: "disk I/O error" is found as "i/o error". These repeat conditions the code switch
    // knows, for when they arrive under a general code.
    const QString lower = text.toLower();
    if (lower.contains(QLatin1String("is locked")))
        return msgLocked;
    if (lower.contains(QLatin1String("readonly database")) || lower.contains(QLatin1String("read-only")))
        return msgReadOnly;
    if (lower.contains(QLatin1String("disk is full")))
        return msgFull;
    if (lower.contains(QLatin1String("i/o error")))
        return msgIo;
    if (lower.contains(QLatin1String("malformed")))
        return msgDamaged;
    if (lower.contains(QLatin1String("not a database")))
        return msgNotADatabase;
    // Passes the original text, not the lowered copy, which the capitalised patterns in
    // constraint() would never match.
    if (lower.contains(QLatin1String("constraint failed")))
        return constraint(text);
    if (lower.contains(QLatin1String("unable to open")))
        return cantOpen(path, openFile);
    if (lower.contains(QLatin1String("permission denied")) || lower.contains(QLatin1String("not authorized"))
        || lower.contains(QLatin1String("authorization denied")))
        return msgDenied;
    if (lower.contains(QLatin1String("out of memory")))
        return msgNoMemory;
    if (lower.contains(QLatin1String("interrupted")))
        return msgInterrupted;
    // Also the answer for an empty text.
    return msgRefused;
}

} // namespace

QString describeSqliteFailure(int rc, const QString &engineText, const QString &path,
                              const QString &openFile)
{
    // The low byte is the primary code; extended codes add detail above it.
    // SQLITE_CONSTRAINT_UNIQUE is 2067, or 8 * 256 + 19, and 2067 & 0xff gives 19,
    // SQLITE_CONSTRAINT. Without the mask, extended codes would miss their cases and fall to the
    // default.
    switch (rc & 0xff) {
    case SQLITE_NOTADB: return msgNotADatabase;
    case SQLITE_CORRUPT: return msgDamaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL: return msgLocked;
    case SQLITE_CANTOPEN: return cantOpen(path, openFile);
    case SQLITE_READONLY: return msgReadOnly;
    case SQLITE_FULL: return msgFull;
    case SQLITE_IOERR: return msgIo;
    case SQLITE_PERM:
    case SQLITE_AUTH: return msgDenied;
    case SQLITE_NOMEM: return msgNoMemory;
    case SQLITE_CONSTRAINT: return constraint(engineText);
    case SQLITE_ABORT:
    case SQLITE_INTERRUPT: return msgInterrupted;
    case SQLITE_SCHEMA:
        return QStringLiteral("A estrutura do banco de dados mudou durante o comando. Tente de novo.");
    case SQLITE_TOOBIG: return QStringLiteral("O valor é grande demais para o banco de dados.");
    case SQLITE_MISMATCH: return QStringLiteral("O tipo do valor não corresponde ao da coluna.");
    case SQLITE_NOLFS:
        return QStringLiteral("O arquivo de banco de dados é grande demais para este sistema.");
    case SQLITE_RANGE: return QStringLiteral("O comando não tem o parâmetro indicado.");
    case SQLITE_MISUSE:
    case SQLITE_INTERNAL: return QStringLiteral("Erro interno do banco de dados.");
    // SQLITE_ERROR lands here, the code for missing tables, syntax errors and much else, so only
    // the text can tell them apart.
    default: return fromText(engineText, path, openFile);
    }
}

QString describeSqlite(int rc, sqlite3 *db, const QString &path)
{
    // The connection's message describes its most recent call, so this must run before anything
    // else uses the handle. Without a connection only the generic text for the code is available.
    const QString engineText = db ? detail::tr8(sqlite3_errmsg(db)) : detail::tr8(sqlite3_errstr(rc));
    const char *file = db ? sqlite3_db_filename(db, "main") : nullptr;
    // The engine's words, for a developer; the person reads ours.
    qCWarning(lcStore).nospace() << "SQLite failure " << rc << ": " << engineText;
    // A null file name becomes an empty string, which cantOpen() reads as no open file.
    return describeSqliteFailure(rc, engineText, path, file ? QFile::decodeName(file) : QString());
}

// Never returns normally. The connection, if given, must still be open, since its message and file
// name are read here. The exception carries rc unmasked, so a handler still sees the extended
// code. RowStore passes a null connection with SQLITE_NOMEM, and the code alone then selects the
// message.
void throwSqlite(int rc, sqlite3 *db, const QString &path)
{
    throw DatabaseError(rc, describeSqlite(rc, db, path));
}

} // namespace store
