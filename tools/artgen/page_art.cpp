// Pictures of the lighting page and the recoil editor.

#include "artkit.h"

#include <QRadialGradient>

namespace art {
namespace {

// The colour the lighting page computes for a bar position (0 ... 183): six
// hue segments of 30 positions, white past the end. The bar shows exactly
// these colours, so what the user points at is what the page picks.
QColor barColour(int position)
{
    const int seg = 30;
    const int i = position / seg;
    const int f = (position - seg * i) * 255 / seg;
    switch (i) {
    case 0: return QColor(255, f, 0);
    case 1: return QColor(255 - f, 255, 0);
    case 2: return QColor(0, 255, f);
    case 3: return QColor(0, 255 - f, 255);
    case 4: return QColor(f, 0, 255);
    case 5: return QColor(255, 0, 255 - f);
    default: return position > 182 ? QColor(255, 255, 255) : QColor(255, 0, 0);
    }
}

QImage colourBar()
{
    QImage img = canvas(185, 24);
    QPainter p(&img);
    prepare(p);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0, 0, 185, 24), 3, 3);
    p.setClipPath(frame);
    p.setPen(Qt::NoPen);
    for (int x = 0; x < 185; ++x)
        p.fillRect(QRect(x, 0, 1, 24), barColour(x));
    // A little depth: light from above, shade below; the middle rows keep the
    // exact colours.
    QLinearGradient shade(0, 0, 0, 24);
    shade.setColorAt(0, QColor(255, 255, 255, 46));
    shade.setColorAt(0.35, QColor(255, 255, 255, 0));
    shade.setColorAt(0.65, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 70));
    p.fillRect(img.rect(), shade);
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, 184, 23), 3, 3);
    return img;
}

// Five step marks under a 96-pixel slider (knob centres 19.5 apart).
QImage speedScale()
{
    QImage img = canvas(79, 4);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 3, 79, 1), withAlpha(pal::gray1, 255));
    for (int i = 0; i < 5; ++i) {
        const int x = qRound(i * 19.5);
        p.fillRect(QRect(qMin(x, 78), 0, 1, 4), i == 0 || i == 4 ? pal::gray2 : pal::gray3);
    }
    return img;
}

QImage target()
{
    QImage img = canvas(190, 190);
    QPainter p(&img);
    prepare(p);
    const QPointF c(95, 95);
    QRadialGradient face(c, 92);
    face.setColorAt(0, QColor(0x20, 0x20, 0x20));
    face.setColorAt(1, QColor(0x0c, 0x0c, 0x0c));
    p.setPen(QPen(pal::gray1, 1.5));
    p.setBrush(face);
    p.drawEllipse(c, 93, 93);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1));
    for (qreal r : {70.0, 47.0, 24.0})
        p.drawEllipse(c, r, r);

    // Cross hairs with a gap around the middle, and a scale on the vertical
    // axis, along which the aim point travels.
    p.setPen(QPen(QColor(0x4a, 0x4a, 0x4a), 1));
    p.drawLine(QPointF(6, 95), QPointF(83, 95));
    p.drawLine(QPointF(107, 95), QPointF(184, 95));
    p.drawLine(QPointF(95, 6), QPointF(95, 83));
    p.drawLine(QPointF(95, 107), QPointF(95, 184));
    for (int y = 15; y <= 175; y += 10) {
        if (qAbs(y - 95) < 12)
            continue;
        const qreal half = (y - 95) % 40 == 0 ? 5 : 2.5;
        p.drawLine(QPointF(95 - half, y + 0.5), QPointF(95 + half, y + 0.5));
    }
    p.setPen(QPen(pal::orange, 1.5));
    p.drawEllipse(c, 6, 6);
    p.setPen(QPen(withAlpha(pal::orange, 170), 2, Qt::SolidLine, Qt::FlatCap));
    for (int k = 0; k < 4; ++k)
        p.drawArc(QRectF(c.x() - 93, c.y() - 93, 186, 186), (k * 90 + 40) * 16, 10 * 16);
    return img;
}

} // namespace

void addPageSheets(std::vector<Sheet> &out)
{
    out.push_back({"lightControl", "colorBar", {185, 24}, colourBar});
    out.push_back({"lightControl", "speedScale", {79, 4}, speedScale});
    out.push_back({"gun", "target", {190, 190}, target});
}

} // namespace art
