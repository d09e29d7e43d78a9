// Three other programs write one "dados.mde" at once through the store, as
// three computers sharing a network folder would: every write that returned
// is there exactly once, nothing else changed, the file is sound, and no
// operation failed on a lock (the store's busy timeout waits for it).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <array>
#include <cstdio>
#include <memory>

#include "store/connection.h"
#include "store/config.h"
#include "support/environment.h"
#include "support/integrity.h"
#include "support/seed.h"
#include "writer_process.h"

using namespace testing_support;
using namespace store_tests;

namespace {

// Every table but the notes, as text, to show that nothing else moved.
QStringList otherTables(const QString &database)
{
    // Reads through a connection of its own, opened and dropped within the call, so each snapshot
    // comes from the file as it stands at that moment.
    auto cn = store::Connection::create();
    cn->open(database, config::defaultSenhaBanco());
    QStringList rows;
    for (const char *table : {"agenda", "compromisso", "senhas", "uteis", "login"}) {
        auto rs = store::Recordset::create();
        // The lists are compared element by element, so the order has to be fixed: without "order
        // by rowid" two reads of unchanged tables could differ.
        rs->open(QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(table)), cn);
        for (; !rs->eof(); rs->moveNext()) {
            // The table's name starts the row, so equal values in two different tables still give
            // different texts.
            QString row = QLatin1String(table);
            for (int i = 0; i < rs->fieldCount(); ++i)
                row += '|' + rs->textOrEmpty(i);
            rows << row;
        }
    }
    return rows;
}

} // namespace

TEST(VariosEscritores, TresProcessosNoMesmoArquivoNaoPerdemNadaNemFalhamNaTrava)
{
    constexpr int kEscritores = 3;
    // With 300 records a writer performs 300 + 150 + 100 = 550 operations, so the three together
    // report 1650.
    constexpr int kRegistros = 300; // each adds them, changes 150 times, removes 100
    const quint64 seed = testSeed("VariosEscritores");

    TestEnvironment env;
    env.makeDatabase();
    const QString db = env.databasePath();
    // Records of other people, which no writer touches.
    NoteTable expected;
    for (int i = 0; i < 40; ++i) {
        const QString key = QStringLiteral("Anotação de outro usuário %1").arg(i);
        const QString text = QStringLiteral("texto %1 ").arg(i);
        env.exec(QStringLiteral("insert into anotacoes (Titulo, anotacoes) values (?, ?)"), {key, text});
        // The expected table is kept by title, so these forty titles must stay distinct from one
        // another and from those the writers use.
        expected[key] = {text};
    }
    env.exec(QStringLiteral("insert into agenda (nome, tel) values ('Maria', '5555 ')"));
    env.exec(QStringLiteral("insert into uteis (descricao, telefone) values ('Bombeiros', '193 ')"));
    // Taken before the first writer starts; the last check reads the same tables again and
    // compares.
    const QStringList outrasAntes = otherTables(db);

    // The array owns the processes. If an assertion leaves the test early, destroying a QProcess
    // kills its program, so no writer goes on using a database that is being torn down.
    std::array<std::unique_ptr<QProcess>, kEscritores> writers;
    QElapsedTimer clock;
    clock.start();
    // All are started before the first is waited for. Waiting inside this loop would run them one
    // after another, and they would never compete for the lock.
    for (int w = 0; w < kEscritores; ++w) {
        writers[size_t(w)] = std::make_unique<QProcess>();
        // Writers are numbered 1 to 3 and get seed, seed + 1 and seed + 2, so each follows a
        // sequence of its own.
        startWriter(*writers[size_t(w)], db, w + 1, seed + quint64(w), kRegistros, 2000);
    }
    qint64 operations = 0, longest = 0;
    for (int w = 0; w < kEscritores; ++w) {
        QProcess &p = *writers[size_t(w)];
        // The limit is 100 seconds for each wait, while the later writers keep running. It is an
        // assertion because the output is complete only once the process has ended.
        ASSERT_TRUE(p.waitForFinished(100000)) << "writer " << w + 1 << " did not finish";
        const QByteArray err = p.readAllStandardError();
        if (!err.isEmpty())
            std::fprintf(stderr, "writer %d:\n%s\n", w + 1, err.constData());
        const WriterReport r = parseWriterOutput(p.readAllStandardOutput());
        EXPECT_TRUE(r.failures.isEmpty()) << "writer " << w + 1 << ": "
                                          << r.failures.join("\n").toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << "writer " << w + 1;
        EXPECT_EQ(r.done.size(), size_t(kRegistros + kRegistros / 2 + kRegistros / 3));
        EXPECT_FALSE(r.inFlight);
        for (const WriterOperation &op : r.done) {
            // Operations are replayed writer by writer, not in the order they really happened. The
            // result is the same only while no two writers touch the same record.
            apply(expected, op);
            longest = std::max(longest, op.micros);
        }
        operations += qint64(r.done.size());
    }
    // The time runs from before the first start, so it includes launching the programs and reading
    // their output.
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    std::printf("%d writers, %lld operations in %.2f s: %.0f operations/s; longest operation "
                "%.1f ms (waits for the lock included)\n",
                kEscritores, static_cast<long long>(operations), seconds, double(operations) / seconds,
                double(longest) / 1000.0);

    EXPECT_EQ(integrityCheck(db).toStdString(), "ok");
    const NoteTable actual = readNotes(db);
    EXPECT_TRUE(actual == expected) << describe(expected, actual).toStdString();
    EXPECT_EQ(otherTables(db), outrasAntes);
}
