// The small window routines of ModfuncBasicas: open a document, complete a
// combo box from its own list, switch a window's top-most state.
#include <exception>

#include "platform/combobox.h"
#include "platform/services.h"
#include "platform/windowplacement.h"
#include "store/modules.h"

namespace ModfuncBasicas {

void abrirarquivo(const QString &path, QWidget *owner)
{
    // What the shell answers is not looked at; it shows its own complaints.
    try {
        if (auto shell = platform::services().shell)
            shell->open(path, owner);
    } catch (const std::exception &) {
    }
}

void autocompletar(int keyCode, platform::ComboBox &combo)
{
    const QString texto = combo.text();
    if (texto.isEmpty())
        return;
    // Control and navigation keys (backspace, arrows, delete, ...) leave the
    // text alone, so a completed tail can be deleted; space completes.
    if (keyCode >= 1 && keyCode <= 47 && keyCode != 32)
        return;

    const qsizetype n = texto.size();
    const QString procurado = texto.toLower();
    for (int i = 0; i < combo.listCount(); ++i) {
        const QString item = combo.listItem(i);
        if (item.size() < n || item.left(n).toLower() != procurado)
            continue;
        combo.setListIndex(i);
        if (combo.text() != item)
            combo.setText(item);
        combo.setSelection(int(n), int(item.size() - n));
        return;
    }
}

void janelanotopo(const QString &estado, QWidget *window)
{
    if (estado == QLatin1String("ativo"))
        platform::setTopMost(window, true);
    else if (estado == QLatin1String("desativo"))
        platform::setTopMost(window, false);
}

} // namespace ModfuncBasicas
