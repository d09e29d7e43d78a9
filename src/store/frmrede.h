#pragma once
// "Trabalhar em rede": switches the program between the database in its own
// folder and one at a path on a network folder, and tests a chosen file.
// Every change is written to the settings at once; closing the window
// reloads the main window's lists from wherever the settings now point.
#include <QPixmap>

#include "platform/commondialog.h"
#include "platform/forms.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace platform { class TextBox; }

namespace store {

class frmrede : public platform::Form {
    Q_OBJECT
public:
    frmrede();

    void Form_Load() override;

    // Controls, named as the window is designed.
    QWidget *Picture2 = nullptr;
    QLabel *Image3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QWidget *Picture1 = nullptr;
    QCheckBox *chkrede = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    platform::TextBox *txtbd = nullptr;
    QPushButton *cmdlocal = nullptr;
    QPushButton *cmdtestabd = nullptr;
    platform::CommonDialog dialogo;

protected:
    void showEvent(QShowEvent *e) override;

private slots:
    void chkrede_Click();
    void cmdlocal_Click();
    void cmdtestabd_Click();
    void Form_Unload();

private:
    void mostrarModo(bool emRede);
    bool m_jaMostrada = false;
};

// The header picture: two computer screens joined by a cable, 160 × 160.
QPixmap figuraRede();

} // namespace store
