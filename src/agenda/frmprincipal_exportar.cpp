/*
 * Connects the export menu entries of the main window's five lists to the shared HTML and text
 * exporters. Each click handler only forwards to its matching method, which passes this window,
 * the common dialogo and a braced description of the job. Nothing is caught or checked here, so an
 * exception from an exporter leaves the handler too.
 */
#include "agenda/frmprincipal.h"

#include "output/exportacao.h"

namespace agenda {

// ---------------------------------------------------------------------------
// Exports

void frmprincipal::htmlanotacoes()
{
    // The braced values go by position: list, its own bar, then two texts that would still compile
    // if swapped.
    output::exportarHTML(this, dialogo, {lstanotacoes, barraanotacoes, "Relatórios de Anotações", "Salvar relatório em html"});
}
void frmprincipal::txtanotacoes()
{
    output::exportarTXT(this, dialogo, {lstanotacoes, barraanotacoes, "Relatórios de Anotações", "Salvar relatório em txt"});
}
void frmprincipal::htmlsenhas()
{
    // Only the two lstsenhas exports pass this fifth value; keep them alike.
    output::exportarHTML(this, dialogo, {lstsenhas, barrasenhas, "Relatórios de Senha/Serial", "Salvar senha/serial em html", true});
}
void frmprincipal::txtsenhas()
{
    output::exportarTXT(this, dialogo, {lstsenhas, barrasenhas, "Relatórios de Senha/Serial", "Salvar senha/serial em txt", true});
}
void frmprincipal::htmluteis()
{
    output::exportarHTML(this, dialogo, {lstuteis, barrauteis, "Relatórios de telefones úteis", "Salvar telefone útil em html"});
}
void frmprincipal::txtuteis()
{
    output::exportarTXT(this, dialogo, {lstuteis, barrauteis, "Relatórios de telefones úteis", "Salvar telefone útil em txt"});
}
void frmprincipal::htmlagenda()
{
    // The list goes as it stands: after carregarfiltro it holds only the matching contacts.
    output::exportarHTML(this, dialogo, {lstagenda, barraagenda, "Relatórios de agenda de telefones", "Salvar agenda de telefones em html"});
}
void frmprincipal::txtagenda()
{
    output::exportarTXT(this, dialogo, {lstagenda, barraagenda, "Relatórios de agenda de telefones", "Salvar agenda de telefones em txt"});
}
void frmprincipal::htmlcompromisso()
{
    // The days-left cells were counted when carregarcompromisso last filled the list, not at
    // export.
    output::exportarHTML(this, dialogo, {lstcompromisso, barracompromisso, "Relatórios de compromissos", "Salvar compromissos em html"});
}
void frmprincipal::txtcompromisso()
{
    output::exportarTXT(this, dialogo, {lstcompromisso, barracompromisso, "Relatórios de compromissos", "Salvar compromissos em txt"});
}

void frmprincipal::mnuhtmlan_Click() { htmlanotacoes(); }
void frmprincipal::mnutxtan_Click() { txtanotacoes(); }
void frmprincipal::mnuhtmlsn_Click() { htmlsenhas(); }
void frmprincipal::mnutxtsn_Click() { txtsenhas(); }
void frmprincipal::mnuhtmlut_Click() { htmluteis(); }
void frmprincipal::mnutxtut_Click() { txtuteis(); }
void frmprincipal::mnuhtmltel_Click() { htmlagenda(); }
void frmprincipal::mnutxttel_Click() { txtagenda(); }
void frmprincipal::mnuhtmlcomp_Click() { htmlcompromisso(); }
void frmprincipal::mnutxtcomp_Click() { txtcompromisso(); }

} // namespace agenda
