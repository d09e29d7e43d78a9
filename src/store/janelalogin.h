#pragma once
// What the sign-in window and the sign-in administration window share: the
// white header band with the logo, the user and password boxes (the
// password masked), Enter moving on like Tab in those two boxes, their
// focus colours, and the toolbar with its two pictures.
#include <QColor>
#include <QIcon>
#include <QString>

#include "platform/forms.h"

class QLabel;

namespace platform {
class TextBox;
class Toolbar;
} // namespace platform

namespace store {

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
    static QColor branco();
    // A field caption, 1095 x 255 twips, at the boxes' left edge.
    static QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto, int top);
    // A one-line box under its caption that takes text of any length.
    static platform::TextBox *caixa(QWidget *pai, const char *nome, const QString &acessivel, int top);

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
