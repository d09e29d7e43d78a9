#pragma once
// The database file's own copies: a consistent copy for a backup, and the
// replacement of the database by a checked copy of a backup. Failures throw
// platform::Error with a description for the person; whatever fails, the
// files already there stay as they were and no temporary file remains.
#include <QString>
#include <functional>

namespace store {

// Copies the database file at origem, byte for byte, to destino. The bytes
// are read inside a read transaction, so no other user commits meanwhile
// and the copy is never half of one write and half of another. They are
// written into a temporary file beside destino, which replaces an existing
// file of that name only when complete.
void copiarBanco(const QString &origem, const QString &destino, const QString &senha);

// Puts a copy of origem in the place of the database file at banco: the copy
// is made beside banco, checked (verificarBanco), and renamed over it. A
// rollback journal left beside the old file is never applied to the new
// one. banco need not exist.
void restaurarBanco(const QString &origem, const QString &banco, const QString &senha);

// Throws unless the file at caminho is a database of the program: it opens
// with the password, passes a quick integrity check and holds the six
// tables.
void verificarBanco(const QString &caminho, const QString &senha);

// The description of a failed file operation (an errno value).
QString descricaoErroArquivo(int erro);

// Every piece of a copy is written through this; tests replace it for a
// while to fail as a full disk does. It returns what write(2) returns.
using FuncaoGravacao = std::function<long(int fd, const char *dados, long tamanho)>;

class GravacaoSimulada {
public:
    explicit GravacaoSimulada(FuncaoGravacao gravacao);
    ~GravacaoSimulada();
    GravacaoSimulada(const GravacaoSimulada &) = delete;
    GravacaoSimulada &operator=(const GravacaoSimulada &) = delete;

private:
    FuncaoGravacao m_anterior;
};

} // namespace store
