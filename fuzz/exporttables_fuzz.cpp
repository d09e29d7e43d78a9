// The two export tables of a list: the fixed-width text table must be, byte
// for byte, what its rules give (widths from the headers and cells, cells
// cut at the column's cap, two blanks after every cell, one byte per UTF-16
// unit); the HTML table must give back every header and cell exactly when
// read as a page (no list text becomes markup), and the progress bar must
// run r / M x 100 per row and end at 0.001.
//
// Input: a byte of options (column count, header rows or not, the cap of the
// later columns, how often the last cell repeats), the underline letter, then
// the headers and the rows as texts: 0x1F ends a cell, 0x1E ends a row
// (the first row holds the headers).
#include <QBuffer>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "output/c_relatorios.h"
#include "output/cp1252.h"
#include "output/exportwriter.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "support/fuzz_support.h"

namespace {

constexpr std::array<int, 8> kCaps = {9999, 0, 1, 2, 5, 12, 35, 40};

struct Table {
    QStringList headers;
    std::vector<QStringList> rows;
};

QString cellOf(const QStringList &row, int c) { return c < row.size() ? row[c] : QString(); }

// The export writes every line break inside a list text as CR LF (a lone
// CR or LF too); widths and cuts still count the text as the list holds it.
QString crlf(const QString &s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r' || s[i] == u'\n') {
            if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
            out += QStringLiteral("\r\n");
        } else {
            out += s[i];
        }
    }
    return out;
}

QByteArray textModel(const Table &t, bool headerRows, const QString &letter, int laterCap)
{
    const int n = int(t.headers.size());
    std::vector<int> width(static_cast<size_t>(n)), cap(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
        cap[size_t(c)] = c == 0 ? 35 : laterCap;
        int w = int(t.headers[c].size());
        bool reached = false;
        for (const QStringList &row : t.rows) {
            const int len = int(cellOf(row, c).size());
            reached = reached || len >= cap[size_t(c)];
            w = std::max(w, len);
        }
        width[size_t(c)] = reached ? cap[size_t(c)] : w;
    }
    QString out;
    auto cell = [&](const QString &s, int c) {
        const int w = width[size_t(c)];
        const QString shownText = s.left(w);
        out += crlf(shownText) + QString(w - shownText.size() + 2, QChar(' '));
    };
    if (headerRows) {
        for (int c = 0; c < n; ++c)
            cell(t.headers[c], c);
        out += QStringLiteral("\r\n");
        for (int c = 0; c < n; ++c)
            out += crlf(letter.repeated(std::max(1, width[size_t(c)]))) + QStringLiteral("  ");
        out += QStringLiteral("\r\n");
    }
    for (const QStringList &row : t.rows) {
        for (int c = 0; c < n; ++c)
            cell(cellOf(row, c), c);
        out += QStringLiteral("\r\n");
    }
    QByteArray bytes;
    for (QChar u : out) {
        const int b = output::cp1252::byteFor(u.unicode());
        bytes.append(char(b >= 0 ? b : '?'));
    }
    return bytes;
}

// A page's text as a browser reads it back: references resolved, bytes
// decoded from the code page.
QString pageText(const QByteArray &bytes)
{
    QString out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '&') {
            const qsizetype end = bytes.indexOf(';', i);
            const QByteArray name = bytes.mid(i + 1, end - i - 1);
            if (end > i && name.startsWith('#')) {
                out += QString::fromUcs4(std::array<char32_t, 1>{char32_t(name.mid(1).toUInt())}.data(), 1);
            } else {
                static const QList<std::pair<QByteArray, QChar>> named = {
                    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"nbsp", QChar(0xA0)}};
                bool found = false;
                for (const auto &[k, v] : named)
                    if (name == k) {
                        out += v;
                        found = true;
                    }
                if (!found)
                    return QStringLiteral("<bad reference %1>").arg(QString::fromLatin1(name));
            }
            i = end;
            continue;
        }
        out += QChar(output::cp1252::toUnicode(static_cast<unsigned char>(bytes[i])));
    }
    return out;
}

// The text the page should give back for a list text: a broken surrogate
// pair stands for U+FFFD.
QString repaired(const QString &s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            out += c;
            out += s[++i];
        } else {
            out += c.isSurrogate() ? QChar(0xFFFD) : c;
        }
    }
    return out;
}

QString account(const Table &t)
{
    QString s = QStringLiteral("headers:");
    for (const QString &h : t.headers)
        s += ' ' + fuzz::shown(h);
    for (size_t r = 0; r < t.rows.size(); ++r) {
        s += QStringLiteral("\nrow %1:").arg(r);
        for (const QString &c : t.rows[r])
            s += ' ' + fuzz::shown(c.left(80));
    }
    return s;
}

