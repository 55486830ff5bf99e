/*
 * Shared drawing helpers for the art painters. They make blank premultiplied canvases, set up
 * painters, and blur a layer with repeated box passes so a filled shape becomes a soft glow. Path
 * builders turn polylines into fillable stroke outlines. wordMark and paintEmblem lay out their
 * geometry in unit coordinates from polyline and strokeOf, then map it into place with a
 * QTransform. glow paints on its own scratch canvas and reaches the caller's painter only through
 * one drawImage at the origin.
 */
#include "artkit.h"

#include <QPainterPathStroker>
#include <QTransform>

#include <algorithm>
#include <array>

namespace art {

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

QImage canvas(int w, int h)
{
    // blur reads pixels in this premultiplied format, and the transparent fill makes every pixel
    // zero.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

namespace {

// One box pass along a row or a column of premultiplied pixels.
void boxLine(QRgb *line, int count, int stride, int radius, std::vector<QRgb> &scratch)
{
    // The line is copied first because the running sum still needs neighbours that the loop below
    // overwrites in place.
    scratch.resize(count);
    for (int i = 0; i < count; ++i)
        scratch[i] = line[i * stride];
    const int window = 2 * radius + 1;
    std::array<int, 4> sum{0, 0, 0, 0};
    auto add = [&](QRgb px, int sign) {
        sum[0] += sign * qAlpha(px);
        sum[1] += sign * qRed(px);
        sum[2] += sign * qGreen(px);
        sum[3] += sign * qBlue(px);
    };
    // Pixels past either end count as transparent zero, so edges fade toward transparency instead
    // of repeating the border colour.
    auto at = [&](int i) { return (i < 0 || i >= count) ? QRgb(0) : scratch[i]; };
    // Primes the window centred on pixel 0. For radius 2 it sums at(-2) through at(2), a window of
    // 5.
    for (int i = -radius; i <= radius; ++i)
        add(at(i), 1);
    for (int i = 0; i < count; ++i) {
        // Every channel is divided by the same full window, padding included. Each colour sum is
        // at most the alpha sum, so the truncated result stays valid premultiplied.
        line[i * stride] = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
        // Slides the window one step: the pixel leaving on the left is removed and the one
        // entering on the right is added, ready for i + 1.
        add(at(i - radius), -1);
        add(at(i + radius + 1), 1);
    }
}

} // namespace

void blur(QImage &img, int radius)
{
    if (radius < 1)
        return;
    if (img.format() != QImage::Format_ARGB32_Premultiplied)
        img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = img.width();
    const int h = img.height();
    // Each pass uses half the radius, at least 1. Radius 8 gives box radius 4 (window 9), applied
    // three times across rows and then columns.
    const int pass = std::max(1, radius / 2);
    std::vector<QRgb> scratch;
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < h; ++y)
            boxLine(reinterpret_cast<QRgb *>(img.scanLine(y)), w, 1, pass, scratch);
        auto *base = reinterpret_cast<QRgb *>(img.bits());
        // Columns step by the row length in pixels, because bytesPerLine can include padding
        // beyond the width.
        const int stride = int(img.bytesPerLine() / sizeof(QRgb));
        for (int x = 0; x < w; ++x)
            boxLine(base + x, h, stride, pass, scratch);
    }
}

void glow(QPainter &p, const QSize &size, const QPainterPath &shape, const QColor &c, int radius)
{
    QImage layer = canvas(size.width(), size.height());
    {
        QPainter lp(&layer);
        prepare(lp);
        lp.setPen(Qt::NoPen);
        lp.setBrush(c);
        lp.drawPath(shape);
    }
    // The whole layer is blurred and then drawn at (0, 0), so the shape must be given in the
    // caller's canvas coordinates.
    blur(layer, radius);
    p.drawImage(0, 0, layer);
}

QPainterPath strokeOf(const QPainterPath &path, qreal width, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(join);
    // Limits how far sharp miter joins spike before they fall back to a bevel.
    stroker.setMiterLimit(2.0);
    // simplified merges the overlapping pieces of the stroke into one outline, so later unions and
    // fills don't show winding holes.
    return stroker.createStroke(path).simplified();
}

QPainterPath polyline(std::initializer_list<QPointF> pts)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &pt : pts) {
        // The first point starts the path and later points extend it. An empty list gives an empty
        // path.
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    return path;
}

