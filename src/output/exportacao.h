#pragma once
// The list exports of the main window: an HTML page or a text file with the
// list's table between a head and a dated footer.
#include <QString>

class QWidget;

namespace platform {
class CommonDialog;
class ListView;
class ProgressBar;
} // namespace platform

namespace output {

struct ListaExportacao {
    platform::ListView *lista = nullptr;
    platform::ProgressBar *barra = nullptr;
    QString titulo;        // the report title T
    QString tituloDialogo; // the save dialog's title
};

// owner: the main window (message boxes, dialog and abrirarquivo).
void exportarHTML(QWidget *owner, platform::CommonDialog &dialogo, const ListaExportacao &lista);
void exportarTXT(QWidget *owner, platform::CommonDialog &dialogo, const ListaExportacao &lista);

} // namespace output
