#include "output/c_relatorios.h"

#include <QObject>
#include <QVarLengthArray>
#include <algorithm>

#include "output/exportwriter.h"
#include "platform/listview.h"
#include "platform/progressbar.h"

namespace output {

namespace {

// The rows' texts lie apart in memory, so reading them one after the other
// mostly waits for memory: asking early for a row a little ahead hides that
// wait behind the work on the rows before it.
constexpr int kPrefetchAhead = 4;

} // namespace

// Lengths and cuts count UTF-16 units, as the list holds its texts; the text
// file writes one byte per unit, so the columns line up whatever the text.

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

int c_relatorios::limite(int coluna) const
{
    return coluna == 1 ? kLimitePrimeiraColuna : m_maxLetra;
}

QString c_relatorios::RepetirLetra(const QString &letra, int n)
{
    return n < 2 ? letra : letra.repeated(n);
}

// Each column starts at its header's length and is widened by every cell in
// turn.
void c_relatorios::medirLarguras(const platform::ListView &ListView)
{
    const int M = ListView.itemCount();
    const int N = ListView.columnCount();
    const platform::ListItemsModel &itens = *ListView.itemsModel();
    m_larguras.assign(size_t(N), 0);
    for (int c = 1; c <= N; ++c)
        m_larguras[size_t(c - 1)] = int(ListView.columnHeader(c - 1).text.size());
    m_limites.resize(size_t(N));
    for (int c = 1; c <= N; ++c)
        m_limites[size_t(c - 1)] = limite(c);
    QVarLengthArray<QAnyStringView, 32> celulas(N);
    for (int r = 0; r < M; ++r) {
        itens.prefetchRow(r + kPrefetchAhead);
        itens.cellViews(r, celulas.data(), N);
        for (int c = 1; c <= N; ++c)
            AjustarLargura(m_larguras, celulas[c - 1], c, m_limites[size_t(c - 1)]);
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

    // A line is written in one call: of each cell what fits its column, then
    // the blanks up to the next one. An empty cell is blanks only.
    QVarLengthArray<QAnyStringView, 32> celulas(N);
    QVarLengthArray<qsizetype, 32> tomar(N);
    QVarLengthArray<qsizetype, 32> brancos(N);
    for (int r = 1; r <= M; ++r) {
        itens.prefetchRow(r - 1 + kPrefetchAhead);
        itens.cellViews(r - 1, celulas.data(), N);
        for (int c = 1; c <= N; ++c) {
            const QAnyStringView texto = celulas[c - 1];
            const int largura = m_larguras[size_t(c - 1)];
            const int cap = m_limites[size_t(c - 1)];
            const qsizetype n = texto.size();
            if (n == 0) {
                tomar[c - 1] = 0;
                brancos[c - 1] = largura + 2;
            } else if (n >= cap) {
                tomar[c - 1] = cap;
                brancos[c - 1] = 2;
            } else {
                tomar[c - 1] = n;
                brancos[c - 1] = largura - n + 2;
            }
        }
        arquivo.tableLine(celulas.constData(), tomar.constData(), brancos.constData(), N);
        definirBarra(double(r) / double(M) * 100.0);
    }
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

    QVarLengthArray<QAnyStringView, 32> celulas(N);
    for (int r = 1; r <= M; ++r) {
        itens.prefetchRow(r - 1 + kPrefetchAhead);
        itens.cellViews(r - 1, celulas.data(), N);
        arquivo.listRow("<tr>\r\n", "<td nowrap>", celulas.constData(), N, "&nbsp;</td>\r\n",
                        "</tr>\r\n");
        if (m_barraAceita)
            definirBarra(double(r) / double(M) * 100.0);
    }
    arquivo.ascii("</table>\r\n");
    definirBarra(0.001);
    return true;
}

} // namespace output
