// The contact list loader and the filter keystrokes over 100,000 contacts,
// each beside the bare SQLCipher query stepping the same rows, the two run
// in turn (bare, loader, bare, loader ...) so that a drift of the shared
// machine's speed hits both alike. Each figure: the first (cold) run, then
// the median and the minimum of the rest. Also the view's layout and paint
// after a load, the start-up (handles opened, first keystroke against the
// later ones) and the memory a load keeps (each in a process of its own).
// Targets: loader and keystroke within 1.5x the bare query; the memory of
// 100,000 loaded contacts within 3x their bytes over the empty program.
//
//   loaders_bench            the figures above
//   loaders_bench --escala   the same loader at 10,000, 100,000 and 1,000,000
//                            contacts (about a minute)
#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTextStream>
#include <malloc.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <sqlcipher/sqlite3.h>

#include "bench_util.h"

#include "agenda/forms.h"
#include "agenda/frmprincipal.h"
#include "platform/combobox.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/textbox.h"
#include "store/config.h"
#include "store/connection.h"
#include "store/jettext.h"
#include "store/modules.h"
#include "store/physicalhandle.h"
#include "support/environment.h"

namespace {

using bench::Medida;
using bench::ms;
using bench::resumo;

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
    // As large a page cache as the store gives its handles here, so both
    // sides read decrypted pages.
    sqlite3_exec(db, "PRAGMA cache_size=-524288", nullptr, nullptr, nullptr);
    return db;
}

void encherAgenda(sqlite3 *db, int kContatos)
{
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into agenda (nome, ddd, tel, cel, msn, skype, estado, cidade, bairro, "
                       "endereco, email, site, nascimento, fax, local) values "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'nenhum')",
                       -1, &st, nullptr);
    bench::Sorteio sorteio;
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

// The two sides in turn, the baseline first in every round.
std::pair<Medida, Medida> alternar(int rodadas, const std::function<void()> &base,
                                   const std::function<void()> &medido)
{
    std::vector<double> a, b;
    for (int i = 0; i < rodadas; ++i) {
        a.push_back(ms(base));
        b.push_back(ms(medido));
    }
    return {resumo(a), resumo(b)};
}

void linha(QTextStream &out, const char *oque, const Medida &m)
{
    out << QStringLiteral("  %1 frio %2 ms, mediana %3 ms (mínimo %4 ms)\n")
               .arg(QString::fromUtf8(oque), -44)
               .arg(m.frio, 7, 'f', 1)
               .arg(m.mediana, 7, 'f', 1)
               .arg(m.minimo, 0, 'f', 1);
}

void razao(QTextStream &out, const Medida &base, const Medida &medido, const char *meta)
{
    out << QStringLiteral("  razão (mediana) %1, frio %2; meta: %3\n")
               .arg(medido.mediana / base.mediana, 0, 'f', 2)
               .arg(medido.frio / base.frio, 0, 'f', 2)
               .arg(QString::fromUtf8(meta));
}

// The process's peak and current resident memory, in KiB.
std::pair<long, long> memoria()
{
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    long pico = 0, atual = 0;
    for (const QByteArray &l : f.readAll().split('\n')) {
        if (l.startsWith("VmHWM:"))
            pico = l.mid(6).trimmed().split(' ').front().toLong();
        if (l.startsWith("VmRSS:"))
            atual = l.mid(6).trimmed().split(' ').front().toLong();
    }
    return {pico, atual};
}

const char *const kSqlTodos = "select * from agenda order by nome";

// The bytes of the contacts' own values, every column.
double bytesDasLinhas(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "select * from agenda", -1, &st, nullptr);
    double soma = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < n; ++i)
            soma += sqlite3_column_bytes(st, i);
    sqlite3_finalize(st);
    return soma;
}

// A database of n contacts in pasta/dados.mde.
void gravarBanco(const QString &pasta, int n, QTextStream &out)
{
    testing_support::TestEnvironment env;
    env.makeDatabase();
    sqlite3 *db = abrirBruto(env.databasePath());
    const double t = ms([&] { encherAgenda(db, n); });
    sqlite3_close(db);
    QFile::remove(pasta + "/dados.mde");
    QFile::copy(env.databasePath(), pasta + "/dados.mde");
    out << QStringLiteral("%1 contatos gravados em %2 ms (arquivo de %3 MiB)\n")
               .arg(n)
               .arg(t, 0, 'f', 0)
               .arg(double(QFileInfo(pasta + "/dados.mde").size()) / (1 << 20), 0, 'f', 1);
    out.flush();
}

