#pragma once
// The main window: five tabbed lists with their loaders and filters, the
// toolbar, the menu bar and the status bar.
#include <QString>
#include <QVariantList>
#include <functional>

#include "platform/commondialog.h"
#include "platform/forms.h"

class QMenu;
class QAction;
class QMenuBar;
class QLabel;
class QPushButton;
class QWidget;

namespace platform {
class ListView;
class Toolbar;
class TabControl;
class DatePicker;
class ProgressBar;
class TextBox;
class ComboBox;
} // namespace platform

namespace agenda {

class frmprincipal : public platform::Form {
    Q_OBJECT
public:
    frmprincipal();
    ~frmprincipal() override;

    void Form_Load() override;

    // List loaders
    void carregaragenda();
    void carregaruteis();
    void carregaranotacoes();
    void carregarsenhas();
    void carregarfiltro();
    // The selection of appointments to show, with its parameter values.
    void carregarcompromisso(const QString &sql, const QVariantList &params = {});

    // Record actions
    void editaranotacoes();
    void removeranotacoes();
    void editarsenhas();
    void removersenhas();
    void editaruteis();
    void removeruteis();
    void editaragenda();
    void removeragenda();
    void editarcompromisso();
    void removercompromisso();

    // Exports
    void htmlanotacoes();
    void txtanotacoes();
    void htmlsenhas();
    void txtsenhas();
    void htmluteis();
    void txtuteis();
    void htmlagenda();
    void txtagenda();
    void htmlcompromisso();
    void txtcompromisso();

    void AjustarTela();

    // Controls, named as the window is designed.
    platform::Toolbar *tbrbarra = nullptr;
    platform::TabControl *xtab = nullptr;
    QWidget *TesselXpSB1 = nullptr;
    platform::CommonDialog dialogo;

    QWidget *piccontato = nullptr;
    QLabel *Label1 = nullptr;
    platform::ComboBox *cbonome = nullptr;
    platform::TextBox *txtfiltro = nullptr;

    QWidget *piccompromisso = nullptr;
    QLabel *Label3 = nullptr;
    platform::DatePicker *cbodata1 = nullptr;
    QLabel *Label2 = nullptr;
    platform::DatePicker *cbodata2 = nullptr;
    QPushButton *cmdfiltrar = nullptr;
    QPushButton *cmdtudo = nullptr;

    QWidget *picSenha = nullptr;
    QLabel *Label4 = nullptr;
    platform::TextBox *txtsenha = nullptr;

    platform::ListView *lstagenda = nullptr;
    platform::ListView *lstcompromisso = nullptr;
    platform::ListView *lstsenhas = nullptr;
    platform::ListView *lstuteis = nullptr;
    platform::ListView *lstanotacoes = nullptr;

    platform::ProgressBar *barraagenda = nullptr;
    platform::ProgressBar *barracompromisso = nullptr;
    platform::ProgressBar *barrasenhas = nullptr;
    platform::ProgressBar *barrauteis = nullptr;
    platform::ProgressBar *barraanotacoes = nullptr;

    // Menus (the five list menus are also the lists' pop-up menus); entries
    // are QActions named as designed (objectName), found with menuEntry().
    QMenuBar *menuBar = nullptr;
    QMenu *mnu1 = nullptr;
    QMenu *mnudexlo = nullptr;
    QMenu *mnucompromisso = nullptr;
    QMenu *mnuanotacoes = nullptr;
    QMenu *mnusenhas = nullptr;
    QMenu *mnuuteis = nullptr;
    QMenu *mnulogin = nullptr;
    QMenu *mnubackup = nullptr;
    QMenu *mnuferramentas = nullptr;
    QMenu *mnusobre = nullptr;
    QAction *menuEntry(const QString &name) const;

    // Where a pop-up menu is shown; tests replace it to record the menu.
    std::function<void(QMenu *)> popUpMenu;

protected:
    void resizeEvent(QResizeEvent *e) override;
};

} // namespace agenda
