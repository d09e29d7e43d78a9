#pragma once
// Encodes an export file's text into Windows-1252 with CR LF line ends and
// writes it to a device that the caller holds open. Full buffers are written
// by a helper thread while the next one fills, so a list of 100,000 rows
// costs little more than writing its bytes; the device is touched by one
// thread at a time and the caller sees every failure.
#include <QIODevice>
#include <QString>
#include <QStringView>
#include <future>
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
    // Keeps everything in memory, to be appended to another writer: a piece
    // of a table encoded apart.
    explicit ExportWriter(Mode mode);
    ~ExportWriter(); // waits for a write under way; drops what is still buffered
    ExportWriter(const ExportWriter &) = delete;
    ExportWriter &operator=(const ExportWriter &) = delete;

    Mode mode() const { return m_mode; }

    // The file's own markup: ASCII, written as it is.
    void ascii(std::string_view markup);
    // The file's own texts (dates, settings): only encoded.
    void text(QStringView s);
    // Texts taken from the list or its title. In a page they are also
    // escaped (& < > " '), so no list text can become markup.
    void listText(QStringView s);
    // A list text followed by blanks (a cell of the text table).
    void listText(QStringView s, qsizetype blanksAfter);
    // A list text between two pieces of markup (a cell of the page).
    void listText(std::string_view before, QStringView s, std::string_view after);
    void blanks(qsizetype n);
    void endLine(); // CR LF
    // The bytes held by an in-memory writer of the same mode, written after
    // what is buffered without copying them. Gives back an earlier piece
    // whose write has ended (or none), to be filled again.
    std::unique_ptr<ExportWriter> append(std::unique_ptr<ExportWriter> piece);
    // Empties an in-memory writer, keeping its room for the next piece.
    void clear() { m_size = 0; }

    // Writes out everything and waits for it. Throws platform::Error with a
    // description for the person when the device did not take it all (also
    // from any of the calls above, for a write started earlier).
    void flush();

private:
    struct Resultado {
        bool ok = true;
        int err = 0;
    };
    char *reserve(qsizetype n);
    void flushIfFull()
    {
        if (m_size >= kFlushAt && m_device)
            handOver(); // a piece given back here is simply dropped
    }
    std::unique_ptr<ExportWriter> handOver();
    std::unique_ptr<ExportWriter> waitForWrite();
    Resultado writeOut(const char *data, qsizetype size);
    template <bool Html, bool Escape>
    void encode(QStringView s);

    static constexpr qsizetype kFlushAt = qsizetype(1) << 20;

    QIODevice *m_device = nullptr;
    Mode m_mode;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
    std::unique_ptr<char[]> m_spare; // the buffer the helper thread writes, then the next one
    qsizetype m_spareCapacity = 0;
    std::future<Resultado> m_writing;
    std::unique_ptr<ExportWriter> m_writingPiece; // a piece under write
};

// Descriptions of file failures, worded for the person.
QString descricaoFalhaAbertura(const QString &caminho); // the file could not be created
QString descricaoFalhaGravacao(int errnoValue);          // a write failed with that errno

} // namespace output