// A process of its own: the program started on the database of pasta, as
// a person starts it; prints what start-up cost and kept.
int processoDeInicio(const QString &pasta)
{
    QTextStream out(stdout);
    testing_support::TestEnvironment env;
    const auto [picoAntes, rssAntes] = memoria();
    QFile::copy(pasta + "/dados.mde", env.databasePath());
    agenda::frmprincipal *w = nullptr;
    const double inicio = ms([&] {
        w = &forms::frmprincipal();
        w->show();
        QCoreApplication::processEvents();
    });
    const int aberturas = store::poolStats().physicalOpens;
    const auto [pico, rss] = memoria();
    int cache = 0, maximo = 0;
    if (ModfuncBasicas::cn && ModfuncBasicas::cn->handle())
        sqlite3_db_status(ModfuncBasicas::cn->handle()->db, SQLITE_DBSTATUS_CACHE_USED, &cache, &maximo,
                          0);
    // The first keystroke after start-up, then the same one again.
    w->cbonome->setText(QStringLiteral("Nome do contato"));
    w->txtfiltro->blockSignals(true);
    w->txtfiltro->setText(QStringLiteral("a"));
    w->txtfiltro->blockSignals(false);
    std::vector<double> teclas;
    for (int i = 0; i < 6; ++i)
        teclas.push_back(ms([&] { w->carregarfiltro(); }));
    const Medida tecla = resumo(teclas);
    out << QStringLiteral("cache %1 ").arg(cache / 1024);
    out << QStringLiteral("inicio %1 aberturas %2 pico %3 rss %4 primeira %5 seguintes %6 abertasdepois %7 linhas %8\n")
               .arg(inicio, 0, 'f', 1)
               .arg(aberturas)
               .arg(pico - picoAntes)
               .arg(rss - rssAntes)
               .arg(tecla.frio, 0, 'f', 1)
               .arg(tecla.mediana, 0, 'f', 1)
               .arg(store::poolStats().physicalOpens)
               .arg(w->lstagenda->itemCount());
    return 0;
}

QMap<QString, double> rodarInicio(const QString &pasta)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--inicio"), pasta});
    p.waitForFinished(-1);
    QMap<QString, double> v;
    const QList<QByteArray> partes = p.readAllStandardOutput().trimmed().split(' ');
    for (int i = 0; i + 1 < partes.size(); i += 2)
        v[QString::fromLatin1(partes[i])] = partes[i + 1].toDouble();
    return v;
}

