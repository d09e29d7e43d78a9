// The HTML and text exports of a contact-like list of 100,000 rows and 13
// columns, each beside a bare write of the same bytes in the same run.
// Prints figures and ratios. The export runs on the GUI thread, one row
// after another, so beyond the write its cost is mostly reading the list's
// texts; the progress bar should cost nothing noticeable.
//
//   export_bench [folder]   (default: a temporary folder)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench_util.h"

#include "output/c_relatorios.h"
#include "output/exportacao.h"
#include "output/exportwriter.h"
#include "platform/commondialog.h"
#include "platform/fonts.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "support/environment.h"

namespace {

constexpr int kLinhas = 100000;
constexpr int kRodadas = 10;

const char *const kNomes[] = {"Ana",      "Bruno",  "Carla",   "Daniel", "Érica",   "Fábio",
                              "Gabriela", "Heitor", "Isabela", "João",   "Larissa", "Márcio"};
const char *const kSobrenomes[] = {"Silva", "Souza",  "Oliveira", "Santos",    "Araújo",
                                   "Lima",  "Gomes",  "Ribeiro",  "Conceição", "Sá"};
const char *const kCidades[] = {"São Paulo", "Rio de Janeiro", "Belo Horizonte", "Curitiba",
                                "Porto Alegre", "Goiânia", "Maceió"};
const char *const kEstados[] = {"SP ", "RJ ", "MG ", "PR ", "RS ", "GO ", "AL "};

void encher(platform::ListView &lista)
{
    for (const char *h : {"ID", "Nome do contato", "DDD", "Telefone", "Celular", "MSN", "Skype",
                          "Estado", "Cidade", "Bairro", "Endereço", "E-mail", "Site"})
        lista.addColumn(QString::fromUtf8(h), 1440);
    bench::Sorteio sorteio;
    std::vector<QStringList> linhas;
    linhas.reserve(kLinhas);
    for (int i = 1; i <= kLinhas; ++i) {
        const QString nome = QStringLiteral("%1 %2 %3 ")
                                 .arg(QString::fromUtf8(kNomes[sorteio(std::size(kNomes))]),
                                      QString::fromUtf8(kSobrenomes[sorteio(std::size(kSobrenomes))]),
                                      QString::fromUtf8(kSobrenomes[sorteio(std::size(kSobrenomes))]));
        const QString usuario = nome.section(' ', 0, 0).toLower() + QString::number(i);
        const int cidade = int(sorteio(std::size(kCidades)));
        linhas.push_back({
            QString::number(i),
            nome,
            QString::number(11 + sorteio(88)) + " ",
            QStringLiteral("%1-%2 ").arg(3000 + sorteio(6000)).arg(sorteio(10000), 4, 10, QChar('0')),
            QStringLiteral("9%1-%2 ").arg(8000 + sorteio(2000)).arg(sorteio(10000), 4, 10, QChar('0')),
            usuario + "@hotmail.com ",
            usuario + ".skype ",
            QString::fromUtf8(kEstados[cidade]),
            QString::fromUtf8(kCidades[cidade]) + " ",
            QStringLiteral("Jardim das Flores "),
            QStringLiteral("Rua São João, %1 ").arg(sorteio(3000)),
            usuario + "@exemplo.com.br ",
            QStringLiteral("www.") + usuario + ".com.br ",
        });
    }
    lista.setItems(std::move(linhas));
}

QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void gravarBruto(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    f.close();
}

void gravarSeguro(const QString &caminho, const QByteArray &bytes)
{
    QSaveFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.commit();
}

// The table alone into an open file, with or without a bar to move.
void tabela(const platform::ListView &lista, platform::ProgressBar *barra, const QString &caminho,
            bool html)
{
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    output::ExportWriter w(f, html ? output::ExportWriter::Mode::Html : output::ExportWriter::Mode::Text);
    output::c_relatorios rel;
    rel.Progresbar(barra);
    if (html)
        rel.Exportar_listaparaHTML(lista, w);
    else
        rel.Exportar_listaparaTXT(lista, w, true);
    w.flush();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installFontSubstitutions();

    testing_support::TestEnvironment env;
    QTemporaryDir temporaria;
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporaria.path();

    // The bar sits in a shown window, as on the main window's tab.
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    platform::ListView lista;
    auto *barra = new platform::ProgressBar(&janela);
    layout->addWidget(barra);
    janela.resize(900, 60);
    janela.show();
    barra->hide();
    encher(lista);

    platform::CommonDialog dialogo;
    const auto exportar = [&](void (*f)(QWidget *, platform::CommonDialog &, const output::ListaExportacao &),
                              const QString &caminho) {
        env.files->answer(caminho);
        env.messages->answer(platform::MsgResult::No);
        f(&janela, dialogo, {&lista, barra, QStringLiteral("Relatórios de agenda de telefones"),
                             QStringLiteral("Salvar agenda de telefones")});
    };

    const QString html = QDir(pasta).filePath("export_bench.html");
    const QString txt = QDir(pasta).filePath("export_bench.txt");
    const QString bruto = QDir(pasta).filePath("export_bench.bruto");

    std::printf("Export of %d rows x %d columns into %s; %d interleaved rounds: the first (cold), then "
                "min / median of the others, in ms\n",
                lista.itemCount(), lista.columnCount(), qPrintable(pasta), kRodadas);
    for (const bool ehHtml : {true, false}) {
        const QString &arquivo = ehHtml ? html : txt;
        const auto exportador = ehHtml ? output::exportarHTML : output::exportarTXT;
        exportar(exportador, arquivo);
        const QByteArray bytes = ler(arquivo);

        enum { Exportacao, Simples, Segura, ComBarra, SemBarra, Nulo, kMedidas };
        std::vector<double> tempos[kMedidas];
        // Every step writes a file of its own that does not exist yet, so no
        // step pays for freeing what another one wrote.
        const auto medir = [&](int qual, const std::function<void()> &passo) {
            QFile::remove(arquivo);
            QFile::remove(bruto);
            QCoreApplication::processEvents(); // paints left by the step before
            tempos[qual].push_back(bench::ms(passo));
        };
        for (int rodada = 0; rodada < kRodadas; ++rodada) {
            medir(Exportacao, [&] { exportar(exportador, arquivo); });
            medir(Simples, [&] { gravarBruto(bruto, bytes); });
            medir(Segura, [&] { gravarSeguro(bruto, bytes); });
            barra->show();
            medir(ComBarra, [&] { tabela(lista, barra, bruto, ehHtml); });
            barra->hide();
            medir(SemBarra, [&] { tabela(lista, nullptr, bruto, ehHtml); });
            medir(Nulo, [&] { tabela(lista, nullptr, QStringLiteral("/dev/null"), ehHtml); });
        }
        bench::Medida m[kMedidas];
        for (int i = 0; i < kMedidas; ++i)
            m[i] = bench::resumo(tempos[i]);
        const auto linha = [&](const char *nome, int i) {
            std::printf("  %-58s %7.1f %7.1f %7.1f\n", nome, m[i].frio, m[i].minimo, m[i].mediana);
        };
        std::printf("\n%s: %.1f MiB\n", ehHtml ? "HTML" : "TXT", double(bytes.size()) / (1 << 20));
        linha("export (dialog to question; temporary file, sync, rename)", Exportacao);
        linha("bare write of the same bytes (QFile)", Simples);
        linha("bare safe write of the same bytes (QSaveFile: sync, rename)", Segura);
        linha("table alone into a file, bar shown and moved per row", ComBarra);
        linha("table alone into a file, no bar", SemBarra);
        linha("table alone into /dev/null, no bar (encoding only)", Nulo);
        std::printf("  ratio export / bare safe write   %.2f (cold)  %.2f (min)  %.2f (median); target %s\n",
                    m[Exportacao].frio / m[Segura].frio, m[Exportacao].minimo / m[Segura].minimo,
                    m[Exportacao].mediana / m[Segura].mediana, ehHtml ? "2.0" : "3.5");
        std::printf("  ratio export / bare write        %.2f (min)  %.2f (median)\n",
                    m[Exportacao].minimo / m[Simples].minimo, m[Exportacao].mediana / m[Simples].mediana);
        std::printf("  ratio table with bar / without   %.2f (min)  %.2f (median)\n",
                    m[ComBarra].minimo / m[SemBarra].minimo, m[ComBarra].mediana / m[SemBarra].mediana);
    }
    QFile::remove(html);
    QFile::remove(txt);
    QFile::remove(bruto);
    return 0;
}
