/*
 * Keeps one process-wide set of services, built from realServices() on the first services() call,
 * and the short wrappers that go through it. Because services() hands out a reference, an override
 * swaps members in place and later calls to msgBox() or now() use the replacement.
 */
#include "platform/services.h"

#include <QCoreApplication>

#include "platform/realservices.h"

namespace platform {

namespace {
QString g_programFolder;
}

Services &services()
{
    static Services s = realServices();
    return s;
}

// The copy in m_previous is taken before anything is swapped, and its shared pointers keep the
// replaced services alive. Nested overrides must end in reverse order, since each destructor puts
// back its whole snapshot.
ServicesOverride::ServicesOverride(Services replacement) : m_previous(services())
{
    Services &s = services();
    if (replacement.messageBox) s.messageBox = std::move(replacement.messageBox);
    if (replacement.fileDialog) s.fileDialog = std::move(replacement.fileDialog);
    if (replacement.shell) s.shell = std::move(replacement.shell);
    if (replacement.clock) s.clock = std::move(replacement.clock);
    if (replacement.settings) s.settings = std::move(replacement.settings);
    if (replacement.reportOutput) s.reportOutput = std::move(replacement.reportOutput);
}

ServicesOverride::~ServicesOverride()
{
    services() = m_previous;
}

MsgResult msgBox(QWidget *owner, const QString &text, MsgIcon icon, MsgButtons buttons,
                 const QString &title, MsgResult defaultButton)
{
    MessageRequest r;
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    r.title = title;
    // An Ok box ignores defaultButton, whose declared default of Yes names a button it lacks.
    r.defaultButton = buttons == MsgButtons::Ok ? MsgResult::Ok : defaultButton;
    return services().messageBox->show(owner, r);
}

QDateTime now()
{
    return services().clock->now();
}

QString programTitle()
{
    return QStringLiteral("Dexlo");
}

QString programFolder()
{
    if (!g_programFolder.isEmpty())
        return g_programFolder;
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder)
{
    g_programFolder = folder;
}

} // namespace platform
