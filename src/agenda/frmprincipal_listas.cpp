#include "agenda/frmprincipal.h"

#include <QDate>
#include <QRegularExpression>
#include <optional>
#include <utility>

#include "agenda/editores.h"
#include "agenda/frmprincipal_interno.h"
#include "output/mensagemerro.h"
#include "platform/colors.h"
#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/errors.h"
#include "platform/listview.h"
#include "platform/services.h"
#include "platform/textbox.h"
#include "store/connection.h"
#include "store/modules.h"

namespace agenda {

using platform::resumeNext;

namespace {

using editores::aparar;

// A date typed day, month, year ("15/03/1980", "1-2-2000", "15/03/80").
// A two-digit year reads as the desktop reads it: 00 to 29 in this century,
// 30 to 99 in the last. Partial dates (a day and month alone, a number) are
// not dates: the filter then searches the text as typed, which finds
// nothing while the person is still typing.
QDate lerDataDigitada(const QString &s)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4}|\\d{2})$"));
    const auto m = re.match(s);
    if (!m.hasMatch())
        return {};
    int ano = m.captured(3).toInt();
    if (m.capturedLength(3) == 2)
        ano = platform::fullYear(ano);
    return QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
}

struct CampoFiltro {
    const char *texto;
    const char *coluna;
};

// The contact filter's fields: cbonome's text -> the column searched.
const CampoFiltro camposFiltro[] = {
    {"Nome do contato", "nome"},  {"DDD", "ddd"},       {"Telefone", "tel"},
    {"Celular", "cel"},           {"Fax", "fax"},       {"MSN", "msn"},
    {"Skype", "skype"},           {"Estado", "estado"}, {"Cidade", "cidade"},
    {"Bairro", "bairro"},         {"Endereço", "endereco"},
    {"Data de nascimento", "nascimento"},
};

const QStringList colunasAgenda = {"nome",   "ddd",    "tel",    "cel",      "msn",   "skype",
                                   "estado", "cidade", "bairro", "endereco", "email", "site"};

// Lets the previous result set go before a connection is opened: the
// connection it used then hands its handle back first, and the one opened
// next reuses it (one handle, one page cache, no second key derivation).
void soltarResultado() { ModfuncBasicas::rs = store::Recordset::create(); }

// Puts a new result set into rs and opens the query on cn; false when it
// cannot be opened. A damaged file is told (once per batch of loads). The
// rows are read as the list takes them.
bool abrirResultado(QWidget *dono, const QString &sql, const QVariantList &params)
{
    auto novo = store::Recordset::create();
    ModfuncBasicas::rs = novo;
    try {
        novo->openStreamed(sql, ModfuncBasicas::cn, store::CursorType::Keyset, params);
        return true;
    } catch (const std::exception &e) {
        if (store::isDamagedFile(e))
            interno::avisarBancoDanificado(dono, platform::describe(e));
        return false;
    }
}

// The positions of the named fields, looked up once per load; -1 for a
// field the result set lacks, whose cells then stay empty.
std::vector<int> indicesDosCampos(const store::Recordset &r, const QStringList &campos)
{
    std::vector<int> indices;
    indices.reserve(size_t(campos.size()));
    for (const QString &campo : campos) {
        int indice = -1;
        resumeNext([&] { indice = r.fieldIndex(campo); });
        indices.push_back(indice);
    }
    return indices;
}

// One cell of the current record as text (Null as an empty text); false,
// with the cell left as it was, when the field cannot be read.
bool lerCelula(const store::Recordset &r, int indice, QString &celula)
{
    return indice >= 0 && resumeNext([&] { celula = r.textOrEmpty(indice); });
}

// One cell of the current record added to the row being built: the stored
// text straight from the database, else the value as text; an empty cell
// for Null or a field that cannot be read.
void adicionarCelula(const store::Recordset &r, int indice, platform::ListRows &linha)
{
    if (indice >= 0) {
        QByteArrayView utf8;
        bool texto = false;
        if (resumeNext([&] { texto = r.storedText(indice, utf8); }) && texto) {
            linha.addCellUtf8(utf8);
            return;
        }
        QString celula;
        if (resumeNext([&] { celula = r.textOrEmpty(indice); })) {
            linha.addCell(celula);
            return;
        }
    }
    linha.addCell({});
}

