// A writer killed (SIGKILL) at a random moment of its work, twenty times
// over one file: after each, the file opens, is sound, and holds exactly
// what the writer had reported written, plus the one operation it was in
// the middle of either whole or not at all. Every other round the moment is
// a random one of the writer's changes to its files (it kills itself just
// before it), so kills inside a commit are not left to chance.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <random>

#include "support/environment.h"
#include "support/integrity.h"
#include "support/seed.h"
#include "writer_process.h"

using namespace testing_support;
using namespace store_tests;

TEST(EscritorInterrompido, MortoAQualquerMomentoDeixaOArquivoIntegroComOQueFoiGravado)
{
    constexpr int kRodadas = 20;
    const quint64 seed = testSeed("EscritorInterrompido");
    std::mt19937_64 random(seed);

    TestEnvironment env;
    env.makeDatabase();
    const QString db = env.databasePath();
    NoteTable expected;
    int undecided = 0; // kills in the middle of an operation
    size_t operations = 0;
    QElapsedTimer clock;
    clock.start();
    for (int round = 1; round <= kRodadas; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        QProcess p;
        const bool insideFiles = round % 2 == 0;
        const qint64 killAt = insideFiles ? qint64(1 + random() % 400) : 0;
        // Many operations, values up to 20 KB (many pages per write).
        startWriter(p, db, round, seed + quint64(round), 1000000, 20000, killAt);
        ASSERT_TRUE(p.waitForStarted(20000));
        QByteArray out;
        if (!insideFiles) {
            // Once its first operation has returned (the first open derives
            // the key, which takes a while), a random moment within 400 ms.
            while (!out.startsWith("DONE ") && !out.contains("\nDONE ")
                   && p.state() == QProcess::Running) {
                p.waitForReadyRead(1000);
                out += p.readAllStandardOutput();
            }
            QThread::usleep(random() % 400000);
            p.kill();
        }
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << "the writer ended before the kill: "
                                                       << p.readAllStandardError().constData();
        out += p.readAllStandardOutput();
        const QByteArray err = p.readAllStandardError();
        if (!err.isEmpty())
            std::fprintf(stderr, "writer of round %d:\n%s\n", round, err.constData());
        const WriterReport r = parseWriterOutput(out);
        ASSERT_TRUE(r.failures.isEmpty()) << r.failures.join("\n").toStdString();

        ASSERT_EQ(integrityCheck(db).toStdString(), "ok");
        for (const WriterOperation &op : r.done)
            apply(expected, op);
        operations += r.done.size();
        const NoteTable actual = readNotes(db);
        if (r.inFlight && !(actual == expected)) {
            NoteTable whole = expected;
            apply(whole, *r.inFlight);
            ASSERT_TRUE(actual == whole) << "neither without nor with the interrupted "
                                         << r.inFlight->kind.toStdString() << " of "
                                         << r.inFlight->key.toStdString() << ":\n"
                                         << describe(whole, actual).toStdString();
            expected = whole;
        } else {
            ASSERT_TRUE(actual == expected) << describe(expected, actual).toStdString();
        }
        if (r.inFlight)
            ++undecided;
    }
    std::printf("%d kills in %.1f s after %zu operations; %d of them in the middle of one; %zu notes "
                "at the end\n",
                kRodadas, double(clock.nsecsElapsed()) / 1e9, operations, undecided, expected.size());
}
