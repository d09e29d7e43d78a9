// Line breaks typed into a multi-line box are stored as CR LF and reach
// the text export the same way: the file holds no bare LF nor bare CR.
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "agenda/forms.h"
#include "agenda/frmcadsenhas.h"
#include "agenda/frmprincipal.h"
#include "editores_apoio.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"

using namespace editores_testing;

namespace {

TEST_F(EditorTeste, QuebrasDigitadasGravadasEExportadasComoCrLf)
{
    agenda::frmcadsenhas &f = forms::frmcadsenhas();
    f.show();
    f.activateWindow();
    // The focus set below takes effect only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.txtdescricao->setText("Servidor");
    f.txtsenha->setText("segredo");
    f.txtcomentario->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.txtcomentario, "linha 1");
    QTest::keyClick(f.txtcomentario, Qt::Key_Return);
    QTest::keyClicks(f.txtcomentario, "linha 2");
    // Shift+Return puts a line separator in the text where plain Return starts a new paragraph;
    // both must be stored as CR LF.
    QTest::keyClick(f.txtcomentario, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(f.txtcomentario, "linha 3");
    // Goes past the keyboard handling and brings in a bare LF and a bare CR, each of which must
    // also become one CR LF.
    f.txtcomentario->insertPlainText("\ncolada\rfim");
    f.tbropcoes->click("ok");
    EXPECT_EQ(consultar(env, "select adicionais from senhas", {"adicionais"}),
              Linhas({{"linha 1\r\nlinha 2\r\nlinha 3\r\ncolada\r\nfim "}}));

    const QString arquivo = env.programFolder() + "/senhas.txt";
    // Both answers are queued beforehand, since the export asks for the file name and shows its
    // message while it runs.
    env.files->answer(arquivo);
    env.messages->answer(platform::MsgResult::No);
    forms::frmprincipal().txtsenhas();
    QFile lido(arquivo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    const QByteArray bytes = lido.readAll();
    EXPECT_TRUE(bytes.contains("linha 1\r\nlinha 2\r\nlinha 3\r\ncolada\r\nfim"));
    const QString texto = QString::fromLatin1(bytes);
    // Finds an LF without a CR before it, or a CR followed by something else. The last alternative
    // is for an LF at the very start, where the first has no character to match.
    EXPECT_FALSE(texto.contains(QRegularExpression("[^\r]\n|\r[^\n]|^\n"))) << bytes.constData();
}

} // namespace
