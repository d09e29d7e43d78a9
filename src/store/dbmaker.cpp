/*
 * Builds a new encrypted SQLite database under a temporary name and gives it its real name only
 * when it is whole. makeDatabase turns down bad arguments first, then opens, keys and prepares one
 * connection and runs the schema through execScript. SQLite failures leave by way of a catch block
 * that closes the connection and clears the journal. The closed file then goes to
 * placeWithoutOverwrite, and syncFolder makes the new name last.
 */
#include "store/dbmaker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sodium.h>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/errors.h"
#include "store/jettext.h"
#include "store/physicalhandle.h"

namespace store {

namespace {

// Every text column compares as the program's queries expect (letter case
// ignored, accents not); the loaders' orderings have an index each.
const char *const kSchema = R"sql(
CREATE TABLE agenda (
  nome TEXT COLLATE JET, ddd TEXT COLLATE JET, tel TEXT COLLATE JET, msn TEXT COLLATE JET,
  skype TEXT COLLATE JET, estado TEXT COLLATE JET, cidade TEXT COLLATE JET,
  bairro TEXT COLLATE JET, endereco TEXT COLLATE JET, site TEXT COLLATE JET,
  email TEXT COLLATE JET, nascimento TEXT COLLATE JET, cel TEXT COLLATE JET,
  nextel TEXT COLLATE JET, fax TEXT COLLATE JET, cep TEXT COLLATE JET,
  empresa TEXT COLLATE JET, telemp TEXT COLLATE JET, faxemp TEXT COLLATE JET,
  emailemp TEXT COLLATE JET, siteemp TEXT COLLATE JET, adicional TEXT COLLATE JET,
  local TEXT COLLATE JET
);
CREATE TABLE compromisso (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  Data TEXT COLLATE JET, hora TEXT COLLATE JET, Titulo TEXT COLLATE JET,
  local TEXT COLLATE JET, descricao TEXT COLLATE JET
);
CREATE TABLE senhas (
  descricao TEXT COLLATE JET, senha TEXT COLLATE JET, adicionais TEXT COLLATE JET
);
CREATE TABLE uteis (
  descricao TEXT COLLATE JET, telefone TEXT COLLATE JET
);
CREATE TABLE anotacoes (
  Titulo TEXT COLLATE JET, anotacoes TEXT COLLATE JET
);
CREATE TABLE login (
  id INTEGER, login TEXT COLLATE JET, senha TEXT COLLATE JET,
  email TEXT COLLATE JET, login_inicia TEXT COLLATE JET
);
CREATE INDEX agenda_nome ON agenda (nome);
CREATE INDEX uteis_descricao ON uteis (descricao);
CREATE INDEX anotacoes_titulo ON anotacoes (Titulo);
CREATE INDEX senhas_descricao ON senhas (descricao);
CREATE INDEX compromisso_data_hora ON compromisso (Data, hora);
-- No sign-in at start, and an empty senha, which is no password hash and so
-- never lets anyone in until a password is saved.
INSERT INTO login (id, login, senha, email, login_inicia) VALUES (1, '', '', '', '0');
)sql";

// sqlite3_exec runs the statements of sql in turn and stops at the first that fails. What ran
// before it is undone only if the caller opened a transaction, as makeDatabase does around the
// schema.
void execScript(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // SQLite allocates this text and the caller must free it; freeing null does nothing. It goes
    // before the throw, which works from the code and the connection instead.
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        throwSqlite(rc, db);
}

// Puts the finished file in its place unless something appeared there
// meanwhile: a hard link fails on an existing name, rename would not.
bool placeWithoutOverwrite(const QString &from, const QString &to, int &error)
{
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
    if (::link(f.constData(), t.constData()) == 0) {
        ::unlink(f.constData());
        // After the link the file has two names, so removing the temporary one leaves the data
        // under the real one.
        return true;
    }
    // Kept at once, because later calls may change errno. error is set only when the result is
    // false.
    error = errno;
    if (error == EEXIST)
        return false;
    // File systems without hard links (some shares): check, then rename.
    if (QFileInfo::exists(to)) {
        // The same code a refused link gives, so the caller needs one test for both ways.
        error = EEXIST;
        return false;
    }
    if (::rename(f.constData(), t.constData()) == 0)
        return true;
    error = errno;
    return false;
}

// A new name is an entry in the folder, so the folder itself is synced to keep it after a power
// cut. A failure here is not reported: the database is already in place.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString alreadyExists(const QString &path)
{
    return QStringLiteral("O arquivo '%1' já existe.").arg(path);
}

} // namespace

