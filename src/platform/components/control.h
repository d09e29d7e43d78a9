#pragma once
// The interfaces between a visual control made by a component library and
// the window that hosts it: the control itself, its properties by name, its
// stored properties, the host's site, events, and the description of its
// members that a design environment shows.
#include <QFont>
#include <QImage>
#include <QString>
#include <span>
#include <vector>

#include "platform/components/unknown.h"
#include "platform/components/variant.h"

class QWidget;

namespace platform::components {

// Makes the objects of one class; a library hands one out per class.
class ClassFactory : public Unknown {
public:
    static constexpr Guid IID{0x44114B30, 0xC6EB, 0x4144, {0x90, 0x95, 0x24, 0xD4, 0xE3, 0xDE, 0xC9, 0xB0}};
    // outer: an aggregating object; none of our classes can be aggregated.
    virtual Status createInstance(Unknown *outer, const Guid &iid, void **out) = 0;
    // Keeps the library loaded without an object of it alive.
    virtual Status lockServer(bool lock) = 0;

protected:
    ~ClassFactory() = default;
};

enum class InvokeKind { Method, PropertyGet, PropertyPut, PropertyPutRef };

// Members by name (any letter case). A put takes its value as the one
// argument; a get and a method without result leave *result alone.
class Dispatch : public Unknown {
public:
    static constexpr Guid IID{0xC9E20B8D, 0xD46E, 0x4AC8, {0xAC, 0x2C, 0xEB, 0x30, 0x43, 0x11, 0xB2, 0xCF}};
    virtual Status invoke(const QString &member, InvokeKind kind, const std::vector<Variant> &args,
                          Variant *result) = 0;

protected:
    ~Dispatch() = default;
};

// What the host offers the control it holds.
class ControlSite : public Unknown {
public:
    static constexpr Guid IID{0xF06CE996, 0x8271, 0x4C93, {0xAF, 0x24, 0x30, 0x1D, 0x81, 0x57, 0x13, 0x23}};
    // A design-time property changed: the host's designer saves the form anew.
    virtual void propertyChanged(const QString &name) = 0;
    // The font the host's form suggests to its controls.
    virtual QFont ambientFont() = 0;

protected:
    ~ControlSite() = default;
};

class Control : public Unknown {
public:
    static constexpr Guid IID{0x92FD47A7, 0xD1EE, 0x471A, {0x88, 0x83, 0xDA, 0x40, 0x62, 0xE1, 0xED, 0x3F}};
    // The control holds a reference to its site until close or a new site.
    virtual Status setSite(ControlSite *site) = 0;
    // The control's window; the host places it in its own. Null once closed.
    virtual QWidget *window() = 0;
    // Destroys the window and drops the site; the object itself goes with
    // its last reference.
    virtual Status close() = 0;

protected:
    ~Control() = default;
};

// The host's stored properties of one control. Keys are matched without
// regard to letter case.
class PropertyBag : public Unknown {
public:
    static constexpr Guid IID{0x9980AF5D, 0xD343, 0x4C1D, {0x9E, 0x39, 0x6A, 0x58, 0xF9, 0x01, 0x25, 0x54}};
    // kOk and the value when the key is stored, kFalse when it is not.
    virtual Status read(const QString &key, Variant &value) = 0;
    virtual Status write(const QString &key, const Variant &value) = 0;

protected:
    ~PropertyBag() = default;
};

class PersistPropertyBag : public Unknown {
public:
    static constexpr Guid IID{0xF9DE7D70, 0x5CE6, 0x4A79, {0x82, 0xC4, 0x3C, 0xD6, 0xD1, 0x4E, 0xE8, 0x33}};
    // A newly placed control: first-time defaults.
    virtual Status initNew() = 0;
    virtual Status load(PropertyBag *bag) = 0;
    virtual Status save(PropertyBag *bag) = 0;

protected:
    ~PersistPropertyBag() = default;
};

// Receives a control's events.
class EventSink : public Unknown {
public:
    static constexpr Guid IID{0x873B6B28, 0x4CEB, 0x4FFA, {0x84, 0x27, 0xCE, 0xAB, 0x69, 0x58, 0xBF, 0x6C}};
    virtual void onEvent(int dispId, const QString &name, std::vector<Variant> &args) = 0;

protected:
    ~EventSink() = default;
};

class ConnectionPoint : public Unknown {
public:
    static constexpr Guid IID{0xE7EA30B1, 0xBCBD, 0x4090, {0xBE, 0x7E, 0xAA, 0x61, 0xD3, 0xCD, 0xED, 0x7F}};
    virtual Guid eventInterface() = 0;
    virtual Status advise(EventSink *sink, std::uint32_t *cookie) = 0;
    virtual Status unadvise(std::uint32_t cookie) = 0;

protected:
    ~ConnectionPoint() = default;
};

// The description of a library's classes, as plain data that lives as long
// as the library stays loaded.
enum class ValueType { None, Int16, Int32, Bool, Single, String, Font, Variant };
enum class MemberKind { Property, Method };

struct ParameterInfo {
    const char *name;
    ValueType type;
    bool byRef;
};

struct MemberInfo {
    int dispId;
    const char *name;
    MemberKind kind;
    ValueType type;
    bool get;
    bool let;          // put by value
    bool set;          // put by reference
    const char *parameterName; // of the put; "" for a method
    const char *helpString;
};

struct EventInfo {
    int dispId;
    const char *name;
    std::span<const ParameterInfo> parameters;
    const char *helpString;
};

struct InterfaceInfo {
    Guid iid;
    const char *name;
    bool hidden;
    bool dual;
    std::span<const MemberInfo> members;
    std::span<const EventInfo> events; // an event interface's entries
};

struct CoClassInfo {
    Guid clsid;
    const char *name;
    const char *progId;
    const InterfaceInfo *defaultInterface;
    const InterfaceInfo *defaultSource;
};

struct TypeLibraryInfo {
    Guid libid;
    const char *name;
    int majorVersion;
    int minorVersion;
    const char *helpString;
    std::span<const InterfaceInfo *const> interfaces;
    std::span<const CoClassInfo *const> classes;
};

// What a design environment asks of a control's class.
class ClassInfo : public Unknown {
public:
    static constexpr Guid IID{0x54C7A768, 0xA773, 0x44CC, {0x82, 0x7C, 0x7D, 0x70, 0xCC, 0xA5, 0x71, 0x58}};
    virtual const TypeLibraryInfo &typeLibrary() = 0;
    virtual const CoClassInfo &coClass() = 0;
    virtual QImage toolboxBitmap() = 0;

protected:
    ~ClassInfo() = default;
};

// Finds a member of an interface by name, in any letter case; null if none.
const MemberInfo *findMember(const InterfaceInfo &info, const QString &name);

} // namespace platform::components
