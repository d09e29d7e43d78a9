// The database file's copies: a backup is the last committed state byte for
// byte, a restore puts only a checked database of the program in place, and
// whatever fails leaves every file as it was and nothing of its own behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <functional>
#include <thread>
#include <unistd.h>

#include "backup_apoio.h"
#include "platform/errors.h"
#include "store/copiabanco.h"
#include "support/environment.h"

using namespace backup_testes;
using testing_support::TestEnvironment;

namespace {

// Runs f and gives the outcome as text: the failure's description, or "<sem erro>" when nothing
// was thrown. Success and failure can then be compared in the same way, even within one table of
// cases.
QString descricaoDe(const std::function<void()> &f)
{
    return store_tests::describeThrow(f, QStringLiteral("<sem erro>"));
}

// Writes pass until `limite` bytes are written; then the disk is full.
store::FuncaoGravacao discoCheioApos(long limite)
{
    // The count is shared, so copies of the returned function still add to one total instead of
    // each starting again from zero.
    auto total = std::make_shared<long>(0);
    return [total, limite](int fd, const char *dados, long n) -> long {
        // A piece that would cross the limit is refused whole and not counted. With a limit of
        // 3000 and 2000 bytes already written, a piece of 1500 fails and the total stays at 2000.
        // A limit of 0 refuses the first non-empty write.
        if (*total + n > limite) {
            errno = ENOSPC;
            return -1;
        }
        *total += n;
        return long(::write(fd, dados, size_t(n)));
    };
}

class CopiaBanco : public ::testing::Test {
protected:
    // Leaves a database of 3001 notes: "original" plus "nota 1" to "nota 3000". Each generated
    // note has 200 hex digits, so the file holds at least 600000 bytes, well beyond the 200 KiB at
    // which one test fills the disk.
    void SetUp() override
    {
        bancoCom(banco(), "original");
        // Large enough that a copy takes many pieces.
        executar(banco(), "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                          "insert into anotacoes select 'nota ' || i, hex(randomblob(100)) from n");
        store::dropPooledHandles(banco());
        // The copies get a subfolder of their own, so a listing of the program folder is exactly
        // "copias" and "dados.mde", and a leftover in either folder shows up.
        QDir().mkpath(pasta());
    }
    QString banco() const { return env.databasePath(); }
    QString pasta() const { return env.programFolder() + "/copias"; }
    QString em(const QString &nome) const { return pasta() + "/" + nome; }
    TestEnvironment env;
};

} // namespace

TEST_F(CopiaBanco, BackupEUmaCopiaExataQueSubstituiUmArquivoExistente)
{
    store_tests::writeText(em("antigo.mde"), "backup de outro dia");
    store::copiarBanco(banco(), em("antigo.mde"), senha);
    EXPECT_EQ(bytes(em("antigo.mde")), bytes(banco()));
    // The exact listing also proves that no temporary file stayed beside the backup.
    EXPECT_EQ(nomesNaPasta(pasta()), QStringList{"antigo.mde"});
    EXPECT_EQ(titulos(em("antigo.mde")).size(), 3001);
}

TEST_F(CopiaBanco, BackupNaoLevaUmaTransacaoQueOutroUsuarioAindaNaoGravou)
{
    // Taken before the other connection starts writing, because this is the state the backup must
    // show.
    const QByteArray antes = bytes(banco());
    auto outro = store::Connection::create();
    outro->open(banco(), senha);
    // BEGIN IMMEDIATE reserves the right to write but still lets others read, so the backup can go
    // ahead while the changes are pending.
    outro->execute("BEGIN IMMEDIATE");
    outro->execute("insert into anotacoes (Titulo, anotacoes) values ('pendente', 'x ')");
    // The pattern matches 1, 10-19, 100-199 and 1000-1999, which is 1111 notes, so the pending
    // change reaches many pages and not only the one with the new note.
    outro->execute("update anotacoes set anotacoes = 'mudou ' where Titulo like 'nota 1%'");

    store::copiarBanco(banco(), em("copia.mde"), senha);
    EXPECT_EQ(bytes(em("copia.mde")), antes);
    outro->execute("COMMIT");
    outro->close();
    EXPECT_FALSE(titulos(em("copia.mde")).contains("pendente"));
    EXPECT_TRUE(titulos(banco()).contains("pendente"));
}

// A writer in the middle of putting its pages into the file keeps the copy
// waiting; the copy then holds the whole write.
TEST_F(CopiaBanco, BackupEsperaQuemEstaGravandoNoArquivo)
{
    // Tells the main thread that the exclusive lock is held; without it the copy could start first
    // and never meet the writer.
    std::atomic<bool> bloqueado{false};
    std::thread escritor([&] {
        auto cn = store::Connection::create();
        cn->open(banco(), senha);
        cn->execute("BEGIN EXCLUSIVE");
        cn->execute("insert into anotacoes (Titulo, anotacoes) values ('gravada', 'x ')");
        bloqueado = true;
        // The lock must last well beyond the 5 ms polling below, yet end before the copy gives up
        // waiting. The next test covers a lock that does not end.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        cn->execute("COMMIT");
        cn->close();
    });
    while (!bloqueado)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The failure is kept as text so that join is still reached; an exception leaving here would
    // destroy a running std::thread and end the whole test program.
    const QString falha = descricaoDe([&] { store::copiarBanco(banco(), em("copia.mde"), senha); });
    escritor.join();
    EXPECT_EQ(falha, "<sem erro>");
    EXPECT_TRUE(titulos(em("copia.mde")).contains("gravada"));
    EXPECT_EQ(bytes(em("copia.mde")), bytes(banco()));
}

TEST_F(CopiaBanco, BackupDesisteDeUmArquivoQueContinuaBloqueado)
{
    store_tests::writeText(em("copia.mde"), "backup anterior");
    auto outro = store::Connection::create();
    outro->open(banco(), senha);
    // The lock is held by this same thread, so it cannot be released during the call: waiting has
    // to end in the error.
    outro->execute("BEGIN EXCLUSIVE");
    outro->execute("delete from anotacoes");
    EXPECT_EQ(descricaoDe([&] { store::copiarBanco(banco(), em("copia.mde"), senha); }),
              "O banco de dados está bloqueado por outro usuário.");
    outro->execute("ROLLBACK");
    EXPECT_EQ(bytes(em("copia.mde")), "backup anterior");
    EXPECT_EQ(nomesNaPasta(pasta()), QStringList{"copia.mde"});
}

// Each case must leave four things unchanged: the earlier backup, the list of copies, the database
// and the program folder. The cases run in turn on the same files, so damage from one would also
// show in the next.
TEST_F(CopiaBanco, BackupParaUmDestinoRuimNadaPerde)
{
    store_tests::writeText(em("copia.mde"), "backup anterior");
    QDir().mkpath(em("pasta.mde"));
    const QByteArray banco0 = bytes(banco());
    struct Caso {
        const char *nome;
        QString destino;
        long limiteDoDisco; // < 0: no full disk
        QString descricao;
    };
    // The two full disk cases differ in timing: limit 0 fails at the first piece, while 200 * 1024
    // = 204800 bytes lets part of the copy through before it fails.
    const Caso casos[] = {
        {"uma pasta", em("pasta.mde"), -1,
         "Erro de acesso ao caminho/arquivo: o caminho escolhido é uma pasta"},
        {"pasta que não existe", em("nada/copia.mde"), -1, "Caminho não encontrado"},
        {"o próprio banco", banco(), -1,
         "O arquivo escolhido para o backup é o próprio banco de dados; escolha outro nome."},
        {"disco cheio no começo", em("copia.mde"), 0, "Disco cheio"},
        {"disco cheio no meio", em("copia.mde"), 200 * 1024, "Disco cheio"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Declared inside the loop so that a simulated disk lasts for one case only and its count
        // starts at zero each time.
        std::unique_ptr<store::GravacaoSimulada> disco;
        if (c.limiteDoDisco >= 0)
            disco = std::make_unique<store::GravacaoSimulada>(discoCheioApos(c.limiteDoDisco));
        EXPECT_EQ(descricaoDe([&] { store::copiarBanco(banco(), c.destino, senha); }), c.descricao);
        EXPECT_EQ(bytes(em("copia.mde")), "backup anterior");
        // This would also reveal a folder "nada" created for the case whose destination folder
        // does not exist.
        EXPECT_EQ(nomesNaPasta(pasta()), QStringList({"copia.mde", "pasta.mde"}));
        EXPECT_EQ(bytes(banco()), banco0);
        EXPECT_EQ(nomesNaPasta(env.programFolder()), QStringList({"copias", "dados.mde"}));
    }
}

// One file for each way of not being acceptable, with the intact database as the case that must
// pass. A wrong password gives the same message as a file that is no database at all.
TEST_F(CopiaBanco, VerificacaoSoAceitaUmBancoDoPrograma)
{
    const QString semTabelas = em("sem tabelas.mde");
    store::makeDatabase(semTabelas, senha);
    executar(semTabelas, "drop table login; drop table uteis");
    const QString umaTabela = em("uma tabela.mde");
    store::makeDatabase(umaTabela, senha);
    executar(umaTabela, "drop table compromisso");
    const QString outraSenha = em("outra senha.mde");
    bancoCom(outraSenha, "dos outros", "outra senha");
    const QString texto = em("texto.mde");
    store_tests::writeText(texto, "Lista de compras: pão, leite\r\n");
    const QString foto = em("foto.mde");
    store_tests::writeText(foto, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(5000, '\x7f'));
    // SQLite itself opens a file of zero bytes as a valid empty database, so the refusal has to
    // come from the program's own check.
    const QString vazio = em("vazio.mde");
    store_tests::writeText(vazio, "");
    const QString danificado = em("danificado.mde");
    QFile::copy(banco(), danificado);
    // The damage lies in the middle and the beginning stays intact, so the file is reported as
    // damaged and not as foreign.
    store_tests::damageFile(danificado, QFileInfo(danificado).size() / 2, 600);

    const QString alheio = "O arquivo escolhido não é um banco de dados do Dexlo, ou foi gravado com outra "
                           "senha. O banco de dados atual foi mantido.";
    const struct {
        QString arquivo, descricao;
    } casos[] = {
        {banco(), "<sem erro>"},
        {outraSenha, alheio},
        {texto, alheio},
        {foto, alheio},
        {vazio, alheio},
        {danificado, "O arquivo escolhido é um banco de dados danificado. O banco de dados atual foi mantido."},
        {semTabelas, "O arquivo escolhido não é um banco de dados do Dexlo: faltam as tabelas uteis, login. "
                     "O banco de dados atual foi mantido."},
        {umaTabela, "O arquivo escolhido não é um banco de dados do Dexlo: falta a tabela compromisso. O banco "
                    "de dados atual foi mantido."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        EXPECT_EQ(descricaoDe([&] { store::verificarBanco(c.arquivo, senha); }), c.descricao);
    }
}

namespace {

// Adds a backup with the single note "do backup". Against the 3001 notes of the current database,
// the titles tell at once which file is in place.
class Restauracao : public CopiaBanco {
protected:
    void SetUp() override
    {
        // Must come first, since it creates the folder that the backup is written into.
        CopiaBanco::SetUp();
        bancoCom(em("backup.mde"), "do backup");
    }
};

} // namespace

TEST_F(Restauracao, OBackupTomaOLugarDoBancoSemDeixarNadaParaTras)
{
    store::restaurarBanco(em("backup.mde"), banco(), senha);
    EXPECT_EQ(bytes(banco()), bytes(em("backup.mde")));
    EXPECT_EQ(titulos(banco()), QStringList{"do backup"});
    EXPECT_EQ(nomesNaPasta(env.programFolder()), QStringList({"copias", "dados.mde"}));
    EXPECT_EQ(nomesNaPasta(pasta()), QStringList{"backup.mde"});
}

// Source and target are one file here; emptying the target before reading the source would lose
// every note.
TEST_F(Restauracao, SobreSiMesmoMantemOBanco)
{
    const QByteArray antes = bytes(banco());
    store::restaurarBanco(banco(), banco(), senha);
    EXPECT_EQ(bytes(banco()), antes);
    EXPECT_EQ(titulos(banco()).size(), 3001);
    EXPECT_EQ(nomesNaPasta(env.programFolder()), QStringList({"copias", "dados.mde"}));
}

TEST_F(Restauracao, SemBancoNaPastaOBackupPassaASerOBanco)
{
    // With no database to replace, the restore must not depend on finding or locking an old one.
    QFile::remove(banco());
    store::restaurarBanco(em("backup.mde"), banco(), senha);
    EXPECT_EQ(titulos(banco()), QStringList{"do backup"});
}

TEST_F(Restauracao, QualquerFalhaDeixaOBancoIntactoESemCopiaTemporaria)
{
    const QString outraSenha = em("outra senha.mde");
    bancoCom(outraSenha, "dos outros", "outra senha");
    store_tests::writeText(em("texto.mde"), "não sou um banco de dados");
    QDir().mkpath(em("pasta.mde"));
    const QString alheio = "O arquivo escolhido não é um banco de dados do Dexlo, ou foi gravado com outra "
                           "senha. O banco de dados atual foi mantido.";
    struct Caso {
        const char *nome;
        QString origem;
        long limiteDoDisco; // < 0: no full disk
        QString descricao;
    };
    // The first four cases fail because of the chosen file, the last two while a good backup is
    // being written. With the limit of 3000, at most 3000 bytes reach the disk.
    const Caso casos[] = {
        {"outra senha", outraSenha, -1, alheio},
        {"um texto", em("texto.mde"), -1, alheio},
        {"uma pasta", em("pasta.mde"), -1,
         "Erro de acesso ao caminho/arquivo: o caminho escolhido é uma pasta"},
        {"um arquivo que não existe", em("sumiu.mde"), -1, "Arquivo não encontrado"},
        {"disco cheio no começo", em("backup.mde"), 0, "Disco cheio"},
        {"disco cheio no meio da cópia", em("backup.mde"), 3000, "Disco cheio"},
    };
    const QByteArray antes = bytes(banco());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<store::GravacaoSimulada> disco;
        if (c.limiteDoDisco >= 0)
            disco = std::make_unique<store::GravacaoSimulada>(discoCheioApos(c.limiteDoDisco));
        EXPECT_EQ(descricaoDe([&] { store::restaurarBanco(c.origem, banco(), senha); }), c.descricao);
        EXPECT_EQ(bytes(banco()), antes);
        EXPECT_EQ(nomesNaPasta(env.programFolder()), QStringList({"copias", "dados.mde"}));
    }
}

TEST_F(Restauracao, UmArquivoIlegivelNadaMuda)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    // Without read permission for the owner, opening the backup fails. The superuser is not bound
    // by these bits, hence the skip above.
    QFile::setPermissions(em("backup.mde"), QFileDevice::WriteOwner);
    const QByteArray antes = bytes(banco());
    EXPECT_EQ(descricaoDe([&] { store::restaurarBanco(em("backup.mde"), banco(), senha); }),
              "Permissão negada");
    EXPECT_EQ(bytes(banco()), antes);
}

TEST_F(Restauracao, UmBancoEmUsoPorOutroNaoESubstituido)
{
    // Read before the other connection opens, and again only after it closes: POSIX record locks
    // belong to the process, and closing any descriptor of the file drops them.
    const QByteArray antes = bytes(banco());
    auto outro = store::Connection::create();
    outro->open(banco(), senha);
    outro->execute("BEGIN");
    // A plain BEGIN takes no lock in SQLite; this read takes the shared one and the open
    // transaction keeps it. A mere reader is therefore enough to prevent the replacement.
    outro->execute("select count(*) from anotacoes");
    EXPECT_EQ(descricaoDe([&] { store::restaurarBanco(em("backup.mde"), banco(), senha); }),
              "O banco de dados está bloqueado por outro usuário.");
    outro->execute("COMMIT");
    outro->close();
    EXPECT_EQ(bytes(banco()), antes);
    EXPECT_EQ(nomesNaPasta(env.programFolder()), QStringList({"copias", "dados.mde"}));
}

// The journal that a writer of the old file left behind: were it applied to
// the restored file, it would put pages of the old one into it.
TEST_F(Restauracao, ODiarioDoBancoAntigoNuncaEAplicadoAoRestaurado)
{
    // A journal as a writer leaves it when it stops in the middle.
    QByteArray diario;
    {
        auto cn = store::Connection::create();
        cn->open(banco(), senha);
        // With syncing on, SQLite completes the journal's header only when it syncs, so bytes read
        // in mid-transaction would not be accepted for playback. The setting cannot change inside
        // a transaction, hence its place before BEGIN and the reset after ROLLBACK.
        cn->execute("PRAGMA synchronous=OFF");
        cn->execute("BEGIN");
        cn->execute("create table rascunho (x)");
        // Touches every note, so the journal receives the old content of many pages.
        cn->execute("update anotacoes set anotacoes = 'meio feito '");
        // Must be read before the ROLLBACK, which uses up the journal.
        diario = bytes(banco() + "-journal");
        cn->execute("ROLLBACK");
        cn->execute("PRAGMA synchronous=FULL");
    }
    store::dropPooledHandles(banco());
    // Stops the test here if the journal is too small, because the checks below would then prove
    // little.
    ASSERT_GT(diario.size(), 4096);

    // Proof that it would do harm: beside a copy of the backup, it is applied.
    const QString prova = em("prova.mde");
    QFile::copy(em("backup.mde"), prova);
    store_tests::writeText(prova + "-journal", diario);
    QStringList lidos;
    const QString estrago = descricaoDe([&] { lidos = titulos(prova); });
    // Old pages mixed into the backup may either make reading fail or show other titles; both
    // count as harm.
    EXPECT_TRUE(estrago != "<sem erro>" || lidos != QStringList{"do backup"});
    EXPECT_NE(bytes(prova), bytes(em("backup.mde")));

    store_tests::writeText(banco() + "-journal", diario);
    store::restaurarBanco(em("backup.mde"), banco(), senha);
    EXPECT_EQ(nomesNaPasta(env.programFolder()), QStringList({"copias", "dados.mde"}));
    // Opening the database is what would apply a leftover journal, so the bytes are compared only
    // after this read.
    EXPECT_EQ(titulos(banco()), QStringList{"do backup"});
    EXPECT_EQ(bytes(banco()), bytes(em("backup.mde")));
}