void makeDatabase(const QString &path, const QString &password)
{
    const QFileInfo target(path);
    if (path.isEmpty())
        throw platform::Error(QStringLiteral("O nome do arquivo de banco de dados está vazio."));
    // exists() follows links and is false for one whose target is gone; isSymLink() catches that
    // case too.
    if (target.exists() || target.isSymLink())
        throw platform::Error(alreadyExists(path));
    if (password.isEmpty())
        throw platform::Error(QStringLiteral("A senha do banco de dados não pode ser vazia."));
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        throw platform::Error(
            QStringLiteral("Não foi possível criar o arquivo '%1': a pasta não existe.").arg(path));

    // Made beside its final place and moved there when complete, so a
    // failure leaves nothing half made under the real name.
    QTemporaryFile temp(folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    // Removes the temporary file on any return or throw below. After a successful move its name is
    // gone and nothing is left to remove.
    temp.setAutoRemove(true);
    if (!temp.open())
        throw platform::Error(QStringLiteral("Não foi possível criar o arquivo '%1': %2")
                                  .arg(path, temp.errorString()));
    const QString tempName = temp.fileName();
    // Closes only Qt's handle; the file stays on disk for SQLite to open by name.
    temp.close();
    // The temporary file is private; the database gets the usual permissions,
    // as other users of a shared folder need it too.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(tempName).constData(), 0666 & ~mask);

    sqlite3 *db = nullptr;
    try {
        // Without SQLITE_OPEN_CREATE the file must already be there, as the temporary one is. A
        // failed open can still hand back a connection, which the catch block closes.
        int rc = sqlite3_open_v2(QFile::encodeName(tempName).constData(), &db, SQLITE_OPEN_READWRITE,
                                 nullptr);
        if (rc != SQLITE_OK)
            throwSqlite(rc, db, path);
        QByteArray pw = password.toUtf8();
        // The key has to be set before any statement touches the file.
        rc = sqlite3_key(db, pw.constData(), pw.size());
        // Wiped before rc is checked, so this UTF-8 copy is cleared on the failing path as well.
        sodium_memzero(pw.data(), static_cast<size_t>(pw.size()));
        if (rc != SQLITE_OK)
            throwSqlite(rc, db, path);
        // Must come before the schema: SQLite refuses a COLLATE name that the connection does not
        // know.
        rc = registerJetText(db);
        if (rc != SQLITE_OK)
            throwSqlite(rc, db, path);
        // In this mode the journal is deleted at commit, so the finished database is a single file
        // and can change its name.
        execScript(db, "PRAGMA journal_mode=DELETE");
        execScript(db, "BEGIN");
        execScript(db, kSchema);
        execScript(db, "COMMIT");
        rc = sqlite3_close(db);
        // Cleared before rc is checked, so the catch block does not close the same handle twice.
        db = nullptr;
        if (rc != SQLITE_OK)
            throwSqlite(rc, nullptr, path);
    } catch (...) {
        if (db)
            sqlite3_close(db);
        // The automatic removal knows only the temporary file's own name, not the journal SQLite
        // puts beside it.
        QFile::remove(tempName + QStringLiteral("-journal"));
        throw;
    }

    int error = 0;
    if (!placeWithoutOverwrite(tempName, path, error)) {
        // Something took the name after the check at the start; the person gets the same message
        // as there.
        if (error == EEXIST)
            throw platform::Error(alreadyExists(path));
        throw platform::Error(QStringLiteral("Não foi possível criar o arquivo '%1': %2")
                                  .arg(path, QString::fromLocal8Bit(strerror(error))));
    }
    syncFolder(folder);
}

} // namespace store
