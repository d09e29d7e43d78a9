// The control's constituents, its layout on every resize and the pictures
// it shows, read back from the rendered control.
#include <QImage>
#include <QLabel>
#include <vector>

#include "statusbar_apoio.h"

namespace {

using namespace statusbar_testing;
using platform::pixelsToTwipsX;
using platform::twipsRect;
using platform::twipsToPixelsX;
using platform::twipsToPixelsY;

using BarraDesenho = BarraHospedada;

// The background strip's rows from the top, as the control's face shows them.
std::vector<QRgb> linhasDaFaixa()
{
    const std::pair<int, QRgb> trechos[] = {
        {1, qRgb(241, 239, 226)}, {1, qRgb(255, 255, 255)}, {1, qRgb(138, 139, 143)}, {1, qRgb(181, 182, 186)},
        {1, qRgb(203, 204, 208)}, {1, qRgb(219, 220, 225)}, {1, qRgb(224, 225, 230)}, {9, qRgb(223, 224, 229)},
        {2, qRgb(221, 222, 227)}, {1, qRgb(220, 221, 227)}, {1, qRgb(219, 220, 226)}, {1, qRgb(216, 217, 223)},
        {1, qRgb(212, 213, 219)}, {1, qRgb(206, 207, 213)}, {1, qRgb(200, 201, 208)}, {1, qRgb(209, 210, 215)},
        {3, qRgb(255, 255, 255)},
    };
    std::vector<QRgb> r;
    for (const auto &[n, cor] : trechos)
        r.insert(r.end(), n, cor);
    return r;
}

std::string rgb(QRgb c)
{
    return std::to_string(qRed(c)) + "," + std::to_string(qGreen(c)) + "," + std::to_string(qBlue(c));
}

TEST_F(BarraDesenho, PartesNosLugaresProjetados)
{
    auto h = criar();
    ASSERT_TRUE(h);
    QWidget *c = h->widget();
    EXPECT_EQ(c->objectName(), "TesselXpSB1");
    EXPECT_EQ(c->parentWidget(), &host);

    // Back to front: the strip, the caption, the grip, the logo.
    std::vector<QWidget *> ordem;
    for (QObject *o : c->children())
        if (auto *w = qobject_cast<QWidget *>(o))
            ordem.push_back(w);
    ASSERT_EQ(ordem.size(), 4u);
    const char *nomes[] = {"Image1", "Label1", "Image2", "Image3"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ordem[size_t(i)]->objectName(), nomes[i]);

    const int W = pixelsToTwipsX(c->width());
    EXPECT_EQ(parte(*h, "Image1")->geometry(), twipsRect(0, 0, W, 420));
    EXPECT_EQ(parte(*h, "Label1")->geometry(), twipsRect(480, 90, W, 195));
    EXPECT_EQ(parte(*h, "Image2")->geometry(), twipsRect(W - 185, 180, 165, 165));
    EXPECT_EQ(parte(*h, "Image3")->geometry(), twipsRect(75, 75, 375, 255));
    EXPECT_DOUBLE_EQ(rotulo(*h)->font().pointSizeF(), 8.25);
}

TEST_F(BarraDesenho, AlturaDe390EGarraEmWMenos185AposQualquerRedimensionamento)
{
    auto h = criar();
    ASSERT_TRUE(h);
    QWidget *c = h->widget();
    const QSize tamanhos[] = {{600, 26}, {600, 0}, {300, 1}, {1200, 100}, {40, 500}, {2535 / 15, 22}, {799, 27}};
    for (const QSize &t : tamanhos) {
        const std::string caso = std::to_string(t.width()) + "x" + std::to_string(t.height());
        c->setGeometry(QRect(QPoint(0, 10), t));
        QApplication::processEvents();
        EXPECT_EQ(c->height(), twipsToPixelsY(390)) << caso;
        EXPECT_EQ(c->width(), t.width()) << caso;
        const int W = pixelsToTwipsX(c->width());
        EXPECT_EQ(parte(*h, "Image1")->width(), twipsToPixelsX(W)) << caso;
        EXPECT_EQ(parte(*h, "Label1")->width(), twipsToPixelsX(W)) << caso;
        EXPECT_EQ(parte(*h, "Image2")->pos(), twipsRect(W - 185, 180, 0, 0).topLeft()) << caso;
        // Heights and tops stay as designed; the logo does not move.
        EXPECT_EQ(parte(*h, "Image1")->height(), twipsToPixelsY(420)) << caso;
        EXPECT_EQ(parte(*h, "Label1")->y(), twipsToPixelsY(90)) << caso;
        EXPECT_EQ(parte(*h, "Image3")->geometry(), twipsRect(75, 75, 375, 255)) << caso;
        // The caption starts at 480 twips and runs past the right edge.
        EXPECT_GT(parte(*h, "Label1")->geometry().right(), c->rect().right()) << caso;
    }
}

TEST_F(BarraDesenho, FaixaDeFundoLinhaALinhaSemAsDuasUltimas)
{
    auto h = criar();
    ASSERT_TRUE(h);
    h->widget()->resize(600, 50);
    QApplication::processEvents();
    const QImage img = h->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::vector<QRgb> linhas = linhasDaFaixa();
    ASSERT_EQ(linhas.size(), 28u);
    ASSERT_EQ(img.height(), 26) << "the strip is 28 rows; the control shows 26 of them";
    // Left of the logo, under the caption's blank end, and just before the grip.
    for (int x : {0, 2, 300, img.width() - 30, img.width() - 13})
        for (int y = 0; y < img.height(); ++y)
            EXPECT_EQ(rgb(img.pixel(x, y)), rgb(linhas[size_t(y)])) << "x " << x << " row " << y;
}

TEST_F(BarraDesenho, GarraComSeisPontosNoCantoInferiorDireito)
{
    auto h = criar();
    ASSERT_TRUE(h);
    h->widget()->resize(400, 26);
    QApplication::processEvents();
    const QImage img = h->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint o = parte(*h, "Image2")->pos();
    const QRgb ponto = qRgb(184, 180, 163);
    const QRgb branco = qRgb(255, 255, 255);
    auto px = [&](int x, int y) { return rgb(img.pixel(o.x() + x, o.y() + y)); };

    int pontos = 0;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
            pontos += img.pixel(o.x() + x, o.y() + y) == ponto;
    EXPECT_EQ(pontos, 6 * 4);
    // One dot in the top row, two in the middle, three at the bottom,
    // right-aligned, 4 pixels apart, each lit below and to its right.
    const QPoint cantos[] = {{8, 0}, {4, 4}, {8, 4}, {0, 8}, {4, 8}, {8, 8}};
    for (const QPoint &p : cantos) {
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                EXPECT_EQ(px(p.x() + dx, p.y() + dy), rgb(ponto)) << p.x() << "," << p.y();
        EXPECT_EQ(px(p.x() + 2, p.y() + 1), rgb(branco));
        EXPECT_EQ(px(p.x() + 2, p.y() + 2), rgb(branco));
        EXPECT_EQ(px(p.x() + 1, p.y() + 2), rgb(branco));
    }
    // On the strip's blue-grey, darker at the foot.
    const QRgb topo = img.pixel(o.x(), o.y());
    const QRgb pe = img.pixel(o.x() + 3, o.y() + 10);
    EXPECT_NEAR(qRed(topo), 221, 2);
    EXPECT_NEAR(qBlue(topo), 228, 2);
    EXPECT_NEAR(qRed(pe), 200, 2);
    EXPECT_NEAR(qBlue(pe), 208, 2);
}

TEST_F(BarraDesenho, LogoPreencheSuaCaixaEBitmapDaCaixaDeFerramentas)
{
    auto h = criar();
    ASSERT_TRUE(h);
    const QImage img = h->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect caixa = parte(*h, "Image3")->geometry();
    // The logo draws over the strip inside its box: colours the strip has not.
    const std::vector<QRgb> linhas = linhasDaFaixa();
    int diferentes = 0;
    for (int y = caixa.top(); y <= caixa.bottom(); ++y)
        for (int x = caixa.left(); x <= caixa.right(); ++x)
            diferentes += img.pixel(x, y) != linhas[size_t(y)];
    EXPECT_GT(diferentes, caixa.width() * caixa.height() / 3);

    auto info = queryAs<ClassInfo>(h->object().get());
    ASSERT_TRUE(info);
    const QImage caixaFerramentas = info->toolboxBitmap();
    EXPECT_EQ(caixaFerramentas.size(), QSize(16, 15));
    EXPECT_EQ(caixaFerramentas.depth(), 24);
}

} // namespace
