#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace platform {

// Loads a picture file (.bmp, .jpg, .gif, ...); throws platform::Error when
// the file is missing or is no picture.
QPixmap loadPicture(const QString &path);

// Named pictures of the program: the desktop's icon theme where a fitting
// icon exists, else a small fall-back drawn by the program itself.
// Names: "contact", "note", "password", "phone", "appointment", "label",
// "donate", "manual", "ok", "cancel", "people", "nophoto", "dexlo", ...
QIcon programIcon(const QString &name);

// An icon that shows nothing, for a window designed without one (a window
// given no icon of its own would show the program's).
QIcon noIcon();

} // namespace platform
