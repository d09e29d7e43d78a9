/*
 * Starts the writer helper as a process, turns its line reports into operations, and compares the
 * notes these lead to with those in the database. The finished operations can be played with apply
 * into a NoteTable, which describe then sets against the one from readNotes. The operation in
 * flight is kept apart from them, because a writer that was killed may or may not have stored its
 * change.
 */
#include "writer_process.h"

#include <QStringList>

#include "store/config.h"
#include "store/connection.h"

namespace store_tests {

namespace {

QString fromHex(const QString &hex) { return QString::fromUtf8(QByteArray::fromHex(hex.toLatin1())); }

std::optional<WriterOperation> parseOperation(const QStringList &f)
{
    // f[0] is the report's word, so kind, key and value need four pieces: "BEGIN add 61 62" gives
    // key "a" and value "b". The time is a fifth, optional piece.
    if (f.size() < 4)
        return std::nullopt;
    WriterOperation op;
    op.kind = f[1];
    op.key = fromHex(f[2]);
    op.value = fromHex(f[3]);
    if (f.size() > 4)
        op.micros = f[4].toLongLong();
    return op;
}

} // namespace

WriterReport parseWriterOutput(const QByteArray &out)
{
    WriterReport r;
    const QList<QByteArray> lines = out.split('\n');
    // A line cut by the kill has no newline: it is the last piece, and not
    // a whole report.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]);
        // An empty value still has its place between the blanks.
        const QStringList f = line.split(' ');
        if (line.startsWith(QLatin1String("BEGIN "))) {
            r.inFlight = parseOperation(f);
        } else if (line.startsWith(QLatin1String("DONE "))) {
            if (auto op = parseOperation(f)) {
                r.done.push_back(*op);
                // A DONE that parses clears the operation begun; a FAIL line leaves it in flight.
                r.inFlight.reset();
            }
        } else if (line.startsWith(QLatin1String("FAIL "))) {
            r.failures << line.mid(5);
        }
    }
    return r;
}

void startWriter(QProcess &p, const QString &database, int writer, quint64 seed, int records,
                 int longestValue, qint64 killAt)
{
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QStringLiteral(DEXLO_STORE_WRITER),
            {database, QString::number(writer), QString::number(seed), QString::number(records),
             QString::number(longestValue), QString::number(killAt)});
}

NoteTable readNotes(const QString &database)
{
    auto cn = store::Connection::create();
    cn->open(database, config::defaultSenhaBanco());
    auto rs = store::Recordset::create();
    rs->open(QStringLiteral("select Titulo, anotacoes from anotacoes"), cn);
    NoteTable t;
    for (; !rs->eof(); rs->moveNext())
        t[rs->textOrEmpty(0)].push_back(rs->textOrEmpty(1));
    return t;
}

void apply(NoteTable &table, const WriterOperation &op)
{
    // Removing an absent key changes nothing. Other kinds replace the whole list with one value,
    // so a duplicate row in the database shows up as a difference.
    if (op.kind == QLatin1String("remove"))
        table.erase(op.key);
    else
        table[op.key] = {op.value};
}

QString describe(const NoteTable &expected, const NoteTable &actual)
{
    QStringList out;
    for (const auto &[key, values] : expected) {
        auto it = actual.find(key);
        if (it == actual.end())
            out << QStringLiteral("missing: %1").arg(key);
        else if (it->second != values)
            out << QStringLiteral("%1: %2 value(s), not as written").arg(key).arg(it->second.size());
    }
    for (const auto &[key, values] : actual)
        if (!expected.count(key))
            out << QStringLiteral("not written by anyone: %1 (%2 value(s))").arg(key).arg(values.size());
    // With 25 differences the text has 20 lines and a final "..."; with none it is empty.
    if (out.size() > 20)
        out = out.mid(0, 20) << QStringLiteral("...");
    return out.join('\n');
}

} // namespace store_tests
