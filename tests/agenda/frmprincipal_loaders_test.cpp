// The six list loaders and the three filters of the main window.
#include <QDateTime>
#include <QPushButton>
#include <functional>

#include "agenda/frmprincipal_fixture.h"
#include "platform/colors.h"
#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/textbox.h"
#include "store/modules.h"

using namespace frmprincipal_testing;

namespace {

// Fills the tables, lets the main window load them and compares the rows its lists show. Loading
// happens when janela() first makes the window, so a test inserts its rows, and sets the clock if
// it needs to, before that call; later changes show after a loader or filter runs again. Typing in
// a filter box reloads its list, while choosing a field does not. The last fixture leaves out the
// database to count the connection messages.
class FrmPrincipalListas : public FrmPrincipalBase {
protected:
    // outros is taken by value, so the name can be put in front without changing the caller's
    // fields.
    void contato(const QString &nome, Campos outros = {})
    {
        outros.insert(outros.begin(), {"nome", nome});
        inserir("agenda", outros);
    }
    void senha(const QString &descricao)
    {
        inserir("senhas", {{"descricao", descricao}, {"senha", "s "}, {"adicionais", "c "}});
    }
    // The default title has no closing blank and the place has one, and the list adds its own to
    // both: "T" is shown as "T " and "L " with two blanks.
    void compromisso(const QVariant &data, const QVariant &hora, const QVariant &titulo = "T",
                     const QVariant &local = "L ")
    {
        inserir("compromisso", {{"Data", data}, {"hora", hora}, {"Titulo", titulo}, {"local", local},
                                {"descricao", "d "}});
    }
    QStringList nomes() { return coluna(janela().lstagenda, 1); }
    void filtrar(const QString &campo, const QString &texto)
    {
        // The field goes first because the text change is what reloads; in the other order the
        // list would still be filtered by the earlier field.
        janela().cbonome->setText(campo);
        janela().txtfiltro->setText(texto);
    }
};

TEST_F(FrmPrincipalListas, ContatosEmOrdemDoBancoComTodasAsColunas)
{
    contato("Zé");
    contato("Beto");
    contato("ana");
    contato("Érica");
    contato("Álvaro", {{"ddd", "11 "},     {"tel", "5555-0001 "}, {"cel", "9999-0001 "},
                       {"msn", "a@msn "},  {"skype", "alv "},     {"estado", "SP "},
                       {"cidade", QVariant()}, {"bairro", "Centro "}, {"endereco", "Rua A, 1 "},
                       {"email", "a@x.com "}, {"site", "x.com "}, {"fax", "oculto "}});
    contato("Ana Maria");

    agenda::frmprincipal &w = janela();

    // Case and accents do not count in the order: Álvaro comes before ana, and Érica stands
    // between Beto and Zé.
    EXPECT_EQ(nomes(), QStringList({"Álvaro", "ana", "Ana Maria", "Beto", "Érica", "Zé"}));
    EXPECT_EQ(coluna(w.lstagenda, 0), QStringList({"1", "2", "3", "4", "5", "6"}));
    // Stored text as stored (trailing blanks shown), Null as an empty cell,
    // fax not shown.
    EXPECT_EQ(linhas(w.lstagenda).front(),
              QStringList({"1", "Álvaro", "11 ", "5555-0001 ", "9999-0001 ", "a@msn ", "alv ", "SP ",
                           "", "Centro ", "Rua A, 1 ", "a@x.com ", "x.com "}));
    // rs is shared by the loaders, so what is seen here is the result set left by whichever ran
    // last.
    ASSERT_TRUE(ModfuncBasicas::rs);
    EXPECT_TRUE(ModfuncBasicas::rs->isOpen()); // the last loader's result set stays open
    EXPECT_TRUE(env.messages->shown.empty()) << textoMensagens().toStdString();
}

TEST_F(FrmPrincipalListas, UteisAnotacoesESenhasComSuasColunas)
{
    inserir("uteis", {{"descricao", "polícia"}, {"telefone", "190 "}});
    inserir("uteis", {{"descricao", "Bombeiros"}, {"telefone", QVariant()}});
    inserir("anotacoes", {{"Titulo", "compras"}, {"anotacoes", "pão "}});
    inserir("anotacoes", {{"Titulo", "Agenda"}, {"anotacoes", "x "}});
    inserir("senhas", {{"descricao", "wifi "}, {"senha", "123 "}, {"adicionais", "casa "}});
    inserir("senhas", {{"descricao", "Banco"}, {"senha", "9 "}, {"adicionais", QVariant()}});

    agenda::frmprincipal &w = janela();

    // The first column is the position in the list and not the order of insertion: Bombeiros was
    // inserted second and gets 1.
    EXPECT_EQ(linhas(w.lstuteis), Linhas({{"1", "Bombeiros", ""}, {"2", "polícia", "190 "}}));
    // The notes list shows the title alone, without the text of the note.
    EXPECT_EQ(linhas(w.lstanotacoes), Linhas({{"1", "Agenda"}, {"2", "compras"}}));
    EXPECT_EQ(linhas(w.lstsenhas), Linhas({{"1", "Banco", "9 ", ""}, {"2", "wifi ", "123 ", "casa "}}));
}

TEST_F(FrmPrincipalListas, TabelasVaziasDaoListasVaziasSemMensagem)
{
    agenda::frmprincipal &w = janela();
    for (platform::ListView *l : {w.lstagenda, w.lstcompromisso, w.lstsenhas, w.lstuteis, w.lstanotacoes})
        EXPECT_EQ(l->itemCount(), 0) << l->objectName().toStdString();
    EXPECT_TRUE(env.messages->shown.empty()) << textoMensagens().toStdString();
}

TEST_F(FrmPrincipalListas, RecarregarRenumeraEEsvaziaAntes)
{
    contato("a");
    contato("b");
    contato("c");
    agenda::frmprincipal &w = janela();
    // Deleted behind the window's back, so the list still holds three rows until the reload.
    env.exec("delete from agenda where nome = 'a'");
    w.carregaragenda();
    // A loader that did not empty the list first would leave five rows here, the old three and the
    // new two.
    EXPECT_EQ(linhas(w.lstagenda).size(), 2u);
    EXPECT_EQ(coluna(w.lstagenda, 0), QStringList({"1", "2"}));
    EXPECT_EQ(nomes(), QStringList({"b", "c"}));
}

// --- contact filter ---------------------------------------------------------

struct CasoFiltro {
    // Used by the substring and the birth date tests; esperados is in the order of the list, not
    // of insertion.
    const char *campo;
    const char *texto;
    QStringList esperados;
};

TEST_F(FrmPrincipalListas, FiltroDeContatosPorSubstring)
{
    contato("Ana Paula", {{"cidade", "Santana "}});
    contato("Mariana", {{"cidade", "Rio "}});
    contato("Beto", {{"cidade", "São Paulo "}});
    contato("Bento", {{"cidade", QVariant()}});
    contato("Zé 50%", {{"cidade", "Sorocaba "}});
    agenda::frmprincipal &w = janela();

    // The text is looked for anywhere in the column without regard to case, so ana finds both Ana
    // Paula and Mariana. In B_to the wildcard stands for exactly one character, which takes Beto
    // and leaves Bento out.
    const CasoFiltro casos[] = {
        {"Nome do contato", "ana", {"Ana Paula", "Mariana"}},
        {"Nome do contato", "  ANA  ", {"Ana Paula", "Mariana"}}, // blanks at both ends dropped
        {"Nome do contato", "B_to", {"Beto"}},                     // typed _ is a wildcard
        {"Nome do contato", "B%o", {"Bento", "Beto"}},             // typed % is a wildcard
        {"Nome do contato", "50%", {"Zé 50%"}},
        {"Nome do contato", "xyz", {}},
        {"Cidade", "ana", {"Ana Paula"}},
        {"Cidade", "paulo", {"Beto"}},
        {"Cidade", "%", {"Ana Paula", "Beto", "Mariana", "Zé 50%"}}, // Null never matches
    };
    for (const CasoFiltro &c : casos) {
        filtrar(c.campo, c.texto);
        EXPECT_EQ(nomes(), c.esperados) << c.campo << " / '" << c.texto << "'";
        // The numbering starts again from 1 for the rows found, whatever their place in the full
        // list.
        EXPECT_EQ(coluna(w.lstagenda, 0).size(), c.esperados.size());
        if (!c.esperados.isEmpty()) {
            EXPECT_EQ(w.lstagenda->itemText(0), "1");
        }
    }
}

TEST_F(FrmPrincipalListas, FiltroEmBrancoMostraTodosEEscolherCampoNaoRecarrega)
{
    contato("Ana");
    // A Null city would be left out by the city filter, so finding Beto at the end proves that the
    // full loader ran.
    contato("Beto", {{"cidade", QVariant()}});
    agenda::frmprincipal &w = janela();

    filtrar("Nome do contato", "ana");
    EXPECT_EQ(nomes(), QStringList({"Ana"}));
    w.cbonome->setText("Cidade");
    EXPECT_EQ(nomes(), QStringList({"Ana"})) << "choosing a field does not reload";

    w.txtfiltro->setText(" "); // blanks only: the full loader, whatever the field
    EXPECT_EQ(nomes(), QStringList({"Ana", "Beto"}));
}

TEST_F(FrmPrincipalListas, CadaCampoDoFiltroProcuraSuaColuna)
{
    // The field's text in the combo box beside the column it must search; the birth date has its
    // own rules and its own test.
    const std::pair<const char *, const char *> campos[] = {
        {"Nome do contato", "nome"}, {"DDD", "ddd"},       {"Telefone", "tel"},
        {"Celular", "cel"},          {"Fax", "fax"},       {"MSN", "msn"},
        {"Skype", "skype"},          {"Estado", "estado"}, {"Cidade", "cidade"},
        {"Bairro", "bairro"},        {"Endereço", "endereco"},
    };
    // One contact holds a marker of its own in each searchable column.
    Campos marcados;
    for (const auto &[texto, coluna] : campos) {
        // contato() adds the name itself, so a second nome field must not be pushed here.
        if (QString(coluna) != "nome")
            marcados.push_back({coluna, QString("k_%1 ").arg(coluna)});
    }
    contato("k_nome", marcados);
    // Holds none of the markers, so it must stay out of all the results.
    contato("Outro", {{"ddd", "11 "}, {"tel", "1 "}});
    agenda::frmprincipal &w = janela();

    for (const auto &[texto, coluna] : campos) {
        // Each of the 11 fields is tried with the 11 markers. Only the marker of the field's own
        // column may find the contact, so a field tied to the wrong column fails twice: once for
        // the missed marker and once for the foreign one.
        for (const auto &[outroTexto, outraColuna] : campos) {
            filtrar(texto, QString("k_%1").arg(outraColuna));
            const QStringList esperado =
                QString(coluna) == outraColuna ? QStringList{"k_nome"} : QStringList{};
            EXPECT_EQ(nomes(), esperado) << "field " << texto << ", marker of " << outraColuna;
        }
    }
    // The eleven fields above and the birth date.
    EXPECT_EQ(w.cbonome->listCount(), 12);
}

TEST_F(FrmPrincipalListas, FiltroPorDataDeNascimento)
{
    // The same date with and without the closing blank: a search must find both stored forms.
    contato("ComBranco", {{"nascimento", "1980/03/15 "}});
    contato("SemBranco", {{"nascimento", "1980/03/15"}});
    contato("Outra", {{"nascimento", "1990/01/02 "}});
    contato("Vazia", {{"nascimento", " "}});
    contato("Nula", {{"nascimento", QVariant()}});
    contato("Vinte", {{"nascimento", "2029/12/31 "}});
    contato("Trinta", {{"nascimento", "1930/01/01 "}});
    contato("Milenio", {{"nascimento", "2000/01/01 "}});
    agenda::frmprincipal &w = janela();

    // A full date typed as day/month/year is turned into the stored year/month/day before
    // comparing, so 2/1/90 looks for 1990/01/02. A text that is no such date is compared as typed,
    // which lets 1980% match by its start and leaves 15/03 with nothing.
    const CasoFiltro casos[] = {
        {"Data de nascimento", "15/03/1980", {"ComBranco", "SemBranco"}},
        // A two-digit year as the desktop reads it: 00-29 this century,
        // 30-99 the last.
        {"Data de nascimento", "15/03/80", {"ComBranco", "SemBranco"}},
        {"Data de nascimento", "2/1/90", {"Outra"}},
        {"Data de nascimento", "31/12/29", {"Vinte"}},
        {"Data de nascimento", "1/1/30", {"Trinta"}},
        {"Data de nascimento", "01/01/00", {"Milenio"}},
        {"Data de nascimento", "15/03/198", {}},
        {"Data de nascimento", " 2/1/1990 ", {"Outra"}},
        {"Data de nascimento", "1980/03/15", {"ComBranco", "SemBranco"}}, // no date: as typed
        {"Data de nascimento", "15/03", {}},                              // still typing
        {"Data de nascimento", "31/02/1980", {}},
        {"Data de nascimento", "1980%", {"ComBranco", "SemBranco"}},
    };
    for (const CasoFiltro &c : casos) {
        filtrar(c.campo, c.texto);
        EXPECT_EQ(nomes(), c.esperados) << c.texto;
    }

    // Called with an empty filter text (as other windows do): whole value,
    // so only the empty birth date.
    w.txtfiltro->setText("");
    w.carregarfiltro();
    // The stored single blank counts as empty here, while Null does not match.
    EXPECT_EQ(nomes(), QStringList({"Vazia"}));
}

TEST_F(FrmPrincipalListas, FiltroVazioDeCampoDeSubstringDeixaForaOsNulos)
{
    contato("Ana", {{"bairro", "Centro "}});
    contato("Beto", {{"bairro", QVariant()}});
    contato("Caio", {{"bairro", " "}});
    agenda::frmprincipal &w = janela();
    w.cbonome->setText("Bairro");
    // Called directly, since choosing the field does not reload and typing blanks would run the
    // full loader instead.
    w.carregarfiltro();
    // An empty substring is found in any text, even the single blank of Caio, but not in Null. The
    // birth date filter, which compares the whole value, gives a different result for the same
    // empty box.
    EXPECT_EQ(nomes(), QStringList({"Ana", "Caio"}));
}

// --- password filter --------------------------------------------------------

TEST_F(FrmPrincipalListas, FiltroDeSenhasPorPrefixo)
{
    for (const char *d : {"ab", "ab c", "Abacate", "xab", " ab", "b"})
        senha(d);
    agenda::frmprincipal &w = janela();

    // The text must stand at the start of the description, so ab leaves out xab and the one with a
    // leading blank. Case is ignored, which brings in Abacate, and a typed _ is a wildcard as in
    // the contact filter.
    const std::pair<const char *, QStringList> casos[] = {
        {"ab", {"ab", "ab c", "Abacate"}},
        {"ab ", {"ab c"}},                 // the blank typed is part of the prefix
        {" ab", {" ab"}},
        {"   ", {" ab", "ab", "ab c", "Abacate", "b", "xab"}}, // blanks only: every password
        {"a_", {"ab", "ab c", "Abacate"}},
        {"", {" ab", "ab", "ab c", "Abacate", "b", "xab"}},
    };
    for (const auto &[texto, esperados] : casos) {
        w.txtsenha->setText(texto);
        EXPECT_EQ(coluna(w.lstsenhas, 1), esperados) << "'" << texto << "'";
    }

    // Another window's reload applies the filter again.
    w.txtsenha->setText("ab ");
    // Emptied by hand so that the row found below can only come from the reload, which reads the
    // filter text still in the box.
    w.lstsenhas->clearItems();
    w.carregarsenhas();
    EXPECT_EQ(coluna(w.lstsenhas, 1), QStringList({"ab c"}));
}

// --- appointments -----------------------------------------------------------

TEST_F(FrmPrincipalListas, CompromissosPorDataEHoraComoTexto)
{
    compromisso("2026/12/24", "9:00 ", "Dentista", "Centro ");
    compromisso("2026/12/24", "10:00 ", "Reunião", QVariant());
    compromisso("2026/12/19", "08:00 ", "Passado", "Casa ");
    agenda::frmprincipal &w = janela();

    const Linhas l = linhas(w.lstcompromisso);
    ASSERT_EQ(l.size(), 3u);
    // Dates come first and the hour is compared as text: 10:00 stands before 9:00 because the
    // character 1 sorts before 9.
    EXPECT_EQ(coluna(w.lstcompromisso, 3), QStringList({"Passado ", "Reunião ", "Dentista "}));
    // Own text: the id; then the shown date, hora, title and place, each
    // with a blank of the list's own (Null: the blank alone).
    EXPECT_EQ(l[1], QStringList({"2", "24/12/2026 ", "10:00  ", "Reunião ", " ", "3 dias"}));
    // Passado was inserted third and is listed first, so the 3 is the record's id and not its
    // position.
    EXPECT_EQ(l[0][0], "3");
}

TEST_F(FrmPrincipalListas, ContagemDeDiasPeloRelogio)
{
    const std::pair<const char *, const char *> casos[] = {
        {"2026/12/24", "3 dias"},  {"2026/12/21", "0 dias"},   {"2026/12/19", "-2 dias"},
        {"2026/12/22", "1 dias"},  {"2027/01/01", "11 dias"},  {"2025/12/21", "-365 dias"},
    };
    // The date doubles as the title, so its row can be found again after the list has been sorted.
    for (const auto &[data, contagem] : casos)
        compromisso(data, "12:00 ", data);
    compromisso("sem data", "12:00 ", "ruim");
    // The count goes by calendar days and not by elapsed hours: from 23:59 on the 21st, noon on
    // the 22nd is some twelve hours away and still gives 1 dias.
    env.clock->time = QDateTime(QDate(2026, 12, 21), QTime(23, 59)); // late in the day
    agenda::frmprincipal &w = janela();

    for (const auto &[data, contagem] : casos) {
        const QStringList titulos = coluna(w.lstcompromisso, 3);
        // The blank is the one the list adds to the title.
        const int i = titulos.indexOf(QString(data) + " ");
        ASSERT_GE(i, 0) << data;
        EXPECT_EQ(w.lstcompromisso->subItem(i, 5), contagem) << data;
    }
    const int ruim = coluna(w.lstcompromisso, 3).indexOf("ruim ");
    ASSERT_GE(ruim, 0);
    // A text that is no date is shown as stored, and the day count stays empty.
    EXPECT_EQ(w.lstcompromisso->subItem(ruim, 1), "sem data ");
    EXPECT_EQ(w.lstcompromisso->subItem(ruim, 5), "");
}

struct CasoDatas {
    const char *de;
    const char *ate;
    QStringList titulos; // expected; null list: the message and no change
    bool mensagem;
};

TEST_F(FrmPrincipalListas, FiltroDeDatasDosCompromissos)
{
    compromisso("2026/12/20", "1 ", "a");
    compromisso("2026/12/21", "1 ", "b");
    compromisso("2026/12/24", "1 ", "c");
    compromisso("2026/12/25", "1 ", "d");
    agenda::frmprincipal &w = janela();
    const QStringList todos = {"a ", "b ", "c ", "d "};

    const CasoDatas casos[] = {
        {"21/12/2026", "24/12/2026", {"b ", "c "}, false}, // both ends included
        {"", "24/12/2026", {}, true},
        {"21/12/2026", "", {}, true},
        {"", "", {}, true},
        {"25/12/2026", "20/12/2026", {}, false}, // first after second: empty
        {"01/01/2000", "31/12/2030", todos, false},
    };
    for (const CasoDatas &c : casos) {
        // Brings back all four appointments, since the case before may have left fewer and the
        // unchanged list is part of what is checked.
        w.cmdtudo->click();
        ASSERT_EQ(coluna(w.lstcompromisso, 3), todos);
        // The messages pile up over the cases, so they are cleared for the count to concern this
        // one.
        env.messages->shown.clear();
        w.cbodata1->setValue(c.de);
        w.cbodata2->setValue(c.ate);
        w.cmdfiltrar->click();
        if (c.mensagem) {
            ASSERT_EQ(env.messages->shown.size(), 1u) << c.de << " " << c.ate;
            const auto &m = env.messages->shown.front();
            EXPECT_EQ(m.text, "As datas devem ser preenchidas!");
            EXPECT_EQ(m.icon, platform::MsgIcon::Exclamation);
            EXPECT_EQ(m.title, "Filtrar");
            EXPECT_EQ(coluna(w.lstcompromisso, 3), todos) << "the list stays unchanged";
        } else {
            EXPECT_TRUE(env.messages->shown.empty()) << textoMensagens().toStdString();
            EXPECT_EQ(coluna(w.lstcompromisso, 3), c.titulos) << c.de << " " << c.ate;
        }
    }
}

TEST_F(FrmPrincipalListas, CompromissosComConexaoFechadaOuVazia)
{
    compromisso("2026/12/24", "9:00 ");
    agenda::frmprincipal &w = janela();

    // The loader has to cope with two different states: here a connection object that exists but
    // is closed, and further down no object at all.
    ModfuncBasicas::cn->close(); // as a good sign-in leaves it
    w.carregarcompromisso("Select * from compromisso");
    EXPECT_EQ(w.lstcompromisso->itemCount(), 1);

    ModfuncBasicas::cn.reset(); // as executarsql leaves it
    w.cmdtudo->click();
    EXPECT_EQ(w.lstcompromisso->itemCount(), 1);
    EXPECT_TRUE(env.messages->shown.empty()) << textoMensagens().toStdString();
}

TEST_F(FrmPrincipalListas, ConsultaRecusadaDeixaAListaVazia)
{
    compromisso("2026/12/24", "9:00 ");
    contato("Ana");
    agenda::frmprincipal &w = janela();
    // Makes sure there is a row to lose, so the zero below comes from the refused query.
    ASSERT_EQ(w.lstcompromisso->itemCount(), 1);
    w.carregarcompromisso("Select * from tabela_que_nao_existe");
    EXPECT_EQ(w.lstcompromisso->itemCount(), 0);

    // A field name the filter does not know ends like the refused query: Ana disappears from the
    // list and no message is shown.
    w.cbonome->setText("Campo que não existe");
    w.carregarfiltro();
    EXPECT_EQ(w.lstagenda->itemCount(), 0);
    EXPECT_TRUE(env.messages->shown.empty()) << textoMensagens().toStdString();
}

TEST_F(FrmPrincipalListas, CoresDoFoco)
{
    agenda::frmprincipal &w = janela();
    // The plain widget pointer is enough to read the colour, while the two functions hold the
    // concrete control whose signals they emit.
    struct Caixa {
        QWidget *w;
        std::function<void()> entra, sai;
    };
    const Caixa caixas[] = {
        {w.cbonome, [&] { emit w.cbonome->GotFocus(); }, [&] { emit w.cbonome->LostFocus(); }},
        {w.txtfiltro, [&] { emit w.txtfiltro->GotFocus(); }, [&] { emit w.txtfiltro->LostFocus(); }},
        {w.txtsenha, [&] { emit w.txtsenha->GotFocus(); }, [&] { emit w.txtsenha->LostFocus(); }},
    };
    for (const Caixa &c : caixas) {
        // The signals are emitted directly, so the test depends neither on a shown window nor on
        // real keyboard focus.
        c.entra();
        EXPECT_EQ(platform::backColor(c.w), QColor(255, 255, 192)) << c.w->objectName().toStdString();
        c.sai();
        EXPECT_EQ(platform::backColor(c.w), platform::systemWindowColor())
            << c.w->objectName().toStdString();
    }
}

// --- missing database -------------------------------------------------------

class FrmPrincipalSemBanco : public FrmPrincipalBase {
protected:
    // Replaces the base's makeDatabase() call, so the attempts to connect made while the window
    // loads fail.
    void SetUp() override {} // no database file
};

TEST_F(FrmPrincipalSemBanco, UmaMensagemDeConexaoPorPassoQueConecta)
{
    agenda::frmprincipal &w = janela();

    // lerlogininicia, the four loaders that connect, and the appointment
    // loader, which now connects when cn is not open.
    ASSERT_EQ(env.messages->shown.size(), 6u) << textoMensagens().toStdString();
    for (const auto &m : env.messages->shown) {
        EXPECT_TRUE(m.text.startsWith("Ocorreu o seguinte erro ao tentar abrir o banco de dados: "))
            << m.text.toStdString();
        EXPECT_TRUE(m.text.endsWith(" o banco de dados foi definido como local, reinicie o software."));
        EXPECT_EQ(m.icon, platform::MsgIcon::Critical);
        EXPECT_EQ(m.title, "Erro");
    }
    for (platform::ListView *l : {w.lstagenda, w.lstcompromisso, w.lstsenhas, w.lstuteis, w.lstanotacoes})
        EXPECT_EQ(l->itemCount(), 0);
    // With no database to read from, this flag comes out true.
    EXPECT_TRUE(w.mostrarAoIniciar());
}

} // namespace
