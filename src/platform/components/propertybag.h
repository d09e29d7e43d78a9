#pragma once
// The stored properties of one control in a host's form: keys in the order
// written, read back without regard to letter case.
#include <QString>
#include <utility>
#include <vector>

#include "platform/components/control.h"

namespace platform::components {

class MemoryPropertyBag final : public PropertyBag {
public:
    using Entries = std::vector<std::pair<QString, Variant>>;
    static ComPtr<MemoryPropertyBag> create(Entries entries = {});

    Status queryInterface(const Guid &iid, void **out) override;
    std::uint32_t addRef() override;
    std::uint32_t release() override;
    Status read(const QString &key, Variant &value) override;
    // A key already held, in any case, keeps its place and takes the value.
    Status write(const QString &key, const Variant &value) override;

    const Entries &entries() const { return m_entries; }

private:
    explicit MemoryPropertyBag(Entries entries) : m_entries(std::move(entries)) {}
    ~MemoryPropertyBag() = default;
    Entries::iterator find(const QString &key);

    RefCount m_refs;
    Entries m_entries;
};

} // namespace platform::components
