/*
 * Lets the user choose a label model, adjust its measurements and starting position, and print or
 * preview the labels. The constructor builds the fixed-size window and connects its signals;
 * Form_Load then fills the model list and sets the default. Choosing a model loads its values into
 * the variables of modEtiquetas, from where they are copied into the boxes. Leaving a box
 * normalises its text, and the print button parses the boxes again, hands the values to the shared
 * rlt_Etiquetas and calls its Config. The boxes hold the edited values: nothing here writes them
 * back to modEtiquetas.
 */
#include "output/frmConfEtiqueta.h"

#include <QCheckBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "output/mensagemerro.h"
#include "output/modEtiquetas.h"
#include "output/rlt_Etiquetas.h"
#include "platform/combobox.h"
#include "platform/errors.h"
#include "platform/fonts.h"
#include "platform/regionalnumbers.h"
#include "platform/services.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "platform/windowplacement.h"

namespace output {

using platform::resumeNext;

namespace {

// The window's background: a light wash with a label sheet peeking in at
// the bottom right of the part the window shows.
QPixmap fundo()
{
    // A new QPixmap has undefined content, so the fills below have to cover all of it. It is
    // larger than the window, which at 96 dpi and 15 twips a pixel measures 373 by 165 pixels.
    QPixmap imagem(800, 600);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 200);
    g.setColorAt(0.0, QColor(255, 255, 255));
    g.setColorAt(1.0, QColor(221, 231, 245));
    p.fillRect(imagem.rect(), g);
    p.fillRect(QRect(0, 200, 800, 400), QColor(221, 231, 245));

    // A sheet of labels, tilted, behind the measurement boxes.
    p.save();
    // Moving the origin before rotating makes the sheet turn about its own top-left corner at
    // (150, 60); a negative angle tilts it counter-clockwise.
    p.translate(150, 60);
    p.rotate(-8);
    p.setPen(QPen(QColor(210, 220, 236), 1));
    p.setBrush(QColor(246, 249, 253));
    p.drawRect(0, 0, 120, 150);
    p.setBrush(QColor(238, 243, 250));
    for (int linha = 0; linha < 5; ++linha) {
        for (int coluna = 0; coluna < 2; ++coluna)
            p.drawRoundedRect(8 + coluna * 56, 10 + linha * 28, 48, 22, 3, 3);
    }
    // Drops the tilt and the shifted origin, so the line below is drawn straight across in pixmap
    // coordinates.
    p.restore();

    p.setPen(QColor(188, 199, 216));
    p.drawLine(0, 199, 800, 199);
    return imagem;
}

// The picture is drawn once, at construction, and each repaint only copies it.
class Fundo : public QWidget {
public:
    explicit Fundo(QWidget *parent) : QWidget(parent), m_imagem(fundo()) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, m_imagem); // from the top-left corner, never scaled
    }

private:
    QPixmap m_imagem;
};

// Reads a measurement for printing. Unlike validarcampo it puts no default in place of a text it
// cannot read: it throws, and cmdImprimir_Click shows the message.
double real(const platform::TextBox *caixa)
{
    const auto v = platform::parseRegionalDouble(caixa->text());
    if (!v)
        throw platform::Error(descricaoErro(13)); // type mismatch
    return *v;
}

// The counterpart of real for counts and positions, which the report takes as 16-bit numbers,
// 32767 at most. It throws when the parser returns no value.
qint16 inteiro(const platform::TextBox *caixa)
{
    const auto v = platform::parseRegionalInt16(caixa->text());
    if (!v)
        throw platform::Error(descricaoErro(6)); // overflow
    return *v;
}

} // namespace