void checkProgress(const std::vector<double> &values, size_t rows, const QString &what)
{
    FUZZ_CHECK(values.size() == rows + 1, what + QStringLiteral(": %1 progress values for %2 rows")
                                                     .arg(values.size()).arg(rows));
    for (size_t r = 1; r <= rows; ++r)
        FUZZ_CHECK(values[r - 1] == double(r) / double(rows) * 100.0,
                   what + QStringLiteral(": progress after row %1 is %2").arg(r).arg(values[r - 1]));
    FUZZ_CHECK(values.back() == 0.001, what + QStringLiteral(": the progress does not end at 0.001"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    fuzz::Input in(data, size);
    const uint8_t options = in.byte();
    const int columns = 1 + (options & 3);
    const bool headerRows = (options & 4) == 0;
    const int laterCap = kCaps[(options >> 3) & 7];
    const int repeat = (options & 0x40) ? 1 + int(in.word() % 5000) : 1;
    const QString letter = fuzz::looseText(QByteArray(1, char(in.byte() | 0x20)));

    Table t;
    std::vector<QStringList> lines;
    qsizetype total = 0;
    while (!in.empty() && lines.size() < 40) {
        QStringList row;
        const QByteArray line = in.until(0x1E);
        for (const QByteArray &cell : line.split(0x1F)) {
            row << fuzz::looseText(cell);
            total += row.back().size();
        }
        lines.push_back(row);
    }
    // One long cell, the last one, crosses the writer's steps and buffer.
    if (repeat > 1 && !lines.empty() && !lines.back().isEmpty()) {
        QString &last = lines.back().back();
        total += last.size() * (repeat - 1);
        last = last.repeated(repeat);
    }
    if (total > 300000)
        return -1; // long enough to cross every buffer; more only slows the run
    if (lines.empty())
        lines.push_back({});
    for (int c = 0; c < columns; ++c)
        t.headers << cellOf(lines.front(), c);
    t.rows.assign(lines.begin() + 1, lines.end());

    platform::ListView list;
    for (const QString &h : t.headers)
        list.addColumn(h, 1000);
    list.setItems(t.rows);
    platform::ProgressBar bar;
    std::vector<double> progress;
    QObject::connect(&bar, &platform::ProgressBar::valueSet, [&](double v) { progress.push_back(v); });

    // The text table.
    {
        output::c_relatorios r;
        r.Progresbar(&bar);
        r.Max_LetraForFields(laterCap);
        r.mLetraTXT(letter);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        output::ExportWriter w(buffer, output::ExportWriter::Mode::Text);
        const bool written = r.Exportar_listaparaTXT(list, w, headerRows);
        w.flush();
        FUZZ_CHECK(written == !t.rows.empty(), QStringLiteral("text table result\n") + account(t));
        if (written) {
            const QByteArray expected = textModel(t, headerRows, letter, laterCap);
            const QByteArray got = buffer.data();
            qsizetype at = 0;
            while (at < std::min(got.size(), expected.size()) && got[at] == expected[at])
                ++at;
            FUZZ_CHECK(got == expected, QStringLiteral("text table differs at byte %1 (of %2, expected %3):"
                                                       "\n  got      %4\n  expected %5\n")
                                                .arg(at).arg(got.size()).arg(expected.size())
                                                .arg(fuzz::shownBytes(got.mid(std::max<qsizetype>(0, at - 20), 60)),
                                                     fuzz::shownBytes(expected.mid(std::max<qsizetype>(0, at - 20), 60)))
                                                + account(t));
            checkProgress(progress, t.rows.size(), QStringLiteral("text table"));
        } else {
            FUZZ_CHECK(buffer.data().isEmpty() && progress.empty(),
                       QStringLiteral("an empty list wrote something\n") + account(t));
        }
    }

    // The page.
    progress.clear();
    {
        output::c_relatorios r;
        r.Progresbar(&bar);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        output::ExportWriter w(buffer, output::ExportWriter::Mode::Html);
        const bool written = r.Exportar_listaparaHTML(list, w);
        w.flush();
        FUZZ_CHECK(written == !t.rows.empty(), QStringLiteral("page result\n") + account(t));
        if (!written) {
            FUZZ_CHECK(buffer.data().isEmpty() && progress.empty(),
                       QStringLiteral("an empty list wrote a page\n") + account(t));
            return 0;
        }
        QByteArray page = buffer.data();
        auto take = [&](const QByteArray &markup) {
            FUZZ_CHECK(page.startsWith(markup), QStringLiteral("the page lacks %1 where it has %2\n")
                                                    .arg(fuzz::shownBytes(markup),
                                                         fuzz::shownBytes(page.left(60)))
                                                    + account(t));
            page.remove(0, markup.size());
        };
        // A text's references end before the markup that follows it: no
        // list text holds a raw '<'.
        auto content = [&](const QByteArray &end) {
            const qsizetype lt = page.indexOf('<');
            FUZZ_CHECK(lt >= 0 && page.mid(lt).startsWith(end),
                       QStringLiteral("a list text reached the page as markup: %1\n")
                               .arg(fuzz::shownBytes(page.left(120)))
                           + account(t));
            const QString text = pageText(page.left(lt));
            page.remove(0, lt);
            return text;
        };
        take("<table border='2' align='center'>\r\n\r\n<tr>\r\n");
        for (const QString &h : t.headers) {
            take("<TH nowrap bgcolor='#FFFFCC'>");
            const QString got = content("</th>\r\n");
            FUZZ_CHECK(got == crlf(repaired(h)), QStringLiteral("header %1 reads back as %2\n")
                                               .arg(fuzz::shown(h), fuzz::shown(got)) + account(t));
            take("</th>\r\n");
        }
        take("</tr>\r\n");
        for (const QStringList &row : t.rows) {
            take("<tr>\r\n");
            for (int c = 0; c < columns; ++c) {
                take("<td nowrap>");
                const QString got = content("</td>\r\n");
                const QString want = crlf(repaired(cellOf(row, c))) + QChar(0xA0);
                FUZZ_CHECK(got == want, QStringLiteral("cell %1 reads back as %2\n")
                                            .arg(fuzz::shown(want.left(80)), fuzz::shown(got.left(80)))
                                            + account(t));
                take("</td>\r\n");
            }
            take("</tr>\r\n");
        }
        take("</table>\r\n");
        FUZZ_CHECK(page.isEmpty(), QStringLiteral("the page goes on after its table\n") + account(t));
        checkProgress(progress, t.rows.size(), QStringLiteral("page"));
    }
    return 0;
}
