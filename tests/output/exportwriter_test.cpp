/*
 * Checks what the export writer puts out, byte for byte. Most tests hand a lambda to escrever and
 * compare the bytes it returns for Html or Text mode. One table of texts runs through both modes,
 * then long texts and many small pieces cross the inner step and buffer limits. The failure test
 * drives a writer over a device of its own instead, since there it matters when the error comes
 * up: while the pieces are being written or at flush(). The last test checks the code page table
 * without a writer.
 */
#include <QBuffer>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

#include "output/cp1252.h"
#include "exportwriter_apoio.h"
#include "output/exportwriter.h"
#include "platform/errors.h"

using output::ExportWriter;

namespace {

using exportwriter_testing::escrever;

// The input is UTF-16, so a case can hold half a surrogate pair. The two outputs are raw
// Windows-1252 bytes, hence the hex escapes in place of readable accents.
struct CasoCodificacao {
    const char16_t *texto;
    const char *html; // as a list text in a page
    const char *txt;  // in a text file
};

// A literal is split after "\xF3" because a hex escape swallows each hex digit behind it, and the
// d would become part of the number. Entities carry the decimal code point: Ł is U+0141, so
// &#321;. U+0081 and U+008D have a byte of the same value, but byte 0x80 belongs to the euro sign,
// so U+0080 turns into &#128; or "?".
const CasoCodificacao kCodificacao[] = {
    {u"Ação é já", "A\xE7\xE3o \xE9 j\xE1", "A\xE7\xE3o \xE9 j\xE1"},
    {u"€ – “x” ™ Œ Ÿ", "\x80 \x96 \x93x\x94 \x99 \x8C \x9F", "\x80 \x96 \x93x\x94 \x99 \x8C \x9F"},
    {u"Łódź", "&#321;\xF3" "d&#378;", "?\xF3" "d?"},
    {u"a😀b", "a&#128512;b", "a??b"}, // one "?" per unit: columns stay aligned
    {u"x\xD800y", "x&#65533;y", "x?y"},          // a high surrogate alone
    {u"\xDC00", "&#65533;", "?"},                 // a low surrogate alone
    {u"\u0081\u008D\u0080", "\x81\x8D&#128;", "\x81\x8D?"},
    {u"<a href=\"x\">'&'</a>", "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;",
     "<a href=\"x\">'&'</a>"},
    // Line breaks inside a list text come out as the file's own CR LF.
    {u"a\r\nb", "a\r\nb", "a\r\nb"},
    {u"a\nb\n", "a\r\nb\r\n", "a\r\nb\r\n"},
    {u"a\rb", "a\r\nb", "a\r\nb"},
    {u"\n\r\n\r", "\r\n\r\n\r\n", "\r\n\r\n\r\n"},
    {u"<\n>", "&lt;\r\n&gt;", "<\r\n>"},
};

TEST(ExportWriter, EncodesWindows1252AndKeepsWhatItCannotEncode)
{
    for (const CasoCodificacao &c : kCodificacao) {
        // fromUtf16 without a length stops at the first zero unit, so no case can contain a null
        // character.
        const QString texto = QString::fromUtf16(c.texto);
        auto escreveTexto = [&](ExportWriter &w) { w.listText(texto); };
        EXPECT_EQ(escrever(ExportWriter::Mode::Html, escreveTexto),
                  QByteArray(c.html))
            << texto.toStdString();
        EXPECT_EQ(escrever(ExportWriter::Mode::Text, escreveTexto),
                  QByteArray(c.txt))
            << texto.toStdString();
        // The same as a cell of the text table and of the page.
        EXPECT_EQ(escrever(ExportWriter::Mode::Text, [&](ExportWriter &w) { w.listText(texto, 2); }),
                  QByteArray(c.txt) + "  ")
            << texto.toStdString();
        // The outer two arguments are markup and pass unchanged; the middle one is escaped. With
        // <a href="x"> as the text, its brackets become entities while those of <td> stay.
        EXPECT_EQ(escrever(ExportWriter::Mode::Html,
                           [&](ExportWriter &w) { w.listText("<td>", texto, "</td>"); }),
                  "<td>" + QByteArray(c.html) + "</td>")
            << texto.toStdString();
    }
}

TEST(ExportWriter, SpecialCharacterAnywhereInALongPlainText)
{
    // A character to convert may sit at any place in a run of plain ones.
    const struct {
        char16_t c;
        const char *html;
        const char *txt;
    } especiais[] = {{u'&', "&amp;", "&"}, {u'\'', "&#39;", "'"}, {u'é', "\xE9", "\xE9"},
                     {u'Ł', "&#321;", "?"}, {u'\x7F', "\x7F", "\x7F"}};
    for (const auto &e : especiais) {
        // The total stays at 21 characters while k moves the special one from first place to last:
        // k = 3 gives aaa, the character and seventeen b. A slip at the edge of a block of plain
        // characters would show at some k.
        for (int k = 0; k < 21; ++k) {
            const QString texto = QString(k, 'a') + QChar(e.c) + QString(20 - k, 'b');
            auto escreveTexto = [&](ExportWriter &w) { w.listText(texto); };
            EXPECT_EQ(escrever(ExportWriter::Mode::Html, escreveTexto),
                      QByteArray(k, 'a') + e.html + QByteArray(20 - k, 'b'))
                << k;
            EXPECT_EQ(escrever(ExportWriter::Mode::Text, escreveTexto),
                      QByteArray(k, 'a') + e.txt + QByteArray(20 - k, 'b'))
                << k;
        }
    }
}

// text() converts characters but leaves <, > and & alone, so a text that must appear as typed has
// to go through listText. ë has a byte of its own, 0xEB, while Ł needs an entity even here.
TEST(ExportWriter, PageTextsAreEncodedButNotEscaped)
{
    EXPECT_EQ(escrever(ExportWriter::Mode::Html,
                       [](ExportWriter &w) { w.text(u"<b>Zoë & Ł</b>"); }),
              QByteArray("<b>Zo\xEB & &#321;</b>"));
}

TEST(ExportWriter, PiecesFollowEachOtherWithCrLfLineEnds)
{
    EXPECT_EQ(escrever(ExportWriter::Mode::Text,
                       [](ExportWriter &w) {
                           w.ascii("<tr>");
                           w.endLine();
                           w.listText(u"a");
                           w.blanks(3);
                           // A count of zero adds nothing, so exactly three blanks stand between a
                           // and b.
                           w.blanks(0);
                           w.text(u"b");
                           w.endLine();
                       }),
              QByteArray("<tr>\r\na   b\r\n"));
}

TEST(ExportWriter, LongTextsSurviveTheBufferAndStepBoundaries)
{
    // 4095 units and a pair: the first pair straddles the end of the first
    // 4096-unit step; the whole is several times the 1 MiB buffer.
    const int blocos = 600;
    // Each block is 4097 units, one more than a step, so the pairs shift by one against the step
    // boundaries: the first is cut in half, the second starts right on one. A pair encoded in
    // halves would give two &#65533; instead of one &#128512;. In all there are 600 * 4097 =
    // 2,458,200 units.
    QString longo;
    for (int i = 0; i < blocos; ++i)
        longo += QString(4095, QChar(u'ç')) + QStringLiteral("😀");
    auto escreveLongo = [&](ExportWriter &w) { w.listText(longo); };
    const QByteArray html = escrever(ExportWriter::Mode::Html, escreveLongo);
    const QByteArray txt = escrever(ExportWriter::Mode::Text, escreveLongo);
    QByteArray bloco(4095, '\xE7');
    EXPECT_EQ(html, (bloco + "&#128512;").repeated(blocos));
    EXPECT_EQ(txt, (bloco + "??").repeated(blocos));
}

TEST(ExportWriter, ManySmallPiecesAndOneLargerThanTheBufferComeOutInOrder)
{
    const QByteArray grande(3 * 1024 * 1024 + 7, 'g');
    QByteArray esperado;
    const QByteArray bytes = escrever(ExportWriter::Mode::Html, [&](ExportWriter &w) {
        for (int i = 0; i < 200000; ++i) {
            const QByteArray n = QByteArray::number(i);
            w.listText("<td>", QString::fromLatin1(n), "</td>");
            w.blanks(i % 3);
            w.endLine();
            esperado += "<td>" + n + "</td>" + QByteArray(i % 3, ' ') + "\r\n";
            // The large piece comes midway, when small ones may still wait in the buffer. Those
            // have to leave first, or the order breaks.
            if (i == 100000) {
                w.ascii(std::string_view(grande.constData(), size_t(grande.size())));
                esperado += grande;
            }
        }
    });
    EXPECT_EQ(bytes.size(), esperado.size());
    // Compared as a bool, so that a mismatch does not print megabytes of both arrays; the size
    // check before it gives the first hint.
    EXPECT_TRUE(bytes == esperado);
}

// Takes `limite` bytes, then refuses every write as a full disk does.
class DispositivoLimitado : public QIODevice {
public:
    explicit DispositivoLimitado(qint64 limite) : m_livre(limite) { open(QIODevice::WriteOnly); }
    QByteArray recebido;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A write that does not fit is refused whole, with nothing stored: at 1000 bytes free, a
    // request for 1001 leaves recebido as it was. So recebido cannot grow past the limit.
    qint64 writeData(const char *data, qint64 n) override
    {
        if (n > m_livre) {
            // The return value -1 tells only that the write failed; errno carries the reason, and
            // the test below expects the text for a full disk.
            errno = ENOSPC;
            return -1;
        }
        m_livre -= n;
        recebido.append(data, n);
        return n;
    }

private:
    qint64 m_livre;
};

TEST(ExportWriter, FailedWriteIsThrownWithADescription)
{
    // A line takes 102 bytes. Twenty lines are 2,040 bytes, far less than the buffer, so the
    // device sees them at flush() and refuses them over its 1000. Fifty thousand lines are
    // 5,100,000 bytes and overrun the 2 MiB limit while the loop is still writing.
    const struct {
        const char *nome;
        qint64 limite;
        int linhas;       // of 100 bytes and CR LF
        bool antesDoFim;  // the failure comes from a full buffer, not from flush()
    } casos[] = {
        {"na escrita final", 1000, 20, false},
        {"quando o buffer enche, antes do fim", 2 * 1024 * 1024, 50000, true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        DispositivoLimitado dispositivo(caso.limite);
        ExportWriter w(dispositivo, ExportWriter::Mode::Text);
        QString falha;
        // Declared outside the try block to be read after a throw: it counts the finished lines
        // and stays below caso.linhas if the loop was cut short.
        int escritas = 0;
        try {
            for (; escritas < caso.linhas; ++escritas) {
                w.listText(QString(100, 'x'));
                w.endLine();
            }
            w.flush();
        } catch (const std::exception &e) {
            falha = platform::describe(e);
        }
        EXPECT_EQ(falha, QStringLiteral("Disco cheio"));
        EXPECT_EQ(escritas < caso.linhas, caso.antesDoFim) << escritas;
        EXPECT_LE(dispositivo.recebido.size(), caso.limite);
    }

    QBuffer fechado; // not open: every write fails
    ExportWriter w(fechado, ExportWriter::Mode::Text);
    // This stands outside the try block: one byte only goes into the buffer, and the closed device
    // is not touched before flush().
    w.ascii("x");
    try {
        w.flush();
        FAIL() << "no failure";
    } catch (const std::exception &e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).isEmpty());
    }
}

// The round trip also proves that no two bytes share a character, since one of them would come
// back as the other. It includes the bytes that Windows-1252 leaves unassigned, such as 0x81.
TEST(Cp1252, EveryByteMapsBackToItself)
{
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(output::cp1252::byteFor(output::cp1252::toUnicode(static_cast<unsigned char>(b))), b)
            << b;
}

} // namespace
