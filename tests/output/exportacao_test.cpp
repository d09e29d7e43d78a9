/*
 * Runs the page and text exporters from the save dialog to the finished file, then checks the
 * bytes written, what the user was shown and the state left behind. A test fills the list, queues
 * the answers for the dialog and the message box, calls an exporter and reads back the file and
 * the recorded requests. Answers must be queued before the call, in the order they will be used.
 * The fixture records the values sent to the progress bar, so both their count and their order can
 * be checked. The last tests do without the fixture and check the date and time line alone.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "listas_apoio.h"
#include "output/exportacao.h"
#include "platform/commondialog.h"
#include "platform/mousepointer.h"
#include "platform/progressbar.h"
#include "support/environment.h"

using namespace output_testing;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

using Exportador = void (*)(QWidget *, platform::CommonDialog &, const output::ListaExportacao &);

const char kPergunta[] = "Os dados foram salvos com sucesso para arquivo, deseja abrir o arquivo agora?";

class Exportacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // Hidden at the start, so visivelDuranteTabela can stay true only if the export itself
        // shows the bar.
        barra.hide();
        // These two settings end up as the last lines of the footer. In the files © is the byte A9
        // and the long dash the byte 97, as in Windows-1252.
        env.settings->values.insert(QStringLiteral("Dexlo/Configurações/AvisoAutoria"),
                                    QStringLiteral("© 2026 Fulano — Dexlo"));
        env.settings->values.insert(QStringLiteral("Dexlo/Configurações/EnderecoSite"),
                                    QStringLiteral("https://exemplo.com.br"));
        // Runs inside the export, at the moment a value is set. The flags are and-ed, so one value
        // set with the bar hidden or without the hourglass turns them false for the rest of the
        // test. They start true, hence they prove something only when valores is not empty.
        QObject::connect(&barra, &platform::ProgressBar::valueSet, [this](double v) {
            valores.push_back(v);
            visivelDuranteTabela = visivelDuranteTabela && !barra.isHidden();
            ampulhetaDuranteTabela = ampulhetaDuranteTabela
                && platform::mousePointer() == platform::MousePointer::Hourglass;
        });
    }

    // The result points at the fixture's own list and bar, so it must not be kept beyond the test.
    output::ListaExportacao dados(const QString &titulo = QStringLiteral("Relatórios de Anotações"),
                                  const QString &tituloDialogo = QStringLiteral("Salvar relatório"))
    {
        return {&lista, &barra, titulo, tituloDialogo};
    }

    QString caminho(const QString &nome) const { return pasta.filePath(nome); }

    // A file that cannot be opened reads as empty, so a missing file fails a comparison with
    // expected text in the same way as an empty one.
    static QByteArray ler(const QString &arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A failed ASSERT leaves this helper but not the calling test, which then goes on without the
    // file.
    static void gravarArquivo(const QString &arquivo, const QByteArray &conteudo)
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

    // The export ended tidily: bar hidden, pointer back, dialog emptied,
    // exporter released.
    void esperarFimLimpo()
    {
        EXPECT_TRUE(barra.isHidden());
        EXPECT_EQ(platform::mousePointer(), platform::MousePointer::Default);
        EXPECT_TRUE(dialogo.FileName.isEmpty());
        // A cancelled dialog leaves the exporter set, so this helper fits only exports that got as
        // far as success or an error message.
        EXPECT_EQ(output::objrelatorios, nullptr);
    }

    // Declared first, so it is built before the widgets below and destroyed after them.
    testing_support::TestEnvironment env;
    QTemporaryDir pasta;
    platform::ListView lista;
    platform::ProgressBar barra;
    platform::CommonDialog dialogo;
    std::vector<double> valores;
    bool visivelDuranteTabela = true;
    bool ampulhetaDuranteTabela = true;
};

// ---- The files, byte for byte ---------------------------------------------

struct CasoArquivo {
    // Serves as the trace label and also as the file's extension: "lista." plus this.
    const char *nome;
    Exportador exportar;
    const char *filtro;
    std::vector<QByteArray> linhas; // "@" stands for the "Gerado" line
};

// Takes the lines by value, so the shared table keeps its "@" marks. No line may hold an "@" of
// its own, as each one is replaced.
std::vector<QByteArray> comGerado(std::vector<QByteArray> linhas, const QByteArray &gerado)
{
    for (QByteArray &l : linhas)
        l.replace("@", gerado);
    return linhas;
}

// Literals are split after some hex escapes because an escape swallows every hex digit that
// follows: "\xF5es" would take the e as part of the number. A text column is as wide as its
// longest entry plus two blanks, counted in UTF-16 units: "Łukasz 😀" has 6 + 1 + 2 = 9, so Nome
// takes 11. What the encoding lacks becomes a numeric entity in the page (Ł is &#321;) and a "?"
// per unit in the text, hence two for the emoji.
const CasoArquivo kArquivos[] = {
    {"html",
     output::exportarHTML,
     "Arquivos HTML(*.html)|*.html",
     {"<html>",
      "<head>",
      "<title>Relat\xF3rios de Anota\xE7\xF5" "es</title>",
      "<center><b>RELAT\xD3RIOS DE ANOTA\xC7\xD5" "ES</b><br></center>",
      "<br>",
      "<table border='2' align='center'>",
      "",
      "<tr>",
      "<TH nowrap bgcolor='#FFFFCC'>ID</th>",
      "<TH nowrap bgcolor='#FFFFCC'>Nome</th>",
      "<TH nowrap bgcolor='#FFFFCC'>Fone</th>",
      "</tr>",
      "<tr>",
      "<td nowrap>1&nbsp;</td>",
      "<td nowrap>Jos\xE9 &nbsp;</td>",
      "<td nowrap>3333-1234&nbsp;</td>",
      "</tr>",
      "<tr>",
      "<td nowrap>2&nbsp;</td>",
      "<td nowrap>&#321;ukasz &#128512;&nbsp;</td>",
      "<td nowrap>&nbsp;</td>",
      "</tr>",
      "</table>",
      "<BR><p><font face='Arial'><center>",
      "@<br>",
      "<br>",
      "Dexlo<br>",
      "<br>",
      "\xA9 2026 Fulano \x97 Dexlo<br>",
      "<p><a href='https://exemplo.com.br'>https://exemplo.com.br</a></p><br>",
      "</center></font></p>"}},
    {"txt",
     output::exportarTXT,
     "Arquivos de Texto(*.txt)|*.txt",
     {"Relat\xF3rios de Anota\xE7\xF5" "es",
      "",
      "ID  Nome       Fone       ",
      "**  *********  *********  ",
      "1   Jos\xE9       3333-1234  ",
      "2   ?ukasz ??  " "           ",
      "",
      "@",
      "",
      "Dexlo",
      "",
      "\xA9 2026 Fulano \x97 Dexlo",
      "https://exemplo.com.br"}},
};

TEST_F(Exportacao, WritesTheFileByteForByteAndOpensItOnYes)
{
    preencher(lista, {"ID", "Nome", "Fone"},
              {{"1", "José ", "3333-1234"}, {"2", QStringLiteral("Łukasz 😀"), ""}});
    // Read once before the exports, so the comparison holds only while the clock in use gives the
    // same text at each reading.
    const QByteArray gerado = output::textoGerado().toLatin1();
    for (const CasoArquivo &caso : kArquivos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = caminho(QStringLiteral("lista.") + caso.nome);
        // A name left over from another use of the dialog. The request checked below must carry an
        // empty one instead.
        dialogo.FileName = QStringLiteral("resto de um backup.mde");
        env.files->answer(arquivo);
        env.messages->answer(MsgResult::Yes);
        // Both cases share one environment, so the records are emptied for the counts below to
        // cover a single export.
        env.files->shown.clear();
        env.messages->shown.clear();
        env.shell->opened.clear();
        valores.clear();

        caso.exportar(nullptr, dialogo, dados(QStringLiteral("Relatórios de Anotações"),
                                              QStringLiteral("Salvar relatório em html")));

        EXPECT_EQ(ler(arquivo), linhasCRLF(comGerado(caso.linhas, gerado)));
        ASSERT_EQ(env.files->shown.size(), 1u);
        const platform::FileDialogRequest &pedido = env.files->shown[0];
        EXPECT_EQ(pedido.title, QStringLiteral("Salvar relatório em html"));
        EXPECT_EQ(pedido.filter, QString::fromLatin1(caso.filtro));
        EXPECT_TRUE(pedido.fileName.isEmpty());
        EXPECT_TRUE(pedido.save);
        ASSERT_EQ(env.messages->shown.size(), 1u);
        const platform::MessageRequest &pergunta = env.messages->shown[0];
        EXPECT_EQ(pergunta.text, QString::fromUtf8(kPergunta));
        EXPECT_EQ(pergunta.icon, MsgIcon::Question);
        EXPECT_EQ(pergunta.buttons, MsgButtons::YesNo);
        EXPECT_EQ(pergunta.defaultButton, MsgResult::Yes);
        EXPECT_EQ(pergunta.title, QStringLiteral("Visualizar"));
        EXPECT_EQ(env.shell->opened, std::vector<QString>{arquivo});
        // Two rows give 1/2 and 2/2 of 100, then 0.001 is set last, while the bar is still visible
        // and the hourglass still on.
        EXPECT_EQ(valores, (std::vector<double>{50, 100, 0.001}));
        EXPECT_TRUE(visivelDuranteTabela);
        EXPECT_TRUE(ampulhetaDuranteTabela);
        esperarFimLimpo();
    }
}

TEST_F(Exportacao, EmptyListGivesHeadAndFooterOnly)
{
    preencher(lista, {"ID", "Nome"}, {});
    // A value the export must leave alone: without rows the bar is never set, so 37 is still there
    // at the end. The clear drops the record of this very call.
    barra.setValue(37);
    valores.clear();
    const QByteArray gerado = output::textoGerado().toLatin1();
    const std::vector<QByteArray> html = {
        "<html>", "<head>", "<title>T</title>", "<center><b>T</b><br></center>", "<br>",
        "<BR><p><font face='Arial'><center>", gerado + "<br>", "<br>", "Dexlo<br>", "<br>",
        "\xA9 2026 Fulano \x97 Dexlo<br>",
        "<p><a href='https://exemplo.com.br'>https://exemplo.com.br</a></p><br>",
        "</center></font></p>"};
    // No column headings either. The first blank line follows the title, the second opens the
    // footer.
    const std::vector<QByteArray> txt = {"T", "", "", gerado, "", "Dexlo", "",
                                         "\xA9 2026 Fulano \x97 Dexlo", "https://exemplo.com.br"};
    const struct {
        Exportador exportar;
        const char *nome;
        const std::vector<QByteArray> &linhas;
    } casos[] = {{output::exportarHTML, "vazia.html", html}, {output::exportarTXT, "vazia.txt", txt}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        env.files->answer(caminho(caso.nome));
        env.messages->answer(MsgResult::No);
        caso.exportar(nullptr, dialogo, dados(QStringLiteral("T")));
        EXPECT_EQ(ler(caminho(caso.nome)), linhasCRLF(caso.linhas));
    }
    EXPECT_EQ(env.messages->shown.size(), 2u);
    EXPECT_TRUE(env.shell->opened.empty());
    EXPECT_TRUE(valores.empty());
    EXPECT_EQ(barra.value(), 37);
    esperarFimLimpo();
}

TEST_F(Exportacao, NoLeavesTheFileUnopenedAndAnOldFileIsReplacedWhole)
{
    preencher(lista, {"ID", "Nome"}, {{"1", "Ana"}});
    const QString arquivo = caminho("lista");  // no extension is added
    // Far longer than the new list, so any remainder of the old file would show up as a 'v'.
    // Nothing exported here, settings included, may contain that letter.
    gravarArquivo(arquivo, QByteArray(100000, 'v'));
    env.files->answer(arquivo);
    env.messages->answer(MsgResult::No);
    output::exportarTXT(nullptr, dialogo, dados(QStringLiteral("T")));
    const QByteArray novo = ler(arquivo);
    EXPECT_TRUE(novo.startsWith("T\r\n\r\nID  Nome  \r\n"));
    EXPECT_FALSE(novo.contains('v'));
    EXPECT_TRUE(env.shell->opened.empty());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"lista"});
}

TEST_F(Exportacao, CancelledDialogWritesNothing)
{
    preencher(lista, {"ID", "Nome"}, {{"1", "Ana"}});
    for (Exportador exportar : {output::exportarHTML, output::exportarTXT}) {
        dialogo.FileName = caminho("de um backup.mde");
        // An empty name stands for a dialog the user cancelled.
        env.files->answer(QString());
        exportar(nullptr, dialogo, dados());
        EXPECT_TRUE(env.files->shown.back().fileName.isEmpty());
        // The exporter stays until the next export replaces it.
        EXPECT_NE(output::objrelatorios, nullptr);
    }
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(env.messages->shown.empty());
    EXPECT_TRUE(valores.empty());
    EXPECT_TRUE(barra.isHidden());
    EXPECT_TRUE(dialogo.FileName.isEmpty());
    // Released by hand, since the cancelled export leaves it set in a global that outlives this
    // fixture, and the exporter was given pointers to the fixture's list and bar.
    output::objrelatorios.reset();
}

TEST_F(Exportacao, PageEscapesListTextsButTheTextFileKeepsThem)
{
    preencher(lista, {"ID", "<i>Nome</i>"},
              {{"1", "<script>alert('x')</script>"}, {"2", "\"a\" & b"}});
    env.files->answer(caminho("p.html"));
    env.files->answer(caminho("p.txt"));
    env.messages->answer(MsgResult::No);
    env.messages->answer(MsgResult::No);
    output::exportarHTML(nullptr, dialogo, dados(QStringLiteral("Tom & <Jerry>")));
    output::exportarTXT(nullptr, dialogo, dados(QStringLiteral("Tom & <Jerry>")));

    const QByteArray pagina = ler(caminho("p.html"));
    // The heading shows the order of steps: upper case first, escaping second. The other way
    // round, &amp; would come out as &AMP;.
    for (const char *esperado : {
             "<html>\r\n<head>\r\n<title>Tom &amp; &lt;Jerry&gt;</title>\r\n",
             "\r\n<center><b>TOM &amp; &lt;JERRY&gt;</b><br></center>\r\n",
             "\r\n<TH nowrap bgcolor='#FFFFCC'>&lt;i&gt;Nome&lt;/i&gt;</th>\r\n",
             "\r\n<td nowrap>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&nbsp;</td>\r\n",
             "\r\n<td nowrap>&quot;a&quot; &amp; b&nbsp;</td>\r\n",
             "\r\n<BR><p><font face='Arial'><center>\r\n"})
        EXPECT_TRUE(pagina.contains(esperado)) << esperado;
    EXPECT_FALSE(pagina.contains("<script"));
    EXPECT_FALSE(pagina.contains("<i>"));

    const QByteArray texto = ler(caminho("p.txt"));
    EXPECT_TRUE(texto.startsWith("Tom & <Jerry>\r\n"));
    // The ID column is 2 wide plus 2 blanks, so "1" gets three blanks. The script text is the
    // longest in its column and gets just the two.
    EXPECT_TRUE(texto.contains("1   <script>alert('x')</script>  \r\n"));
}

TEST_F(Exportacao, CountsAreNotSixteenBit)
{
    std::vector<QStringList> linhas;
    // 40000 is past 32767, the most a signed 16-bit counter can hold.
    for (int i = 1; i <= 40000; ++i)
        linhas.push_back({QString::number(i), QStringLiteral("Nome %1").arg(i)});
    preencher(lista, {"ID", "Nome"}, std::move(linhas));
    // Every row moves the bar once, in order.
    auto esperarBarra = [this] {
        // One value per row plus the closing 0.001. Row 1 gives 0.0025 and row 40000 gives 100. A
        // failed ASSERT ends only this lambda, and the values are then not cleared for the second
        // export.
        ASSERT_EQ(valores.size(), 40001u);
        for (int r = 1; r <= 40000; ++r)
            ASSERT_DOUBLE_EQ(valores[size_t(r - 1)], double(r) / 40000.0 * 100.0) << r;
        EXPECT_DOUBLE_EQ(valores.back(), 0.001);
        valores.clear();
    };
    env.files->answer(caminho("g.txt"));
    env.files->answer(caminho("g.html"));
    env.messages->answer(MsgResult::No);
    env.messages->answer(MsgResult::No);
    output::exportarTXT(nullptr, dialogo, dados());
    esperarBarra();
    output::exportarHTML(nullptr, dialogo, dados());
    esperarBarra();

    // Every row once, in order.
    const QList<QByteArray> texto = ler(caminho("g.txt")).split('\n');
    // Title and blank line, headings and asterisks, the rows, seven closing lines, and the empty
    // piece that split leaves after the last line feed.
    ASSERT_EQ(texto.size(), 2 + 2 + 40000 + 7 + 1);
    for (int r = 1; r <= 40000; ++r) {
        const QByteArray n = QByteArray::number(r);
        // Four lines come before the rows, so row r is at index 3 + r. The widths are 5 + 2 = 7
        // for the number and 10 + 2 = 12 for "Nome 40000". Row 7 is thus "7", six blanks, "Nome 7"
        // and six blanks.
        ASSERT_EQ(texto[3 + r], n + brancos(7 - n.size()) + "Nome " + n + brancos(12 - 5 - n.size()) + "\r")
            << r;
    }
    EXPECT_TRUE(texto[3 + 40001].startsWith("\r"));
    const QList<QByteArray> pagina = ler(caminho("g.html")).split('\n');
    // Eleven lines up to the end of the heading row, four per row (tr, two cells, /tr), the
    // table's end, eight closing lines and the empty last piece. The name in row 1 is therefore at
    // 11 + 0 + 2 = 13.
    ASSERT_EQ(pagina.size(), 11 + 4 * 40000 + 1 + 8 + 1);
    for (int r = 1; r <= 40000; ++r)
        ASSERT_EQ(pagina[11 + (r - 1) * 4 + 2], "<td nowrap>Nome " + QByteArray::number(r) + "&nbsp;</td>\r")
            << r;
    EXPECT_EQ(pagina[11 + 4 * 40000], "</table>\r");
    EXPECT_EQ(env.messages->shown.back().text, QString::fromUtf8(kPergunta));
}

// ---- Failures -----------------------------------------------------------

TEST_F(Exportacao, FileThatCannotBeCreatedIsReportedNotPraised)
{
    preencher(lista, {"ID", "Nome"}, {{"1", "Ana"}});
    ASSERT_TRUE(QDir(pasta.path()).mkdir("pasta.html"));
    gravarArquivo(caminho("comum"), "x");
    // The descriptions match the export column for EISDIR, ENOTDIR and ENOENT in
    // DescricaoErroArquivo.
    const struct {
        const char *nome;
        const char *descricao;
    } casos[] = {
        {"pasta.html", "Erro de acesso ao caminho/arquivo"},   // a folder chosen as the name
        {"comum/lista.html", "Caminho não encontrado"},        // its "folder" is a file
        {"nao/existe/lista.html", "Caminho não encontrado"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (Exportador exportar : {output::exportarHTML, output::exportarTXT}) {
            env.messages->shown.clear();
            env.files->answer(caminho(caso.nome));
            exportar(nullptr, dialogo, dados());
            // Exactly one message: the error, without the question that follows a successful
            // export. No answer is queued for it.
            ASSERT_EQ(env.messages->shown.size(), 1u);
            const platform::MessageRequest &m = env.messages->shown[0];
            EXPECT_EQ(m.text, QStringLiteral("Ocorreu o seguinte erro: ") + QString::fromUtf8(caso.descricao));
            EXPECT_EQ(m.icon, MsgIcon::Critical);
            EXPECT_EQ(m.buttons, MsgButtons::Ok);
            EXPECT_EQ(m.title, QStringLiteral("Erro"));
            esperarFimLimpo();
        }
    }
    EXPECT_TRUE(env.shell->opened.empty());
    // The failed attempts must leave the folder and the plain file as they were.
    EXPECT_TRUE(QFileInfo(caminho("pasta.html")).isDir());
    EXPECT_EQ(ler(caminho("comum")), QByteArray("x"));
}

// Lets the process write files of at most `limite` bytes, for its lifetime.
class LimiteDeArquivo {
public:
    explicit LimiteDeArquivo(rlim_t limite)
    {
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with EFBIG, which the exporter can report.
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_antes);
        rlimit r = m_antes;
        // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
        // limit again without special rights.
        r.rlim_cur = limite;
        m_ok = setrlimit(RLIMIT_FSIZE, &r) == 0;
    }
    ~LimiteDeArquivo()
    {
        // The limit goes back before the signal does, so no write can meet the low limit with the
        // old handler in place. Both apply to the whole process, so this object's scope should
        // stay short.
        setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_antes{};
    void (*m_sinal)(int) = nullptr;
    bool m_ok = false;
};

TEST_F(Exportacao, WriteFailureKeepsTheOldFile)
{
    std::vector<QStringList> linhas;
    // A row takes 7 + 22 + 2 = 31 bytes, so the rows alone come to 620,000, far past the 65,536
    // allowed.
    for (int i = 1; i <= 20000; ++i)
        linhas.push_back({QString::number(i), QStringLiteral("Contato número %1").arg(i)});
    preencher(lista, {"ID", "Nome"}, std::move(linhas));
    const QString arquivo = caminho("lista.txt");
    const QByteArray antigo = "lista de ontem\r\n";
    gravarArquivo(arquivo, antigo);

    env.files->answer(arquivo);
    {
        // The inner scope lifts the limit before the checks run, also when the ASSERT leaves the
        // test early.
        LimiteDeArquivo limite(64 * 1024); // the export needs several hundred KiB
        ASSERT_TRUE(limite.ok());
        output::exportarTXT(nullptr, dialogo, dados());
    }
    ASSERT_EQ(env.messages->shown.size(), 1u);
    EXPECT_EQ(env.messages->shown[0].text,
              QStringLiteral("Ocorreu o seguinte erro: Erro de E/S de dispositivo"));
    EXPECT_EQ(env.messages->shown[0].icon, MsgIcon::Critical);
    // Holds only if the new text is not written over the old file before it is complete.
    EXPECT_EQ(ler(arquivo), antigo);
    // Hidden entries are listed too, so a leftover temporary file with a dot name would be seen.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"lista.txt"});
    EXPECT_TRUE(env.shell->opened.empty());
    esperarFimLimpo();
}

// ---- The footer's date and time ---------------------------------------------

TEST(TextoGerado, LongDateAndLongTimeOfTheRegionalSettings)
{
    const QDate data(2026, 12, 21);
    const QDateTime hora(data, QTime(10, 0, 5), QTimeZone::utc());
    EXPECT_EQ(output::textoGerado(data, hora, QLocale(QLocale::Portuguese, QLocale::Brazil)),
              QStringLiteral("Gerado segunda-feira, 21 de dezembro de 2026 às 10:00:05 UTC"));
    // Only the date and the time follow the locale; "Gerado" and "às" stay Portuguese.
    EXPECT_EQ(output::textoGerado(data, hora, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("Gerado Monday, December 21, 2026 às 10:00:05 AM UTC"));
}

// Gives its times one by one, a new one at each now(), to show in which order a caller reads the
// clock.
class RelogioEmSequencia : public platform::ClockService {
public:
    explicit RelogioEmSequencia(std::vector<QDateTime> t) : tempos(std::move(t)) {}
    QDateTime now() override
    {
        // Needs at least one time in the vector. The last one is not erased, so further calls
        // repeat it.
        QDateTime t = tempos.front();
        if (tempos.size() > 1)
            tempos.erase(tempos.begin());
        return t;
    }
    std::vector<QDateTime> tempos;
};

TEST(TextoGerado, ReadsTheDateFirstThenTheTime)
{
    // Two readings on either side of midnight. Date first gives the 21st with 00:00:01. Time first
    // would give the 22nd with 23:59:59, and a single reading the 21st with 23:59:59, so either
    // change makes the test fail.
    const QDateTime antes(QDate(2026, 12, 21), QTime(23, 59, 59, 999));
    const QDateTime depois(QDate(2026, 12, 22), QTime(0, 0, 1));
    platform::Services s;
    s.clock = std::make_shared<RelogioEmSequencia>(std::vector<QDateTime>{antes, depois});
    platform::ServicesOverride relogio(s);
    EXPECT_EQ(output::textoGerado(), output::textoGerado(antes.date(), depois, QLocale::system()));
}

} // namespace
