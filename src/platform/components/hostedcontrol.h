#pragma once
// A control that a window holds from its saved design: made by class
// through a component library, given its stored properties, placed in the
// window. The window's code reaches it only through this.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "platform/components/control.h"
#include "platform/components/loader.h"
#include "platform/components/propertybag.h"

class QWidget;

namespace platform::components {

// One control of a window's saved design.
struct ControlDesign {
    QString name;             // the control's name in its window
    ClassReference reference; // which class, where
    MemoryPropertyBag::Entries properties;
    bool placedNew = false;   // just placed at design time: first-time defaults instead
};

class HostedControl {
public:
    // Null, with the reason in *error, when the class cannot be made; the
    // window then goes on without the control.
    static std::unique_ptr<HostedControl> create(const ControlDesign &design, QWidget *parent,
                                                 QString *error = nullptr);
    ~HostedControl(); // closes the control and destroys its window

    QWidget *widget() const { return m_widget; }

    Status get(const QString &member, Variant &value);
    Status put(const QString &member, const Variant &value);
    Status putRef(const QString &member, Unknown *object);
    Status call(const QString &member, const std::vector<Variant> &args = {});
    // The stored properties as the control writes them now.
    Status save(MemoryPropertyBag::Entries &out);

    // The properties the control said it changed, in order.
    QStringList changedProperties() const;

    ComPtr<Unknown> object() const { return ComPtr<Unknown>(m_control.get()); }

    HostedControl(const HostedControl &) = delete;
    HostedControl &operator=(const HostedControl &) = delete;

private:
    class Site;
    HostedControl() = default;

    ComPtr<Control> m_control;
    ComPtr<Dispatch> m_dispatch;
    ComPtr<PersistPropertyBag> m_persist;
    ComPtr<Site> m_site;
    QPointer<QWidget> m_widget;
};

} // namespace platform::components
