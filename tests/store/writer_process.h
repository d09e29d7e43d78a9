#pragma once
// Runs the store_writer helper (tests/helpers) on a database and reads its
// reports back; keeps what the notes table must hold after its operations.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace store_tests {

struct WriterOperation {
    QString kind; // "add", "change", "remove"
    QString key, value;
    qint64 micros = 0; // how long it took, waits for the lock included
};

struct WriterReport {
    std::vector<WriterOperation> done;        // returned, in order
    std::optional<WriterOperation> inFlight;  // begun, not reported back
    QStringList failures;
};

WriterReport parseWriterOutput(const QByteArray &out);

// The helper started with these arguments; stdout and stderr kept apart.
// killAt > 0: it kills itself just before that change to a file.
void startWriter(QProcess &p, const QString &database, int writer, quint64 seed, int records,
                 int longestValue, qint64 killAt = 0);

// Key -> every value stored under it.
using NoteTable = std::map<QString, std::vector<QString>>;

NoteTable readNotes(const QString &database);
// One value per key, as the reports say the writer left them.
void apply(NoteTable &table, const WriterOperation &op);
QString describe(const NoteTable &expected, const NoteTable &actual);

} // namespace store_tests
