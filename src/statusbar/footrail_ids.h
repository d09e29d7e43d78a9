#pragma once
// The identifiers of Footrail's classes and interfaces. The control library
// and every host that refers to the control use these, and only these.
#include "platform/components/guid.h"
#include "platform/components/loader.h"

namespace footrail {

using platform::components::Guid;

// Type library "xp" 1.0.
inline constexpr Guid kTypeLibraryId{0x67C76D26, 0x2003, 0x455B, {0xB8, 0x68, 0xE6, 0xC8, 0x47, 0x8D, 0x11, 0xB5}};
inline constexpr int kTypeLibraryMajor = 1;
inline constexpr int kTypeLibraryMinor = 0;

// The control class TesselXpSB.
inline constexpr Guid kClassId{0x5156390E, 0x5F69, 0x4339, {0xAF, 0xFA, 0x2A, 0x9C, 0xBD, 0x82, 0x8A, 0x52}};
inline constexpr char kProgId[] = "xp.TesselXpSB";

// Its default interface _TesselXpSB and its event interface __TesselXpSB.
inline constexpr Guid kDefaultInterfaceId{0xC47E6FE7, 0x4889, 0x496B, {0x8E, 0x5F, 0x8A, 0x31, 0xB5, 0xE5, 0xAA, 0x9E}};
inline constexpr Guid kEventInterfaceId{0xD07B7860, 0xBFD9, 0x445F, {0x8B, 0x5E, 0x00, 0xAF, 0x98, 0xDA, 0x11, 0xA9}};

// The library's name without the platform's prefix and suffix.
inline constexpr char kLibraryName[] = "Footrail";

// How a host names the control class to the component loader.
inline platform::components::ClassReference classReference()
{
    return {kClassId, QString::fromLatin1(kProgId), QString::fromLatin1(kLibraryName)};
}

} // namespace footrail
