/*
 * Hands the dialog's fields to the file dialog service and overwrites FileName with its answer;
 * the last flag means saving.
 */
#include "platform/commondialog.h"

#include "platform/services.h"

namespace platform {

void CommonDialog::ShowOpen(QWidget *owner)
{
    FileName = services().fileDialog->run(owner, {DialogTitle, Filter, FileName, false});
}

void CommonDialog::ShowSave(QWidget *owner)
{
    FileName = services().fileDialog->run(owner, {DialogTitle, Filter, FileName, true});
}

} // namespace platform
