#pragma once
// The base of every component object: reference counting and asking an
// object for another of its interfaces by identifier. Objects made by a
// component library are only ever reached through these interfaces, so the
// library and its host share no code, only the layout of the interfaces.
#include <atomic>
#include <cstdint>
#include <utility>

#include "platform/components/guid.h"

namespace platform::components {

// Outcome of a component call: zero or positive is success.
using Status = std::int32_t;
inline constexpr Status kOk = 0;
inline constexpr Status kFalse = 1; // success, with a "no" for an answer
inline constexpr Status kFailed = -1;
inline constexpr Status kNoInterface = -2;
inline constexpr Status kClassNotAvailable = -3;
inline constexpr Status kMemberNotFound = -4;
inline constexpr Status kTypeMismatch = -5;
inline constexpr Status kOverflow = -6;
inline constexpr Status kInvalidArgument = -7;
inline constexpr Status kObjectClosed = -8;
inline constexpr Status kRegistryFailed = -9;
inline constexpr Status kNoAggregation = -10;
inline constexpr Status kBadInvokeKind = -11; // e.g. a plain put on a by-reference property
inline constexpr Status kLibraryNotLoaded = -12;
inline constexpr Status kNotRegistered = -13;
inline constexpr Status kNotSelfRegistering = -14;
inline constexpr Status kBadParameterCount = -15;

constexpr bool succeeded(Status s) { return s >= 0; }

class Unknown {
public:
    static constexpr Guid IID{0xFD2D695B, 0xD460, 0x4D02, {0x93, 0x88, 0xD0, 0xFF, 0x4E, 0xC4, 0x16, 0x72}};

    // On success *out holds the interface with one reference for the caller.
    virtual Status queryInterface(const Guid &iid, void **out) = 0;
    virtual std::uint32_t addRef() = 0;
    virtual std::uint32_t release() = 0;

protected:
    ~Unknown() = default; // objects go by their last release, never by delete
};

// Holds one reference to an interface.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a new reference.
    explicit ComPtr(T *p) : m_p(p)
    {
        if (m_p)
            m_p->addRef();
    }
    ComPtr(const ComPtr &o) : ComPtr(o.m_p) {}
    ComPtr(ComPtr &&o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    ~ComPtr() { reset(); }

    ComPtr &operator=(const ComPtr &o)
    {
        ComPtr(o).swap(*this);
        return *this;
    }
    ComPtr &operator=(ComPtr &&o) noexcept
    {
        ComPtr(std::move(o)).swap(*this);
        return *this;
    }

    // Adopts a reference the caller already owns (a fresh object, an out value).
    static ComPtr adopt(T *p)
    {
        ComPtr r;
        r.m_p = p;
        return r;
    }

    void reset()
    {
        if (T *p = std::exchange(m_p, nullptr))
            p->release();
    }
    void swap(ComPtr &o) noexcept { std::swap(m_p, o.m_p); }
    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // Hands the reference to the caller.
    T *detach() { return std::exchange(m_p, nullptr); }
    // For out parameters: releases what is held and gives the slot.
    void **put()
    {
        reset();
        return reinterpret_cast<void **>(&m_p);
    }

    // The object's interface U, or null.
    template <class U>
    ComPtr<U> as() const
    {
        ComPtr<U> r;
        if (m_p)
            m_p->queryInterface(U::IID, r.put());
        return r;
    }

private:
    T *m_p = nullptr;
};

template <class U>
ComPtr<U> queryAs(Unknown *p)
{
    ComPtr<U> r;
    if (p)
        p->queryInterface(U::IID, r.put());
    return r;
}

// Reference count for object implementations.
class RefCount {
public:
    std::uint32_t increment() { return ++m_count; }
    std::uint32_t decrement() { return --m_count; }
    // Drops one reference; with the last, destroy() ends the object (it is
    // given by the object, whose destructor is its own to call).
    template <class Destroy>
    std::uint32_t release(Destroy destroy)
    {
        const std::uint32_t n = decrement();
        if (n == 0)
            destroy();
        return n;
    }

private:
    std::atomic<std::uint32_t> m_count{1}; // the creator's reference
};

} // namespace platform::components
