// The window's own pictures: background, title bar, title logo and the
// start-up picture.

#include "artkit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace art {
namespace {

// Where the mouse picture sits in the window; the background lights it.
const QPointF kMouseCentre(522, 330);

QImage background()
{
    QImage img = canvas(1024, 640);
    QPainter p(&img);
    prepare(p);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0, 0, 1024, 640), 6, 6);
    p.setClipPath(frame);

    QLinearGradient base(0, 0, 0, 640);
    base.setColorAt(0, QColor(0x17, 0x17, 0x17));
    base.setColorAt(1, QColor(0x0d, 0x0d, 0x0d));
    p.fillRect(img.rect(), base);

    QRadialGradient light(kMouseCentre, 380);
    light.setColorAt(0, QColor(0x2a, 0x2a, 0x2a, 230));
    light.setColorAt(0.55, QColor(0x20, 0x20, 0x20, 120));
    light.setColorAt(1, QColor(0x20, 0x20, 0x20, 0));
    p.fillRect(img.rect(), light);

    // A faint dot grid that fades out towards the edges.
    p.setPen(Qt::NoPen);
    for (int y = 6; y < 640; y += 12) {
        for (int x = 6; x < 1024; x += 12) {
            const qreal d = std::hypot(x - kMouseCentre.x(), (y - kMouseCentre.y()) * 1.3);
            const int alpha = int(std::max(0.0, 22 * (1 - d / 520)));
            if (alpha <= 0)
                continue;
            p.setBrush(QColor(255, 255, 255, alpha));
            p.drawRect(QRectF(x, y, 1, 1));
        }
    }

    // Warm light under the mouse.
    QPainterPath pool;
    pool.addEllipse(kMouseCentre + QPointF(0, 12), 120, 190);
    glow(p, img.size(), pool, withAlpha(pal::orange, 46), 70);

    // Two broken rings around the mouse with accent ticks.
    p.setBrush(Qt::NoBrush);
    for (int ring = 0; ring < 2; ++ring) {
        const qreal r = ring == 0 ? 212 : 262;
        const QRectF box(kMouseCentre.x() - r, kMouseCentre.y() - r, 2 * r, 2 * r);
        p.setPen(QPen(QColor(255, 255, 255, ring == 0 ? 16 : 10), 1));
        for (int seg = 0; seg < 4; ++seg) {
            const int start = (seg * 90 + (ring == 0 ? 12 : 40)) * 16;
            p.drawArc(box, start, (ring == 0 ? 66 : 50) * 16);
        }
        if (ring == 0) {
            p.setPen(QPen(withAlpha(pal::orangeHot, 150), 2, Qt::SolidLine, Qt::FlatCap));
            for (int seg = 0; seg < 4; ++seg)
                p.drawArc(box, (seg * 90 + 12) * 16, 6 * 16);
        }
    }

    // Hairline corners in the accent colour at the bottom of the window.
    p.setPen(QPen(withAlpha(pal::orange, 140), 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(8, 632), QPointF(40, 632));
    p.drawLine(QPointF(8, 632), QPointF(8, 600));

    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pal::gray1, 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, 1023, 639), 6, 6);
    return img;
}

// Outline of the title bar: a band over the whole width and a deeper tab on
// the left that carries the logo.
QPainterPath titleShape()
{
    QPainterPath path;
    path.moveTo(0, 6);
    path.quadTo(0, 0, 6, 0);
    path.lineTo(1018, 0);
    path.quadTo(1024, 0, 1024, 6);
    path.lineTo(1024, 48);
    path.lineTo(330, 48);
    path.lineTo(306, 72);
    path.lineTo(0, 72);
    path.closeSubpath();
    return path;
}

