#pragma once
// The list exports of the main window: an HTML page or a text file with the
// list's table between a head and a dated footer.
#include <QString>
#include <memory>

#include "output/c_relatorios.h"

class QDate;
class QDateTime;
class QLocale;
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
    bool reservado = false; // the list holds secrets: the file is readable by its user only
};

// The exporter of the export under way; a new one for every export.
extern std::unique_ptr<c_relatorios> objrelatorios;

// owner: the main window (message boxes, dialog and abrirarquivo).
void exportarHTML(QWidget *owner, platform::CommonDialog &dialogo, const ListaExportacao &lista);
void exportarTXT(QWidget *owner, platform::CommonDialog &dialogo, const ListaExportacao &lista);

// The footer's "Gerado <date> às <time>": the date and the time in the long
// formats of the given regional settings.
QString textoGerado(const QDate &data, const QDateTime &hora, const QLocale &regional);
// The same for now, in the user's regional settings: the clock is read for
// the date first, then again for the time.
QString textoGerado();

} // namespace output
