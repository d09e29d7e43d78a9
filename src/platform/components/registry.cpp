/*
 * Stores the registrations of classes and type libraries in one JSON file with three sections:
 * classes by identifier, programmatic identifiers pointing to classes, and type libraries by
 * identifier. Registering and unregistering go through update(), which reads the whole file,
 * applies one change in memory and writes the whole file back. Lookups read the file again each
 * time, so they see what another process has written since. Identifier keys are spelled by
 * toString() and programmatic ones by progIdKey(); a key made any other way may not be found.
 */
#include "platform/components/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <cstdio>

#include "platform/services.h"
#include "platform/settings.h"

namespace platform::components {

namespace {

const QString kClasses = QStringLiteral("classes");
const QString kProgIds = QStringLiteral("progIds");
const QString kTypeLibraries = QStringLiteral("typeLibraries");

// The registry as stored; false when the file exists but cannot be read,
// so that a write never replaces what it could not see. A damaged file
// reads as empty.
bool readRegistry(QJsonObject &out)
{
    out = {};
    QFile f(registryFile());
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    if (doc.isObject())
        out = doc.object();
    return true;
}

// Written to a private temporary file beside the registry and moved over
// it, so that a reader never sees half a file and others never see it.
Status writeRegistry(const QJsonObject &registry)
{
    const QString path = registryFile();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return kRegistryFailed;
    // The temporary file has to be in the registry's own folder, because rename() can replace a
    // file in one step only within one file system.
    QTemporaryFile tmp(folder + QStringLiteral("/componentes-XXXXXX.tmp"));
    if (!tmp.open())
        return kRegistryFailed;
    const QByteArray data = QJsonDocument(registry).toJson(QJsonDocument::Indented);
    // flush() brings out errors of buffered writing, such as a full disk, while the old registry
    // is still in place.
    if (tmp.write(data) != data.size() || !tmp.flush())
        return kRegistryFailed;
    tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    tmp.close();
    // std::rename() replaces an existing file on POSIX systems, whereas QFile::rename() refuses
    // to.
    if (std::rename(QFile::encodeName(tmp.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return kRegistryFailed;
    // Automatic removal stays on until the move has succeeded, so the failed returns above leave
    // no temporary file behind.
    tmp.setAutoRemove(false);
    return kOk;
}

template <class Change>
Status update(Change change)
{
    QJsonObject registry;
    if (!readRegistry(registry))
        return kRegistryFailed;
    change(registry);
    return writeRegistry(registry);
}

QString progIdKey(const QString &progId)
{
    // Makes lookups ignore letter case: "Footrail.Control" and "footrail.control" share one key.
    // The spelling as registered is kept inside the entries.
    return progId.toLower();
}

} // namespace

QString registryFile()
{
    // The title is part of the path, so programs with different titles keep separate registries.
    const QString app = programTitle();
    return settingsFolder() + '/' + app + QStringLiteral("/componentes.json");
}

Status registerClass(const ClassRegistration &c)
{
    // findClass() treats an entry without a server as absent, so none is stored.
    if (c.server.isEmpty())
        return kInvalidArgument;
    return update([&](QJsonObject &registry) {
        const QString id = toString(c.clsid);
        // toObject() returns copies, so the edited sections must be inserted into the registry
        // again at the end. A section not yet there gives an empty object, which lets the first
        // registration work on a new file.
        QJsonObject classes = registry.value(kClasses).toObject();
        QJsonObject progIds = registry.value(kProgIds).toObject();
        // A programmatic identifier that named another class now names this one.
        const QJsonObject old = classes.value(id).toObject();
        // Registering a class again drops the key of its former programmatic identifier: going
        // from "Foot.One" to "Foot.Two" removes "foot.one", and "foot.two" is inserted below.
        if (!old.value("progId").toString().isEmpty())
            progIds.remove(progIdKey(old.value("progId").toString()));
        QJsonObject entry;
        entry.insert("name", c.className);
        entry.insert("progId", c.progId);
        entry.insert("server", c.server);
        entry.insert("typeLibrary", toString(c.typeLibrary));
        entry.insert("typeLibraryVersion", c.typeLibraryVersion);
        classes.insert(id, entry);
        if (!c.progId.isEmpty()) {
            QJsonObject p;
            p.insert("progId", c.progId);
            p.insert("clsid", id);
            progIds.insert(progIdKey(c.progId), p);
        }
        registry.insert(kClasses, classes);
        registry.insert(kProgIds, progIds);
    });
}

Status unregisterClass(const Guid &clsid)
{
    return update([&](QJsonObject &registry) {
        const QString id = toString(clsid);
        QJsonObject classes = registry.value(kClasses).toObject();
        QJsonObject progIds = registry.value(kProgIds).toObject();
        // Removing a class that is not registered is no error; the file is still written, and the
        // status is that of the write.
        classes.remove(id);
        // Keys are matched by the class they point to, so a name since taken over by another class
        // stays. keys() returns a list of its own, which makes removal inside the loop possible.
        for (const QString &key : progIds.keys())
            if (progIds.value(key).toObject().value("clsid").toString() == id)
                progIds.remove(key);
        registry.insert(kClasses, classes);
        registry.insert(kProgIds, progIds);
    });
}

Status registerTypeLibrary(const TypeLibraryRegistration &t)
{
    return update([&](QJsonObject &registry) {
        QJsonObject libs = registry.value(kTypeLibraries).toObject();
        QJsonObject entry;
        entry.insert("name", t.name);
        entry.insert("version", t.version);
        entry.insert("helpString", t.helpString);
        entry.insert("path", t.path);
        libs.insert(toString(t.libid), entry);
        registry.insert(kTypeLibraries, libs);
    });
}

Status unregisterTypeLibrary(const Guid &libid)
{
    return update([&](QJsonObject &registry) {
        QJsonObject libs = registry.value(kTypeLibraries).toObject();
        libs.remove(toString(libid));
        registry.insert(kTypeLibraries, libs);
    });
}

std::optional<ClassRegistration> findClass(const Guid &clsid)
{
    QJsonObject registry;
    if (!readRegistry(registry))
        return std::nullopt;
    const QJsonValue v = registry.value(kClasses).toObject().value(toString(clsid));
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject e = v.toObject();
    ClassRegistration c;
    c.clsid = clsid;
    c.className = e.value("name").toString();
    c.progId = e.value("progId").toString();
    c.server = e.value("server").toString();
    // A type library identifier that does not parse becomes a default Guid, and the class can
    // still be found.
    c.typeLibrary = parseGuid(e.value("typeLibrary").toString()).value_or(Guid{});
    c.typeLibraryVersion = e.value("typeLibraryVersion").toString();
    if (c.server.isEmpty())
        return std::nullopt;
    return c;
}

std::optional<Guid> classFromProgId(const QString &progId)
{
    QJsonObject registry;
    if (progId.isEmpty() || !readRegistry(registry))
        return std::nullopt;
    // A missing key gives an empty object and then an empty string, which parseGuid() rejects, so
    // an unknown name needs no test of its own.
    const QJsonObject p = registry.value(kProgIds).toObject().value(progIdKey(progId)).toObject();
    return parseGuid(p.value("clsid").toString());
}

std::optional<TypeLibraryRegistration> findTypeLibrary(const Guid &libid)
{
    QJsonObject registry;
    if (!readRegistry(registry))
        return std::nullopt;
    const QJsonValue v = registry.value(kTypeLibraries).toObject().value(toString(libid));
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject e = v.toObject();
    TypeLibraryRegistration t;
    t.libid = libid;
    t.name = e.value("name").toString();
    t.version = e.value("version").toString();
    t.helpString = e.value("helpString").toString();
    // Unlike the server of a class, an empty path does not make the entry count as absent, so
    // callers must check it before use.
    t.path = e.value("path").toString();
    return t;
}

} // namespace platform::components
