#pragma once
// The sign-in window shown at start-up when sign-in is required. For now it
// only lets the person through: "ENTRAR ..." shows the main window,
// "CANCELAR" or closing the window ends the program.
#include "platform/forms.h"

class QLabel;

namespace platform {
class TextBox;
class Toolbar;
} // namespace platform

namespace agenda {

class frmlogin : public platform::Form {
    Q_OBJECT
public:
    frmlogin();

    void Form_Load() override;
    bool Form_QueryUnload() override;

    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    platform::TextBox *txtusuario = nullptr;
    platform::TextBox *txtsenha = nullptr;
    platform::Toolbar *tbropcoes = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private slots:
    void tbropcoes_ButtonClick(const QString &key);

private:
    void entrar();
    bool m_jaMostrada = false;
};

} // namespace agenda
