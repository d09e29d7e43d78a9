#pragma once
// A test's own world: a temporary program folder (where dados.mde is looked
// for), in-memory settings, scripted services and a fixed clock. Unloads
// every shared window and resets the shared connection when it ends.
#include <QDateTime>
#include <QTemporaryDir>
#include <memory>

#include "support/doubles.h"

namespace testing_support {

class TestEnvironment {
public:
    // now: the clock's time; default 2026-12-21 10:00.
    explicit TestEnvironment(QDateTime now = QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    ~TestEnvironment();

    QString programFolder() const { return m_dir.path(); }
    QString databasePath() const; // programFolder/dados.mde
    // Makes the empty database with the database maker (default password).
    void makeDatabase();
    // Runs a command on the test database directly (fixture rows).
    void exec(const QString &sql, const QVariantList &params = {});

    // Sets modLocal's arqbanco and tipobanco as the main window's load does.
    void setModuleDefaults();

    std::shared_ptr<ScriptedMessageBox> messages = std::make_shared<ScriptedMessageBox>();
    std::shared_ptr<ScriptedFileDialog> files = std::make_shared<ScriptedFileDialog>();
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    std::shared_ptr<FixedClock> clock;
    std::shared_ptr<MemorySettings> settings = std::make_shared<MemorySettings>();
    std::shared_ptr<RecordingReportOutput> reports = std::make_shared<RecordingReportOutput>();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<platform::ServicesOverride> m_override;
};

} // namespace testing_support
