// The contact list loader and one filter keystroke over 100,000 contacts,
// each beside the bare SQLCipher query stepping the same rows in the same
// run. Prints figures; targets: loader within 2x the bare query, a filter
// keystroke under 50 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <malloc.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <sqlcipher/sqlite3.h>

#include "agenda/forms.h"
#include "agenda/frmprincipal.h"
#include "platform/combobox.h"
#include "platform/fonts.h"
#include "platform/listview.h"
#include "platform/textbox.h"
#include "store/config.h"
#include "store/connection.h"
#include "store/jettext.h"
#include "store/modules.h"
#include "support/environment.h"

namespace {

constexpr int kContatos = 100000;
constexpr int kRepeticoes = 7;

const char *const kNomes[] = {"Ana",     "Bruno",  "Carla",   "Daniel", "Érica",  "Fábio",
                              "Gabriela", "Heitor", "Isabela", "João",   "Larissa", "Márcio",
                              "Natália", "Otávio", "Paula",   "Renato", "Sílvia", "Tiago",
                              "Úrsula",  "Vítor",  "Juliana", "Mariana", "Luana",  "Caio"};
const char *const kSobrenomes[] = {"Silva",  "Souza",  "Oliveira", "Santos",   "Pereira", "Lima",
                                   "Gomes",  "Ribeiro", "Almeida", "Araújo",   "Barbosa", "Conceição",
                                   "Rocha",  "Dias",   "Castro",   "Fernandes", "Nascimento", "Sá"};
const char *const kCidades[] = {"São Paulo", "Rio de Janeiro", "Belo Horizonte", "Curitiba",
                                "Porto Alegre", "Salvador", "Recife", "Fortaleza", "Goiânia"};

sqlite3 *abrirBruto(const QString &caminho)
{
    sqlite3 *db = nullptr;
    // Without SQLite's per-call locking, as the store opens its handles: the
    // figure is then the query's own cost.
    if (sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "não abriu %s\n", qPrintable(caminho));
        std::exit(1);
    }
    const QByteArray pw = config::defaultSenhaBanco().toUtf8();
    sqlite3_key(db, pw.constData(), pw.size());
    store::registerJetText(db);
    // The same page cache as the store gives its handles, so both sides
    // read the same decrypted pages.
    sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    return db;
}

void encherAgenda(sqlite3 *db)
{
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into agenda (nome, ddd, tel, cel, msn, skype, estado, cidade, bairro, "
                       "endereco, email, site, nascimento, fax, local) values "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'nenhum')",
                       -1, &st, nullptr);
    quint32 semente = 12345;
    auto sorteio = [&](quint32 n) {
        semente = semente * 1103515245u + 12345u;
        return (semente >> 8) % n;
    };
    for (int i = 0; i < kContatos; ++i) {
        const QString nome = QStringLiteral("%1 %2 %3")
                                 .arg(QString::fromUtf8(kNomes[sorteio(std::size(kNomes))]),
                                      QString::fromUtf8(kSobrenomes[sorteio(std::size(kSobrenomes))]),
                                      QString::fromUtf8(kSobrenomes[sorteio(std::size(kSobrenomes))]));
        const QString cidade = QString::fromUtf8(kCidades[sorteio(std::size(kCidades))]);
        const QStringList valores = {
            nome,
            QString::number(11 + sorteio(88)) + " ",
            QStringLiteral("%1-%2 ").arg(3000 + sorteio(6000)).arg(sorteio(10000), 4, 10, QChar('0')),
            QStringLiteral("9%1-%2 ").arg(8000 + sorteio(2000)).arg(sorteio(10000), 4, 10, QChar('0')),
            nome.section(' ', 0, 0).toLower() + QString::number(i) + "@hotmail.com ",
            nome.section(' ', 0, 0).toLower() + "." + QString::number(i) + " ",
            QStringLiteral("SP "),
            cidade + " ",
            QStringLiteral("Centro "),
            QStringLiteral("Rua %1, %2 ").arg(QString::fromUtf8(kSobrenomes[sorteio(std::size(kSobrenomes))])).arg(1 + sorteio(2000)),
            nome.section(' ', 0, 0).toLower() + QString::number(i) + "@exemplo.com.br ",
            QStringLiteral("www.exemplo%1.com.br ").arg(i),
            QStringLiteral("19%1/%2/%3 ").arg(50 + sorteio(50)).arg(1 + sorteio(12), 2, 10, QChar('0')).arg(1 + sorteio(28), 2, 10, QChar('0')),
            QStringLiteral(" "),
        };
        for (int c = 0; c < valores.size(); ++c) {
            const QByteArray b = valores[c].toUtf8();
            sqlite3_bind_text(st, c + 1, b.constData(), b.size(), SQLITE_TRANSIENT);
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The bare query: prepare, step every row, read the twelve shown columns
// as text. Returns the number of rows.
int consultaBruta(sqlite3 *db, const char *sql, const char *parametro = nullptr)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (parametro)
        sqlite3_bind_text(st, 1, parametro, -1, SQLITE_TRANSIENT);
    const int n = sqlite3_column_count(st);
    std::vector<int> colunas;
    for (const char *nome : {"nome", "ddd", "tel", "cel", "msn", "skype", "estado", "cidade", "bairro",
                             "endereco", "email", "site"}) {
        for (int i = 0; i < n; ++i) {
            if (qstricmp(sqlite3_column_name(st, i), nome) == 0)
                colunas.push_back(i);
        }
    }
    int linhas = 0;
    size_t soma = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c : colunas) {
            const unsigned char *t = sqlite3_column_text(st, c);
            soma += t ? t[0] : 0;
        }
        ++linhas;
    }
    sqlite3_finalize(st);
    return soma == size_t(-1) ? -1 : linhas;
}

