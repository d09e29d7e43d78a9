#pragma once
// What the backup, restore and location-window tests share: a main window
// that records the reloads asked of it, file readers, and databases of the
// program (or not) made on the spot.
#include <QDir>
#include <gtest/gtest.h>
#include <QFile>
#include <QString>
#include <QStringList>
#include <vector>

#include "store/config.h"
#include "store/connection.h"
#include "store/dbmaker.h"
#include "store/janelaprincipal.h"
#include "store_fixtures.h"

namespace backup_testes {

class JanelaGravadora : public store::JanelaPrincipal {
public:
    JanelaGravadora() { store::registrarJanelaPrincipal(this); }
    ~JanelaGravadora() override
    {
        if (store::janelaPrincipal() == this)
            store::registrarJanelaPrincipal(nullptr);
    }
    void mostrarJanelaPrincipal() override { chamadas << "mostrar"; }
    void carregaragenda() override { chamadas << "carregaragenda"; }
    void carregaruteis() override { chamadas << "carregaruteis"; }
    void carregaranotacoes() override { chamadas << "carregaranotacoes"; }
    void carregarsenhas() override { chamadas << "carregarsenhas"; }
    void carregarfiltro() override { chamadas << "carregarfiltro"; }
    void carregarcompromisso(const QString &sql, const QVariantList &params = {}) override
    {
        chamadas << "carregarcompromisso(" + sql + ")";
        EXPECT_TRUE(params.isEmpty());
    }
    QStringList chamadas;
};

inline QByteArray bytes(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<não abriu>");
    return f.readAll();
}

// Every name in a folder, hidden ones included.
inline QStringList nomesNaPasta(const QString &pasta)
{
    QStringList r = QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name);
    return r;
}

inline const QString senha = config::defaultSenhaBanco();

inline void executar(const QString &caminho, const QString &sql, const QString &pw = senha)
{
    auto cn = store::Connection::create();
    cn->open(caminho, pw);
    cn->execute(sql);
    cn->close();
}

// A database of the program with one note whose title tells it apart.
inline void bancoCom(const QString &caminho, const QString &titulo, const QString &pw = senha)
{
    store::makeDatabase(caminho, pw);
    auto cn = store::Connection::create();
    cn->open(caminho, pw);
    cn->execute("insert into anotacoes (Titulo, anotacoes) values (?, 'x ')", {titulo});
    cn->close();
    store::dropPooledHandles(caminho);
}

// The note titles of a database, in order.
inline QStringList titulos(const QString &caminho, const QString &pw = senha)
{
    auto cn = store::Connection::create();
    cn->open(caminho, pw);
    auto rs = store::Recordset::create();
    rs->open("select Titulo from anotacoes order by Titulo", cn);
    QStringList r;
    for (; !rs->eof(); rs->moveNext())
        r << rs->text(0);
    return r;
}

} // namespace backup_testes
