#include "output/c_relatorios.h"

#include <QObject>
#include <algorithm>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "output/exportwriter.h"
#include "platform/listview.h"
#include "platform/progressbar.h"

namespace output {

// Lengths and cuts count UTF-16 units, as the list holds its texts; the text
// file writes one byte per unit, so the columns line up whatever the text.

namespace {

QStringView celula(const QStringList &celulas, int coluna)
{
    return coluna < celulas.size() ? QStringView(celulas.at(coluna)) : QStringView();
}

// The rows and their texts lie apart in memory: ask for the ones a few rows
// ahead early, so reading a long list waits less for memory.
constexpr int kAdiante = 16;

void pedirAdiante(const platform::ListItemsModel &itens, int r, int fim, bool textos)
{
    if (r + kAdiante < fim) {
        const QStringList &linha = itens.row(r + kAdiante);
        const char *p = reinterpret_cast<const char *>(linha.constData());
        const qsizetype bytes = linha.size() * qsizetype(sizeof(QString));
        for (qsizetype o = 0; o < bytes; o += 64)
            __builtin_prefetch(p + o);
    }
    if (textos && r + kAdiante / 2 < fim) {
        for (const QString &t : itens.row(r + kAdiante / 2))
            __builtin_prefetch(t.constData());
    }
}

// Writes rows 1 to M through escreverLinha(writer, cells) and calls
// depoisDaLinha(r) after each, in order, on the caller's thread. A long list
// is encoded in blocks on helper threads, which only read the list (the
// caller's thread waits in here, so nothing changes it meanwhile); each block
// is written and its rows reported as soon as it is its turn.
constexpr int kLinhasPorBloco = 2048;

int emParalelo() { return int(std::clamp(std::thread::hardware_concurrency(), 2u, 8u)); }

template <class EscreverLinha, class DepoisDaLinha>
void escreverLinhas(const platform::ListItemsModel &itens, int M, ExportWriter &arquivo,
                    const EscreverLinha &escreverLinha, const DepoisDaLinha &depoisDaLinha)
{
    if (M <= 2 * kLinhasPorBloco) {
        for (int r = 1; r <= M; ++r) {
            pedirAdiante(itens, r - 1, M, true);
            escreverLinha(arquivo, itens.row(r - 1));
            depoisDaLinha(r);
        }
        return;
    }

    // The pieces are used again and again: fresh memory for every block
    // would cost more than encoding it.
    std::mutex guarda;
    std::vector<std::unique_ptr<ExportWriter>> livres;
    const ExportWriter::Mode modo = arquivo.mode();
    const auto bloco = [&](int inicio, int fim) {
        std::unique_ptr<ExportWriter> pedaco;
        {
            const std::lock_guard<std::mutex> trava(guarda);
            if (!livres.empty()) {
                pedaco = std::move(livres.back());
                livres.pop_back();
            }
        }
        if (!pedaco)
            pedaco = std::make_unique<ExportWriter>(modo);
        pedaco->clear();
        for (int r = inicio; r < fim; ++r) {
            pedirAdiante(itens, r, fim, true);
            escreverLinha(*pedaco, itens.row(r));
        }
        return pedaco;
    };
    struct Bloco {
        int inicio;
        int fim;
        std::future<std::unique_ptr<ExportWriter>> pronto;
    };
    const int paralelos = emParalelo();
    std::deque<Bloco> blocos; // declared last: a failure below waits for them first
    int proxima = 0;
    const auto lancar = [&] {
        const int inicio = proxima;
        const int fim = std::min(M, inicio + kLinhasPorBloco);
        proxima = fim;
        blocos.push_back({inicio, fim, std::async(std::launch::async, bloco, inicio, fim)});
    };
    while (proxima < M && int(blocos.size()) < paralelos)
        lancar();
    while (!blocos.empty()) {
        Bloco atual = std::move(blocos.front());
        blocos.pop_front();
        if (std::unique_ptr<ExportWriter> livre = arquivo.append(atual.pronto.get())) {
            const std::lock_guard<std::mutex> trava(guarda);
            livres.push_back(std::move(livre));
        }
        if (proxima < M)
            lancar();
        for (int r = atual.inicio + 1; r <= atual.fim; ++r)
            depoisDaLinha(r);
    }
}

} // namespace

c_relatorios::c_relatorios() : m_letraTXT(QStringLiteral("*")), m_separadorCSV(QStringLiteral(";"))
{
}

void c_relatorios::Progresbar(QObject *objeto)
{
    if (EhProgressBar(objeto)) {
        m_barra = static_cast<platform::ProgressBar *>(objeto);
        m_barraAceita = true;
    } else {
        m_barraAceita = false;
    }
}

void c_relatorios::Max_LetraForFields(int valor) { m_maxLetra = std::max(0, valor); }

void c_relatorios::mLetraTXT(const QString &texto)
{
    m_letraTXT = texto.isEmpty() ? QStringLiteral(" ") : texto.left(1);
}

void c_relatorios::FieldEncloseCSV(const QString &texto) { m_encloseCSV = texto.left(1); }

void c_relatorios::FieldSeparatorCSV(const QString &texto) { m_separadorCSV = texto.left(1); }

bool c_relatorios::EhProgressBar(QObject *objeto)
{
    return qobject_cast<platform::ProgressBar *>(objeto) != nullptr;
}

void c_relatorios::definirBarra(double valor)
{
    if (m_barra)
        m_barra->setValue(valor);
}

void c_relatorios::AjustarLargura(std::vector<int> &larguras, QStringView texto, int coluna,
                                  int cap)
{
    const qsizetype n = texto.size();
    int &largura = larguras[size_t(coluna - 1)];
    if (n >= cap)
        largura = cap;
    else if (n > largura)
        largura = int(n);
}

int c_relatorios::limite(int coluna) const
{
    return coluna == 1 ? kLimitePrimeiraColuna : m_maxLetra;
}

QString c_relatorios::RepetirLetra(const QString &letra, int n)
{
    return n < 2 ? letra : letra.repeated(n);
}

// Each column starts at its header's length and is widened by every cell in
// turn. A long list is measured in parts on helper threads, each part from
// the header lengths; a column then takes its cap if any part reached it,
// otherwise the widest part, which is what measuring in one go gives.
void c_relatorios::medirLarguras(const platform::ListView &ListView)
{
    const int M = ListView.itemCount();
    const int N = ListView.columnCount();
    const platform::ListItemsModel &itens = *ListView.itemsModel();
    std::vector<int> cabecalhos(size_t(N), 0);
    for (int c = 1; c <= N; ++c)
        cabecalhos[size_t(c - 1)] = int(ListView.columnHeader(c - 1).text.size());
    const auto medir = [&](int inicio, int fim) {
        std::vector<int> larguras = cabecalhos;
        for (int r = inicio; r < fim; ++r) {
            pedirAdiante(itens, r, fim, false);
            const QStringList &celulas = itens.row(r);
            for (int c = 1; c <= N; ++c)
                AjustarLargura(larguras, celula(celulas, c - 1), c, limite(c));
        }
        return larguras;
    };
    const int partes = M > 4 * kLinhasPorBloco ? emParalelo() : 1;
    if (partes == 1) {
        m_larguras = medir(0, M);
        return;
    }
    std::vector<std::future<std::vector<int>>> medidas;
    for (int p = 0; p < partes; ++p)
        medidas.push_back(std::async(std::launch::async, medir, int(qint64(M) * p / partes),
                                     int(qint64(M) * (p + 1) / partes)));
    std::vector<std::vector<int>> parciais;
    for (auto &m : medidas)
        parciais.push_back(m.get());
    m_larguras.assign(size_t(N), 0);
    for (int c = 1; c <= N; ++c) {
        int largura = 0;
        bool noLimite = false;
        for (const std::vector<int> &parcial : parciais) {
            largura = std::max(largura, parcial[size_t(c - 1)]);
            noLimite = noLimite || parcial[size_t(c - 1)] == limite(c);
        }
        m_larguras[size_t(c - 1)] = noLimite ? limite(c) : largura;
    }
}

bool c_relatorios::Exportar_listaparaTXT(const platform::ListView &ListView, ExportWriter &arquivo,
                                         bool Encabezado)
{
    const int M = ListView.itemCount();
    if (M == 0)
        return false;
    const int N = ListView.columnCount();
    const platform::ListItemsModel &itens = *ListView.itemsModel();

    std::vector<QString> cabecalhos(static_cast<size_t>(N));
    for (int c = 1; c <= N; ++c)
        cabecalhos[size_t(c - 1)] = ListView.columnHeader(c - 1).text;
    medirLarguras(ListView);

    if (Encabezado) {
        for (int c = 1; c <= N; ++c) {
            const QString &cabecalho = cabecalhos[size_t(c - 1)];
            const int largura = m_larguras[size_t(c - 1)];
            const qsizetype n = cabecalho.size();
            // A header longer than its capped column is cut to the column, so
            // the columns below stay aligned.
            if (n > largura)
                arquivo.listText(QStringView(cabecalho).first(largura), 2);
            else
                arquivo.listText(cabecalho, largura - n + 2);
        }
        arquivo.endLine();
        for (int c = 1; c <= N; ++c)
            arquivo.listText(RepetirLetra(m_letraTXT, m_larguras[size_t(c - 1)]), 2);
        arquivo.endLine();
    }

    const auto linha = [this, N](ExportWriter &saida, const QStringList &celulas) {
        for (int c = 1; c <= N; ++c) {
            const QStringView texto = celula(celulas, c - 1);
            const int largura = m_larguras[size_t(c - 1)];
            const int cap = limite(c);
            const qsizetype n = texto.size();
            if (n == 0)
                saida.blanks(largura + 2);
            else if (n >= cap)
                saida.listText(texto.first(cap), 2);
            else
                saida.listText(texto, largura - n + 2);
        }
        saida.endLine();
    };
    escreverLinhas(itens, M, arquivo, linha,
                   [this, M](int r) { definirBarra(double(r) / double(M) * 100.0); });
    definirBarra(0.001);
    return true;
}

bool c_relatorios::Exportar_listaparaHTML(const platform::ListView &ListView, ExportWriter &arquivo)
{
    const int M = ListView.itemCount();
    if (M == 0)
        return false;
    const int N = ListView.columnCount();
    const platform::ListItemsModel &itens = *ListView.itemsModel();

    arquivo.ascii("<table border='2' align='center'>\r\n\r\n");
    arquivo.ascii("<tr>\r\n");
    for (int c = 1; c <= N; ++c) {
        arquivo.listText("<TH nowrap bgcolor='#FFFFCC'>", ListView.columnHeader(c - 1).text,
                         "</th>\r\n");
    }
    arquivo.ascii("</tr>\r\n");

    const auto linha = [N](ExportWriter &saida, const QStringList &celulas) {
        saida.ascii("<tr>\r\n");
        for (int c = 1; c <= N; ++c)
            saida.listText("<td nowrap>", celula(celulas, c - 1), "&nbsp;</td>\r\n");
        saida.ascii("</tr>\r\n");
    };
    escreverLinhas(itens, M, arquivo, linha, [this, M](int r) {
        if (m_barraAceita)
            definirBarra(double(r) / double(M) * 100.0);
    });
    arquivo.ascii("</table>\r\n");
    definirBarra(0.001);
    return true;
}

} // namespace output
