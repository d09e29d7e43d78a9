#include "agenda/frmprincipal.h"

#include <QRegularExpression>
#include <QUrl>

#include "agenda/editores.h"
#include "agenda/frmprincipal_interno.h"
#include "platform/errors.h"
#include "platform/listview.h"
#include "platform/services.h"
#include "store/config.h"
#include "store/frmAdmLogin.h"
#include "store/frmrede.h"

namespace agenda {

using platform::resumeNext;

namespace {

// The shell opens it with its default action; its answer is not looked at
// and nothing is said when no program takes the address.
void abrirEndereco(const QString &endereco)
{
    resumeNext([&] {
        if (auto shell = platform::services().shell)
            shell->open(endereco, nullptr);
    });
}

void abrirPaginaDoSite(const char *caminho)
{
    QString endereco;
    if (resumeNext([&] { endereco = config::enderecoSite() + QLatin1String(caminho); }))
        abrirEndereco(endereco);
}

void iniciarFerramenta(const char *nome)
{
    resumeNext([&] {
        if (auto shell = platform::services().shell)
            shell->startProgram(QLatin1String(nome));
    });
}

// A column of the contact list's selected row, trimmed; false with no row.
bool colunaDoContato(const platform::ListView *lista, int coluna, QString &texto)
{
    const int i = lista->selectedIndex();
    if (i < 0 || i >= lista->itemCount())
        return false;
    texto = editores::aparar(lista->subItem(i, coluna));
    return true;
}

constexpr int colunaEmail = 11;
constexpr int colunaSite = 12;

} // namespace

// Every character but the unreserved ones and "@" is percent-encoded, so a
// stored "a@b.com?attach=..." stays one address and adds no header.
QString interno::enderecoMailto(const QString &email)
{
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(email, "@"));
}

// The contact's site comes from a shared database: only a web address is
// opened. http and https as typed, no scheme gets "http://", anything else
// (another scheme, a file path, an empty text) is not opened.
QString interno::enderecoDoSite(const QString &site)
{
    if (site.isEmpty())
        return {};
    for (const QChar c : site) {
        if (c.category() == QChar::Other_Control || c.isSpace())
            return {};
    }
    static const QRegularExpression web(QStringLiteral("^https?://"),
                                        QRegularExpression::CaseInsensitiveOption);
    // "nome:" before any "/" or "." reads as a scheme (javascript:, file:,
    // a drive letter); "www.site.com.br:8080" does not.
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+-]*:"));
    QString endereco;
    if (web.match(site).hasMatch())
        endereco = site;
    else if (esquema.match(site).hasMatch())
        return {};
    else if (site.startsWith(QLatin1Char('/')) || site.startsWith(QLatin1Char('\\'))
             || site.startsWith(QLatin1Char('.')) || site.startsWith(QLatin1Char('~')))
        return {};
    else
        endereco = QStringLiteral("http://") + site;

    const QUrl url(endereco, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return endereco;
}

// ---------------------------------------------------------------------------
// Windows

// The single shared window, not modal; one already open keeps its state.
void frmprincipal::mnuadmlogin_Click()
{
    store::frmAdmLogin &janela = platform::sharedForm<store::frmAdmLogin>();
    janela.show();
    janela.raise();
    janela.activateWindow();
}

// The single shared window; one already open keeps its state.
void frmprincipal::mnurede_Click()
{
    store::frmrede &janela = platform::sharedForm<store::frmrede>();
    janela.show();
    janela.raise();
    janela.activateWindow();
}

// ---------------------------------------------------------------------------
// Desktop tools

void frmprincipal::mnunotepad_Click() { iniciarFerramenta("notepad"); }
void frmprincipal::mnucalc_Click() { iniciarFerramenta("calc"); }
void frmprincipal::mnuwmp_Click() { iniciarFerramenta("wmplayer.exe"); }
void frmprincipal::mnuvolume_Click() { iniciarFerramenta("sndvol32.exe"); }

// ---------------------------------------------------------------------------
// Web links, e-mail and the contact's site

void frmprincipal::mnusofwtare_Click() { abrirPaginaDoSite("/produtos/dexlo"); }
void frmprincipal::mnumanual_Click() { abrirPaginaDoSite("/produtos/dexlo/manual.aspx"); }
void frmprincipal::mnusuporte_Click() { abrirPaginaDoSite("/suporte.aspx"); }
void frmprincipal::mnucontato_Click() { abrirPaginaDoSite("/contato.aspx"); }
void frmprincipal::mnunewsletter_Click() { abrirPaginaDoSite("/newsletter.aspx"); }
void frmprincipal::mnuvisitesite_Click() { abrirPaginaDoSite(""); }

void frmprincipal::mnuemail_Click()
{
    QString email;
    bool temLinha = false;
    resumeNext([&] { temLinha = colunaDoContato(lstagenda, colunaEmail, email); });
    if (temLinha)
        abrirEndereco(interno::enderecoMailto(email));
}

void frmprincipal::mnusite_Click()
{
    QString site;
    bool temLinha = false;
    resumeNext([&] { temLinha = colunaDoContato(lstagenda, colunaSite, site); });
    if (!temLinha)
        return;
    const QString endereco = interno::enderecoDoSite(site);
    if (!endereco.isEmpty())
        abrirEndereco(endereco);
}

// ---------------------------------------------------------------------------
// Toolbar

void frmprincipal::tbrbarra_ButtonClick(const QString &key)
{
    if (key == QLatin1String("adcontato"))
        mnuadicionartel_Click();
    else if (key == QLatin1String("adanotacao"))
        mnuadicionaran_Click();
    else if (key == QLatin1String("adsenha"))
        mnuadicionars_Click();
    else if (key == QLatin1String("adutil"))
        mnuadicionaru_Click();
    else if (key == QLatin1String("comprar"))
        abrirPaginaDoSite("/");
    else if (key == QLatin1String("manual"))
        mnumanual_Click();
    else if (key == QLatin1String("etiqueta"))
        mnuetiquetas_Click();
}

} // namespace agenda
