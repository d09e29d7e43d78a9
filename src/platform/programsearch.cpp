#include "platform/programsearch.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

struct Tool {
    const char *windowsName;
    std::initializer_list<const char *> candidates; // "program [args...]"
};

// One short list per tool: text editors, calculators, media players and
// volume controls of the common Linux desktops.
const Tool tools[] = {
    {"notepad",
     {"gnome-text-editor", "gedit", "kwrite", "kate", "mousepad", "pluma", "xed", "featherpad",
      "leafpad", "xedit"}},
    {"calc", {"gnome-calculator", "kcalc", "qalculate-gtk", "galculator", "mate-calc", "xcalc"}},
    {"wmplayer.exe", {"totem", "celluloid", "vlc", "parole", "dragon", "smplayer", "mpv --player-operation-mode=pseudo-gui"}},
    {"sndvol32.exe", {"pavucontrol", "pavucontrol-qt", "mate-volume-control", "kmix", "gnome-control-center sound"}},
};

bool isExecutableFile(const QString &path)
{
    const QFileInfo fi(path);
    return fi.isFile() && fi.isExecutable();
}

} // namespace

QStringList programCandidates(const QString &name)
{
    for (const Tool &t : tools) {
        if (name.compare(QLatin1String(t.windowsName), Qt::CaseInsensitive) == 0) {
            QStringList out;
            for (const char *c : t.candidates)
                out << QString::fromLatin1(c);
            return out;
        }
    }
    return {name};
}

FoundProgram findProgram(const QString &name, const QString &pathList)
{
    const QStringList folders = pathList.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &candidate : programCandidates(name)) {
        QStringList words = candidate.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString program = words.takeFirst();
        // Only bare names are searched: a name with a folder in it is not
        // the program search's to run.
        if (program.contains(QLatin1Char('/')))
            continue;
        for (const QString &folder : folders) {
            if (!QDir::isAbsolutePath(folder))
                continue; // a relative PATH entry would depend on the working folder
            const QString path = QDir(folder).filePath(program);
            if (isExecutableFile(path))
                return {path, words};
        }
    }
    return {};
}

} // namespace platform
