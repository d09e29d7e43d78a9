#pragma once
// The program search behind ShellService::startProgram: the tools the
// program starts by their Windows names ("notepad", "calc", ...) are
// looked for as the desktop's own equivalents on the PATH.
#include <QString>
#include <QStringList>

namespace platform {

struct FoundProgram {
    QString path;      // absolute path of the executable; empty: none found
    QStringList args;  // the arguments that entry of the list carries
    bool found() const { return !path.isEmpty(); }
};

// The desktop programs tried for a name, most preferred first; a name that
// is not one of the known tools stands for itself.
QStringList programCandidates(const QString &name);

// The first candidate of name found as an executable file in one of the
// folders of pathList (a PATH value, ':'-separated).
FoundProgram findProgram(const QString &name, const QString &pathList);

} // namespace platform
