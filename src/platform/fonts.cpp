#include "platform/fonts.h"

#include <QFont>
#include <QStringList>
#include <initializer_list>

namespace platform {

// Text width per character of a sample of the windows' captions, against
// the em, as measured here: Liberation Sans 0.478 (Arial's own metrics),
// DejaVu Sans 0.534 (Verdana's proportions), DejaVu Sans Condensed 0.480,
// DejaVu Sans Bold 0.603. MS Sans Serif and Microsoft Sans Serif run as
// wide as Arial; Tahoma has Verdana's shapes at about Arial's width; Arial
// Black is the widest and heaviest, closest to DejaVu Sans Bold.
void installFontSubstitutions()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const auto sub = [](const char *face, std::initializer_list<const char *> faces) {
        QStringList list;
        for (const char *f : faces)
            list.append(QString::fromLatin1(f));
        QFont::insertSubstitutions(QString::fromLatin1(face), list);
    };
    sub("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    sub("Microsoft Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    sub("MS Shell Dlg", {"Liberation Sans", "DejaVu Sans"});
    sub("MS Shell Dlg 2", {"DejaVu Sans Condensed", "Liberation Sans"});
    sub("Tahoma", {"DejaVu Sans Condensed", "Liberation Sans"});
    sub("Verdana", {"DejaVu Sans", "Liberation Sans"});
    sub("Arial Black", {"DejaVu Sans", "Liberation Sans"});
    sub("Arial", {"Liberation Sans", "DejaVu Sans"});
    sub("Helvetica", {"Liberation Sans", "DejaVu Sans"});
    sub("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    sub("Courier New", {"Liberation Mono", "DejaVu Sans Mono"});
}

QFont designFont(const QString &face, double pointSize, bool bold, bool underline)
{
    QFont f(face);
    if (pointSize > 0)
        f.setPointSizeF(pointSize);
    // Arial Black is a face of its own weight; its stand-in needs the weight
    // asked for to look as heavy.
    if (face.compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0)
        f.setWeight(QFont::Black);
    else
        f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

} // namespace platform
