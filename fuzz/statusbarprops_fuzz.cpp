// The status bar's stored properties as a host's saved design hands them
// over: any keys, in any letter case, with values of any kind. The control
// is made from them without a crash, and what it then saves is a design it
// reads back to the same saved design (load and save agree on every key
// and default).
//
// Input: entries, each a kind byte, then its key text up to 0xFF, then the
// value's bytes up to 0xFE.
#include <QImage>
#include <QWidget>

#include "platform/components/font.h"
#include "platform/components/hostedcontrol.h"
#include "platform/components/loader.h"
#include "statusbar/footrail_ids.h"
#include "support/fuzz_support.h"

namespace {

using namespace platform::components;

uint8_t at(const QByteArray &b, int i) { return i < b.size() ? uint8_t(b[i]) : 0; }

const char *const kKeys[] = {"BackColor", "ForeColor", "Enabled", "BackStyle", "BorderStyle",
                             "Caption",   "Alignment", "ImageVisible", "Font", "Image"};

Variant valueOf(uint8_t kind, const QByteArray &b)
{
    auto number = [&]() {
        qint64 v = 0;
        for (int i = 0; i < b.size() && i < 8; ++i)
            v = (v << 8) | uint8_t(b[i]);
        return v;
    };
    switch (kind % 9) {
    case 0: return Variant();
    case 1: return Variant::int16(std::int16_t(number()));
    case 2: return Variant::int32(std::int32_t(number()));
    case 3: return Variant::boolean(number() & 1);
    case 4: return Variant::single(float(number()) / 7.0f);
    case 5: return Variant::real(double(number()) / 3.0);
    case 6: return Variant::string(fuzz::looseText(b).left(4000));
    case 7: {
        const int w = 1 + int(at(b, 0)) % 40, h = 1 + int(at(b, 1)) % 40;
        QImage img(w, h, QImage::Format_ARGB32);
        img.fill(QColor::fromRgba(uint32_t(number())));
        return Variant::picture(img);
    }
    default: {
        QFont f(fuzz::strictText(b).left(40));
        f.setPointSizeF(1 + double(at(b, 0)) / 4);
        ComPtr<Font> font = StdFont::create(f);
        return Variant::object(font.get());
    }
    }
}

QString keyOf(const QByteArray &b)
{
    // Mostly the control's own keys in some letter case, sometimes anything.
    if (!b.isEmpty() && uint8_t(b[0]) < 200) {
        QString k = QString::fromLatin1(kKeys[uint8_t(b[0]) % std::size(kKeys)]);
        for (int i = 0; i < k.size(); ++i)
            if (at(b, 1 + i % std::max<int>(int(b.size()) - 1, 1)) & 1)
                k[i] = k[i].isUpper() ? k[i].toLower() : k[i].toUpper();
        return k;
    }
    return fuzz::looseText(b.mid(1)).left(100);
}

QString account(const MemoryPropertyBag::Entries &e)
{
    QStringList r;
    for (const auto &[k, v] : e)
        r << QStringLiteral("%1: kind %2 %3").arg(fuzz::shown(k)).arg(int(v.type())).arg(fuzz::shown(v.stringValue()));
    return r.join(QStringLiteral("; "));
}

bool same(const MemoryPropertyBag::Entries &a, const MemoryPropertyBag::Entries &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].first != b[i].first)
            return false;
        const Variant &x = a[i].second, &y = b[i].second;
        if (x.type() == Variant::Type::Object && y.type() == Variant::Type::Object) {
            auto fx = queryAs<Font>(x.objectValue()), fy = queryAs<Font>(y.objectValue());
            if (!fx || !fy || fx->value() != fy->value())
                return false;
        } else if (!x.sameValue(y)) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<HostedControl> make(MemoryPropertyBag::Entries entries, QWidget *host)
{
    ControlDesign d;
    d.name = QStringLiteral("TesselXpSB1");
    d.reference = footrail::classReference();
    d.properties = std::move(entries);
    return HostedControl::create(d, host);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    static bool folderSet = (setComponentFolder(QStringLiteral(DEXLO_COMPONENT_DIR)), true);
    (void)folderSet;
    static QWidget host;

    fuzz::Input in(data, size);
    MemoryPropertyBag::Entries entries;
    while (!in.empty() && entries.size() < 24) {
        const uint8_t kind = in.byte();
        const QString key = keyOf(in.until(0xFF));
        entries.emplace_back(key, valueOf(kind, in.until(0xFE)));
    }

    auto first = make(entries, &host);
    FUZZ_CHECK(first != nullptr, QStringLiteral("not made from: ") + account(entries));
    MemoryPropertyBag::Entries saved;
    FUZZ_CHECK(first->save(saved) == kOk, account(entries));
    first.reset();

    auto second = make(saved, &host);
    FUZZ_CHECK(second != nullptr, QStringLiteral("not made from its own save: ") + account(saved));
    MemoryPropertyBag::Entries again;
    FUZZ_CHECK(second->save(again) == kOk, account(saved));
    FUZZ_CHECK(same(saved, again),
               QStringLiteral("from %1\nsaved %2\nthen %3").arg(account(entries), account(saved), account(again)));
    return 0;
}
