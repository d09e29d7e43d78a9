#pragma once
// The type library "xp" 1.0: what Footrail offers a design environment
// about its control class, its members and its events.
#include "platform/components/control.h"

namespace footrail {

// The members' identifiers, as the type library numbers them.
enum Member : int {
    kBackColor = 1,
    kForeColor,
    kEnabled,
    kBackStyle,
    kBorderStyle,
    kRefresh,
    kCaption,
    kAlignment,
    kFont,
    kImage,
};

const platform::components::TypeLibraryInfo &typeLibrary();
const platform::components::InterfaceInfo &defaultInterface(); // _TesselXpSB
const platform::components::InterfaceInfo &eventInterface();   // __TesselXpSB
const platform::components::CoClassInfo &controlClass();       // TesselXpSB

} // namespace footrail
