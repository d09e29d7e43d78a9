#pragma once
// Scripted doubles of the services that show something or reach outside.
// Each records its calls; the message box and file dialog answer from a
// queue the test fills, and fail the test on a call nobody scripted.
#include <QDateTime>
#include <QMap>
#include <QPageLayout>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

#include "platform/report/document.h"
#include "platform/services.h"

namespace testing_support {

class ScriptedMessageBox : public platform::MessageBoxService {
public:
    platform::MsgResult show(QWidget *owner, const platform::MessageRequest &request) override;
    // Queue the answer of the next Yes/No box. OK boxes need no answer.
    void answer(platform::MsgResult r) { answers.push_back(r); }
    std::vector<platform::MessageRequest> shown;
    std::deque<platform::MsgResult> answers;
};

class ScriptedFileDialog : public platform::FileDialogService {
public:
    QString run(QWidget *owner, const platform::FileDialogRequest &request) override;
    void answer(const QString &fileName) { answers.push_back(fileName); } // "" cancels
    std::vector<platform::FileDialogRequest> shown;
    std::deque<QString> answers;
};

class RecordingShell : public platform::ShellService {
public:
    bool open(const QString &pathOrAddress, QWidget *owner) override;
    bool startProgram(const QString &name) override;
    std::vector<QString> opened;
    std::vector<QString> started;
};

class FixedClock : public platform::ClockService {
public:
    explicit FixedClock(QDateTime t) : time(std::move(t)) {}
    QDateTime now() override { return time; }
    QDateTime time;
};

// Settings kept in memory; records every write in order.
class MemorySettings : public platform::SettingsService {
public:
    QString get(const QString &app, const QString &section, const QString &key,
                const QString &defaultValue) override;
    void save(const QString &app, const QString &section, const QString &key,
              const QString &value) override;
    struct Write {
        QString app, section, key, value;
    };
    std::vector<Write> writes;
    QMap<QString, QString> values; // "app/section/key" -> value
};

// The printer and the print preview: keeps every document shown or
// printed; no dialog. relayoutTo, when set, plays a page set-up change in
// the preview (the report is laid out again for that paper).
class RecordingReportOutput : public platform::ReportOutputService {
public:
    bool printerInstalled() override { return hasPrinter; }
    void preview(QWidget *owner, const platform::report::Document &doc,
                 const Relayout &relayout) override;
    bool print(QWidget *owner, const platform::report::Document &doc, bool choosePrinter) override;

    bool hasPrinter = true;
    std::optional<QPageLayout> relayoutTo;
    std::vector<platform::report::Document> previewed;
    std::vector<platform::report::Document> printed;
    std::vector<bool> printDialogShown; // one per print: was the dialog asked for
    // Runs inside the preview, as a person looking at it would (e.g. to
    // check that a second run is refused while the first one shows).
    std::function<void()> duringPreview;
};

} // namespace testing_support
