#pragma once
// What a component library exports, with C linkage, for its host and for
// registration; and the helpers a library uses to serve them.
#include <QString>
#include <atomic>
#include <cstdint>

#include "platform/components/unknown.h"

// Marks the entry points of a component library; everything else in it stays
// hidden, the platform layer linked into it included.
#define DEXLO_COMPONENT_EXPORT extern "C" __attribute__((visibility("default")))

namespace platform::components {

// A library's version record. The strings are the library's own and live as
// long as it stays loaded.
struct VersionRecord {
    std::uint32_t size;     // sizeof(VersionRecord) of the library's build
    bool selfRegistering;   // it exports the register and unregister entries
    const char *productName;
    const char *fileVersion;
    const char *productVersion;
    const char *internalName;
    const char *originalFileName;
    const char *fileDescription;
    const char *companyName;
};

// Entry points, by the names the host resolves.
inline constexpr char kRegisterServer[] = "DllRegisterServer";
inline constexpr char kUnregisterServer[] = "DllUnregisterServer";
inline constexpr char kGetClassObject[] = "DllGetClassObject";
inline constexpr char kCanUnloadNow[] = "DllCanUnloadNow";
inline constexpr char kVersionRecord[] = "DllVersionRecord";

using RegisterServerFn = Status (*)();
using UnregisterServerFn = Status (*)();
using GetClassObjectFn = Status (*)(const Guid *clsid, const Guid *iid, void **out);
using CanUnloadNowFn = Status (*)(); // kOk: no object alive, no lock held; else kFalse
using VersionRecordFn = const VersionRecord *(*)();

// Full path of the loaded file that holds the given code or data address.
QString modulePath(const void *address);

// Live objects and server locks of one library, for its DllCanUnloadNow.
class ServerCount {
public:
    void objectCreated() { ++m_objects; }
    void objectDestroyed() { --m_objects; }
    void lock(bool on) { on ? ++m_locks : --m_locks; }
    bool canUnload() const { return m_objects.load() == 0 && m_locks.load() <= 0; }

private:
    std::atomic<int> m_objects{0};
    std::atomic<int> m_locks{0};
};

} // namespace platform::components
