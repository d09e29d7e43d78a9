#pragma once
// What the sign-in window and the sign-in administration window share: the
// white header band with the logo, the user and password boxes (the
// password masked), Enter moving on like Tab in those two boxes, their
// focus colours, and the toolbar with its two pictures.
#include <QIcon>
#include <QPixmap>
#include <QString>

#include "platform/forms.h"

class QLabel;

namespace platform {
class TextBox;
class Toolbar;
} // namespace platform

namespace store {

// The logo of the header band (199 x 178 pixels), drawn by the program.
QPixmap logotipoLogin();
// The pictures of the toolbar's image list, 32 x 32: a blue disc with a
// white plus (confirm) and a red sign with a white cross (cancel).
QPixmap iconeConfirmar();
QPixmap iconeCancelar();

// Shows every character of a box as "#".
void mascarar(platform::TextBox *caixa);

class JanelaLogin : public platform::Form {
    Q_OBJECT
public:
    QLabel *Label5 = nullptr; // header band
    QLabel *Image1 = nullptr; // logo
    QLabel *Label1 = nullptr; // heading
    QLabel *Label3 = nullptr;
    platform::TextBox *txtusuario = nullptr;
    QLabel *Label4 = nullptr;
    platform::TextBox *txtsenha = nullptr;
    platform::Toolbar *tbropcoes = nullptr;

protected:
    // A window with its client area in twips, its heading, and the toolbar
    // (ok button caption given, "CANCELAR") along its bottom edge.
    JanelaLogin(const QString &nome, const QString &titulo, int alturaClienteTwips,
                const QString &legendaOk);

    bool eventFilter(QObject *obj, QEvent *e) override;

    // The font of a field caption (MS Sans Serif bold 9.75 pt).
    static QFont fonteRotulo();

private slots:
    void txtusuario_GotFocus();
    void txtusuario_LostFocus();
    void txtsenha_GotFocus();
    void txtsenha_LostFocus();

private:
    // Enter (character 13) sends a Tab keystroke, so the focus moves on;
    // true when the key was taken.
    bool txtusuario_KeyPress(int keyAscii);
    bool txtsenha_KeyPress(int keyAscii);
    static bool enterComoTab(QWidget *caixa, int keyAscii);
    void colorirFoco(QWidget *comFoco);
};

} // namespace store
