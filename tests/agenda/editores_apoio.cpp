/*
 * Gives the editor tests raw access to the test database and one table of adapters, so shared
 * tests can drive four editors alike. Rows are written and read by direct SQL, past the windows,
 * so what an editor saved is checked independently of its own code. Each adapter pairs the texts
 * an editor should show with small functions that reach its toolbar, key box, hidden label and
 * list. Those functions look the window up at each call, because a save or a cancel unloads it and
 * a kept pointer would dangle.
 */
#include "editores_apoio.h"

#include "agenda/editores.h"
#include "agenda/forms.h"
#include "agenda/frmcadagenda.h"
#include "agenda/frmcadanotacoes.h"
#include "agenda/frmcadsenhas.h"
#include "agenda/frmcadutil.h"
#include "agenda/frmprincipal.h"
#include "platform/forms.h"
#include "platform/textbox.h"
#include "store/config.h"
#include "store/connection.h"

namespace editores_testing {

Linhas consultar(const testing_support::TestEnvironment &env, const QString &sql,
                 const QStringList &colunas)
{
    // A connection of its own, opened by path, keeps reads working while the program's settings
    // point at a missing database, as the inaccessible-database test needs.
    auto c = store::Connection::create();
    c->open(env.databasePath(), config::defaultSenhaBanco());
    auto r = store::Recordset::create();
    r->open(sql, c);
    Linhas linhas;
    for (; !r->eof(); r->moveNext()) {
        QStringList l;
        for (const QString &col : colunas) {
            const QVariant v = r->value(col);
            // Null and empty text stay distinguishable: Null gives the marker, an empty column
            // gives an empty string.
            l << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        linhas.push_back(l);
    }
    r->close();
    c->close();
    return linhas;
}

void inserir(testing_support::TestEnvironment &env, const QString &tabela, const Campos &campos)
{
    // Names and marks grow together: nome and email give (nome, email) values (?, ?), with the
    // values bound in the same order. Table and column names go into the SQL as they are.
    QStringList nomes, marcas;
    QVariantList valores;
    for (const auto &[nome, valor] : campos) {
        nomes << nome;
        marcas << QStringLiteral("?");
        valores << valor;
    }
    env.exec("insert into " + tabela + " (" + nomes.join(", ") + ") values (" + marcas.join(", ") + ")",
             valores);
}

QStringList textos(const testing_support::ScriptedMessageBox &m)
{
    QStringList t;
    for (const auto &r : m.shown)
        t << r.text;
    return t;
}

const std::vector<Editor> &editoresComChave()
{
    using namespace agenda::editores;
    const QString kFalha = QStringLiteral("Ocorreu o seguinte erro ao tentar incluír os dados: ");
    // Built once, at the first call; the lambdas are only stored then, so no window loads until a
    // test calls one. The last function of an entry mirrors how that editor stores its key: notas
    // and contatos use aparar and semApostrofos, senhas only semApostrofos, uteis only aparar.
    static const std::vector<Editor> editores = {
        {"notas", "anotacoes", "Titulo", "Adicionar Anotação", "Editar Anotação",
         "O título da anotação deve ser digitado!", kFalha, {{"anotacoes", "texto "}},
         [] { return forms::frmcadanotacoes().tbropcoes; },
         [](const QString &t) { forms::frmcadanotacoes().txttitulo->setText(t); },
         [](const QString &t) { forms::frmcadanotacoes().lblanotacoes->setText(t); },
         [] { return platform::isFormLoaded<agenda::frmcadanotacoes>(); },
         [] { return forms::frmprincipal().lstanotacoes; },
         [](const QString &t) { return semApostrofos(aparar(t)); }},
        {"senhas", "senhas", "descricao", "Adicionar senha/serial", "Editar senha/serial",
         "A descrição da senha deve ser digitado!", kFalha, {{"senha", "s "}, {"adicionais", "c "}},
         [] { return forms::frmcadsenhas().tbropcoes; },
         [](const QString &t) { forms::frmcadsenhas().txtdescricao->setText(t); },
         [](const QString &t) { forms::frmcadsenhas().lbldescricao->setText(t); },
         [] { return platform::isFormLoaded<agenda::frmcadsenhas>(); },
         [] { return forms::frmprincipal().lstsenhas; },
         [](const QString &t) { return semApostrofos(t); }},
        {"uteis", "uteis", "descricao", "Adicionar tel útil", "Editar tel útil",
         "A descricao do telefone deve ser digitado!", kFalha, {{"telefone", "123 "}},
         [] { return forms::frmcadutil().tbropcoes; },
         [](const QString &t) { forms::frmcadutil().txtdescricao->setText(t); },
         [](const QString &t) { forms::frmcadutil().lbldescricao->setText(t); },
         [] { return platform::isFormLoaded<agenda::frmcadutil>(); },
         [] { return forms::frmprincipal().lstuteis; },
         [](const QString &t) { return aparar(t); }},
        {"contatos", "agenda", "nome", "Adicionar Contato", "Editar contato",
         "O nome do contato deve ser digitado!", "Ocorreu o seguinte erro: ", {{"tel", "5555 "}, {"local", "nenhum"}},
         [] { return forms::frmcadagenda().tbropcoes; },
         [](const QString &t) { forms::frmcadagenda().txtnome->setText(t); },
         [](const QString &t) { forms::frmcadagenda().lblnome->setText(t); },
         [] { return platform::isFormLoaded<agenda::frmcadagenda>(); },
         [] { return forms::frmprincipal().lstagenda; },
         [](const QString &t) { return semApostrofos(aparar(t)); }},
    };
    return editores;
}

} // namespace editores_testing
