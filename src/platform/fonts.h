#pragma once
// Windows face names the windows are designed with, mapped onto faces that
// Linux has with close metrics, so the texts fit their designed boxes.
#include <QFont>
#include <QString>

namespace platform {

// Registers the substitutions (MS Sans Serif, Verdana, Arial Black, ...).
// Idempotent; called once by the application and by the test main.
void installFontSubstitutions();

QFont designFont(const QString &face, double pointSize, bool bold = false,
                 bool underline = false);

} // namespace platform
