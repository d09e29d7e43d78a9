// Footrail's entry points: the class factory of TesselXpSB, registration in
// the per-user component registry, the unload check and the version record.
#include <QApplication>
#include <QPointer>
#include <map>

#include "platform/components/control.h"
#include "platform/components/font.h"
#include "platform/components/registry.h"
#include "platform/components/server.h"
#include "statusbar/footrail_ids.h"
#include "statusbar/pictures.h"
#include "statusbar/tesselxpsb.h"
#include "statusbar/typelib.h"

using namespace platform::components;

namespace footrail {

namespace {

ServerCount g_count;

class CountedFont : public StdFont {
public:
    explicit CountedFont(const QFont &f) : StdFont(f) { g_count.objectCreated(); }
    ~CountedFont() override { g_count.objectDestroyed(); }
};

template <class T>
Status hand(T *p, void **out)
{
    *out = p;
    p->addRef();
    return kOk;
}

// One TesselXpSB as the host sees it; its window holds the state.
class ControlObject final : public Control,
                            public Dispatch,
                            public PersistPropertyBag,
                            public ClassInfo,
                            public ConnectionPoint {
public:
    ControlObject() : m_widget(new TesselXpSB) { g_count.objectCreated(); }

    Status queryInterface(const Guid &iid, void **out) override
    {
        if (!out)
            return kInvalidArgument;
        *out = nullptr;
        if (iid == Unknown::IID || iid == Control::IID)
            return hand(static_cast<Control *>(this), out);
        if (iid == Dispatch::IID || iid == kDefaultInterfaceId)
            return hand(static_cast<Dispatch *>(this), out);
        if (iid == PersistPropertyBag::IID)
            return hand(static_cast<PersistPropertyBag *>(this), out);
        if (iid == ClassInfo::IID)
            return hand(static_cast<ClassInfo *>(this), out);
        if (iid == ConnectionPoint::IID)
            return hand(static_cast<ConnectionPoint *>(this), out);
        return kNoInterface;
    }
    std::uint32_t addRef() override { return m_refs.increment(); }
    std::uint32_t release() override { return m_refs.release([this] { delete this; }); }

    // Control
    Status setSite(ControlSite *site) override
    {
        if (!m_widget)
            return kObjectClosed;
        m_widget->setSite(site);
        return kOk;
    }
    QWidget *window() override { return m_widget; }
    Status close() override
    {
        m_sinks.clear();
        delete m_widget.data();
        return kOk;
    }

    // Dispatch
    Status invoke(const QString &name, InvokeKind kind, const std::vector<Variant> &args, Variant *result) override;

    // PersistPropertyBag
    Status initNew() override
    {
        if (!m_widget)
            return kObjectClosed;
        m_widget->UserControl_InitProperties();
        return kOk;
    }
    Status load(PropertyBag *bag) override
    {
        return m_widget ? m_widget->UserControl_ReadProperties(bag) : kObjectClosed;
    }
    Status save(PropertyBag *bag) override
    {
        return m_widget ? m_widget->UserControl_WriteProperties(bag) : kObjectClosed;
    }

    // ClassInfo
    const TypeLibraryInfo &typeLibrary() override { return footrail::typeLibrary(); }
    const CoClassInfo &coClass() override { return controlClass(); }
    QImage toolboxBitmap() override { return footrail::toolboxBitmap(); }

    // ConnectionPoint: sinks are kept, but the control raises none of its
    // declared events.
    Guid eventInterface() override { return kEventInterfaceId; }
    Status advise(EventSink *sink, std::uint32_t *cookie) override
    {
        if (!sink || !cookie)
            return kInvalidArgument;
        *cookie = ++m_lastCookie;
        m_sinks.emplace(*cookie, ComPtr<EventSink>(sink));
        return kOk;
    }
    Status unadvise(std::uint32_t cookie) override
    {
        return m_sinks.erase(cookie) ? kOk : kInvalidArgument;
    }

private:
    ~ControlObject()
    {
        close();
        g_count.objectDestroyed();
    }

    RefCount m_refs;
    QPointer<TesselXpSB> m_widget;
    std::map<std::uint32_t, ComPtr<EventSink>> m_sinks;
    std::uint32_t m_lastCookie = 0;
};

Status ControlObject::invoke(const QString &name, InvokeKind kind, const std::vector<Variant> &args,
                             Variant *result)
{
    const MemberInfo *m = findMember(defaultInterface(), name);
    if (!m)
        return kMemberNotFound;
    if (!m_widget)
        return kObjectClosed;
    TesselXpSB &c = *m_widget;

    if (m->kind == MemberKind::Method) {
        if (kind != InvokeKind::Method)
            return kBadInvokeKind;
        if (!args.empty())
            return kBadParameterCount;
        c.Refresh();
        return kOk;
    }

    if (kind == InvokeKind::PropertyGet) {
        if (!args.empty())
            return kBadParameterCount;
        if (!result)
            return kInvalidArgument;
        switch (m->dispId) {
        case kBackColor: *result = Variant::int32(c.BackColor()); break;
        case kForeColor: *result = Variant::int32(c.ForeColor()); break;
        case kEnabled: *result = Variant::boolean(c.Enabled()); break;
        case kBackStyle: *result = Variant::int16(c.BackStyle()); break;
        case kBorderStyle: *result = Variant::int16(c.BorderStyle()); break;
        case kCaption: *result = Variant::string(c.Caption()); break;
        case kAlignment: *result = Variant::int16(c.Alignment()); break;
        case kFont: *result = Variant::object(c.Font().get()); break;
        case kImage: *result = c.Image(); break;
        default: return kMemberNotFound;
        }
        return kOk;
    }

    if ((kind == InvokeKind::PropertyPut && !m->let) || (kind == InvokeKind::PropertyPutRef && !m->set)
        || kind == InvokeKind::Method)
        return kBadInvokeKind;
    if (args.size() != 1)
        return kBadParameterCount;
    const Variant &v = args.front();
    Status s = kOk;
    switch (m->dispId) {
    case kBackColor:
    case kForeColor: {
        std::int32_t x = 0;
        if (succeeded(s = v.toInt32(x)))
            m->dispId == kBackColor ? c.setBackColor(x) : c.setForeColor(x);
        break;
    }
    case kEnabled: {
        bool x = false;
        if (succeeded(s = v.toBool(x)))
            c.setEnabledValue(x);
        break;
    }
    case kBackStyle:
    case kBorderStyle:
    case kAlignment: {
        std::int16_t x = 0;
        if (succeeded(s = v.toInt16(x))) {
            if (m->dispId == kBackStyle)
                c.setBackStyle(x);
            else if (m->dispId == kBorderStyle)
                c.setBorderStyle(x);
            else
                c.setAlignment(x);
        }
        break;
    }
    case kCaption: {
        QString x;
        if (succeeded(s = v.toString(x)))
            c.setCaption(x);
        break;
    }
    case kFont: {
        ComPtr<platform::components::Font> f = queryAs<platform::components::Font>(v.objectValue());
        if (!f)
            return kTypeMismatch;
        c.setFontObject(f.get());
        break;
    }
    case kImage: c.setImage(v); break;
    default: return kMemberNotFound;
    }
    return s;
}

// The one factory, as long as the library is loaded.
class Factory final : public ClassFactory {
public:
    Status queryInterface(const Guid &iid, void **out) override
    {
        if (!out)
            return kInvalidArgument;
        *out = nullptr;
        if (iid == Unknown::IID || iid == ClassFactory::IID)
            return hand(static_cast<ClassFactory *>(this), out);
        return kNoInterface;
    }
    std::uint32_t addRef() override { return 2; }
    std::uint32_t release() override { return 1; }

