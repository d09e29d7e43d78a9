#pragma once
// Encodes an export file's text into Windows-1252 with CR LF line ends and
// writes it, in large chunks, to a device that the caller holds open.
#include <QAnyStringView>
#include <QIODevice>
#include <QString>
#include <QStringView>
#include <cstring>
#include <memory>
#include <string_view>

namespace output {

class ExportWriter {
public:
    enum class Mode {
        Html, // a character outside the code page becomes &#N; (nothing is lost)
        Text, // a UTF-16 unit outside the code page becomes "?": one byte per unit
    };

    ExportWriter(QIODevice &device, Mode mode);
    ExportWriter(const ExportWriter &) = delete;
    ExportWriter &operator=(const ExportWriter &) = delete;
    // What is still buffered is dropped: only flush() writes it.

    Mode mode() const { return m_mode; }

    // The file's own markup: ASCII, written as it is.
    void ascii(std::string_view markup)
    {
        char *p = reserve(qsizetype(markup.size()));
        std::memcpy(p, markup.data(), markup.size());
        commit(p + markup.size());
    }
    // The file's own texts (dates, settings): only encoded.
    void text(QStringView s);
    // Texts taken from the list or its title (UTF-16, or Latin-1 as the
    // list keeps most rows). In a page they are also escaped (& < > " '),
    // so no list text can become markup. A line break in them is written
    // CR LF, as the file's own line ends.
    void listText(QAnyStringView s);
    // A list text followed by blanks (a cell of the text table).
    void listText(QAnyStringView s, qsizetype blanksAfter);
    // A list text between two pieces of markup (a cell of the page).
    void listText(std::string_view before, QAnyStringView s, std::string_view after);
    // A row of the page: start, then each cell as listText(before, cell,
    // after), then end; its room taken once when the row is short.
    void listRow(std::string_view start, std::string_view before, const QAnyStringView *cells,
                 int count, std::string_view after, std::string_view end);
    // A line of the text table: of each cell its first take[c] units, then
    // blanks[c] blanks, as listText(first, blanks) would write them; then
    // CR LF.
    void tableLine(const QAnyStringView *cells, const qsizetype *take, const qsizetype *blanks,
                   int count);
    void blanks(qsizetype n)
    {
        if (n <= 0)
            return;
        char *p = reserve(n);
        std::memset(p, ' ', size_t(n));
        commit(p + n);
    }
    void endLine() { ascii("\r\n"); } // CR LF

    // Writes out everything buffered. Throws platform::Error with a
    // description for the person when the device did not take it all (also
    // from any of the calls above, which write out a full buffer).
    void flush();

private:
    // Room for n bytes at the end of the buffer; commit(end) takes what was
    // put there. Called for every piece, so the common case stays inline.
    char *reserve(qsizetype n)
    {
        return m_size + n <= m_capacity ? m_buffer.get() + m_size : makeRoom(n);
    }
    char *makeRoom(qsizetype n);
    void commit(char *end) { m_size = end - m_buffer.get(); }
    template <bool Html, bool Escape, bool Breaks, class Unit>
    void encode(const Unit *u, qsizetype n);
    template <class Unit>
    void listUnits(const Unit *u, qsizetype n);
    template <class Unit>
    void listUnits(const Unit *u, qsizetype n, qsizetype blanksAfter);
    template <class Unit>
    void listUnits(std::string_view before, const Unit *u, qsizetype n, std::string_view after);

    QIODevice &m_device;
    Mode m_mode;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

// Descriptions of file failures, worded for the person.
QString descricaoFalhaAbertura(const QString &caminho); // the file could not be created
QString descricaoFalhaGravacao(int errnoValue);          // a write failed with that errno

} // namespace output
