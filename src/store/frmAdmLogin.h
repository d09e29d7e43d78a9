#pragma once
// The sign-in administration window: edits the login row whose id is 1 (user
// name, password, e-mail) and the start-up sign-in switch. The stored
// password is never shown: its box starts empty and a save stores the hash
// of what is typed there. Closing it touches no other window.
#include "store/janelalogin.h"

class QCheckBox;

namespace store {

class frmAdmLogin : public JanelaLogin {
    Q_OBJECT
public:
    frmAdmLogin();

    void Form_Load() override;

    QLabel *Label2 = nullptr;
    platform::TextBox *txtEmail = nullptr;
    QCheckBox *chkUsuario = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private slots:
    void tbropcoes_ButtonClick(const QString &key);

private:
    void salvar();
    bool m_jaMostrada = false;
};

} // namespace store