frmConfEtiqueta::frmConfEtiqueta()
{
    setObjectName(QStringLiteral("frmConfEtiqueta"));
    setCaption(QStringLiteral("Configura Etiqueta"));
    // A fixed dialog frame, no minimise or maximise box, no taskbar button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    const QFont fonte = platform::designFont(QStringLiteral("MS Sans Serif"), 8.25);
    const QFont negrito = platform::designFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    const QFont arial = platform::designFont(QStringLiteral("Arial"), 8.25);
    setFont(fonte);
    platform::resizeClientTwips(this, 5595, 2475);
    // Pins the size set by the line above, so it must follow the resize; the background's geometry
    // further down relies on that size too.
    setFixedSize(size());

    auto *imagem = new Fundo(this);
    imagem->setObjectName(QStringLiteral("Picture"));
    imagem->setGeometry(rect());
    // Keeps the picture beneath its sibling widgets, which would otherwise be covered by it.
    imagem->lower();

    // Creates caption i and stores it in lbl[i], where caixa and setBuddy look for it, so a
    // caption has to be made before the box it belongs to. The text is read as UTF-8 because some
    // captions have accents.
    auto rotulo = [&](int i, const char *texto, bool bold, int l, int t, int w, int h) {
        auto *r = new QLabel(QString::fromUtf8(texto), this);
        r->setObjectName(QStringLiteral("lbl(%1)").arg(i));
        r->setFont(bold ? negrito : fonte);
        r->setAttribute(Qt::WA_TranslucentBackground);
        platform::placeTwips(r, l, t, w, h);
        // A substituted face may be a little wider than the designed one:
        // narrow it a touch rather than cut the caption off.
        for (int stretch = 95; stretch >= 80 && r->sizeHint().width() > r->width(); stretch -= 5) {
            QFont f = r->font();
            f.setStretch(stretch);
            r->setFont(f);
        }
        lbl[size_t(i)] = r;
    };
    // Creates a text box with its starting text. When a caption is given, the two are linked and
    // the box takes its accessible name from it.
    auto caixa = [&](const char *nome, const char *texto, QLabel *legenda, int l, int t, int w, int h) {
        auto *c = new platform::TextBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setFont(arial);
        c->setText(QString::fromLatin1(texto));
        if (legenda) {
            legenda->setBuddy(c);
            // text() returns a copy, so the colon is removed from the accessible name only: the
            // label still shows "Altura:" while the name is "Altura".
            c->setAccessibleName(legenda->text().remove(QLatin1Char(':')));
        }
        platform::placeTwips(c, l, t, w, h);
        return c;
    };

    rotulo(0, "Modelo", true, 210, 105, 630, 195);
    cmbModelo = new platform::ComboBox(this, false);
    cmbModelo->setObjectName(QStringLiteral("cmbModelo"));
    cmbModelo->setFont(arial);
    cmbModelo->setAccessibleName(QStringLiteral("Modelo"));
    platform::placeTwips(cmbModelo, 195, 315, 2880, 330);
    lbl[0]->setBuddy(cmbModelo);

    rotulo(1, "Altura:", true, 3780, 225, 570, 195);
    txtAltura = caixa("txtAltura", "0", lbl[1], 4455, 165, 765, 315);
    rotulo(2, "mm", false, 5310, 225, 240, 195);
    rotulo(3, "Largura:", true, 3660, 585, 720, 195);
    txtLargura = caixa("txtLargura", "0", lbl[3], 4455, 525, 765, 315);
    rotulo(4, "mm", false, 5310, 585, 240, 195);
    rotulo(5, "Margem Sup:", true, 3240, 945, 1125, 195);
    txtMSup = caixa("txtMSup", "0", lbl[5], 4455, 885, 765, 315);
    rotulo(6, "mm", false, 5310, 945, 240, 195);
    rotulo(7, "Margem Inf:", true, 3360, 1305, 1020, 195);
    txtMInf = caixa("txtMInf", "0", lbl[7], 4455, 1245, 765, 315);
    rotulo(8, "mm", false, 5310, 1305, 240, 195);
    rotulo(9, "Margem Esq:", true, 3240, 1665, 1110, 195);
    txtMEsq = caixa("txtMEsq", "0", lbl[9], 4455, 1605, 765, 315);
    rotulo(10, "mm", false, 5310, 1665, 240, 195);
    rotulo(11, "Colunas:", true, 3555, 2025, 750, 195);
    txtColunas = caixa("txtColunas", "1", lbl[11], 4455, 1965, 765, 315);
    rotulo(12, "Iniciar impressão na Etiqueta da", false, 210, 810, 2370, 195);
    rotulo(13, "Linha", true, 210, 1125, 480, 195);
    txtLinIni = caixa("txtLinIni", "1", lbl[13], 705, 1065, 465, 315);
    // Replaces the name caixa took from the caption, since "Linha" alone does not say that it is
    // the row where printing starts.
    txtLinIni->setAccessibleName(QStringLiteral("Iniciar impressão na etiqueta da linha"));
    rotulo(14, "Coluna", true, 1290, 1125, 600, 195);
    txtColIni = caixa("txtColIni", "1", lbl[14], 1890, 1065, 465, 315);
    txtColIni->setAccessibleName(QStringLiteral("Iniciar impressão na etiqueta da coluna"));

    chkVisualizar = new QCheckBox(QStringLiteral("Visualizar Impressão"), this);
    chkVisualizar->setObjectName(QStringLiteral("chkVisualizar"));
    chkVisualizar->setFont(negrito);
    chkVisualizar->setChecked(true); // a first print is best seen before paper is spent
    platform::placeTwips(chkVisualizar, 210, 1605, 2205, 270);

    cmdImprimir = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdImprimir->setAutoDefault(false); // Enter in a box does not print
    cmdImprimir->setDefault(false);
    platform::placeTwips(cmdImprimir, 240, 2040, 2175, 375);

    // The tab order, stated in full so that it does not hang on the order of creation. Eleven
    // widgets are chained by ten calls, hence the i + 1 in the loop's condition.
    QWidget *ordem[] = {cmbModelo, txtAltura, txtLargura, txtMSup, txtMInf, txtMEsq, txtColunas,
                        txtLinIni, txtColIni, chkVisualizar, cmdImprimir};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    using T = platform::TextBox;
    // Connected only now that the boxes exist, because a change of model writes into them. The
    // lambda drops the index, as the handler reads the combo box's text instead.
    connect(cmbModelo, &QComboBox::currentIndexChanged, this, [this] { cmbModelo_Click(); });
    connect(txtAltura, &T::LostFocus, this, &frmConfEtiqueta::txtAltura_LostFocus);
    connect(txtLargura, &T::LostFocus, this, &frmConfEtiqueta::txtLargura_LostFocus);
    connect(txtMEsq, &T::LostFocus, this, &frmConfEtiqueta::txtMEsq_LostFocus);
    connect(txtMSup, &T::LostFocus, this, &frmConfEtiqueta::txtMSup_LostFocus);
    connect(txtMInf, &T::LostFocus, this, &frmConfEtiqueta::txtMInf_LostFocus);
    connect(txtColunas, &T::LostFocus, this, &frmConfEtiqueta::txtColunas_LostFocus);
    connect(txtLinIni, &T::LostFocus, this, &frmConfEtiqueta::txtLinIni_LostFocus);
    connect(txtColIni, &T::LostFocus, this, &frmConfEtiqueta::txtColIni_LostFocus);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmConfEtiqueta::cmdImprimir_Click);

    platform::centerOnScreen(this);
}