QPainterPath wordMark(qreal x, qreal y, qreal h)
{
    // Unit letters: height 1, stroke 0.2; e keeps the strokes inside the box.
    const qreal sw = 0.2;
    const qreal e = sw / 2;
    QPainterPath unit;
    qreal pen = 0;
    auto letter = [&](qreal width, const std::vector<QPainterPath> &strokes) {
        for (QPainterPath s : strokes) {
            s.translate(pen, 0);
            // Each stroke is outlined and united into the mark, so crossings fill once.
            unit = unit.united(strokeOf(s, sw, Qt::FlatCap, Qt::SvgMiterJoin));
        }
        // Moves the pen past the letter plus a fixed gap of 0.2 units.
        pen += width + 0.2;
    };
    // M
    letter(0.95, {polyline({{e, 0}, {e, 1}}), polyline({{0.95 - e, 0}, {0.95 - e, 1}}),
                  polyline({{e, -0.02}, {0.475, 0.56}, {0.95 - e, -0.02}})});
    // A: flat-topped, the bar low
    letter(0.85, {polyline({{e, 1}, {0.28, e}, {0.57, e}, {0.85 - e, 1}}),
                  polyline({{0.2, 0.66}, {0.65, 0.66}})});
    // R
    letter(0.8, {polyline({{e, 1}, {e, e}, {0.8 - e, e}, {0.8 - e, 0.52}, {e, 0.52}}),
                 polyline({{0.36, 0.52}, {0.8 - e, 1}})});
    // L
    letter(0.7, {polyline({{e, 0}, {e, 1 - e}, {0.7, 1 - e}})});
    // O with two cut corners
    {
        const qreal c = 0.2;
        QPainterPath o = polyline({{e + c, e}, {0.85 - e, e}, {0.85 - e, 1 - e - c}, {0.85 - e - c, 1 - e},
                                   {e, 1 - e}, {e, e + c}});
        o.closeSubpath();
        letter(0.85, {o});
    }
    // Square off the strokes at the top and the base line.
    QPainterPath box;
    // The box covers heights 0 to 1 and reaches a unit past both ends, so only the top and bottom
    // are trimmed, for example the M's diagonal overshooting to -0.02.
    box.addRect(QRectF(-1, 0, pen + 2, 1));
    unit = unit.intersected(box);
    // Slant forward about the base line, then scale into place.
    QTransform t;
    t.translate(x, y);
    t.scale(h, h);
    // Points are sheared first (x - 0.18y), then shifted 0.18 right. The bottom-left corner (0, 1)
    // goes to (0, 1) and maps to (x, y + h), while the top-left corner ends at x + 0.18h.
    t.translate(0.18, 0);
    t.shear(-0.18, 0);
    return t.map(unit.simplified());
}

void paintEmblem(QPainter &p, const QRectF &box, const QColor &frame, const QColor &accent)
{
    QTransform t;
    t.translate(box.x(), box.y());
    t.scale(box.width(), box.height());
    // A hexagon inside the unit square, closed so its stroke has no gap.
    QPainterPath hex = polyline({{0.5, 0.04}, {0.93, 0.28}, {0.93, 0.72}, {0.5, 0.96}, {0.07, 0.72}, {0.07, 0.28}});
    hex.closeSubpath();
    // The frame is notched at the bottom, where the lower chevron breaks out.
    QPainterPath frameShape = strokeOf(hex, 0.07);
    QPainterPath notch;
    // The notch reaches past 1.0, so it cuts clean through the bottom of the frame stroke.
    notch.addRect(QRectF(0.36, 0.8, 0.28, 0.25));
    frameShape = frameShape.subtracted(notch);
    const QPainterPath upper = strokeOf(polyline({{0.26, 0.56}, {0.5, 0.32}, {0.74, 0.56}}), 0.12);
    const QPainterPath lower = strokeOf(polyline({{0.3, 0.8}, {0.5, 0.6}, {0.7, 0.8}}), 0.1);
    p.setPen(Qt::NoPen);
    p.setBrush(frame);
    // The frame and lower chevron share the frame colour. The upper chevron is drawn last, in the
    // accent colour, on top.
    p.drawPath(t.map(frameShape));
    p.drawPath(t.map(lower));
    p.setBrush(accent);
    p.drawPath(t.map(upper));
}

} // namespace art
