#include "store/backup.h"

#include <QDir>
#include <exception>

#include "platform/commondialog.h"
#include "platform/errors.h"
#include "platform/services.h"
#include "store/config.h"
#include "store/copiabanco.h"
#include "store/janelaprincipal.h"
#include "store/modules.h"

namespace store {

using platform::resumeNext;

namespace {

const QString kFiltro = QStringLiteral("Arquivo de banco de dados(*.mde)|*.mde");

// The dialog with its title and filter and an emptied name; an empty name
// afterwards means that the person cancelled. Failures here are passed over.
QString escolherArquivo(platform::CommonDialog &dialogo, QWidget *dono, const QString &titulo,
                        bool salvar)
{
    resumeNext([&] { dialogo.FileName.clear(); });
    resumeNext([&] { dialogo.DialogTitle = titulo; });
    resumeNext([&] { dialogo.Filter = kFiltro; });
    resumeNext([&] {
        if (salvar)
            dialogo.ShowSave(dono);
        else
            dialogo.ShowOpen(dono);
    });
    return dialogo.FileName;
}

// Nothing of the program keeps the file open while it is copied or replaced:
// the shared result set and connection are closed and released, and the
// handles that the store keeps ready on the file are closed too.
void fecharConexao()
{
    using namespace ModfuncBasicas;
    resumeNext([] {
        if (rs)
            rs->close();
    });
    resumeNext([] {
        if (cn)
            cn->close();
    });
    rs.reset();
    cn.reset();
    dropPooledHandles(bancoLocal());
}

void reconectar()
{
    ModfuncBasicas::abrirconexao(modLocal::arqbanco, config::senhaBanco(), modLocal::tipobanco);
}

void recarregarListas()
{
    JanelaPrincipal *janela = janelaPrincipal();
    if (!janela)
        return;
    janela->recarregarEmLote([&] {
        resumeNext([&] { janela->carregaragenda(); });
        resumeNext([&] { janela->carregaranotacoes(); });
        resumeNext([&] { janela->carregarsenhas(); });
        resumeNext([&] { janela->carregaruteis(); });
        resumeNext([&] { janela->carregarcompromisso(QStringLiteral("Select * from compromisso")); });
    });
}

void mostrarErro(QWidget *dono, const std::exception &e)
{
    platform::msgBox(dono, QStringLiteral("Ocorreu o seguinte erro: ") + platform::describe(e),
                     platform::MsgIcon::Critical, platform::MsgButtons::Ok, QStringLiteral("Erro"));
}

void mostrarSucesso(QWidget *dono, const QString &texto)
{
    platform::msgBox(dono, texto, platform::MsgIcon::Information, platform::MsgButtons::Ok,
                     QStringLiteral("Backup"));
}

} // namespace

QString bancoLocal()
{
    return QDir::toNativeSeparators(QDir(platform::programFolder()).filePath(QStringLiteral("dados.mde")));
}

void realizarBackup(platform::CommonDialog &dialogo, QWidget *dono)
{
    const QString destino =
        escolherArquivo(dialogo, dono, QStringLiteral("Realizar backup do banco de dados"), true);
    if (destino.isEmpty())
        return;
    fecharConexao();
    try {
        copiarBanco(bancoLocal(), destino, config::senhaBanco());
        mostrarSucesso(dono, QStringLiteral("Backup realizado com sucesso!"));
    } catch (const std::exception &e) {
        mostrarErro(dono, e);
    }
    reconectar();
}

void restaurarBackup(platform::CommonDialog &dialogo, QWidget *dono)
{
    const QString origem =
        escolherArquivo(dialogo, dono, QStringLiteral("Restaurar backup do banco de dados"), false);
    if (origem.isEmpty())
        return;
    fecharConexao();
    try {
        restaurarBanco(origem, bancoLocal(), config::senhaBanco());
        mostrarSucesso(dono, QStringLiteral("Backup restaurado com sucesso!"));
    } catch (const std::exception &e) {
        mostrarErro(dono, e);
    }
    reconectar();
    recarregarListas();
}

} // namespace store