void frmConfEtiqueta::Form_Load()
{
    // The whole loop is one step: an exception from one entry leaves the lambda, and the remaining
    // models are not added.
    resumeNext([this] {
        for (const QString &m : modEtiquetas::modelos())
            cmbModelo->addListItem(m);
    });
    // Comes after the list is filled, so that the default model is already among the entries when
    // its name is set.
    resumeNext([this] { cmbModelo->setText(QString::fromLatin1(modEtiquetas::kModeloPadrao)); });
    resumeNext([] { modEtiquetas::modelo6082(); });
}

void frmConfEtiqueta::cmbModelo_Click()
{
    carregarEtiquetas(cmbModelo->text());
}

void frmConfEtiqueta::carregarEtiquetas(const QString &tipo)
{
    // Must run first: it loads the model into the modEtiquetas variables that the lines below
    // read.
    modEtiquetas::carregarModelo(tipo);
    using platform::regionalNumberText;
    // Numbers are shown in regional form because validarcampo and real read the boxes back with
    // the regional parser. What the user typed for the previous model is overwritten, while the
    // starting row and column are left alone.
    txtAltura->setText(regionalNumberText(modEtiquetas::EtqAltura));
    txtLargura->setText(regionalNumberText(modEtiquetas::EtqLargura));
    txtMSup->setText(regionalNumberText(modEtiquetas::EtqMargemSup));
    txtMInf->setText(regionalNumberText(modEtiquetas::EtqMargemInf));
    txtMEsq->setText(regionalNumberText(modEtiquetas::EtqMargemEsq));
    txtColunas->setText(regionalNumberText(modEtiquetas::EtqColunas));
}

