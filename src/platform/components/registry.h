#pragma once
// The per-user registry of component classes: which library serves a class
// identifier, which class a programmatic identifier names, and where a type
// library lives. Kept as one file beside the program's settings, readable
// by its owner only.
#include <QString>
#include <optional>

#include "platform/components/unknown.h"

namespace platform::components {

struct ClassRegistration {
    Guid clsid;
    QString className;
    QString progId;
    QString server; // full path of the library
    Guid typeLibrary;
    QString typeLibraryVersion;
};

struct TypeLibraryRegistration {
    Guid libid;
    QString name;
    QString version;
    QString helpString;
    QString path;
};

// settingsFolder()/<program>/componentes.json
QString registryFile();

// Records the class and its programmatic identifier (replacing what either
// named before).
Status registerClass(const ClassRegistration &c);
// Drops the class and every programmatic identifier that names it.
Status unregisterClass(const Guid &clsid);
Status registerTypeLibrary(const TypeLibraryRegistration &t);
Status unregisterTypeLibrary(const Guid &libid);

std::optional<ClassRegistration> findClass(const Guid &clsid);
// Programmatic identifiers are matched without regard to letter case.
std::optional<Guid> classFromProgId(const QString &progId);
std::optional<TypeLibraryRegistration> findTypeLibrary(const Guid &libid);

} // namespace platform::components
