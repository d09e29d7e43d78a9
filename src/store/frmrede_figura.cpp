// The location window's header picture, drawn by the program: two computer
// screens, one behind the other, joined by a network cable.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "store/frmrede.h"

namespace store {

namespace {

// Paints back to front, each part over the one before: stand, frame, screen, small desktop, glare,
// light. The stand reaches 21 pixels below moldura (10 + 11 for the foot), so the caller must
// leave that much room under the frame.
void desenharMonitor(QPainter &p, const QRectF &moldura, const QColor &ceu)
{
    // Stand: a neck and an oval foot under the middle of the frame.
    const qreal meio = moldura.center().x();
    const qreal base = moldura.bottom();
    QPainterPath pescoco;
    // The neck starts 2 pixels above the frame's bottom edge; the frame, painted later, hides the
    // overlap, so no gap shows between them.
    pescoco.moveTo(meio - 7, base - 2);
    pescoco.lineTo(meio + 7, base - 2);
    pescoco.lineTo(meio + 10, base + 14);
    pescoco.lineTo(meio - 10, base + 14);
    pescoco.closeSubpath();
    QLinearGradient metal(meio - 10, 0, meio + 10, 0);
    metal.setColorAt(0, QColor(92, 98, 108));
    metal.setColorAt(0.5, QColor(170, 176, 186));
    metal.setColorAt(1, QColor(80, 86, 96));
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    p.drawPath(pescoco);
    const QRectF pe(meio - 24, base + 10, 48, 11);
    QLinearGradient pes(0, pe.top(), 0, pe.bottom());
    pes.setColorAt(0, QColor(150, 156, 166));
    pes.setColorAt(1, QColor(64, 70, 80));
    p.setBrush(pes);
    p.setPen(QPen(QColor(46, 50, 58), 1));
    p.drawEllipse(pe);

    // Frame.
    QLinearGradient caixa(0, moldura.top(), 0, moldura.bottom());
    caixa.setColorAt(0, QColor(84, 90, 102));
    caixa.setColorAt(1, QColor(36, 40, 48));
    p.setBrush(caixa);
    p.setPen(QPen(QColor(24, 26, 32), 1.2));
    p.drawRoundedRect(moldura, 6, 6);

    // Screen with a little desktop on it.
    const QRectF tela = moldura.adjusted(6, 6, -6, -10);
    // The screen leaves 10 pixels of frame below it, against 6 on the other sides, because the
    // power light sits there, centred 5 above the frame's bottom.
    QLinearGradient fundo(tela.topLeft(), tela.bottomRight());
    fundo.setColorAt(0, ceu.lighter(150));
    fundo.setColorAt(1, ceu.darker(130));
    p.setBrush(fundo);
    p.setPen(QPen(QColor(16, 18, 22), 1));
    p.drawRect(tela);

    p.setPen(Qt::NoPen);
    // Sizes are fractions of the screen, so the desktop scales with the frame: an 88 x 66 frame
    // has a 76 x 50 screen and this window is 38 x 23.
    const QRectF janela(tela.left() + tela.width() * 0.14, tela.top() + tela.height() * 0.18,
                        tela.width() * 0.5, tela.height() * 0.46);
    p.setBrush(QColor(255, 255, 255, 215));
    p.drawRect(janela);
    p.setBrush(ceu.darker(150));
    p.drawRect(QRectF(janela.left(), janela.top(), janela.width(), janela.height() * 0.2));
    p.setBrush(QColor(255, 255, 255, 140));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(janela.right() + tela.width() * 0.08, tela.top() + tela.height() * (0.2 + 0.2 * i),
                          tela.width() * 0.14, tela.height() * 0.12));

    // Glare across the upper left of the glass.
    QPainterPath brilho;
    brilho.moveTo(tela.topLeft());
    brilho.lineTo(tela.left() + tela.width() * 0.62, tela.top());
    brilho.lineTo(tela.left(), tela.top() + tela.height() * 0.72);
    brilho.closeSubpath();
    p.setBrush(QColor(255, 255, 255, 46));
    p.drawPath(brilho);

    // Power light.
    QRadialGradient luz(QPointF(moldura.right() - 10, moldura.bottom() - 5), 3);
    luz.setColorAt(0, QColor(190, 255, 160));
    luz.setColorAt(1, QColor(40, 160, 40));
    p.setBrush(luz);
    p.drawEllipse(QPointF(moldura.right() - 10, moldura.bottom() - 5), 2.2, 2.2);
}

} // namespace

QPixmap figuraRede()
{
    QPixmap figura(160, 160);
    // A new QPixmap holds undefined pixels, so it is cleared before the painter opens on it.
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF atras(6, 10, 88, 66);
    // With its stand the front screen ends at 58 + 68 + 21 = 147, inside the 160 pixels.
    const QRectF frente(64, 58, 90, 68);

    // The cable runs from the foot of the screen behind to the one in front.
    QPainterPath cabo;
    cabo.moveTo(atras.center().x(), atras.bottom() + 20);
    // The curve cannot pass its lowest control point, y 156, so even with half the 5-pixel pen
    // added it stays inside the picture.
    cabo.cubicTo(atras.center().x() - 6, 150, frente.left() - 14, 156, frente.center().x() - 22,
                 frente.bottom() + 20);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 70, 140), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cabo);
    // The thin light stroke on the same path leaves 1.7 pixels of dark edge on either side.
    p.setPen(QPen(QColor(110, 160, 230), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cabo);

    // The order matters: the screens cover the cable's start, and the front one covers the rear
    // one's lower right corner.
    desenharMonitor(p, atras, QColor(40, 110, 190));
    desenharMonitor(p, frente, QColor(30, 140, 120));
    return figura;
}

} // namespace store
