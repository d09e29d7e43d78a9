/*
 * Builds a control from its saved design and passes the window's calls on to it. create() makes
 * the object, asks it for the interfaces it needs, hands it a site, gives it its properties and
 * then places and shows its widget. Dispatch and persistence are optional: without them the member
 * calls and save() return kNoInterface. The site collects the names of changed properties, which
 * changedProperties() hands back.
 */
#include "platform/components/hostedcontrol.h"

#include <QWidget>

namespace platform::components {

// The host's site: takes the "changed" notifications and offers the
// container's font as the ambient one.
class HostedControl::Site final : public ControlSite {
public:
    explicit Site(QWidget *container) : m_container(container) {}

    Status queryInterface(const Guid &iid, void **out) override
    {
        if (!out)
            return kInvalidArgument;
        if (iid == Unknown::IID || iid == ControlSite::IID) {
            *out = static_cast<ControlSite *>(this);
            addRef();
            return kOk;
        }
        *out = nullptr;
        return kNoInterface;
    }
    std::uint32_t addRef() override { return m_refs.increment(); }
    std::uint32_t release() override { return m_refs.release([this] { delete this; }); }
    void propertyChanged(const QString &name) override { changed << name; }
    QFont ambientFont() override { return m_container ? m_container->font() : QFont(); }

    QStringList changed;

private:
    ~Site() = default;
    RefCount m_refs;
    // Turns null when the container is destroyed, as a control may hold its reference to the site
    // longer than that; ambientFont() then gives a default QFont.
    QPointer<QWidget> m_container;
};

std::unique_ptr<HostedControl> HostedControl::create(const ControlDesign &design, QWidget *parent,
                                                     QString *error)
{
    ComPtr<Unknown> object;
    if (!succeeded(createInstance(design.reference, Unknown::IID, object.put(), error)) || !object)
        return nullptr;
    std::unique_ptr<HostedControl> h(new HostedControl);
    h->m_control = object.as<Control>();
    h->m_dispatch = object.as<Dispatch>();
    h->m_persist = object.as<PersistPropertyBag>();
    if (!h->m_control || !h->m_control->window()) {
        if (error)
            *error = QStringLiteral("O objeto da classe %1 não é um controle.").arg(toString(design.reference.clsid));
        return nullptr; // the destructor closes what was made
    }
    h->m_site = ComPtr<Site>::adopt(new Site(parent));
    // The site is set before the properties are loaded, so a control can already ask for the
    // ambient font while loading. Changes it reports during the load are recorded too.
    h->m_control->setSite(h->m_site.get());
    if (h->m_persist) {
        if (design.placedNew) {
            h->m_persist->initNew();
        } else {
            auto bag = MemoryPropertyBag::create(design.properties);
            h->m_persist->load(bag.get());
        }
    }
    h->m_widget = h->m_control->window();
    h->m_widget->setParent(parent);
    if (!design.name.isEmpty())
        h->m_widget->setObjectName(design.name);
    // setParent() hides the widget as part of the move, so show() has to come after it.
    h->m_widget->show();
    return h;
}

HostedControl::~HostedControl()
{
    // Null when create() gave up because the object has no Control interface; the half-built host
    // is destroyed through here as well.
    if (m_control)
        m_control->close();
}

Status HostedControl::get(const QString &member, Variant &value)
{
    return m_dispatch ? m_dispatch->invoke(member, InvokeKind::PropertyGet, {}, &value) : kNoInterface;
}

Status HostedControl::put(const QString &member, const Variant &value)
{
    return m_dispatch ? m_dispatch->invoke(member, InvokeKind::PropertyPut, {value}, nullptr) : kNoInterface;
}

Status HostedControl::putRef(const QString &member, Unknown *object)
{
    return m_dispatch ? m_dispatch->invoke(member, InvokeKind::PropertyPutRef, {Variant::object(object)}, nullptr)
                      : kNoInterface;
}

Status HostedControl::call(const QString &member, const std::vector<Variant> &args)
{
    // Takes the method's result, which is dropped; the caller gets only the status.
    Variant ignored;
    return m_dispatch ? m_dispatch->invoke(member, InvokeKind::Method, args, &ignored) : kNoInterface;
}

Status HostedControl::save(MemoryPropertyBag::Entries &out)
{
    if (!m_persist)
        return kNoInterface;
    auto bag = MemoryPropertyBag::create();
    const Status s = m_persist->save(bag.get());
    // The caller's entries are replaced whatever the status, so after a failure they hold just
    // what the control wrote before it.
    out = bag->entries();
    return s;
}

QStringList HostedControl::changedProperties() const
{
    return m_site ? m_site->changed : QStringList();
}

} // namespace platform::components
