#pragma once
// Small helpers shared by the store tests.
#include <QFile>
#include <QString>
#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace store_tests {

// Overwrites len bytes at offset with garbage, in place.
inline void damageFile(const QString &path, qint64 offset, qint64 len)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return;
    f.seek(offset);
    QByteArray junk(len, '\0');
    for (qint64 i = 0; i < len; ++i)
        junk[i] = static_cast<char>((i * 37 + 11) & 0xff);
    f.write(junk);
}

inline void writeText(const QString &path, const QByteArray &content)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}

inline QString notFound(const QString &path)
{
    return QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(path);
}

inline const QString badKey =
    QStringLiteral("Senha do banco de dados inválida ou arquivo não é um banco de dados válido.");
inline const QString damaged = QStringLiteral("O arquivo de banco de dados está danificado.");

} // namespace store_tests
