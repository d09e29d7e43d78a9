// A writer of the several-writers and crash tests: another program on the
// same "dados.mde", adding, changing and removing notes through the store
// code the windows use (abrirconexao, result sets, executarsql).
//
//   store_writer <database> <writer> <seed> <records> <longest value> [<kill at>]
//
// It adds <records> notes, changes one of its notes half as many times and
// removes a third as many, in an order drawn from the seed, with a pause
// of up to 3 ms after each.
//
// Every operation is announced on stdout before it starts ("BEGIN ...") and
// reported after it returns ("DONE ..."); a failure, or any message the
// store shows, is reported as "FAIL ..." and ends the writer with status 2.
// The keys are the writer's own ("w<writer>-<n> ..."), so the parent can
// tell from the reports alone what the table must hold.
//
// With <kill at> = k > 0 the writer sends itself SIGKILL just before its
// k-th write, sync, truncation or deletion of a file (the database or its
// journal): a kill that lands inside a commit, where a timer seldom does.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <random>
#include <vector>

#include "platform/errors.h"
#include "platform/services.h"
#include "store/config.h"
#include "store/connection.h"
#include "store/modules.h"
#include "support/doubles.h"

#include <sqlcipher/sqlite3.h>
#include <unistd.h>

namespace {

void report(const QString &line)
{
    const QByteArray b = line.toUtf8() + '\n';
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fflush(stdout);
}

[[noreturn]] void failed(const QString &what)
{
    QString oneLine = what;
    oneLine.replace('\n', ' ');
    report(QStringLiteral("FAIL ") + oneLine);
    std::exit(2);
}

// Whatever the store would show a person is a failed operation here.
class FailingMessageBox : public platform::MessageBoxService {
public:
    platform::MsgResult show(QWidget *, const platform::MessageRequest &request) override
    {
        failed(QStringLiteral("message: ") + request.text);
    }
};

// ------------------------------------------------ kill inside a file write

// The default file layer of SQLite with every change to a file counted;
// registered as the default before the store opens anything.
namespace killer {

sqlite3_vfs *real = nullptr;
sqlite3_vfs shim;
long long killAt = 0, events = 0;

void event()
{
    if (killAt > 0 && ++events == killAt)
        ::kill(::getpid(), SIGKILL);
}

struct File {
    sqlite3_file base;
    sqlite3_file *real; // right after this struct
};

sqlite3_file *inner(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }

int xClose(sqlite3_file *f) { return inner(f)->pMethods->xClose(inner(f)); }
int xRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o) { return inner(f)->pMethods->xRead(inner(f), b, n, o); }
int xWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o)
{
    event();
    return inner(f)->pMethods->xWrite(inner(f), b, n, o);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    event();
    return inner(f)->pMethods->xTruncate(inner(f), size);
}
int xSync(sqlite3_file *f, int flags)
{
    event();
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *s) { return inner(f)->pMethods->xFileSize(inner(f), s); }
int xLock(sqlite3_file *f, int l) { return inner(f)->pMethods->xLock(inner(f), l); }
int xUnlock(sqlite3_file *f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); }
int xCheckReservedLock(sqlite3_file *f, int *r) { return inner(f)->pMethods->xCheckReservedLock(inner(f), r); }
int xFileControl(sqlite3_file *f, int op, void *a) { return inner(f)->pMethods->xFileControl(inner(f), op, a); }
int xSectorSize(sqlite3_file *f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
int xDeviceCharacteristics(sqlite3_file *f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }

// Version 1: no shared memory and no memory mapping, which a rollback
// journal does not use.
const sqlite3_io_methods methods = {1, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock,
                                    xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

int xOpen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
{
    File *file = reinterpret_cast<File *>(f);
    file->real = reinterpret_cast<sqlite3_file *>(file + 1);
    const int rc = real->xOpen(real, name, file->real, flags, outFlags);
    file->base.pMethods = file->real->pMethods ? &methods : nullptr;
    return rc;
}

int xDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    event();
    return real->xDelete(real, name, syncDir);
}

void install(long long at)
{
    killAt = at;
    real = sqlite3_vfs_find(nullptr);
    shim = *real;
    shim.zName = "dexlo-kill";
    shim.szOsFile = int(sizeof(File)) + real->szOsFile;
    shim.xOpen = xOpen;
    shim.xDelete = xDelete;
    shim.pNext = nullptr;
    sqlite3_vfs_register(&shim, 1);
}

} // namespace killer

// ------------------------------------------------------------------ writes

const QString kTabela = QStringLiteral("anotacoes");

void conectar()
{
    ModfuncBasicas::abrirconexao(modLocal::arqbanco, config::senhaBanco(), modLocal::tipobanco);
}

// As the note editor adds one.
void adicionar(const QString &titulo, const QString &texto)
{
    conectar();
    auto &rs = ModfuncBasicas::rs;
    rs = store::Recordset::create();
    rs->open(kTabela, ModfuncBasicas::cn, store::CursorType::Keyset, store::LockType::Optimistic);
    rs->addNew();
    rs->setValue(QStringLiteral("Titulo"), titulo);
    rs->setValue(QStringLiteral("anotacoes"), texto);
    rs->update();
    rs->close();
}

