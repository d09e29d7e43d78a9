#include "statusbar/typelib.h"

#include <array>

#include "statusbar/footrail_ids.h"

namespace footrail {

namespace {

using namespace platform::components;

constexpr std::array<MemberInfo, 10> kMembers{{
    {kBackColor, "BackColor", MemberKind::Property, ValueType::Int32, true, true, false, "New_BackColor",
     "Returns/sets the background color used to display text and graphics in an object."},
    {kForeColor, "ForeColor", MemberKind::Property, ValueType::Int32, true, true, false, "New_ForeColor",
     "Returns/sets the foreground color used to display text and graphics in an object."},
    {kEnabled, "Enabled", MemberKind::Property, ValueType::Bool, true, true, false, "New_Enabled",
     "Returns/sets a value that determines whether an object can respond to user-generated events."},
    {kBackStyle, "BackStyle", MemberKind::Property, ValueType::Int16, true, true, false, "New_BackStyle",
     "Indicates whether a Label or the background of a Shape is transparent or opaque."},
    {kBorderStyle, "BorderStyle", MemberKind::Property, ValueType::Int16, true, true, false, "New_BorderStyle",
     "Returns/sets the border style for an object."},
    {kRefresh, "Refresh", MemberKind::Method, ValueType::None, false, false, false, "",
     "Forces a complete repaint of a object."},
    {kCaption, "Caption", MemberKind::Property, ValueType::String, true, true, false, "New_Caption",
     "Returns/sets the text displayed in an object's title bar or below an object's icon."},
    {kAlignment, "Alignment", MemberKind::Property, ValueType::Int16, true, true, false, "New_Alignment",
     "Returns/sets the alignment of a CheckBox or OptionButton, or a control's text."},
    {kFont, "Font", MemberKind::Property, ValueType::Font, true, false, true, "New_Font", "Returns a Font object."},
    {kImage, "Image", MemberKind::Property, ValueType::Variant, true, true, false, "New_Image",
     "Returns/sets a graphic to be displayed in a control."},
}};

constexpr std::array<ParameterInfo, 2> kKeyParameters{{
    {"KeyCode", ValueType::Int16, true},
    {"Shift", ValueType::Int16, true},
}};
constexpr std::array<ParameterInfo, 1> kKeyPressParameters{{
    {"KeyAscii", ValueType::Int16, true},
}};
constexpr std::array<ParameterInfo, 4> kMouseParameters{{
    {"Button", ValueType::Int16, true},
    {"Shift", ValueType::Int16, true},
    {"X", ValueType::Single, true},
    {"Y", ValueType::Single, true},
}};

constexpr std::array<EventInfo, 8> kEvents{{
    {1, "Click", {}, "Occurs when the user presses and then releases a mouse button over an object."},
    {2, "DblClick", {},
     "Occurs when the user presses and releases a mouse button and then presses and releases it again over an "
     "object."},
    {3, "KeyDown", kKeyParameters, "Occurs when the user presses a key while an object has the focus."},
    {4, "KeyPress", kKeyPressParameters, "Occurs when the user presses and releases an ANSI key."},
    {5, "KeyUp", kKeyParameters, "Occurs when the user releases a key while an object has the focus."},
    {6, "MouseDown", kMouseParameters, "Occurs when the user presses the mouse button while an object has the focus."},
    {7, "MouseMove", kMouseParameters, "Occurs when the user moves the mouse."},
    {8, "MouseUp", kMouseParameters, "Occurs when the user releases the mouse button while an object has the focus."},
}};

const InterfaceInfo kDefaultInterface{kDefaultInterfaceId, "_TesselXpSB", true, true, kMembers, {}};
const InterfaceInfo kEventInterface{kEventInterfaceId, "__TesselXpSB", true, false, {}, kEvents};
const CoClassInfo kControlClass{kClassId, "TesselXpSB", kProgId, &kDefaultInterface, &kEventInterface};

const std::array<const InterfaceInfo *, 2> kInterfaces{&kDefaultInterface, &kEventInterface};
const std::array<const CoClassInfo *, 1> kClasses{&kControlClass};

const TypeLibraryInfo kTypeLibrary{kTypeLibraryId, "xp", kTypeLibraryMajor, kTypeLibraryMinor, "xp",
                                   kInterfaces, kClasses};

} // namespace

const TypeLibraryInfo &typeLibrary() { return kTypeLibrary; }
const InterfaceInfo &defaultInterface() { return kDefaultInterface; }
const InterfaceInfo &eventInterface() { return kEventInterface; }
const CoClassInfo &controlClass() { return kControlClass; }

} // namespace footrail
