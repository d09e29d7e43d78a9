#pragma once
// The common file dialog control: title, filter ("description|pattern"),
// file name in and out; shown as an open or a save dialog through the file
// dialog service. A cancelled dialog leaves the file name empty.
#include <QString>

class QWidget;

namespace platform {

class CommonDialog {
public:
    QString DialogTitle;
    QString Filter;
    QString FileName;

    void ShowOpen(QWidget *owner);
    void ShowSave(QWidget *owner);
};

} // namespace platform
