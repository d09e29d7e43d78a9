#include "agenda/frmprincipal.h"

#include <QPointer>

#include "output/frmConfEtiqueta.h"
#include "output/mensagemerro.h"
#include "output/rlt_agenda.h"
#include "output/rlt_listview.h"
#include "platform/forms.h"
#include "platform/listview.h"

namespace agenda {

namespace {

// The list report of one list: the list prints at size 9 and gets back the
// exact size it had, also when the print fails.
void imprimirLista(QWidget *dono, platform::ListView *lista, const QString &titulo)
{
    const double tamanho = lista->fontPointSize();
    try {
        lista->setFontPointSize(9);
        if (lista->itemCount() >= 1) {
            QPointer<output::rlt_ListView> janela = new output::rlt_ListView();
            janela->Form_Load();
            janela->setGrid(lista);
            janela->setTitulo(titulo);
            try {
                janela->Executar();
            } catch (...) {
                if (janela)
                    janela->unload();
                throw;
            }
        }
    } catch (const std::exception &e) {
        output::erroComum(dono, e);
    }
    lista->setFontPointSize(tamanho);
}

} // namespace

// ---------------------------------------------------------------------------
// Printing: the list report of the four lists, the contact report and the
// label set-up window.

void frmprincipal::mnucomplista_Click()
{
    imprimirLista(this, lstcompromisso, QStringLiteral("LISTA DE COMPROMISSOS"));
}

void frmprincipal::mnuimprimiran_Click()
{
    imprimirLista(this, lstanotacoes, QStringLiteral("LISTA DE ANOTAÇÕES"));
}

void frmprincipal::mnuimprimirsn_Click()
{
    imprimirLista(this, lstsenhas, QStringLiteral("LISTA DE SENHAS/SERIAIS"));
}

void frmprincipal::mnuimprimirut_Click()
{
    imprimirLista(this, lstuteis, QStringLiteral("LISTA DE TELEFONES ÚTEIS"));
}

void frmprincipal::mnuimprimirtel_Click()
{
    try {
        platform::sharedForm<output::rlt_agenda>().Config();
    } catch (const std::exception &e) {
        output::erroComum(this, e);
    }
}

// Not modal; a window already open keeps what it shows.
void frmprincipal::mnuetiquetas_Click()
{
    platform::sharedForm<output::frmConfEtiqueta>().show();
}

} // namespace agenda