// As the note editor saves a change: the record found by its key text.
void alterar(const QString &titulo, const QString &texto)
{
    conectar();
    auto &rs = ModfuncBasicas::rs;
    rs = store::Recordset::create();
    rs->open(QStringLiteral("select * from anotacoes where Titulo like ?")
                 + QString::fromLatin1(store::likeEscapeClause),
             ModfuncBasicas::cn, store::CursorType::Keyset, store::LockType::Pessimistic,
             {store::likeEscapeKey(titulo)});
    if (rs->eof())
        failed(QStringLiteral("the record %1 is gone").arg(titulo));
    rs->setValue(QStringLiteral("anotacoes"), texto);
    rs->update();
    rs->close();
}

// As a removal that runs one command.
void remover(const QString &titulo)
{
    ModfuncBasicas::executarsql(QStringLiteral("delete from anotacoes where Titulo like ?")
                                    + QString::fromLatin1(store::likeEscapeClause),
                                {store::likeEscapeKey(titulo)}, modLocal::arqbanco,
                                config::senhaBanco(), modLocal::tipobanco);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6 && args.size() != 7) {
        std::fprintf(stderr, "usage: store_writer <database> <writer> <seed> <records> <longest value> [<kill at>]\n");
        return 1;
    }
    const QString database = args[1];
    const int writer = args[2].toInt();
    std::mt19937_64 random(args[3].toULongLong());
    const int records = args[4].toInt();
    int left[3] = {records, records / 2, records / 3}; // additions, changes, removals
    const int operations = left[0] + left[1] + left[2];
    const int longest = std::max(1, args[5].toInt());
    if (args.size() == 7 && args[6].toLongLong() > 0)
        killer::install(args[6].toLongLong());

    auto settings = std::make_shared<testing_support::MemorySettings>();
    settings->save(config::appName(), config::section(), QStringLiteral("RedeLocal"), database);
    platform::ServicesOverride services({std::make_shared<FailingMessageBox>(), nullptr, nullptr,
                                         nullptr, settings});
    modLocal::arqbanco = QStringLiteral("\\dados.mde");
    modLocal::tipobanco = QStringLiteral("access");

    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // Letters outside ASCII too, so the keys go through the full comparison.
    auto value = [&](int k) {
        QString v = QStringLiteral("w%1 nota %2 çãé ").arg(writer).arg(k);
        const int extra = pick(longest);
        v.reserve(v.size() + extra);
        for (int i = 0; i < extra; ++i)
            v += QChar(u'a' + pick(26));
        return v + QChar(' ');
    };

    std::vector<QString> vivos; // this writer's records, as the table must hold them
    int criados = 0;
    QElapsedTimer total;
    total.start();
    qint64 maisLonga = 0;
    for (int op = 0; op < operations; ++op) {
        // Each kind as likely as it has operations left; a change or a
        // removal needs a record.
        int choice = 0;
        if (!vivos.empty()) {
            int roll = pick(left[0] + left[1] + left[2]);
            while (roll >= left[choice])
                roll -= left[choice++];
        }
        --left[choice];
        QString kind, titulo, texto;
        if (choice == 0) {
            kind = QStringLiteral("add");
            titulo = QStringLiteral("w%1-%2 Anotação").arg(writer).arg(criados++);
            texto = value(op);
        } else if (choice == 1) {
            kind = QStringLiteral("change");
            titulo = vivos[size_t(pick(int(vivos.size())))];
            texto = value(op);
        } else {
            kind = QStringLiteral("remove");
            const size_t at = size_t(pick(int(vivos.size())));
            titulo = vivos[at];
            vivos.erase(vivos.begin() + qsizetype(at));
        }
        const QString what = kind + ' ' + QString::fromLatin1(titulo.toUtf8().toHex()) + ' '
                             + QString::fromLatin1(texto.toUtf8().toHex());
        report(QStringLiteral("BEGIN ") + what);
        QElapsedTimer t;
        t.start();
        try {
            switch (choice) {
            case 0:
                adicionar(titulo, texto);
                vivos.push_back(titulo);
                break;
            case 1:
                alterar(titulo, texto);
                break;
            default:
                remover(titulo);
                break;
            }
        } catch (const std::exception &e) {
            failed(kind + QStringLiteral(" ") + titulo + QStringLiteral(": ") + platform::describe(e));
        }
        const qint64 us = t.nsecsElapsed() / 1000;
        maisLonga = std::max(maisLonga, us);
        report(QStringLiteral("DONE ") + what + ' ' + QString::number(us));
        // A person between two saves; here a few milliseconds at most.
        QThread::usleep(quint64(pick(3000)));
    }
    ModfuncBasicas::rs.reset();
    ModfuncBasicas::cn.reset();
    report(QStringLiteral("STATS %1 %2 %3").arg(operations).arg(total.nsecsElapsed() / 1000).arg(maisLonga));
    return 0;
}
