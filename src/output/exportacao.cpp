/*
 * Exports a list, with a head and a dated footer, to an HTML page or a text file, and asks for the
 * file name first. Both public entry points lead to exportar, which sets up the shared exporter,
 * runs the save dialog and lets gravar produce the file. Inside gravar the output passes through
 * an ExportWriter into a QSaveFile, so the writer must be flushed before the file is committed.
 * Failures travel as exceptions from gravar to exportar, which turns them into a message once the
 * pointer and the progress bar are restored.
 */
#include "output/exportacao.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSaveFile>
#include <cerrno>

#include "output/exportwriter.h"
#include "output/mensagemerro.h"
#include "platform/commondialog.h"
#include "platform/errors.h"
#include "platform/listview.h"
#include "platform/mousepointer.h"
#include "platform/progressbar.h"
#include "platform/services.h"
#include "store/config.h"
#include "store/modules.h"

namespace output {

// gravar dereferences this without a check, so exportar has to fill it before calling gravar.
std::unique_ptr<c_relatorios> objrelatorios;

namespace {

enum class Formato { Html, Texto };

// A null bar means an export without a progress display.
void mostrarBarra(platform::ProgressBar *barra, bool visivel)
{
    if (barra)
        barra->setVisible(visivel);
}

void cabecalhoHTML(ExportWriter &arquivo, const QString &titulo)
{
    arquivo.ascii("<html>\r\n<head>\r\n<title>");
    arquivo.listText(titulo);
    arquivo.ascii("</title>\r\n");
    arquivo.ascii("<center><b>");
    // Upper-casing comes before listText escapes the title, so the letters of an escape sequence
    // are not raised along with it.
    arquivo.listText(titulo.toUpper());
    arquivo.ascii("</b><br></center>\r\n");
    arquivo.ascii("<br>\r\n");
}

void rodapeHTML(ExportWriter &arquivo)
{
    // The clock is read here, after the table has been written, so the footer shows when the
    // export ended rather than when it began.
    const QString gerado = textoGerado();
    const QString aviso = config::avisoAutoria();
    const QString site = config::enderecoSite();
    arquivo.ascii("<BR><p><font face='Arial'><center>\r\n");
    arquivo.text(gerado);
    arquivo.ascii("<br>\r\n");
    arquivo.ascii("<br>\r\n");
    arquivo.ascii("Dexlo<br>\r\n");
    arquivo.ascii("<br>\r\n");
    arquivo.text(aviso);
    arquivo.ascii("<br>\r\n");
    arquivo.ascii("<p><a href='");
    arquivo.text(site);
    arquivo.ascii("'>");
    arquivo.text(site);
    arquivo.ascii("</a></p><br>\r\n");
    arquivo.ascii("</center></font></p>\r\n");
}

void cabecalhoTXT(ExportWriter &arquivo, const QString &titulo)
{
    arquivo.listText(titulo);
    // The first call ends the title's line, the second leaves one blank line before the table.
    arquivo.endLine();
    arquivo.endLine();
}

void rodapeTXT(ExportWriter &arquivo)
{
    arquivo.endLine();
    arquivo.text(textoGerado());
    arquivo.endLine();
    arquivo.endLine();
    arquivo.ascii("Dexlo");
    arquivo.endLine();
    arquivo.endLine();
    arquivo.text(config::avisoAutoria());
    arquivo.endLine();
    arquivo.text(config::enderecoSite());
    arquivo.endLine();
}

// Writes the whole file into a temporary file beside the chosen one and
// puts it in place at the end, so a failure leaves an existing file as it
// was. A folder that takes no new file, where the chosen file itself may be
// written, gets the file written in place, as a plain replacement would.
// Throws platform::Error with a description for the person.
void gravar(const QString &caminho, Formato formato, const ListaExportacao &lista)
{
    QSaveFile saida(caminho);
    saida.setDirectWriteFallback(true);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw platform::Error(descricaoFalhaAbertura(caminho));
    // Before anything is written, so the secrets are never readable by others.
    if (lista.reservado)
        saida.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The mode decides what becomes of a character outside the code page: U+4E2D turns into a
    // numeric reference with the number 20013 in a page, but into a question mark in the text
    // file.
    ExportWriter arquivo(saida, formato == Formato::Html ? ExportWriter::Mode::Html
                                                         : ExportWriter::Mode::Text);
    if (formato == Formato::Html)
        cabecalhoHTML(arquivo, lista.titulo);
    else
        cabecalhoTXT(arquivo, lista.titulo);

    platform::setMousePointer(platform::MousePointer::Hourglass);
    // Without a list the file still gets its head and footer, with nothing between them.
    if (lista.lista) {
        if (formato == Formato::Html)
            objrelatorios->Exportar_listaparaHTML(*lista.lista, arquivo);
        else
            objrelatorios->Exportar_listaparaTXT(*lista.lista, arquivo, true);
    }
    platform::setMousePointer(platform::MousePointer::Default);

    if (formato == Formato::Html)
        rodapeHTML(arquivo);
    else
        rodapeTXT(arquivo);
    // The writer drops what it still buffers when it is destroyed, so this must come before
    // commit, which closes the file.
    arquivo.flush();
    // Cleared so that a value left by an earlier call is not reported as the reason why commit
    // failed.
    errno = 0;
    if (!saida.commit()) {
        const int err = errno;
        // Qt's ResourceError is reported as a full disk whatever errno says; any other failure is
        // described from the errno saved right after commit.
        throw platform::Error(descricaoFalhaGravacao(
            saida.error() == QFileDevice::ResourceError ? ENOSPC : err));
    }
}

void exportar(QWidget *owner, platform::CommonDialog &dialogo, const ListaExportacao &lista,
              Formato formato)
{
    objrelatorios = std::make_unique<c_relatorios>();
    objrelatorios->Progresbar(lista.barra);

    dialogo.DialogTitle = lista.tituloDialogo;
    dialogo.Filter = formato == Formato::Html ? QStringLiteral("Arquivos HTML(*.html)|*.html")
                                              : QStringLiteral("Arquivos de Texto(*.txt)|*.txt");
    // An empty name after ShowSave counts as a cancelled dialog, so a name left from earlier must
    // not be there to pass for a choice.
    dialogo.FileName.clear();
    dialogo.ShowSave(owner);
    const QString arquivo = dialogo.FileName;
    if (arquivo.isEmpty())
        return;

    mostrarBarra(lista.barra, true);
    QString falha;
    try {
        gravar(arquivo, formato, lista);
    } catch (const std::exception &e) {
        falha = platform::describe(e);
        // An exception may yield no description; the general one for errno 0 then stands in, so
        // that the person is not shown an empty message.
        if (falha.isEmpty())
            falha = descricaoFalhaGravacao(0);
    }
    // Repeated here because an exception thrown while the table is written skips the reset inside
    // gravar and would leave the hourglass on.
    platform::setMousePointer(platform::MousePointer::Default);
    mostrarBarra(lista.barra, false);

    // A null text means that nothing was thrown, as falha is assigned only in the catch block.
    if (falha.isNull()) {
        const platform::MsgResult r = platform::msgBox(
            owner,
            QStringLiteral("Os dados foram salvos com sucesso para arquivo, deseja abrir o arquivo agora?"),
            platform::MsgIcon::Question, platform::MsgButtons::YesNo, QStringLiteral("Visualizar"),
            platform::MsgResult::Yes);
        if (r == platform::MsgResult::Yes)
            ModfuncBasicas::abrirarquivo(arquivo, owner);
    } else {
        erroComum(owner, falha);
    }

    dialogo.FileName.clear();
    objrelatorios.reset();
}

} // namespace

void exportarHTML(QWidget *owner, platform::CommonDialog &dialogo, const ListaExportacao &lista)
{
    exportar(owner, dialogo, lista, Formato::Html);
}

void exportarTXT(QWidget *owner, platform::CommonDialog &dialogo, const ListaExportacao &lista)
{
    exportar(owner, dialogo, lista, Formato::Texto);
}

QString textoGerado(const QDate &data, const QDateTime &hora, const QLocale &regional)
{
    // The time is passed as a QDateTime but formatted with the time pattern alone, so its date
    // does not appear a second time.
    return QStringLiteral("Gerado ") + regional.toString(data, QLocale::LongFormat)
        + QStringLiteral(" às ") + regional.toString(hora, regional.timeFormat(QLocale::LongFormat));
}

QString textoGerado()
{
    const QDate data = platform::now().date();
    const QDateTime hora = platform::now();
    return textoGerado(data, hora, QLocale::system());
}

} // namespace output
