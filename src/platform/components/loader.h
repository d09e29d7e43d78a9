#pragma once
// The host's side of component libraries: loading one, making objects of a
// class found through the registry (or beside the executable when the
// class is not registered), and registering a library.
#include <QString>
#include <memory>

#include "platform/components/server.h"
#include "platform/components/unknown.h"

class QLibrary;

namespace platform::components {

class ComponentLibrary {
public:
    explicit ComponentLibrary(std::unique_ptr<QLibrary> lib);
    ~ComponentLibrary();

    // kLibraryNotLoaded when the library lacks the entry point.
    Status registerServer();
    Status unregisterServer();
    Status getClassObject(const Guid &clsid, const Guid &iid, void **out);
    Status canUnloadNow();
    // Null when the library has none.
    const VersionRecord *versionRecord();

private:
    std::unique_ptr<QLibrary> m_lib;
};

// Loads a library once per file; it then stays loaded for the rest of the
// run, so objects and data it handed out never outlive its code. Null, with
// the reason in *error, when the file is missing or is no library.
std::shared_ptr<ComponentLibrary> loadComponentLibrary(const QString &path, QString *error = nullptr);

// Where a library that is not registered is looked for: the executable's
// folder unless told otherwise (tests point it at the build's).
QString componentFolder();
void setComponentFolder(const QString &folder); // empty: back to the executable's

// The file of a library named without the platform's prefix and suffix
// ("Footrail" -> libFootrail.so) in a folder; empty when there is none.
QString componentFileIn(const QString &folder, const QString &name);

// How a host refers to a class: identifier, programmatic identifier, and the
// library's name for when neither is registered.
struct ClassReference {
    Guid clsid;
    QString progId;
    QString library;
};

// A new object of the class; the interface iid in *out.
Status createInstance(const ClassReference &ref, const Guid &iid, void **out, QString *error = nullptr);

// Loads the library and calls its register (or unregister) entry; a library
// whose version record lacks the self-registration mark is refused.
Status registerServer(const QString &path, QString *error = nullptr);
Status unregisterServer(const QString &path, QString *error = nullptr);

} // namespace platform::components