// The running number as a cell, without a string of its own.
void adicionarNumero(int numero, platform::ListRows &linha)
{
    char16_t digitos[12];
    int n = 12;
    unsigned v = unsigned(numero);
    do {
        digitos[--n] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (numero < 0)
        digitos[--n] = u'-';
    linha.addCell(QStringView(digitos + n, 12 - n));
}

// Walks the open result set in rs as its rows are read; montar adds the
// cells of one list row from the current record. A failing end test or
// move ends the walk with the rows read so far; but when the query itself
// fails on a later row, the list stays empty and rs closed, as when it
// fails on the first (none when the rows cannot all be read).
template <class Montar>
std::optional<platform::ListRows> lerLinhas(QWidget *dono, Montar &&montar)
{
    platform::ListRows linhas;
    store::Recordset &r = *ModfuncBasicas::rs;
    for (;;) {
        bool fim = true;
        if (!resumeNext([&] { fim = r.eof(); }) || fim)
            break;
        linhas.beginRow();
        resumeNext([&] { linhas.setIdentity(r.rowIdentity()); });
        montar(r, int(linhas.size()) + 1, linhas);
        linhas.endRow();
        try {
            r.moveNext();
        } catch (const store::DatabaseError &e) {
            if (store::isDamagedFile(e))
                interno::avisarBancoDanificado(dono, platform::describe(e));
            resumeNext([&] { r.close(); });
            return std::nullopt;
        } catch (const std::exception &) {
            break;
        }
    }
    return linhas;
}

// The loaders of the four lists that open their own connection: running
// number, then the columns as stored.
void carregarLista(platform::ListView *lista, const QString &sql, const QVariantList &params,
                   const QStringList &colunas)
{
    resumeNext([&] { lista->clearItems(); });
    soltarResultado();
    resumeNext([] { ModfuncBasicas::conectar(); });
    if (!abrirResultado(lista->window(), sql, params))
        return;
    const std::vector<int> indices = indicesDosCampos(*ModfuncBasicas::rs, colunas);
    auto linhas = lerLinhas(lista->window(), [&](store::Recordset &r, int numero,
                                                 platform::ListRows &linha) {
        adicionarNumero(numero, linha);
        for (const int indice : indices)
            adicionarCelula(r, indice, linha);
    });
    if (linhas)
        resumeNext([&] { lista->setItemRows(std::move(*linhas)); });
}

} // namespace

QDate interno::lerDataGravada(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2})$"));
    const auto m = re.match(aparar(s));
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QStringList interno::camposDoFiltro()
{
    QStringList campos;
    for (const CampoFiltro &c : camposFiltro)
        campos << QString::fromUtf8(c.texto);
    return campos;
}

namespace {
int loteAberto = 0;           // how many batches of loads are running
QString danoPendente;         // the description that waits for the batch's end
} // namespace

void interno::avisarBancoDanificado(QWidget *dono, const QString &descricao)
{
    if (loteAberto > 0) {
        if (danoPendente.isEmpty())
            danoPendente = descricao;
        return;
    }
    output::erroComum(dono, descricao);
}

void frmprincipal::recarregarEmLote(const std::function<void()> &cargas)
{
    interno::LoteDeCargas lote(this);
    cargas();
}

interno::LoteDeCargas::LoteDeCargas(QWidget *dono) : m_dono(dono) { ++loteAberto; }

interno::LoteDeCargas::~LoteDeCargas()
{
    if (--loteAberto > 0 || danoPendente.isEmpty())
        return;
    const QString descricao = std::exchange(danoPendente, QString());
    resumeNext([&] { avisarBancoDanificado(m_dono, descricao); });
}

// ---------------------------------------------------------------------------
// List loaders

void frmprincipal::carregaragenda()
{
    carregarLista(lstagenda, QStringLiteral("select * from agenda order by nome"), {}, colunasAgenda);
}

void frmprincipal::carregaruteis()
{
    carregarLista(lstuteis, QStringLiteral("select * from uteis order by descricao"), {},
                  {QStringLiteral("descricao"), QStringLiteral("telefone")});
}

void frmprincipal::carregaranotacoes()
{
    carregarLista(lstanotacoes, QStringLiteral("select * from anotacoes order by titulo"), {},
                  {QStringLiteral("Titulo")});
}

void frmprincipal::carregarsenhas()
{
    QString sql = QStringLiteral("select * from senhas order by descricao");
    QVariantList params;
    const QString filtro = txtsenha->text();
    if (!aparar(filtro).isEmpty()) {
        // A prefix match on the text exactly as typed, blanks included.
        sql = QStringLiteral("select * from senhas where descricao like ? order by descricao");
        params << QVariant(filtro + QLatin1Char('%'));
    }
    carregarLista(lstsenhas, sql, params,
                  {QStringLiteral("descricao"), QStringLiteral("senha"), QStringLiteral("adicionais")});
}

