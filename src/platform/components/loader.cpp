/*
 * Loads component libraries and makes objects through the class factories they hand out.
 * createInstance() looks the class up in the registry by identifier, then by programmatic
 * identifier, and falls back to a library file in the component folder. Both routes end in
 * fromLibrary(), which gets the factory from the library and has it make the object. Entry points
 * are resolved by name at each call, so a missing one shows up as a status of that call and not as
 * a failed load.
 */
#include "platform/components/loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

#include "platform/components/control.h"
#include "platform/components/registry.h"

namespace platform::components {

namespace {

QString g_componentFolder;

template <class Fn>
Fn entry(QLibrary &lib, const char *name)
{
    // resolve() returns null for a symbol the library does not export, so callers must test the
    // pointer before calling it.
    return reinterpret_cast<Fn>(lib.resolve(name));
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

Status fromLibrary(const QString &path, const Guid &clsid, const Guid &iid, void **out, QString *error)
{
    auto lib = loadComponentLibrary(path, error);
    if (!lib)
        return kLibraryNotLoaded;
    ComPtr<ClassFactory> factory;
    Status s = lib->getClassObject(clsid, ClassFactory::IID, factory.put());
    if (!succeeded(s) || !factory) {
        setError(error, QStringLiteral("O componente %1 não fornece a classe %2.").arg(path, toString(clsid)));
        // A success status without a factory becomes kClassNotAvailable, so that a missing factory
        // is not reported as success.
        return succeeded(s) ? kClassNotAvailable : s;
    }
    s = factory->createInstance(nullptr, iid, out);
    if (!succeeded(s))
        setError(error, QStringLiteral("O componente %1 não criou o objeto da classe %2.").arg(path, toString(clsid)));
    return s;
}

} // namespace

ComponentLibrary::ComponentLibrary(std::unique_ptr<QLibrary> lib) : m_lib(std::move(lib)) {}

// The library itself is never unloaded (see loadComponentLibrary).
ComponentLibrary::~ComponentLibrary() = default;

Status ComponentLibrary::registerServer()
{
    auto fn = entry<RegisterServerFn>(*m_lib, kRegisterServer);
    return fn ? fn() : kLibraryNotLoaded;
}

Status ComponentLibrary::unregisterServer()
{
    auto fn = entry<UnregisterServerFn>(*m_lib, kUnregisterServer);
    return fn ? fn() : kLibraryNotLoaded;
}

Status ComponentLibrary::getClassObject(const Guid &clsid, const Guid &iid, void **out)
{
    if (!out)
        return kInvalidArgument;
    *out = nullptr;
    auto fn = entry<GetClassObjectFn>(*m_lib, kGetClassObject);
    return fn ? fn(&clsid, &iid, out) : kLibraryNotLoaded;
}

Status ComponentLibrary::canUnloadNow()
{
    auto fn = entry<CanUnloadNowFn>(*m_lib, kCanUnloadNow);
    // A library without this entry answers kFalse, where the other status calls give
    // kLibraryNotLoaded.
    return fn ? fn() : kFalse;
}

const VersionRecord *ComponentLibrary::versionRecord()
{
    auto fn = entry<VersionRecordFn>(*m_lib, kVersionRecord);
    const VersionRecord *r = fn ? fn() : nullptr;
    // A record of an older layout is shorter; read none of it then.
    return r && r->size >= sizeof(VersionRecord) ? r : nullptr;
}

std::shared_ptr<ComponentLibrary> loadComponentLibrary(const QString &path, QString *error)
{
    static QHash<QString, std::shared_ptr<ComponentLibrary>> loaded;
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.isFile()) {
        setError(error, QStringLiteral("O componente %1 não foi encontrado.").arg(path));
        return nullptr;
    }
    // The canonical path resolves symbolic links and relative parts, so two spellings of one file
    // share one cache entry.
    const QString key = fi.canonicalFilePath();
    if (auto it = loaded.constFind(key); it != loaded.constEnd())
        return *it;
    auto lib = std::make_unique<QLibrary>(key);
    if (!lib->load()) {
        setError(error, QStringLiteral("Não foi possível carregar o componente %1: %2").arg(path, lib->errorString()));
        return nullptr;
    }
    auto r = std::make_shared<ComponentLibrary>(std::move(lib));
    // Reached after a successful load only; a file that failed is tried again at the next call.
    loaded.insert(key, r);
    return r;
}

QString componentFolder()
{
    if (!g_componentFolder.isEmpty())
        return g_componentFolder;
    return QCoreApplication::applicationDirPath();
}

void setComponentFolder(const QString &folder)
{
    g_componentFolder = folder;
}

QString componentFileIn(const QString &folder, const QString &name)
{
    // Refusing a slash keeps the lookup to entries directly inside the folder.
    if (folder.isEmpty() || name.isEmpty() || name.contains('/'))
        return {};
    const QDir dir(folder);
    // The bare name comes last, so a full file name such as "libFootrail.so" is found too, after
    // "liblibFootrail.so.so" and "libFootrail.so.so" have missed.
    for (const QString &candidate : {QStringLiteral("lib%1.so").arg(name), QStringLiteral("%1.so").arg(name), name}) {
        const QFileInfo fi(dir.filePath(candidate));
        if (fi.isFile())
            return fi.absoluteFilePath();
    }
    return {};
}

Status createInstance(const ClassReference &ref, const Guid &iid, void **out, QString *error)
{
    if (!out)
        return kInvalidArgument;
    *out = nullptr;
    const Guid none{};

    // What the registry names: the class, else the class its programmatic
    // identifier names.
    std::optional<ClassRegistration> reg;
    // A default-built identifier counts as not given, and the lookup then goes straight to the
    // programmatic one.
    if (!(ref.clsid == none))
        reg = findClass(ref.clsid);
    if (!reg)
        if (auto id = classFromProgId(ref.progId))
            reg = findClass(*id);
    if (reg) {
        // Uses the identifier from the registration, because ref.clsid may be unset or
        // unregistered when the class was found by its programmatic identifier.
        const Status s = fromLibrary(reg->server, reg->clsid, iid, out, error);
        // Any failure here leads on to the steps below, not just a missing file. The text it left
        // in *error stays even if the fallback then succeeds, so *error counts only together with
        // a failed status.
        if (succeeded(s))
            return s;
    }

    // Not registered, or its registered file is gone: beside the executable.
    if (ref.clsid == none) {
        // Without an identifier there is no class to ask a library for, so the folder is not
        // searched. When a registered class failed above, its error text is kept and the status
        // becomes kLibraryNotLoaded, whatever the first one was.
        if (!reg)
            setError(error, QStringLiteral("A classe %1 não está registrada.").arg(ref.progId));
        return reg ? kLibraryNotLoaded : kNotRegistered;
    }
    const QString file = componentFileIn(componentFolder(), ref.library);
    if (file.isEmpty()) {
        setError(error, QStringLiteral("O componente %1 não foi encontrado em %2.").arg(ref.library, componentFolder()));
        return kLibraryNotLoaded;
    }
    return fromLibrary(file, ref.clsid, iid, out, error);
}

namespace {

Status callRegistration(const QString &path, bool doRegister, QString *error)
{
    auto lib = loadComponentLibrary(path, error);
    if (!lib)
        return kLibraryNotLoaded;
    const VersionRecord *v = lib->versionRecord();
    if (!v || !v->selfRegistering) {
        setError(error, QStringLiteral("O componente %1 não se registra sozinho.").arg(path));
        return kNotSelfRegistering;
    }
    const Status s = doRegister ? lib->registerServer() : lib->unregisterServer();
    if (!succeeded(s))
        setError(error, QStringLiteral("O componente %1 não pôde ser %2 (código %3).")
                            .arg(path, doRegister ? QStringLiteral("registrado") : QStringLiteral("desregistrado"))
                            .arg(s));
    return s;
}

} // namespace

Status registerServer(const QString &path, QString *error)
{
    return callRegistration(path, true, error);
}

Status unregisterServer(const QString &path, QString *error)
{
    return callRegistration(path, false, error);
}

} // namespace platform::components