// Rewrites the box in normal form after editing, or puts padrao there when the text cannot be
// parsed. With kInteiro, a text parsed as 7 comes back as "7", and an unreadable one in txtColunas
// becomes "1".
void frmConfEtiqueta::validarcampo(platform::TextBox *caixa, short tipo, const QString &padrao)
{
    QString texto;
    // A real that fails to parse does not go on to the integer branch: the else belongs to the
    // test of tipo, so texto stays null.
    if (tipo == kReal) {
        if (const auto v = platform::parseRegionalDouble(caixa->text()))
            texto = platform::regionalNumberText(*v);
    } else if (const auto v = platform::parseRegionalInt16(caixa->text())) {
        texto = QString::number(*v);
    }
    // Null, not merely empty, is the sign that parsing failed.
    caixa->setText(texto.isNull() ? padrao : texto);
}

// Measurements fall back to 0, the column count and starting position to 1, the same values the
// constructor puts in the boxes.
void frmConfEtiqueta::txtAltura_LostFocus() { validarcampo(txtAltura, kReal, QStringLiteral("0")); }
void frmConfEtiqueta::txtLargura_LostFocus() { validarcampo(txtLargura, kReal, QStringLiteral("0")); }
void frmConfEtiqueta::txtMEsq_LostFocus() { validarcampo(txtMEsq, kReal, QStringLiteral("0")); }
void frmConfEtiqueta::txtMSup_LostFocus() { validarcampo(txtMSup, kReal, QStringLiteral("0")); }
void frmConfEtiqueta::txtMInf_LostFocus() { validarcampo(txtMInf, kReal, QStringLiteral("0")); }
void frmConfEtiqueta::txtColunas_LostFocus() { validarcampo(txtColunas, kInteiro, QStringLiteral("1")); }
void frmConfEtiqueta::txtLinIni_LostFocus() { validarcampo(txtLinIni, kInteiro, QStringLiteral("1")); }
void frmConfEtiqueta::txtColIni_LostFocus() { validarcampo(txtColIni, kInteiro, QStringLiteral("1")); }

// No failure handling of its own: the common error message, and the window
// stays open with its values.
void frmConfEtiqueta::cmdImprimir_Click()
{
    try {
        // The form is shared, so values set here stay on it. If a later box fails to parse, the
        // earlier ones have already been handed over, but Config is not reached, and the next
        // click sets them again from the start.
        rlt_Etiquetas &r = platform::sharedForm<rlt_Etiquetas>();
        r.Altura(real(txtAltura));
        r.Largura(real(txtLargura));
        r.MargemEsquerda(real(txtMEsq));
        r.MargemSuperior(real(txtMSup));
        r.MargemInferior(real(txtMInf));
        r.Colunas(inteiro(txtColunas));
        r.LinhaInicio(inteiro(txtLinIni));
        r.ColunaInicio(inteiro(txtColIni));
        r.Relatorio.copies = 1;
        r.Relatorio.visualizar = chkVisualizar->isChecked();
        if (!r.Relatorio.visualizar)
            r.Relatorio.printWithoutPreview = true;
        // Called last, once the measurements, the starting position and the print options have all
        // been set.
        r.Config();
    } catch (const std::exception &e) {
        erroComum(this, e);
        return;
    }
    // Reached only when Config has returned without an exception; the window closes then.
    unload();
}

} // namespace output