// The loader at several sizes beside the bare query.
int escala()
{
    QTextStream out(stdout);
    out << "carregaragenda e a consulta pura por tamanho (3 rodadas alternadas):\n";
    double anterior = 0, anteriorBruta = 0;
    for (const int n : {10000, 100000, 1000000}) {
        testing_support::TestEnvironment env;
        env.makeDatabase();
        sqlite3 *bruto = abrirBruto(env.databasePath());
        encherAgenda(bruto, n);
        agenda::frmprincipal &w = forms::frmprincipal();
        const auto [b, c] = alternar(4, [&] { consultaBruta(bruto, kSqlTodos); },
                                     [&] { w.carregaragenda(); });
        out << QStringLiteral("%1 contatos:\n").arg(n);
        linha(out, "consulta pura", b);
        linha(out, "carregaragenda", c);
        // Pages the load had to read (and decrypt) again from the file.
        int falta = 0, maximo = 0;
        sqlite3 *db = ModfuncBasicas::cn->handle()->db;
        sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &falta, &maximo, 1);
        w.carregaragenda();
        db = ModfuncBasicas::cn->handle()->db;
        sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &falta, &maximo, 0);
        int usado = 0;
        sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_USED, &usado, &maximo, 0);
        out << QStringLiteral("  páginas lidas do arquivo de novo numa recarga: %1; cache de páginas %2 MiB\n")
                   .arg(falta)
                   .arg(double(usado) / (1 << 20), 0, 'f', 1);
        if (anterior > 0)
            out << QStringLiteral("  crescimento para 10x as linhas: consulta %1x, carregaragenda %2x\n")
                       .arg(b.mediana / anteriorBruta, 0, 'f', 1)
                       .arg(c.mediana / anterior, 0, 'f', 1);
        out.flush();
        anterior = c.mediana;
        anteriorBruta = b.mediana;
        sqlite3_close(bruto);
        platform::unloadAllForms();
        platform::flushUnloadedForms();
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installFontSubstitutions();
    QTextStream out(stdout);
    if (argc > 2 && qstrcmp(argv[1], "--inicio") == 0)
        return processoDeInicio(QString::fromLocal8Bit(argv[2]));
    if (argc > 1 && qstrcmp(argv[1], "--escala") == 0)
        return escala();

    QTemporaryDir vazio, cheio;
    gravarBanco(vazio.path(), 0, out);
    gravarBanco(cheio.path(), 100000, out);

    testing_support::TestEnvironment env;
    QFile::copy(cheio.path() + "/dados.mde", env.databasePath());
    sqlite3 *bruto = abrirBruto(env.databasePath());
    const double bytes = bytesDasLinhas(bruto);
    agenda::frmprincipal &w = forms::frmprincipal();
    w.show();
    QCoreApplication::processEvents();
    out << QStringLiteral("lista de contatos: %1 linhas; os valores delas: %2 MiB\n\n")
               .arg(w.lstagenda->itemCount())
               .arg(bytes / (1 << 20), 0, 'f', 1);

    const auto [bare, carga] = alternar(kRepeticoes + 1, [&] { consultaBruta(bruto, kSqlTodos); },
                                        [&] { w.carregaragenda(); });
    // The load as the person sees it: the rows, then the view laid out and
    // painted (a grab paints what a shown list would).
    const auto [bare2, cargaVista] = alternar(
        kRepeticoes + 1, [&] { consultaBruta(bruto, kSqlTodos); },
        [&] {
            w.carregaragenda();
            w.lstagenda->grab();
        });
    std::vector<double> vista;
    for (int i = 0; i < kRepeticoes + 1; ++i) {
        w.lstagenda->clearItems();
        w.carregaragenda();
        vista.push_back(ms([&] { w.lstagenda->grab(); }));
    }

    out << "carregaragenda (100.000 linhas):\n";
    linha(out, "consulta SQLCipher pura (prepare/step, 12 col.)", bare);
    linha(out, "carregaragenda", carga);
    razao(out, bare, carga, "até 1,5");
    linha(out, "consulta pura (segunda série)", bare2);
    linha(out, "carregaragenda + layout e pintura da lista", cargaVista);
    razao(out, bare2, cargaVista, "");
    linha(out, "só o layout e a pintura depois da carga", resumo(vista));
    out << "\n";

    out << "uma tecla no filtro \"Nome do contato\" (carregarfiltro):\n";
    w.cbonome->setText(QStringLiteral("Nome do contato"));
    for (const char *texto : {"a", "ana", "silva", "juliana sá", "zzz"}) {
        w.txtfiltro->blockSignals(true);
        w.txtfiltro->setText(QString::fromUtf8(texto));
        w.txtfiltro->blockSignals(false);
        const QByteArray padrao = "%" + QByteArray(texto) + "%";
        int linhasBrutas = 0;
        const auto [b, f] = alternar(
            kRepeticoes + 1,
            [&] {
                linhasBrutas = consultaBruta(
                    bruto, "select * from agenda where nome like ? order by nome", padrao.constData());
            },
            [&] { w.carregarfiltro(); });
        out << QStringLiteral("  texto \"%1\": %2 linhas\n").arg(QString::fromUtf8(texto)).arg(w.lstagenda->itemCount());
        linha(out, "  consulta pura", b);
        linha(out, "  carregarfiltro", f);
        razao(out, b, f, "até 1,5");
        if (linhasBrutas != w.lstagenda->itemCount())
            out << "    AVISO: contagens diferentes\n";
    }
    out.flush();
    sqlite3_close(bruto);

    // Start-up and memory, each program in a process of its own.
    out << "\npartida do programa (processos à parte; memória além da do processo antes da janela):\n";
    const QMap<QString, double> semDados = rodarInicio(vazio.path());
    const QMap<QString, double> comDados = rodarInicio(cheio.path());
    for (const auto &[nome, v] : {std::pair{"banco vazio", semDados}, std::pair{"100.000 contatos", comDados}}) {
        out << QStringLiteral("  %1: partida %2 ms, arquivos abertos (derivações da chave) %3, "
                              "pico +%4 MiB, residente +%5 MiB (o cache de páginas %6 MiB)\n")
                   .arg(QString::fromUtf8(nome), -16)
                   .arg(v.value("inicio"), 0, 'f', 1)
                   .arg(v.value("aberturas"))
                   .arg(v.value("pico") / 1024, 0, 'f', 1)
                   .arg(v.value("rss") / 1024, 0, 'f', 1)
                   .arg(v.value("cache") / 1024, 0, 'f', 1);
        out << QStringLiteral("    primeira tecla \"a\" depois da partida %1 ms, as seguintes %2 ms "
                              "(mediana); arquivos abertos ao fim %3\n")
                   .arg(v.value("primeira"), 0, 'f', 1)
                   .arg(v.value("seguintes"), 0, 'f', 1)
                   .arg(v.value("abertasdepois"));
    }
    const double mib = bytes / (1 << 20);
    const double alem = (comDados.value("pico") - semDados.value("pico")) / 1024;
    out << QStringLiteral("  pico com 100.000 contatos além do banco vazio: %1 MiB = %2x os %3 MiB "
                          "dos valores (meta: até 3)\n")
               .arg(alem, 0, 'f', 1)
               .arg(alem / mib, 0, 'f', 2)
               .arg(mib, 0, 'f', 1);
    return 0;
}