struct Medida {
    double minimo = 0, mediana = 0;
};

Medida medir(const std::function<void()> &passo)
{
    std::vector<double> tempos;
    for (int i = 0; i < kRepeticoes; ++i) {
        QElapsedTimer t;
        t.start();
        passo();
        tempos.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(tempos.begin(), tempos.end());
    return {tempos.front(), tempos[tempos.size() / 2]};
}

void linha(QTextStream &out, const char *oque, const Medida &m)
{
    out << QStringLiteral("  %1 %2 ms (mínimo %3 ms)\n")
               .arg(QString::fromUtf8(oque), -46)
               .arg(m.mediana, 8, 'f', 1)
               .arg(m.minimo, 0, 'f', 1);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installFontSubstitutions();
    QTextStream out(stdout);

    testing_support::TestEnvironment env;
    env.makeDatabase();
    sqlite3 *bruto = abrirBruto(env.databasePath());
    {
        QElapsedTimer t;
        t.start();
        encherAgenda(bruto);
        out << QStringLiteral("%1 contatos gravados em %2 ms\n").arg(kContatos).arg(t.elapsed());
    }

    agenda::frmprincipal &w = forms::frmprincipal();
    out << QStringLiteral("lista de contatos: %1 linhas\n\n").arg(w.lstagenda->itemCount());

    const char *sqlTodos = "select * from agenda order by nome";
    const Medida bare = medir([&] { consultaBruta(bruto, sqlTodos); });
    const Medida carga = medir([&] { w.carregaragenda(); });

    // The loader's steps one by one, in its order, each on the state the
    // step before left: emptying the full list, abrirconexao right after
    // (the first database call after a large list was freed), opening the
    // result set (every row read; the previous one freed), building the rows
    // (twelve fields read by position) and handing them to the view.
    const QStringList colunas = {"nome", "ddd", "tel", "cel", "msn", "skype",
                                 "estado", "cidade", "bairro", "endereco", "email", "site"};
    std::vector<double> tLimpar, tConexao, tAbrir, tLinhas, tEntregar;
    for (int i = 0; i < kRepeticoes; ++i) {
        QElapsedTimer t;
        t.start();
        w.lstagenda->clearItems();
        tLimpar.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        ModfuncBasicas::abrirconexao(modLocal::arqbanco, config::senhaBanco(), modLocal::tipobanco);
        tConexao.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        auto novo = store::Recordset::create();
        ModfuncBasicas::rs = novo;
        novo->open(QString::fromLatin1(sqlTodos), ModfuncBasicas::cn, store::CursorType::Keyset,
                   store::LockType::ReadOnly);
        tAbrir.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        std::vector<int> indices;
        for (const QString &c : colunas)
            indices.push_back(novo->fieldIndex(c));
        platform::ListRows linhas;
        linhas.reserve(novo->recordCount());
        for (; !novo->eof(); novo->moveNext()) {
            linhas.beginRow();
            linhas.addCell(QString::number(linhas.size() + 1));
            for (int indice : indices)
                linhas.addCell(novo->textOrEmpty(indice));
            linhas.endRow();
        }
        tLinhas.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        w.lstagenda->setItemRows(std::move(linhas));
        tEntregar.push_back(t.nsecsElapsed() / 1e6);
    }
    auto resumo = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return Medida{v.front(), v[v.size() / 2]};
    };
    // Reading by name, as callers that read a few values do.
    const Medida porNome = medir([&] {
        qsizetype soma = 0;
        store::Recordset &r = *ModfuncBasicas::rs;
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            for (const QString &c : colunas)
                soma += r.value(c).toString().size();
        }
        if (soma < 0)
            out << soma;
    });

    out << "carregaragenda (100.000 linhas):\n";
    linha(out, "consulta SQLCipher pura (prepare/step, 12 col.)", bare);
    linha(out, "carregaragenda", carga);
    out << "  os passos dele, um a um:\n";
    linha(out, "  esvaziar a lista cheia", resumo(tLimpar));
    linha(out, "  abrirconexao logo depois", resumo(tConexao));
    linha(out, "  Recordset::open (lê todas as linhas)", resumo(tAbrir));
    linha(out, "  montar as linhas (12 campos por posição)", resumo(tLinhas));
    linha(out, "  entregar à lista (setItemRows)", resumo(tEntregar));
    linha(out, "  (à parte) Recordset::value por nome, 12 x 100.000", porNome);
    out << QStringLiteral("  razão carregaragenda / consulta pura: %1 (meta: até 2,0)\n\n")
               .arg(carga.mediana / bare.mediana, 0, 'f', 2);

    out << "uma tecla no filtro \"Nome do contato\" (carregarfiltro):\n";
    w.cbonome->setText(QStringLiteral("Nome do contato"));
    for (const char *texto : {"a", "ana", "silva", "juliana sá", "zzz"}) {
        w.txtfiltro->blockSignals(true);
        w.txtfiltro->setText(QString::fromUtf8(texto));
        w.txtfiltro->blockSignals(false);
        const QByteArray padrao = "%" + QByteArray(texto) + "%";
        int linhasBrutas = 0;
        const Medida b = medir([&] {
            linhasBrutas = consultaBruta(bruto, "select * from agenda where nome like ? order by nome",
                                         padrao.constData());
        });
        const Medida f = medir([&] { w.carregarfiltro(); });
        out << QStringLiteral("  texto \"%1\": %2 linhas\n").arg(QString::fromUtf8(texto)).arg(w.lstagenda->itemCount());
        linha(out, "    consulta pura", b);
        linha(out, "    carregarfiltro", f);
        out << QStringLiteral("    razão %1; meta da tecla: < 50 ms\n")
                   .arg(f.mediana / b.mediana, 0, 'f', 2);
        if (linhasBrutas != w.lstagenda->itemCount())
            out << "    AVISO: contagens diferentes\n";
    }

    // The same loader with glibc's fast bins turned off for the rest of the
    // run. Emptying a full list frees about 1.3 million small strings; with
    // fast bins they are merged only at the next larger allocation (the
    // loader's next database call), all at once.
    mallopt(M_MXFAST, 0);
    w.carregaragenda();
    const Medida bareSem = medir([&] { consultaBruta(bruto, sqlTodos); });
    const Medida cargaSem = medir([&] { w.carregaragenda(); });
    out << "\ncom mallopt(M_MXFAST, 0) (sem fast bins do glibc):\n";
    linha(out, "consulta SQLCipher pura", bareSem);
    linha(out, "carregaragenda", cargaSem);
    out << QStringLiteral("  razão %1\n").arg(cargaSem.mediana / bareSem.mediana, 0, 'f', 2);

    out.flush();
    sqlite3_close(bruto);
    return 0;
}
