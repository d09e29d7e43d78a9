/*
 * Turns error numbers and failure descriptions from printing into Portuguese message boxes. The
 * sign of the number picks the path: negative numbers are read as the report engine's own codes,
 * zero and above get a general description plus the error the platform has on record. Building the
 * text is kept apart from showing it, so the wording can be had without opening a box. Failures
 * caught as exceptions skip the numbers and go through erroComum with their description.
 */
#include "output/mensagemerro.h"

#include <QHash>

#include "platform/errors.h"
#include "platform/recordederror.h"
#include "platform/report/report.h"
#include "platform/services.h"

namespace output {

namespace {

const QString kTitulo = QStringLiteral("Impressão");

// Takes the code left after the engine's base is subtracted. A code outside 1001 to 1007 gives an
// empty text.
QString textoMotor(qint64 codigo)
{
    switch (codigo) {
    case 1001: return QStringLiteral("É necessário existir uma impressora instalada no Windows");
    case 1002: return QStringLiteral("Não há registros a imprimir");
    case 1003: return QStringLiteral("Não foi definida a seção de detalhe do relatório");
    case 1004: return QStringLiteral("A configuração das seções de grupos está incorreta");
    case 1005: return QStringLiteral("Foi definido um cursor do tipo Forward-Only para o recordset do relatório.");
    case 1006: return QStringLiteral("A página configurada para o relatório não possuí espaço suficiente para a impressão");
    case 1007: return QStringLiteral("Já existe um relatório em andamento");
    default: return {};
    }
}

} // namespace

QString descricaoErro(int number)
{
    // Built on the first call and shared by the later ones, so a lookup costs one hash access.
    static const QHash<int, QString> tabela = {
        {3, QStringLiteral("Return sem GoSub")},
        {5, QStringLiteral("Chamada de procedimento ou argumento inválido")},
        {6, QStringLiteral("Estouro")},
        {7, QStringLiteral("Memória insuficiente")},
        {9, QStringLiteral("Subscrito fora do intervalo")},
        {10, QStringLiteral("Esta matriz é fixa ou está temporariamente bloqueada")},
        {11, QStringLiteral("Divisão por zero")},
        {13, QStringLiteral("Tipos incompatíveis")},
        {14, QStringLiteral("Espaço insuficiente para textos")},
        {16, QStringLiteral("Expressão muito complexa")},
        {17, QStringLiteral("Não é possível executar a operação solicitada")},
        {18, QStringLiteral("Ocorreu uma interrupção do usuário")},
        {20, QStringLiteral("Resume sem erro")},
        {28, QStringLiteral("Espaço de pilha insuficiente")},
        {35, QStringLiteral("Sub ou Function não definida")},
        {48, QStringLiteral("Erro ao carregar biblioteca")},
        {51, QStringLiteral("Erro interno")},
        {52, QStringLiteral("Nome ou número de arquivo incorreto")},
        {53, QStringLiteral("Arquivo não encontrado")},
        {54, QStringLiteral("Modo de arquivo incorreto")},
        {55, QStringLiteral("O arquivo já está aberto")},
        {57, QStringLiteral("Erro de E/S do dispositivo")},
        {58, QStringLiteral("O arquivo já existe")},
        {61, QStringLiteral("Disco cheio")},
        {62, QStringLiteral("Entrada após o final do arquivo")},
        {67, QStringLiteral("Excesso de arquivos")},
        {68, QStringLiteral("Dispositivo não disponível")},
        {70, QStringLiteral("Permissão negada")},
        {71, QStringLiteral("O disco não está pronto")},
        {75, QStringLiteral("Erro de acesso ao caminho ou arquivo")},
        {76, QStringLiteral("Caminho não encontrado")},
        {91, QStringLiteral("Variável de objeto ou variável do bloco With não definida")},
        {92, QStringLiteral("Loop For não inicializado")},
        {94, QStringLiteral("Uso inválido de Null")},
        {380, QStringLiteral("Valor de propriedade inválido")},
        {424, QStringLiteral("Objeto necessário")},
        {438, QStringLiteral("O objeto não dá suporte para esta propriedade ou método")},
        {482, QStringLiteral("Erro de impressora")},
    };
    // Zero has no row in the table, so without this test it would get the fallback text below
    // instead of an empty one.
    if (number == 0)
        return {};
    const auto it = tabela.constFind(number);
    if (it != tabela.constEnd())
        return *it;
    // A positive or negative number without a row ends here, for example 1000.
    return QStringLiteral("Erro definido pelo aplicativo ou pelo objeto");
}

QString textoMensagemErro(int Number)
{
    // The subtraction is done in 64 bits, so it cannot overflow an int. The base plus 1002 leaves
    // 1002, which gives the text about having no records to print.
    if (Number < 0)
        return textoMotor(qint64(Number) - platform::report::kObjectErrorBase);
    // For 11 this gives "Erro não previsto:11", a line break and "Divisão por zero". For 0 the
    // second line stays empty.
    QString texto = QStringLiteral("Erro não previsto:") + QString::number(Number) + QStringLiteral("\r\n")
                    + descricaoErro(Number);
    // The recorded error is read whatever Number is, and it adds a third line only when its own
    // number is not 0. It may therefore describe something other than Number.
    const platform::RecordedError &gravado = platform::recordedError();
    if (gravado.number != 0)
        texto += QStringLiteral("\r\n") + gravado.description;
    return texto;
}

void mensagemerro(int Number)
{
    // This is the same sign test as in textoMensagemErro. Change both together, or an engine
    // message will appear with the icon of an unexpected error.
    const platform::MsgIcon icone = Number < 0 ? platform::MsgIcon::Information : platform::MsgIcon::Critical;
    platform::msgBox(nullptr, textoMensagemErro(Number), icone, platform::MsgButtons::Ok, kTitulo);
}

void erroComum(QWidget *owner, const std::exception &e)
{
    // Reduces the exception to its text and hands it to the overload below, so both forms show the
    // same box.
    erroComum(owner, platform::describe(e));
}

void erroComum(QWidget *owner, const QString &descricao)
{
    // The box belongs to owner, whereas mensagemerro opens its box without a parent window.
    platform::msgBox(owner, QStringLiteral("Ocorreu o seguinte erro: ") + descricao,
                     platform::MsgIcon::Critical, platform::MsgButtons::Ok, QStringLiteral("Erro"));
}

} // namespace output