QImage titleBar()
{
    QImage img = canvas(1024, 82);
    QPainter p(&img);
    prepare(p);
    const QPainterPath shape = titleShape();
    glow(p, img.size(), shape.translated(0, 3), QColor(0, 0, 0, 200), 10);

    QLinearGradient fill(0, 0, 0, 72);
    fill.setColorAt(0, QColor(0x0b, 0x0b, 0x0b));
    fill.setColorAt(1, QColor(0x00, 0x00, 0x00));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(shape);

    // Fine diagonal texture inside the tab.
    p.save();
    p.setClipPath(shape);
    p.setPen(QPen(QColor(255, 255, 255, 7), 1));
    for (int x = -80; x < 340; x += 6)
        p.drawLine(QPointF(x, 72), QPointF(x + 72, 0));
    p.restore();

    // Lower edge: accent under the tab, a quiet line along the band.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pal::gray1, 1));
    p.drawLine(QPointF(330, 47.5), QPointF(1024, 47.5));
    QPainterPath accent;
    accent.moveTo(0, 71);
    accent.lineTo(306, 71);
    accent.lineTo(330, 47.5);
    accent.lineTo(372, 47.5);
    glow(p, img.size(), strokeOf(accent, 3), withAlpha(pal::orangeHot, 150), 8);
    p.setPen(QPen(pal::orange, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(accent);

    // Three slanted marks after the tab.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        QPainterPath mark;
        const qreal x = 346 + i * 9;
        mark.moveTo(x, 40);
        mark.lineTo(x + 4, 40);
        mark.lineTo(x + 10, 30);
        mark.lineTo(x + 6, 30);
        mark.closeSubpath();
        p.setBrush(withAlpha(pal::orange, 220 - i * 70));
        p.drawPath(mark);
    }

    // A highlight along the very top edge.
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    p.drawLine(QPointF(6, 0.5), QPointF(1018, 0.5));
    return img;
}

QImage titleLogo()
{
    QImage img = canvas(222, 72);
    QPainter p(&img);
    prepare(p);
    const QRectF emblemBox(6, 14, 44, 44);
    QPainterPath halo;
    halo.addEllipse(emblemBox.center(), 16, 16);
    glow(p, img.size(), halo, withAlpha(pal::orange, 110), 16);
    paintEmblem(p, emblemBox, pal::white, pal::orangeHot);

    const QPainterPath mark = wordMark(62, 22, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::white);
    p.drawPath(mark);

    // Rule under the word mark.
    p.setBrush(pal::gray1);
    p.drawRect(QRectF(64, 54, 146, 2));
    p.setBrush(pal::orange);
    p.drawRect(QRectF(64, 54, 38, 2));
    p.drawRect(QRectF(206, 54, 4, 2));
    return img;
}

QImage powerOn()
{
    QImage img = canvas(540, 425);
    QPainter p(&img);
    prepare(p);
    const QRectF card(12, 12, 516, 401);
    QPainterPath cardPath;
    cardPath.addRoundedRect(card, 14, 14);
    glow(p, img.size(), cardPath.translated(0, 4), QColor(0, 0, 0, 190), 14);

    QLinearGradient fill(0, card.top(), 0, card.bottom());
    fill.setColorAt(0, QColor(0x1e, 0x1e, 0x1e));
    fill.setColorAt(1, QColor(0x0c, 0x0c, 0x0c));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(cardPath);

    p.save();
    p.setClipPath(cardPath);
    QRadialGradient light(QPointF(270, 120), 230);
    light.setColorAt(0, QColor(0x2c, 0x2c, 0x2c, 200));
    light.setColorAt(1, QColor(0x2c, 0x2c, 0x2c, 0));
    p.fillRect(card, light);
    p.setPen(QPen(QColor(255, 255, 255, 6), 1));
    for (int x = -420; x < 540; x += 7)
        p.drawLine(QPointF(x, 425), QPointF(x + 425, 0));
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pal::gray1, 1));
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);

    // Accent brackets in the four corners.
    p.setPen(QPen(pal::orange, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    const qreal in = 26;
    const qreal len = 28;
    const QRectF b = card.adjusted(in, in, -in, -in);
    for (int corner = 0; corner < 4; ++corner) {
        const qreal x = corner % 2 ? b.right() : b.left();
        const qreal y = corner / 2 ? b.bottom() : b.top();
        const qreal dx = corner % 2 ? -len : len;
        const qreal dy = corner / 2 ? -len : len;
        QPainterPath bracket;
        bracket.moveTo(x + dx, y);
        bracket.lineTo(x, y);
        bracket.lineTo(x, y + dy);
        p.drawPath(bracket);
    }

    // Emblem and word mark above the middle, where "LOADING" is written.
    const QRectF emblemBox(222, 46, 96, 96);
    QPainterPath halo;
    halo.addEllipse(emblemBox.center(), 40, 40);
    glow(p, img.size(), halo, withAlpha(pal::orange, 120), 36);
    paintEmblem(p, emblemBox, pal::white, pal::orangeHot);

    const qreal markHeight = 28;
    QPainterPath mark = wordMark(0, 0, markHeight);
    mark.translate(270 - mark.boundingRect().center().x(), 156);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::white);
    p.drawPath(mark);

    // Progress rail under the middle; the accent part runs from the left.
    const QRectF rail(150, 250, 240, 3);
    p.setBrush(pal::gray1);
    p.drawRoundedRect(rail, 1.5, 1.5);
    QPainterPath lit;
    lit.addRoundedRect(QRectF(rail.left(), rail.top(), 96, rail.height()), 1.5, 1.5);
    glow(p, img.size(), lit, withAlpha(pal::orangeHot, 200), 8);
    p.setBrush(pal::orange);
    p.drawPath(lit);

    // Footer: a rule and three step marks.
    p.setBrush(QColor(255, 255, 255, 20));
    p.drawRect(QRectF(60, 352, 420, 1));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i == 0 ? pal::orange : pal::gray1);
        p.drawRect(QRectF(246 + i * 18, 364, 12, 3));
    }
    return img;
}

} // namespace

void addChromeSheets(std::vector<Sheet> &out)
{
    out.push_back({"", "background", {1024, 640}, background});
    out.push_back({"", "titleBar", {1024, 82}, titleBar});
    out.push_back({"", "titleLogo", {222, 72}, titleLogo});
    out.push_back({"index", "powerOn", {540, 425}, powerOn});
}

} // namespace art
