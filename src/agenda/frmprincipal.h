#pragma once
// The main window: five tabbed lists with their loaders and filters, the
// toolbar, the menu bar and the status bar.
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

#include "platform/commondialog.h"
#include "platform/forms.h"
#include "store/janelaprincipal.h"

class QMenu;
class QAction;
class QMenuBar;
class QLabel;
class QPushButton;
class QWidget;

namespace platform {
namespace components {
class HostedControl;
}
class ListView;
class Toolbar;
class TabControl;
class DatePicker;
class ProgressBar;
class TextBox;
class ComboBox;
} // namespace platform

namespace agenda {

class frmprincipal : public platform::Form, public store::JanelaPrincipal {
    Q_OBJECT
public:
    frmprincipal();
    ~frmprincipal() override;

    void Form_Load() override;

    // List loaders
    void carregaragenda() override;
    void carregaruteis() override;
    void carregaranotacoes() override;
    void carregarsenhas() override;
    void carregarfiltro() override;
    // The selection of appointments to show, with its parameter values.
    void carregarcompromisso(const QString &sql, const QVariantList &params = {}) override;

    void mostrarJanelaPrincipal() override;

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
    QPointer<QWidget> TesselXpSB1; // null when its library could not be loaded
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

    // False when the load step hid the window for the sign-in; whoever
    // starts the program shows the window only when this is true.
    bool mostrarAoIniciar() const { return !m_ocultaParaLogin; }

    // The client area below the menu bar, which holds every control.
    QWidget *areaCliente = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private slots:
    void Form_Resize();

    void txtfiltro_Change();
    void txtfiltro_GotFocus();
    void txtfiltro_LostFocus();
    void txtsenha_Change();
    void txtsenha_GotFocus();
    void txtsenha_LostFocus();
    void cbonome_GotFocus();
    void cbonome_LostFocus();
    void cmdfiltrar_Click();
    void cmdtudo_Click();

    void tbrbarra_ButtonClick(const QString &key);

    // Record actions of the lists (filled in with the editors).
    void lstagenda_DblClick();
    void lstagenda_MouseDown(int button, int shift, int x, int y);
    void lstcompromisso_DblClick();
    void lstcompromisso_MouseDown(int button, int shift, int x, int y);
    void lstsenhas_DblClick();
    void lstsenhas_MouseDown(int button, int shift, int x, int y);
    void lstuteis_DblClick();
    void lstuteis_MouseDown(int button, int shift, int x, int y);
    void lstanotacoes_DblClick();
    void lstanotacoes_MouseDown(int button, int shift, int x, int y);

    void mnuadicionartel_Click();
    void mnueditartel_Click();
    void mnuremovertel_Click();
    void mnuadcomp_Click();
    void mnuedcomp_Click();
    void mnurecomp_Click();
    void mnuadicionaran_Click();
    void mnueditaran_Click();
    void mnuremoveran_Click();
    void mnuadicionars_Click();
    void mnueditars_Click();
    void mnuremovers_Click();
    void mnuadicionaru_Click();
    void mnueditaru_Click();
    void mnuremoveru_Click();

    void mnuhtmlan_Click();
    void mnutxtan_Click();
    void mnuhtmlsn_Click();
    void mnutxtsn_Click();
    void mnuhtmlut_Click();
    void mnutxtut_Click();
    void mnuhtmltel_Click();
    void mnutxttel_Click();
    void mnuhtmlcomp_Click();
    void mnutxtcomp_Click();

    // Printing (lists, contact report, labels)
    void mnucomplista_Click();
    void mnuimprimiran_Click();
    void mnuimprimirsn_Click();
    void mnuimprimirut_Click();
    void mnuimprimirtel_Click();
    void mnuetiquetas_Click();

    // Backup and restore of the database file
    void mnufazerback_Click();
    void mnurestback_Click();

    // Commands that act on no list record
    void mnuadmlogin_Click();
    void mnurede_Click();
    void mnunotepad_Click();
    void mnucalc_Click();
    void mnuwmp_Click();
    void mnuvolume_Click();
    void mnusofwtare_Click();
    void mnumanual_Click();
    void mnusuporte_Click();
    void mnucontato_Click();
    void mnunewsletter_Click();
    void mnuvisitesite_Click();
    void mnuemail_Click();
    void mnusite_Click();

private:
    void criarBarraFerramentas();
    void criarMenus();
    void criarAbas();
    void criarPainelContato(QWidget *aba);
    void criarPainelCompromisso(QWidget *aba);
    void criarPainelSenha(QWidget *aba);
    void conectarEntrada(const QString &name, void (frmprincipal::*handler)());
    void posicionarBarras();

    std::unique_ptr<platform::components::HostedControl> m_barraStatus;
    bool m_ocultaParaLogin = false;
    bool m_jaMostrada = false;
};

} // namespace agenda
