/*
 * Prints one address label per contact, starting at a chosen label of a partly used sheet. The
 * constructor lays out the fields and connects the engine's events; the caller then sets
 * measurements, columns and start position, and Config does the rest. Config turns the start
 * position into a number of blank labels, and the event handlers use these up before they move
 * through the contacts. The counter m_salto and the record set m_rs are shared between Config and
 * the handlers.
 */
#include "output/rlt_Etiquetas.h"

#include "output/mensagemerro.h"
#include "output/reportdesign.h"
#include "output/reportsource.h"
#include "platform/errors.h"
#include "store/connection.h"
#include "store/modules.h"

namespace output {

namespace rep = platform::report;

namespace {

[[noreturn]] void estouro()
{
    throw platform::Error(QStringLiteral("Estouro"));
}

// Narrows to 16 bits only after the range check, so a value that does not fit throws instead of
// wrapping round.
qint16 em16Bits(int valor)
{
    if (valor < -32768 || valor > 32767)
        estouro();
    return qint16(valor);
}

} // namespace

rlt_Etiquetas::rlt_Etiquetas()
{
    setObjectName(QStringLiteral("rlt_Etiquetas"));
    Relatorio.titulo = QStringLiteral("Etiquetas");
    Relatorio.regua = true;
    Relatorio.paginareal = true;
    Relatorio.htmlunico = true;

    Det = &Relatorio.addSection(QStringLiteral("Det"), rep::Detail);
    // Starting size of a label in millimetres, which Largura and Altura replace.
    Det->width = 80.43;
    Det->height = 33.87;

    // The index is not the position on the label: city has index 4 but stands above the postcode,
    // which has index 3. Code that uses rpfDet must go by the index.
    struct Desenho {
        int indice;
        const char *campo;
        int left, top, width, height;
        double tamanho;
        bool negrito;
    };
    // Top to bottom: name, street, district, city and state, postcode.
    const Desenho desenho[] = {
        {0, "Nome", 240, 240, 4020, 225, 9, true},
        {1, "endereco", 240, 480, 4080, 225, 9, false},
        {2, "bairro", 240, 720, 4080, 225, 9, false},
        {4, "cidade", 240, 960, 4080, 225, 9, false},
        {3, "cep", 240, 1200, 4005, 240, 9.75, true},
    };
    for (const Desenho &d : desenho) {
        rep::ReportField &f = campoRelatorio(Relatorio, "rpfDet", *Det, d.indice, d.left, d.top,
                                             d.width, d.height,
                                             fonteRelatorio("Arial", d.tamanho, d.negrito));
        f.campo = QString::fromLatin1(d.campo);
        f.dataField = true;
        rpfDet[size_t(d.indice)] = &f;
    }
    rpfDet[1]->bordalargura = 11;
    rpfDet[3]->formato = QStringLiteral("#####-###");

    Relatorio.Inicio = [this](bool &flag, QVariant &) { Relatorio_Inicio(flag); };
    Relatorio.ValorCampo = [this](QString &campo, QVariant &valor) { Relatorio_ValorCampo(campo, valor); };
    Relatorio.ProximoRegistro = [this](QVariant &) { Relatorio_ProximoRegistro(); };
    Relatorio.Erro = [this](int numero) { Relatorio_Erro(numero); };
}

rlt_Etiquetas::~rlt_Etiquetas() = default;

void rlt_Etiquetas::Colunas(qint16 valor)
{
    // The check comes before the cast to 8 bits, where 256 would silently become 0.
    if (valor < 0 || valor > 255)
        estouro();
    Relatorio.labelColumns = quint8(valor);
    Relatorio.labelColumnGap = 0;
}

void rlt_Etiquetas::Largura(double valor) { Det->width = float(valor); }
void rlt_Etiquetas::Altura(double valor) { Det->height = float(valor); }
void rlt_Etiquetas::MargemEsquerda(double valor) { Relatorio.margemesquerda = valor; }
void rlt_Etiquetas::MargemSuperior(double valor) { Relatorio.margemsuperior = valor; }
void rlt_Etiquetas::MargemInferior(double valor) { Relatorio.margeminferior = valor; }

qint16 rlt_Etiquetas::salto(qint16 linha, qint16 coluna, int colunas)
{
    // Row 3, column 2 on a sheet of 2 columns gives (3 - 1) * 2 + (2 - 1) = 5 blank labels. A
    // column beyond the last counts as the last, so column 5 of 3 is taken as 3.
    const int c = std::max(colunas, 1);
    const int l = std::max<int>(linha, 1);
    const int k = std::min(std::max<int>(coluna, 1), c);
    // Each step is checked by itself: row 20000 with 2 columns fits at 19999 but fails at 39998.
    const qint16 linhasAntes = em16Bits(l - 1);
    const qint16 porLinhas = em16Bits(int(linhasAntes) * c);
    return em16Bits(int(porLinhas) + (k - 1));
}

void rlt_Etiquetas::Config()
{
    Relatorio.labelMode = true;
    Relatorio.labelCopies = 1;

    // Nothing is read before the counts are known to fit.
    if (Relatorio.labelColumns < 1)
        Relatorio.labelColumns = 1;
    const int colunas = Relatorio.labelColumns;
    if (m_colunaInicio > colunas)
        m_colunaInicio = qint16(colunas);
    // Worked out before the database is opened, so an overflow leaves no record set behind.
    m_salto = salto(m_linhaInicio, m_colunaInicio, colunas);

    ModfuncBasicas::conectar();
    m_rs = store::Recordset::create();
    m_rs->open(QStringLiteral("select * from agenda"), ModfuncBasicas::cn, store::CursorType::Keyset,
               store::LockType::ReadOnly);
    // With no contacts both moves are skipped and no record count is set.
    if (!m_rs->eof()) {
        m_rs->moveLast();
        m_rs->moveFirst();
        // Blank labels count as records too: 5 blanks and 12 contacts make 17.
        Relatorio.recordCount = qint64(m_salto) + m_rs->recordCount();
    }
    Relatorio.dataSource = recordsetSource(m_rs);
    Relatorio.Run(this);

    // The handlers read m_rs during the run, so it may be closed only once Run has returned.
    m_rs->close();
    m_rs.reset();
    unload();
}

void rlt_Etiquetas::Relatorio_Inicio(bool flag)
{
    if (!flag)
        m_rs->moveFirst();
}

void rlt_Etiquetas::Relatorio_ValorCampo(const QString &campo, QVariant &valor)
{
    // While blanks remain, each field gets an empty value and the record set is not touched.
    if (m_salto >= 1) {
        valor = QVariant();
        return;
    }
    // The city field prints two columns, for example "Recife / PE". The separator stays even when
    // both parts are empty.
    if (campo == QLatin1String("cidade")) {
        // A Null part counts as an empty text.
        valor = m_rs->value(QStringLiteral("cidade")).toString() + QStringLiteral(" / ")
                + m_rs->value(QStringLiteral("estado")).toString();
        return;
    }
    valor = m_rs->value(campo);
}

void rlt_Etiquetas::Relatorio_ProximoRegistro()
{
    // With 2 blanks the first two calls only count down and the set stays on the first contact,
    // which then fills the third label. Moving the set here as well would lose contacts.
    if (m_salto >= 1)
        --m_salto;
    else
        m_rs->moveNext();
}

void rlt_Etiquetas::Relatorio_Erro(int numero) { mensagemerro(numero); }

} // namespace output
