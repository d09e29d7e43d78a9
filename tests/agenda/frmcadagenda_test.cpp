// The contact editor: the 23 stored columns, the duplicate-phone question,
// the address lists and their completion, and the photo chooser.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QImage>
#include <QTest>
#include <functional>

#include "agenda/editores.h"
#include "agenda/forms.h"
#include "agenda/frmcadagenda.h"
#include "editores_apoio.h"
#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/forms.h"
#include "platform/picture.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "platform/twips.h"

using namespace editores_testing;

namespace {

const QStringList kColunas{"nome", "ddd",  "tel",   "msn",    "skype",    "estado",   "cidade",   "bairro",
                           "endereco", "site", "email", "nascimento", "cel", "nextel", "fax", "cep",
                           "empresa", "telemp", "faxemp", "emailemp", "siteemp", "adicional", "local"};

class FrmCadAgenda : public EditorTeste {
protected:
    agenda::frmcadagenda &f() { return forms::frmcadagenda(); }
    void ok() { f().tbropcoes->click("ok"); }
    Linhas linhas() { return consultar(env, "select * from agenda order by rowid", kColunas); }
    QStringList nomes()
    {
        QStringList r;
        for (const QStringList &l : consultar(env, "select nome from agenda order by rowid", {"nome"}))
            r << l.front();
        return r;
    }
    void contato(const QString &nome, Campos outros = {})
    {
        outros.insert(outros.begin(), {"nome", nome});
        inserir(env, "agenda", outros);
    }
    bool aberto()
    {
        platform::flushUnloadedForms();
        return platform::isFormLoaded<agenda::frmcadagenda>();
    }
    // Every control but the date picker and the photo, by column.
    std::vector<std::function<void(const QString &)>> caixas()
    {
        agenda::frmcadagenda &w = f();
        auto tb = [](platform::TextBox *c) { return [c](const QString &t) { c->setText(t); }; };
        auto cb = [](platform::ComboBox *c) { return [c](const QString &t) { c->setText(t); }; };
        return {tb(w.txtnome),    tb(w.txtddd),    tb(w.txttel),      tb(w.txtmsn),
                tb(w.txtskype),   cb(w.cboestado), cb(w.cbocidade),   cb(w.cbobairro),
                cb(w.txtendereco), tb(w.txtsite),  tb(w.txtEmail),    nullptr /* nascimento */,
                tb(w.txtcel),     tb(w.txtnextel), tb(w.txtfax),      cb(w.cbocep),
                tb(w.txtempresa), tb(w.txttelemp), tb(w.txtfaxemp),   tb(w.txtemailemp),
                tb(w.txtsiteemp), [&w](const QString &t) { w.txtinfo->setText(t); }};
    }
};

TEST_F(FrmCadAgenda, AsVinteETresColunasNaInclusaoENaAlteracao)
{
    struct Caso {
        const char *nome;
        std::function<QString(int)> digitado; // by column index
        QString nascimento;
        std::function<QString(int)> gravado;
    };
    const Caso casos[] = {
        {"brancos e apostrofos", [](int i) { return QString("  v'%1  ").arg(i); }, "17/05/1980",
         [](int i) {
             if (i == 0) return QString("v0");
             if (i == 11) return QString("1980/05/17 ");
             return QString("v'%1 ").arg(i);
         }},
        {"so o nome", [](int i) { return i == 0 ? QString("X") : QString(); }, "",
         [](int i) { return i == 0 ? QString("X") : QString(" "); }},
        // Line breaks only where a box holds several lines (txtinfo, index 21).
        {"tabulacoes e quebras ficam",
         [](int i) { return i == 21 ? QString("\tinfo\r\n linha \r\n") : QString("\t%1\t").arg(i); },
         "01/01/2000",
         [](int i) {
             if (i == 11) return QString("2000/01/01 ");
             if (i == 21) return QString("\tinfo\r\n linha \r\n ");
             return i == 0 ? QString("\t0\t") : QString("\t%1\t ").arg(i);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList esperado;
        for (int i = 0; i < 22; ++i)
            esperado << c.gravado(i);
        esperado << "nenhum";
        auto digitar = [&] {
            auto cx = caixas();
            for (int i = 0; i < 22; ++i)
                if (cx[size_t(i)])
                    cx[size_t(i)](c.digitado(i));
            f().cbonascimento->setValue(c.nascimento);
        };

        env.exec("delete from agenda");
        digitar();
        ok();
        EXPECT_EQ(linhas(), Linhas({esperado}));

        // A change writes the same forms; the photo path label goes as it is.
        env.exec("update agenda set nome = 'Velho', local = 'c:\\fotos\\velho.jpg'");
        digitar();
        f().tbropcoes->button(2).setCaption("Editar contato");
        f().lblnome->setText("Velho");
        f().lbllocal->setText("c:\\fotos\\velho.jpg");
        ok();
        esperado.back() = "c:\\fotos\\velho.jpg";
        EXPECT_EQ(linhas(), Linhas({esperado}));
    }
    EXPECT_TRUE(env.messages->shown.empty()) << textos(*env.messages).join(" | ").toStdString();
}

TEST_F(FrmCadAgenda, TelefoneRepetidoPerguntaAntes)
{
    struct Caso {
        const char *nome;
        QString armazenado, digitado;
        bool pergunta;
        platform::MsgResult resposta;
    };
    const Caso casos[] = {
        {"mesmo telefone, Sim", "5555-0001 ", "5555-0001", true, platform::MsgResult::Yes},
        {"com brancos em volta, Nao", "5555-0001 ", "  5555-0001  ", true, platform::MsgResult::No},
        {"prefixo nao basta", "5555-0001 ", "5555-000", false, {}},
        {"curinga _ so casa consigo", "5555-0001 ", "5555_0001", false, {}},
        {"curinga % so casa consigo", "5555-0001 ", "5555%", false, {}},
        {"telefone vazio acha outro vazio", " ", "", true, platform::MsgResult::Yes},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        env.exec("delete from agenda");
        env.messages->shown.clear();
        contato("Existente", {{"tel", c.armazenado}});
        f().txtnome->setText("Novo");
        f().txttel->setText(c.digitado);
        if (c.pergunta)
            env.messages->answer(c.resposta);
        ok();
        const bool inclui = !c.pergunta || c.resposta == platform::MsgResult::Yes;
        if (c.pergunta) {
            ASSERT_EQ(env.messages->shown.size(), 1u);
            const auto &m = env.messages->shown.front();
            EXPECT_EQ(m.text, "O telefone cadastrado já existe na agenda deseja continuar assim mesmo?");
            EXPECT_EQ(m.icon, platform::MsgIcon::Question);
            EXPECT_EQ(m.buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(m.title, "Duplicidade!");
        } else {
            EXPECT_TRUE(env.messages->shown.empty());
        }
        EXPECT_EQ(nomes(), inclui ? QStringList({"Existente", "Novo"}) : QStringList({"Existente"}));
        EXPECT_EQ(aberto(), !inclui);
        if (!inclui) {
            // No keeps the window with what was typed.
            EXPECT_EQ(f().txtnome->text(), "Novo");
            f().unload();
        }
    }
}

TEST_F(FrmCadAgenda, PerguntaDoTelefoneVemAntesDoNome)
{
    contato("Existente", {{"tel", "123 "}});
    f().txttel->setText("123");
    env.messages->answer(platform::MsgResult::Yes);
    ok();
    EXPECT_EQ(textos(*env.messages),
              QStringList({"O telefone cadastrado já existe na agenda deseja continuar assim mesmo?",
                           "O nome do contato deve ser digitado!"}));
    EXPECT_EQ(nomes(), QStringList{"Existente"});
    EXPECT_TRUE(aberto());
}

TEST_F(FrmCadAgenda, ListasDeEnderecoComOsValoresDistintosGravados)
{
    contato("a", {{"estado", "SP "}, {"cidade", "São Paulo "}, {"bairro", "Sé "}, {"cep", "01000 "}, {"endereco", "Rua A "}});
    contato("b", {{"estado", "RJ "}, {"cidade", "Rio "}, {"bairro", " "}, {"cep", "20000 "}, {"endereco", "Rua B "}});
    contato("c", {{"estado", "SP "}, {"cidade", "São Paulo "}, {"bairro", "Sé "}, {"cep", "01000 "}, {"endereco", "Rua A "}});
    agenda::frmcadagenda &w = f();
    const std::pair<const char *, platform::ComboBox *> listas[] = {
        {"estado", w.cboestado}, {"cidade", w.cbocidade}, {"bairro", w.cbobairro},
        {"cep", w.cbocep},       {"endereco", w.txtendereco}};
    for (const auto &[coluna, combo] : listas) {
        SCOPED_TRACE(coluna);
        QStringList esperado;
        for (const QStringList &l : consultar(env, QString("select DISTINCT [%1] from [agenda]").arg(coluna), {coluna}))
            esperado << l.front();
        QStringList lista;
        for (int i = 0; i < combo->listCount(); ++i)
            lista << combo->listItem(i);
        EXPECT_EQ(lista, esperado);
        EXPECT_EQ(lista.size(), 2); // each value once
        EXPECT_EQ(combo->text(), "");
    }
    EXPECT_TRUE(w.cbobairro->findText(" ") >= 0);
    EXPECT_TRUE(env.messages->shown.empty());
}

TEST_F(FrmCadAgenda, ValorNuloParaOPreenchimentoDasListasAli)
{
    contato("a", {{"estado", "SP "}, {"cidade", QVariant()}, {"bairro", "Sé "}, {"cep", "1 "}, {"endereco", "R "}});
    agenda::frmcadagenda &w = f();
    EXPECT_EQ(w.cboestado->listCount(), 1);
    EXPECT_EQ(w.cbocidade->listCount(), 0);
    EXPECT_EQ(w.cbobairro->listCount(), 0);
    EXPECT_EQ(w.txtendereco->listCount(), 0);
    EXPECT_TRUE(env.messages->shown.empty());
}

TEST_F(FrmCadAgenda, CompletaAoSoltarTeclaNasCaixasDeEndereco)
{
    // Every address column holds text: a Null would end the filling.
    const Campos vazios{{"estado", " "}, {"bairro", " "}, {"cep", " "}};
    Campos a = vazios, b = vazios;
    a.insert(a.end(), {{"cidade", "Rio de Janeiro "}, {"endereco", "Rua Augusta "}});
    b.insert(b.end(), {{"cidade", "Recife "}, {"endereco", "Avenida Paulista "}});
    contato("a", a);
    contato("b", b);
    agenda::frmcadagenda &w = f();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (platform::ComboBox *c : {w.cbocidade, w.txtendereco}) {
        c->setFocus();
        QTest::keyClick(c, 'R');
        EXPECT_EQ(c->text(), c == w.cbocidade ? "Rio de Janeiro " : "Rua Augusta ");
        EXPECT_EQ(c->selStart(), 1);
        // Backspace deletes the completed tail without completing again.
        QTest::keyClick(c, Qt::Key_Backspace);
        EXPECT_EQ(c->text(), "R");
    }
}

class FrmCadAgendaFoto : public FrmCadAgenda {
protected:
    QImage imagemMostrada() { return f().imgfoto->pixmap().toImage(); }
    void escolher(const QString &arquivo)
    {
        env.files->answer(arquivo);
        QTest::mouseClick(f().imgfoto, Qt::LeftButton);
    }
};

TEST_F(FrmCadAgendaFoto, EscolhaGuardaSoOCaminho)
{
    EXPECT_EQ(f().lbllocal->text(), "nenhum");
    const QImage inicial = imagemMostrada();
    ASSERT_FALSE(inicial.isNull()); // the placeholder

    const QString foto = env.programFolder() + "/foto.bmp";
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(foto));
    escolher(foto);
    ASSERT_EQ(env.files->shown.size(), 1u);
    const auto &pedido = env.files->shown.front();
    EXPECT_EQ(pedido.title, "Carregar imagem do contato");
    EXPECT_EQ(pedido.filter, "Arquivos de imagens|*.bmp;*.jpg;*.gif");
    EXPECT_FALSE(pedido.save);
    EXPECT_EQ(f().lbllocal->text(), foto);
    EXPECT_EQ(imagemMostrada().pixelColor(0, 0), QColor(Qt::red));

    // Cancelled: nothing changes, and the next opening starts empty.
    escolher("");
    EXPECT_EQ(f().lbllocal->text(), foto);
    EXPECT_TRUE(env.files->shown.back().fileName.isEmpty());

    f().txtnome->setText("Com foto");
    f().tbropcoes->click("ok");
    EXPECT_EQ(consultar(env, "select local from agenda", {"local"}), Linhas({{foto}}));
}

TEST_F(FrmCadAgendaFoto, ArquivoQueNaoEImagemMudaSoOCaminho)
{
    const QString texto = env.programFolder() + "/nao-e-foto.jpg";
    {
        QFile arq(texto);
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
        arq.write("isto não é uma imagem");
    }
    const QString faltando = env.programFolder() + "/sumiu.gif";
    for (const QString &arquivo : {texto, faltando}) {
        SCOPED_TRACE(arquivo.toStdString());
        const QImage antes = imagemMostrada();
        escolher(arquivo);
        EXPECT_EQ(f().lbllocal->text(), arquivo);
        EXPECT_EQ(imagemMostrada(), antes);
    }
    EXPECT_TRUE(env.messages->shown.empty());
    f().txtnome->setText("Sem foto válida");
    f().tbropcoes->click("ok");
    EXPECT_EQ(consultar(env, "select local from agenda", {"local"}), Linhas({{faltando}}));
}

} // namespace

namespace {

// The header texts are as wide as designed, and the window shows no icon,
// not even the program's.
TEST_F(FrmCadAgenda, CabecalhoComLarguraDoDesenhoESemIcone)
{
    const QIcon antes = QApplication::windowIcon();
    QApplication::setWindowIcon(platform::programIcon("dexlo"));
    agenda::frmcadagenda &w = f();
    for (QLabel *l : {w.Label1, w.Label2}) {
        EXPECT_EQ(l->width(), platform::twipsToPixelsX(6975)) << l->objectName().toStdString();
        EXPECT_EQ(l->x(), platform::twipsToPixelsX(1320));
    }
    EXPECT_EQ(w.Label1->y(), platform::twipsToPixelsY(120));
    EXPECT_EQ(w.Label2->y(), platform::twipsToPixelsY(480));

    const QImage icone = w.windowIcon().pixmap(16, 16).toImage();
    bool vazio = true;
    for (int y = 0; y < icone.height(); ++y)
        for (int x = 0; x < icone.width(); ++x)
            vazio = vazio && qAlpha(icone.pixel(x, y)) == 0;
    EXPECT_TRUE(vazio);
    QApplication::setWindowIcon(antes);
}

} // namespace
