/*
 * Stands in for dialogs, the shell, stored settings and the printer, and keeps what was asked in
 * public lists. A dialog request is recorded before its answer is chosen, so an unscripted one can
 * be inspected too. Answers leave the front of their queue in the order the test put them in, and
 * a box with only an OK button takes none.
 */
#include "support/doubles.h"

#include <gtest/gtest.h>

namespace testing_support {

platform::MsgResult ScriptedMessageBox::show(QWidget *, const platform::MessageRequest &request)
{
    shown.push_back(request);
    if (request.buttons == platform::MsgButtons::Ok)
        return platform::MsgResult::Ok;
    if (answers.empty()) {
        // ADD_FAILURE marks the test as failed but does not stop it, so an answer must still be
        // returned.
        ADD_FAILURE() << "unscripted question: " << request.text.toStdString();
        return platform::MsgResult::No;
    }
    platform::MsgResult r = answers.front();
    answers.pop_front();
    return r;
}

QString ScriptedFileDialog::run(QWidget *, const platform::FileDialogRequest &request)
{
    shown.push_back(request);
    if (answers.empty()) {
        ADD_FAILURE() << "unscripted file dialog: " << request.title.toStdString();
        return {};
    }
    QString r = answers.front();
    answers.pop_front();
    return r;
}

bool RecordingShell::open(const QString &pathOrAddress, QWidget *)
{
    opened.push_back(pathOrAddress);
    return true;
}

bool RecordingShell::startProgram(const QString &name)
{
    started.push_back(name);
    return true;
}

static QString settingsKey(const QString &app, const QString &section, const QString &key)
{
    return app + '/' + section + '/' + key;
}

QString MemorySettings::get(const QString &app, const QString &section, const QString &key,
                            const QString &defaultValue)
{
    // A default handed back is not stored, so reading leaves values unchanged.
    return values.value(settingsKey(app, section, key), defaultValue);
}

void MemorySettings::save(const QString &app, const QString &section, const QString &key,
                          const QString &value)
{
    writes.push_back({app, section, key, value});
    values.insert(settingsKey(app, section, key), value);
}

void RecordingReportOutput::preview(QWidget *, const platform::report::Document &doc,
                                    const Relayout &relayout)
{
    // The document as first laid out comes before the one made for relayoutTo. duringPreview runs
    // last and so finds both in the list.
    previewed.push_back(doc);
    if (relayoutTo && relayout)
        previewed.push_back(relayout(*relayoutTo));
    if (duringPreview)
        duringPreview();
}

bool RecordingReportOutput::print(QWidget *, const platform::report::Document &doc, bool choosePrinter)
{
    printDialogShown.push_back(choosePrinter);
    printed.push_back(doc);
    return true;
}

} // namespace testing_support
