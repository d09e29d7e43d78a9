// autocompletar on a combo box of the contact editor: after the key, the
// combo shows the first item whose first n characters equal the typed text
// (letter case ignored), with the tail after n selected; control and
// navigation keys, an empty text or no such item leave it as it was.
//
// Input: the key code (two bytes), the typed text, then the list's items,
// separated by 0xFF.
#include <QString>
#include <QStringList>

#include "platform/combobox.h"
#include "store/modules.h"
#include "support/fuzz_support.h"

namespace {

int firstMatch(const QStringList &items, const QString &typed)
{
    const qsizetype n = typed.size();
    for (int i = 0; i < items.size(); ++i)
        if (items[i].size() >= n && items[i].left(n).toLower() == typed.toLower())
            return i;
    return -1;
}

QString state(const platform::ComboBox &c)
{
    return QStringLiteral("text %1, list index %2, selection %3+%4")
        .arg(fuzz::shown(c.text()))
        .arg(c.listIndex())
        .arg(c.selStart())
        .arg(c.selLength());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    fuzz::Input in(data, size);
    const int key = in.word();
    const QString typed = fuzz::looseText(in.until(0xFF));
    QStringList items;
    while (!in.empty() && items.size() < 64)
        items << fuzz::looseText(in.until(0xFF));

    platform::ComboBox combo;
    for (const QString &item : items)
        combo.addListItem(item);
    combo.setText(typed);
    const QString before = combo.text();
    const int indexBefore = combo.listIndex();
    // Texts the line edit cannot hold as given are not the routine's case.
    if (before != typed)
        return -1;

    ModfuncBasicas::autocompletar(key, combo);

    // Only built when a check fails.
    const auto account = [&] {
        QStringList s;
        for (const QString &i : items)
            s << fuzz::shown(i);
        return QStringLiteral("key %1, typed %2, items:\n  ").arg(key).arg(fuzz::shown(typed))
             + s.join(QStringLiteral("\n  ")) + QStringLiteral("\nafter: ") + state(combo);
    };
    const bool ignored = typed.isEmpty() || (key >= 1 && key <= 47 && key != 32);
    const int match = ignored ? -1 : firstMatch(items, typed);
    if (match < 0) {
        FUZZ_CHECK(combo.text() == before && combo.listIndex() == indexBefore,
                   QStringLiteral("the combo changed without a completion\n") + account());
        return 0;
    }
    const QString &item = items[match];
    FUZZ_CHECK(combo.text() == item,
               QStringLiteral("expected the text of item %1\n").arg(match) + account());
    FUZZ_CHECK(combo.listItem(combo.listIndex()) == item,
               QStringLiteral("the list's choice is not the completed item\n") + account());
    const int n = int(typed.size());
    FUZZ_CHECK(combo.selStart() == n && combo.selLength() == int(item.size()) - n,
               QStringLiteral("expected the tail after %1 selected\n").arg(n) + account());
    return 0;
}