void frmprincipal::carregarfiltro()
{
    const QString campo = cbonome->text();
    const CampoFiltro *escolhido = nullptr;
    for (const CampoFiltro &c : camposFiltro) {
        if (campo == QString::fromUtf8(c.texto))
            escolhido = &c;
    }
    const QString texto = aparar(txtfiltro->text());

    if (!escolhido) {
        // No such field: nothing to search, so the list stays empty.
        resumeNext([&] { lstagenda->clearItems(); });
        soltarResultado();
        resumeNext([] { ModfuncBasicas::conectar(); });
        return;
    }

    QString sql;
    QVariantList params;
    if (QLatin1String(escolhido->coluna) == QLatin1String("nascimento")) {
        // A whole date; the editor stores it with a trailing blank, so that
        // form is found as well.
        const QDate data = lerDataDigitada(texto);
        const QString valor = data.isValid() ? data.toString(QStringLiteral("yyyy/MM/dd")) : texto;
        sql = QStringLiteral("select * from agenda where (nascimento like ? or nascimento like ?) "
                             "order by nome");
        params << QVariant(valor) << QVariant(valor + QLatin1Char(' '));
    } else {
        // The typed % and _ keep their wildcard meaning.
        sql = QStringLiteral("select * from agenda where %1 like ? order by nome")
                  .arg(QLatin1String(escolhido->coluna));
        params << QVariant(QLatin1Char('%') + texto + QLatin1Char('%'));
    }
    carregarLista(lstagenda, sql, params, colunasAgenda);
}

void frmprincipal::carregarcompromisso(const QString &sql, const QVariantList &params)
{
    // The shared connection may have been closed by an earlier step (a good
    // sign-in, a removal): open one rather than show an empty list.
    if (!ModfuncBasicas::cnIsOpen())
        soltarResultado();
    resumeNext([] { ModfuncBasicas::garantirconexao(); });
    const bool aberto = abrirResultado(this, sql + QStringLiteral(" order by data, hora"), params);
    resumeNext([this] { lstcompromisso->clearItems(); });
    if (!aberto)
        return;

    const QDate hoje = platform::now().date();
    const std::vector<int> indices = indicesDosCampos(
        *ModfuncBasicas::rs, {QStringLiteral("id"), QStringLiteral("Data"), QStringLiteral("hora"),
                              QStringLiteral("Titulo"), QStringLiteral("local")});
    auto linhas = lerLinhas(this, [&](store::Recordset &r, int, platform::ListRows &linha) {
        QString celula;
        lerCelula(r, indices[0], celula);
        linha.addCell(celula);

        QString gravada;
        const bool lida = lerCelula(r, indices[1], gravada);
        const QDate data = lida ? interno::lerDataGravada(gravada) : QDate();
        linha.addCell((data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : gravada)
                      + QLatin1Char(' '));

        for (size_t i = 2; i < indices.size(); ++i) {
            celula.clear();
            lerCelula(r, indices[i], celula);
            linha.addCell(celula + QLatin1Char(' '));
        }

        linha.addCell(data.isValid() ? QString::number(hoje.daysTo(data)) + QStringLiteral(" dias")
                                     : QString());
    });
    if (linhas)
        resumeNext([&] { lstcompromisso->setItemRows(std::move(*linhas)); });
}

// ---------------------------------------------------------------------------
// Filters

void frmprincipal::txtfiltro_Change()
{
    if (aparar(txtfiltro->text()).isEmpty())
        carregaragenda();
    else
        carregarfiltro();
}

void frmprincipal::txtsenha_Change()
{
    carregarsenhas();
}

void frmprincipal::cmdfiltrar_Click()
{
    const QString data1 = cbodata1->value();
    const QString data2 = cbodata2->value();
    if (data1.isEmpty() || data2.isEmpty()) {
        platform::msgBox(this, QStringLiteral("As datas devem ser preenchidas!"),
                         platform::MsgIcon::Exclamation, platform::MsgButtons::Ok,
                         QStringLiteral("Filtrar"));
        return;
    }
    auto gravada = [](const QString &mostrada) {
        return QDate::fromString(mostrada, QStringLiteral("dd/MM/yyyy"))
            .toString(QStringLiteral("yyyy/MM/dd"));
    };
    carregarcompromisso(QStringLiteral("Select * from compromisso where Data between ? and ?"),
                        {QVariant(gravada(data1)), QVariant(gravada(data2))});
}

void frmprincipal::cmdtudo_Click()
{
    carregarcompromisso(QStringLiteral("Select * from compromisso"));
}

void frmprincipal::cbonome_GotFocus() { platform::setBackColor(cbonome, platform::focusColor()); }
void frmprincipal::cbonome_LostFocus() { platform::setBackColor(cbonome, platform::systemWindowColor()); }
void frmprincipal::txtfiltro_GotFocus() { platform::setBackColor(txtfiltro, platform::focusColor()); }
void frmprincipal::txtfiltro_LostFocus() { platform::setBackColor(txtfiltro, platform::systemWindowColor()); }
void frmprincipal::txtsenha_GotFocus() { platform::setBackColor(txtsenha, platform::focusColor()); }
void frmprincipal::txtsenha_LostFocus() { platform::setBackColor(txtsenha, platform::systemWindowColor()); }

} // namespace agenda
