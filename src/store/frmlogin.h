#pragma once
// The sign-in window: shown at start-up when sign-in is required, in front
// of the hidden main window. A good sign-in hides it and shows the main
// window; "CANCELAR" ends the program at once; its close box closes every
// window and so ends the program.
#include <memory>

#include "store/janelalogin.h"

namespace store {

class Recordset;

class frmlogin : public JanelaLogin {
    Q_OBJECT
public:
    frmlogin();

    void Form_Load() override;
    bool Form_QueryUnload() override;

    // The window's own result set, made anew by each attempt.
    std::shared_ptr<Recordset> rsLogin;

protected:
    void showEvent(QShowEvent *e) override;

private slots:
    void tbropcoes_ButtonClick(const QString &key);

private:
    void entrar();
    bool m_jaMostrada = false;
};

} // namespace store
