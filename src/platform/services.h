#pragma once
// Every service that shows something to a person or reaches outside the
// program sits behind one of these interfaces. The real ones use Qt; tests
// install scripted doubles with ServicesOverride.
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class QPageLayout;
class QWidget;

namespace platform {

namespace report {
struct Document;
}

enum class MsgIcon { None, Critical, Exclamation, Question, Information };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { Ok, Yes, No };

struct MessageRequest {
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgResult defaultButton = MsgResult::Ok; // Yes/No boxes: Yes unless told
    QString title;                            // empty: the program's title
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Modal; returns the button the person pressed.
    virtual MsgResult show(QWidget *owner, const MessageRequest &request) = 0;
};

struct FileDialogRequest {
    QString title;
    QString filter;   // "description|pattern[|description|pattern...]"
    QString fileName; // initial name
    bool save = false;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // Returns the chosen file name, or an empty text when cancelled.
    virtual QString run(QWidget *owner, const FileDialogRequest &request) = 0;
};

class ShellService {
public:
    virtual ~ShellService() = default;
    // Opens a document or address with the desktop's default application.
    virtual bool open(const QString &pathOrAddress, QWidget *owner) = 0;
    // Starts a program by name ("notepad", "calc", ...).
    virtual bool startProgram(const QString &name) = 0;
};

class ClockService {
public:
    virtual ~ClockService() = default;
    virtual QDateTime now() = 0;
};

class SettingsService {
public:
    virtual ~SettingsService() = default;
    virtual QString get(const QString &app, const QString &section, const QString &key,
                        const QString &defaultValue) = 0;
    virtual void save(const QString &app, const QString &section, const QString &key,
                      const QString &value) = 0;
};

// The printer and the print preview of the report engine.
class ReportOutputService {
public:
    virtual ~ReportOutputService() = default;
    // False when no printer is installed (printing to a file still works
    // from the preview).
    virtual bool printerInstalled() = 0;
    // Modal print preview of the pages: zoom, page navigation, page set-up
    // and printing. A changed page set-up lays the report out again
    // through relayout.
    using Relayout = std::function<report::Document(const QPageLayout &)>;
    virtual void preview(QWidget *owner, const report::Document &doc, const Relayout &relayout) = 0;
    // Prints the pages; with choosePrinter the print dialog comes first.
    // Returns false when the person cancelled or printing failed.
    virtual bool print(QWidget *owner, const report::Document &doc, bool choosePrinter) = 0;
};

struct Services {
    std::shared_ptr<MessageBoxService> messageBox = {};
    std::shared_ptr<FileDialogService> fileDialog = {};
    std::shared_ptr<ShellService> shell = {};
    std::shared_ptr<ClockService> clock = {};
    std::shared_ptr<SettingsService> settings = {};
    std::shared_ptr<ReportOutputService> reportOutput = {};
};

// The services in force (the real ones unless a test replaced them).
Services &services();

// Replaces some services for its lifetime; members left empty keep the
// services in force. Restores the previous ones when destroyed.
class ServicesOverride {
public:
    explicit ServicesOverride(Services replacement);
    ~ServicesOverride();
    ServicesOverride(const ServicesOverride &) = delete;
    ServicesOverride &operator=(const ServicesOverride &) = delete;

private:
    Services m_previous;
};

// Convenience wrappers over services().
MsgResult msgBox(QWidget *owner, const QString &text, MsgIcon icon = MsgIcon::None,
                 MsgButtons buttons = MsgButtons::Ok, const QString &title = {},
                 MsgResult defaultButton = MsgResult::Yes);
QDateTime now();

// The program's title, shown by message boxes that have none of their own.
QString programTitle(); // "Dexlo"

// The folder of the executable; tests point it elsewhere.
QString programFolder();
void setProgramFolder(const QString &folder); // empty: back to the executable's

} // namespace platform
