// The loaders and filters open the database file once: each lets the
// previous result set go before its connection opens, so every load reuses
// the one handle (one key derivation, one warm page cache). The last
// loader's result set still reads its rows back when navigated.
#include "agenda/frmprincipal_fixture.h"
#include "platform/combobox.h"
#include "platform/textbox.h"
#include "store/connection.h"
#include "store/modules.h"

using namespace frmprincipal_testing;

TEST_F(FrmPrincipalBase, CargasEFiltrosAbremOArquivoUmaVez)
{
    for (const char *nome : {"Ana", "Beto", "Carla"})
        inserir("agenda", {{"nome", nome}, {"ddd", "11 "}});
    inserir("compromisso", {{"Data", "2026/12/22"}, {"hora", "10:00 "}, {"Titulo", "T"}});
    store::dropPooledHandles(env.databasePath()); // the fixture's own writes
    const int antes = store::poolStats().physicalOpens;

    agenda::frmprincipal &w = janela(); // its load runs every loader
    w.cbonome->setText("Nome do contato");
    for (const char *texto : {"a", "an", "ana", "", "b"})
        w.txtfiltro->setText(texto);
    w.carregaragenda();
    w.carregarsenhas();
    w.carregarcompromisso("Select * from compromisso");
    w.carregaruteis();
    w.carregaranotacoes();
    w.carregaragenda();
    EXPECT_EQ(store::poolStats().physicalOpens, antes + 1);

    // The result set the contact loader left open, walked to its end, still
    // gives its rows when a step moves back over them.
    store::Recordset &rs = *ModfuncBasicas::rs;
    ASSERT_TRUE(rs.isOpen());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 3);
    rs.moveFirst();
    EXPECT_EQ(rs.text("nome"), "Ana");
    rs.moveLast();
    EXPECT_EQ(rs.text("nome"), "Carla");
    EXPECT_EQ(store::poolStats().physicalOpens, antes + 1);
}
