// Registers a component library in the user's component registry, or takes
// it out with -u: footrail-regsvr [-u] <library>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "platform/components/loader.h"
#include "platform/services.h"

// Exits with 0 on success, 1 when registering or unregistering fails, and 2 on wrong usage.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(platform::programTitle());
    QStringList args = QCoreApplication::arguments().mid(1);
    // The switch counts only in first place: "lib -u" leaves two arguments and ends in the usage
    // message, as does "-u" alone.
    const bool remove = !args.isEmpty() && args.front() == QLatin1String("-u");
    if (remove)
        args.removeFirst();
    if (args.size() != 1) {
        std::fprintf(stderr, "Uso: footrail-regsvr [-u] <biblioteca>\n");
        return 2;
    }
    // A relative path is resolved against the current directory, so the loader gets an absolute
    // one.
    const QString path = QFileInfo(args.front()).absoluteFilePath();
    QString error;
    const auto status = remove ? platform::components::unregisterServer(path, &error)
                               : platform::components::registerServer(path, &error);
    if (!platform::components::succeeded(status)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
