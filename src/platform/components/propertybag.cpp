/*
 * Keeps a control's properties in memory as a reference-counted bag that a control can load from
 * and save to. Reading and writing share find(), a linear search that ignores letter case, so both
 * agree on which entry a key means. The vector keeps the order of first writing.
 */
#include "platform/components/propertybag.h"

namespace platform::components {

ComPtr<MemoryPropertyBag> MemoryPropertyBag::create(Entries entries)
{
    return ComPtr<MemoryPropertyBag>::adopt(new MemoryPropertyBag(std::move(entries)));
}

Status MemoryPropertyBag::queryInterface(const Guid &iid, void **out)
{
    if (!out)
        return kInvalidArgument;
    if (iid == Unknown::IID || iid == PropertyBag::IID) {
        *out = static_cast<PropertyBag *>(this);
        addRef();
        return kOk;
    }
    *out = nullptr;
    return kNoInterface;
}

std::uint32_t MemoryPropertyBag::addRef()
{
    return m_refs.increment();
}

std::uint32_t MemoryPropertyBag::release()
{
    return m_refs.release([this] { delete this; });
}

MemoryPropertyBag::Entries::iterator MemoryPropertyBag::find(const QString &key)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->first.compare(key, Qt::CaseInsensitive) == 0)
            return it;
    return m_entries.end();
}

Status MemoryPropertyBag::read(const QString &key, Variant &value)
{
    auto it = find(key);
    // An absent key leaves value untouched, so a caller can put a default there before reading.
    if (it == m_entries.end())
        return kFalse;
    value = it->second;
    return kOk;
}

Status MemoryPropertyBag::write(const QString &key, const Variant &value)
{
    // Only write() makes this check; create() takes its entries as given. If those hold both
    // "Text" and "text", find() stops at the first, which is then the one read and changed.
    if (key.isEmpty())
        return kInvalidArgument;
    auto it = find(key);
    if (it != m_entries.end())
        it->second = value;
    else
        m_entries.emplace_back(key, value);
    return kOk;
}

} // namespace platform::components