    Status createInstance(Unknown *outer, const Guid &iid, void **out) override
    {
        if (!out)
            return kInvalidArgument;
        *out = nullptr;
        if (outer)
            return kNoAggregation;
        // A control needs the host's widget application.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return kFailed;
        auto *object = new ControlObject;
        const Status s = object->queryInterface(iid, out);
        object->release(); // the caller's reference, if any, keeps it
        return s;
    }
    Status lockServer(bool lock) override
    {
        g_count.lock(lock);
        return kOk;
    }
};

Factory g_factory;

const VersionRecord kVersion{
    sizeof(VersionRecord), true, "xp", "1.00", "1.00", "Footrail", "Footrail.ocx", "", "",
};

} // namespace

ComPtr<platform::components::Font> newFont(const QFont &font)
{
    return ComPtr<platform::components::Font>::adopt(new CountedFont(font));
}

} // namespace footrail

DEXLO_COMPONENT_EXPORT Status DllGetClassObject(const Guid *clsid, const Guid *iid, void **out)
{
    if (!clsid || !iid || !out)
        return kInvalidArgument;
    *out = nullptr;
    if (!(*clsid == footrail::kClassId))
        return kClassNotAvailable;
    return footrail::g_factory.queryInterface(*iid, out);
}

DEXLO_COMPONENT_EXPORT Status DllCanUnloadNow()
{
    return footrail::g_count.canUnload() ? kOk : kFalse;
}

DEXLO_COMPONENT_EXPORT Status DllRegisterServer()
{
    const QString path = modulePath(reinterpret_cast<const void *>(&DllRegisterServer));
    if (path.isEmpty())
        return kRegistryFailed;
    const CoClassInfo &c = footrail::controlClass();
    const TypeLibraryInfo &lib = footrail::typeLibrary();
    const QString version = QStringLiteral("%1.%2").arg(lib.majorVersion).arg(lib.minorVersion);
    Status s = registerTypeLibrary({lib.libid, QString::fromLatin1(lib.name), version,
                                    QString::fromLatin1(lib.helpString), path});
    if (!succeeded(s))
        return s;
    return registerClass({c.clsid, QString::fromLatin1(c.name), QString::fromLatin1(c.progId), path, lib.libid,
                          version});
}

DEXLO_COMPONENT_EXPORT Status DllUnregisterServer()
{
    const Status a = unregisterClass(footrail::kClassId);
    const Status b = unregisterTypeLibrary(footrail::kTypeLibraryId);
    return succeeded(a) ? b : a;
}

DEXLO_COMPONENT_EXPORT const VersionRecord *DllVersionRecord()
{
    return &footrail::kVersion;
}
