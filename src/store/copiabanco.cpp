#include "store/copiabanco.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/errors.h"
#include "platform/fileerrors.h"
#include "platform/services.h"
#include "store/connection.h"
#include "store/physicalhandle.h"
#include "store/sqliteerrors.h"

namespace store {

namespace {

constexpr long kPedaco = 1 << 16;
// As long as a connection of the store waits for another user's lock.
constexpr auto kEsperaBloqueio = std::chrono::milliseconds(5000);

const char *const kTabelas[] = {"agenda", "compromisso", "senhas", "uteis", "anotacoes", "login"};

FuncaoGravacao &gravacaoEmUso()
{
    static FuncaoGravacao f;
    return f;
}

[[noreturn]] void falhar(int erro) { throw platform::Error(descricaoErroArquivo(erro)); }

void gravarTudo(int fd, const char *dados, long tamanho)
{
    while (tamanho > 0) {
        errno = 0;
        const FuncaoGravacao &f = gravacaoEmUso();
        const long gravado = f ? f(fd, dados, tamanho) : long(::write(fd, dados, size_t(tamanho)));
        if (gravado < 0) {
            if (errno == EINTR)
                continue;
            falhar(errno);
        }
        if (gravado == 0)
            falhar(ENOSPC);
        dados += gravado;
        tamanho -= gravado;
    }
}

void sincronizarPasta(const QString &pasta)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool renomear(const QString &de, const QString &para, int &erro)
{
    if (::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0)
        return true;
    erro = errno;
    return false;
}

// The file a name stands for: a link is followed, so a copy replaces the
// file it points to and not the link.
QString arquivoReal(const QString &caminho)
{
    const QFileInfo fi(caminho);
    if (fi.isSymLink() && fi.exists())
        return fi.canonicalFilePath();
    return fi.absoluteFilePath();
}

// A file can be put at alvo: it is no folder, and its folder is there.
void exigirLugar(const QFileInfo &alvo)
{
    if (alvo.isDir())
        falhar(EISDIR);
    if (!QFileInfo(alvo.absolutePath()).isDir())
        falhar(ENOTDIR);
}

// The permissions the finished file gets: those of the file it replaces,
// or the usual ones of a new file.
mode_t modoPara(const QString &alvo)
{
    struct stat st;
    if (::stat(QFile::encodeName(alvo).constData(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

bool mesmoArquivo(const QString &a, const QString &b)
{
    struct stat sa, sb;
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0
           && ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev
           && sa.st_ino == sb.st_ino;
}

// A new file beside caminho, under a name of its own (".name.XXXXXX") that
// nobody else takes meanwhile; gives its descriptor, its name in nome.
int criarAoLado(const QString &caminho, QString &nome)
{
    const QFileInfo fi(caminho);
    QByteArray modelo = QFile::encodeName(fi.absolutePath() + QStringLiteral("/.") + fi.fileName()
                                          + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(modelo.data(), O_CLOEXEC);
    if (fd < 0)
        falhar(errno);
    nome = QFile::decodeName(modelo);
    return fd;
}

// A file with a name of its own beside alvo; removed unless it was put in
// alvo's place.
class ArquivoTemporario {
public:
    explicit ArquivoTemporario(const QString &alvo) { m_fd = criarAoLado(alvo, m_nome); }
    ~ArquivoTemporario()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_colocado) {
            dropPooledHandles(m_nome);
            ::unlink(QFile::encodeName(m_nome).constData());
            ::unlink(QFile::encodeName(m_nome + QStringLiteral("-journal")).constData());
        }
    }
    ArquivoTemporario(const ArquivoTemporario &) = delete;
    ArquivoTemporario &operator=(const ArquivoTemporario &) = delete;

    int fd() const { return m_fd; }
    QString nome() const { return m_nome; }

    // Everything written is on the disk and the file is closed.
    void concluir(mode_t modo)
    {
        // Some disks (a memory stick's) keep no permissions: that is no failure.
        ::fchmod(m_fd, modo);
        if (::fsync(m_fd) != 0)
            falhar(errno);
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            falhar(errno);
    }

    void colocarEm(const QString &alvo)
    {
        int erro = 0;
        if (!renomear(m_nome, alvo, erro))
            falhar(erro);
        m_colocado = true;
    }

private:
    QString m_nome;
    int m_fd = -1;
    bool m_colocado = false;
};

// Writes the bytes of the database file at origem into fd. A read
// transaction holds the file's shared lock all the while: no other user
// commits until the last byte is read, and a rollback journal that a
// crashed writer left is applied first, as any reader does. The bytes are
// read through the database's own file, so no other descriptor of this
// process is opened on it (closing one would drop the process's locks).
void copiarConteudo(const QString &origem, const QString &senha, int fd)
{
    auto cn = Connection::create();
    cn->open(origem, senha);
    // Handing the connection back to the pool ends the transaction if this
    // fails half-way.
    cn->execute(QStringLiteral("BEGIN"));
    cn->execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    sqlite3 *db = cn->handle()->db;

    sqlite3_file *arquivo = nullptr;
    int rc = sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &arquivo);
    if (rc != SQLITE_OK || !arquivo || !arquivo->pMethods)
        throwSqlite(rc == SQLITE_OK ? SQLITE_IOERR : rc, db, origem);
    sqlite3_int64 tamanho = 0;
    rc = arquivo->pMethods->xFileSize(arquivo, &tamanho);
    if (rc != SQLITE_OK)
        throwSqlite(rc, db, origem);

    std::vector<char> pedaco(static_cast<size_t>(kPedaco));
    for (sqlite3_int64 lido = 0; lido < tamanho;) {
        const int n = int(std::min<sqlite3_int64>(kPedaco, tamanho - lido));
        rc = arquivo->pMethods->xRead(arquivo, pedaco.data(), n, lido);
        if (rc != SQLITE_OK)
            throwSqlite(rc, db, origem);
        gravarTudo(fd, pedaco.data(), n);
        lido += n;
    }
    cn->execute(QStringLiteral("COMMIT"));
    cn->close();
}

QString semBanco()
{
    return QStringLiteral("O arquivo escolhido não é um banco de dados do %1, ou foi gravado com outra "
                          "senha. O banco de dados atual foi mantido.")
        .arg(platform::programTitle());
}

QString bancoDanificado()
{
    return QStringLiteral(
        "O arquivo escolhido é um banco de dados danificado. O banco de dados atual foi mantido.");
}

// The store's descriptions of a foreign or damaged file, told as what they
// mean for a restore. Called only while e is being handled: any other
// failure goes on as it was thrown.
[[noreturn]] void relancarComoRestauracao(const platform::Error &e)
{
    if (e.description() == describeSqliteFailure(SQLITE_NOTADB, {}))
        throw platform::Error(semBanco());
    if (e.description() == describeSqliteFailure(SQLITE_CORRUPT, {}))
        throw platform::Error(bancoDanificado());
    throw;
}

// The file that the chosen name stands for, or the reason it cannot be read.
void exigirArquivoLegivel(const QString &caminho)
{
    const QFileInfo fi(caminho);
    if (caminho.isEmpty() || !fi.exists())
        falhar(ENOENT);
    if (fi.isDir())
        falhar(EISDIR);
    if (::access(QFile::encodeName(caminho).constData(), R_OK) != 0)
        falhar(errno);
}

// The database's exclusive lock, taken through the database engine's own
// file layer so that it counts for every other user of the file, whatever
// its password: while it is held, nobody reads, writes or holds a journal
// of it.
class BloqueioExclusivo {
public:
    explicit BloqueioExclusivo(const QString &caminho) : m_nome(QFile::encodeName(caminho))
    {
        m_vfs = sqlite3_vfs_find(nullptr);
        if (!m_vfs)
            throwSqlite(SQLITE_ERROR, nullptr);
        m_arquivo = static_cast<sqlite3_file *>(sqlite3_malloc(m_vfs->szOsFile));
        if (!m_arquivo)
            throwSqlite(SQLITE_NOMEM, nullptr);
        std::memset(m_arquivo, 0, size_t(m_vfs->szOsFile));
        int saida = 0;
        const int rc = m_vfs->xOpen(m_vfs, m_nome.constData(), m_arquivo,
                                    SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READWRITE, &saida);
        if (rc != SQLITE_OK) {
            liberar();
            throwSqlite(rc, nullptr, caminho);
        }
        const auto limite = std::chrono::steady_clock::now() + kEsperaBloqueio;
        for (int nivel : {SQLITE_LOCK_SHARED, SQLITE_LOCK_RESERVED, SQLITE_LOCK_EXCLUSIVE}) {
            int r;
            while ((r = m_arquivo->pMethods->xLock(m_arquivo, nivel)) == SQLITE_BUSY
                   && std::chrono::steady_clock::now() < limite)
                QThread::msleep(20);
            if (r != SQLITE_OK) {
                liberar();
                throwSqlite(r, nullptr, caminho);
            }
        }
    }
    ~BloqueioExclusivo() { liberar(); }
    BloqueioExclusivo(const BloqueioExclusivo &) = delete;
    BloqueioExclusivo &operator=(const BloqueioExclusivo &) = delete;

private:
    void liberar()
    {
        if (m_arquivo && m_arquivo->pMethods) {
            m_arquivo->pMethods->xUnlock(m_arquivo, SQLITE_LOCK_NONE);
            m_arquivo->pMethods->xClose(m_arquivo);
        }
        sqlite3_free(m_arquivo);
        m_arquivo = nullptr;
    }

    QByteArray m_nome; // the file layer keeps pointing at it
    sqlite3_vfs *m_vfs = nullptr;
    sqlite3_file *m_arquivo = nullptr;
};

// A rollback journal left beside the database belongs to the old file: it
// waits under another name while the new file takes the database's place,
// and comes back if that fails.
class DiarioAfastado {
public:
    explicit DiarioAfastado(const QString &banco) : m_diario(banco + QStringLiteral("-journal"))
    {
        const QFileInfo fi(m_diario);
        if (!fi.exists() && !fi.isSymLink())
            return;
        QString nome;
        ::close(criarAoLado(m_diario, nome));
        int erro = 0;
        if (!renomear(m_diario, nome, erro)) {
            ::unlink(QFile::encodeName(nome).constData());
            falhar(erro);
        }
        m_afastado = nome;
    }
    ~DiarioAfastado()
    {
        if (m_afastado.isEmpty())
            return;
        int erro = 0;
        if (m_descartar)
            ::unlink(QFile::encodeName(m_afastado).constData());
        else
            renomear(m_afastado, m_diario, erro);
    }
    DiarioAfastado(const DiarioAfastado &) = delete;
    DiarioAfastado &operator=(const DiarioAfastado &) = delete;

    // The new file is in place: the old journal is dropped.
    void descartar() { m_descartar = true; }

private:
    QString m_diario;
    QString m_afastado;
    bool m_descartar = false;
};

} // namespace

QString descricaoErroArquivo(int erro)
{
    switch (erro) {
    case EROFS:
        return QStringLiteral("O disco está protegido contra gravação");
    case ENOENT:
        return QStringLiteral("Arquivo não encontrado");
    case EISDIR:
        return QStringLiteral("Erro de acesso ao caminho/arquivo: o caminho escolhido é uma pasta");
    case EFBIG:
        return QStringLiteral("O arquivo é grande demais para o disco");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("O arquivo está em uso por outro programa");
    default:
        return platform::describeFileError(erro);
    }
}

GravacaoSimulada::GravacaoSimulada(FuncaoGravacao gravacao) : m_anterior(gravacaoEmUso())
{
    gravacaoEmUso() = std::move(gravacao);
}

GravacaoSimulada::~GravacaoSimulada() { gravacaoEmUso() = std::move(m_anterior); }

void copiarBanco(const QString &origem, const QString &destino, const QString &senha)
{
    if (destino.isEmpty())
        falhar(ENOENT);
    const QString alvo = arquivoReal(destino);
    const QFileInfo fi(alvo);
    exigirLugar(fi);
    if (mesmoArquivo(origem, alvo))
        throw platform::Error(QStringLiteral(
            "O arquivo escolhido para o backup é o próprio banco de dados; escolha outro nome."));

    ArquivoTemporario temp(alvo);
    copiarConteudo(origem, senha, temp.fd());
    temp.concluir(modoPara(alvo));
    temp.colocarEm(alvo);
    sincronizarPasta(fi.absolutePath());
    // A handle that was open on a file replaced here must not serve it.
    dropPooledHandles(alvo);
}

void verificarBanco(const QString &caminho, const QString &senha)
{
    auto cn = Connection::create();
    // However the check ends, no handle of the store stays open on the file.
    const auto soltar = qScopeGuard([&] {
        cn.reset();
        dropPooledHandles(caminho);
    });
    try {
        cn->open(caminho, senha);
        auto rs = Recordset::create();
        rs->open(QStringLiteral("PRAGMA quick_check"), cn);
        if (rs->eof() || rs->textOrEmpty(0) != QLatin1String("ok"))
            throw platform::Error(bancoDanificado());
        rs->close();

        rs->open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), cn);
        QStringList presentes;
        for (; !rs->eof(); rs->moveNext())
            presentes << rs->textOrEmpty(0).toLower();
        QStringList faltam;
        for (const char *t : kTabelas)
            if (!presentes.contains(QLatin1String(t)))
                faltam << QString::fromLatin1(t);
        if (!faltam.isEmpty())
            throw platform::Error(
                QStringLiteral("O arquivo escolhido não é um banco de dados do %1: %2 %3. O banco de "
                               "dados atual foi mantido.")
                    .arg(platform::programTitle(),
                         faltam.size() == 1 ? QStringLiteral("falta a tabela")
                                            : QStringLiteral("faltam as tabelas"),
                         faltam.join(QStringLiteral(", "))));
    } catch (const platform::Error &e) {
        relancarComoRestauracao(e);
    }
}

void restaurarBanco(const QString &origem, const QString &banco, const QString &senha)
{
    exigirArquivoLegivel(origem);
    const QString alvo = arquivoReal(banco);
    const QFileInfo fi(alvo);
    exigirLugar(fi);
    dropPooledHandles(alvo);

    ArquivoTemporario temp(alvo);
    try {
        copiarConteudo(origem, senha, temp.fd());
    } catch (const platform::Error &e) {
        dropPooledHandles(origem);
        relancarComoRestauracao(e);
    }
    dropPooledHandles(origem);
    temp.concluir(modoPara(alvo));
    verificarBanco(temp.nome(), senha);

    std::unique_ptr<BloqueioExclusivo> bloqueio;
    if (fi.exists())
        bloqueio = std::make_unique<BloqueioExclusivo>(alvo);
    DiarioAfastado diario(alvo);
    temp.colocarEm(alvo);
    diario.descartar();
    sincronizarPasta(fi.absolutePath());
    dropPooledHandles(alvo);
}

} // namespace store
