// Small pictures: window buttons, drop-down arrows, slider knob, check mark,
// the macro action icons and the side-view button.

#include "artkit.h"

#include <QLinearGradient>
#include <QtMath>

namespace art {
namespace {

// Resting colour of window-button glyphs.
const QColor kGlyph(0xb4, 0xb4, 0xb4);

// Two-point open path, ready for strokeOf.
QPainterPath line(QPointF a, QPointF b)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    return path;
}

// A filled arrow head whose tip is at `tip`, pointing along `dir` (unit).
QPainterPath arrowHead(QPointF tip, QPointF dir, qreal length, qreal halfWidth)
{
    // The base centre sits length behind the tip. side is dir turned a quarter turn and scaled by
    // halfWidth. For tip (13.2, 14.2), dir (0, 1), length 4 and halfWidth 2.6, the corners are
    // (10.6, 10.2) and (15.8, 10.2).
    const QPointF back = tip - dir * length;
    const QPointF side(-dir.y() * halfWidth, dir.x() * halfWidth);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(back + side);
    head.lineTo(back - side);
    head.closeSubpath();
    return head;
}

using Glyph = std::function<QPainterPath()>;

// A 16 x 16 window button: a grey glyph at rest, a white glyph on an accent
// tile under the pointer.
QImage windowButton(const Glyph &glyph, bool hovered)
{
    // Glyph paths are in pixel coordinates of this 16 x 16 canvas.
    QImage img = canvas(16, 16);
    QPainter p(&img);
    prepare(p);
    p.setPen(Qt::NoPen);
    if (hovered) {
        p.setBrush(pal::orange);
        // The hover tile fills the whole canvas.
        p.drawRoundedRect(QRectF(0, 0, 16, 16), 3, 3);
    }
    p.setBrush(hovered ? pal::white : kGlyph);
    // The glyph function builds a new path on every call.
    p.drawPath(glyph());
    return img;
}

QPainterPath minimiseGlyph()
{
    // Flat caps keep the bar exactly 8 px long, from x = 4 to x = 12.
    return strokeOf(line({4, 10}, {12, 10}), 2);
}

QPainterPath closeGlyph()
{
    // The two diagonals are united so their crossing fills once.
    QPainterPath path = strokeOf(line({4.5, 4.5}, {11.5, 11.5}), 1.8);
    return path.united(strokeOf(line({11.5, 4.5}, {4.5, 11.5}), 1.8));
}

QPainterPath askGlyph()
{
    QPainterPath hook;
    hook.moveTo(5.4, 6.0);
    // The circle has centre (8, 5.8) and radius 2.6. A -225 degree sweep runs clockwise from its
    // left point over the top to its lower right at -45 degrees, near (9.8, 7.6). The lines then
    // drop to the stem.
    hook.arcTo(QRectF(5.4, 3.2, 5.2, 5.2), 180, -225);
    hook.lineTo(8, 9.0);
    hook.lineTo(8, 10.0);
    QPainterPath path = strokeOf(hook, 1.7, Qt::RoundCap, Qt::RoundJoin);
    // The dot is added as a separate subpath and merged by simplified.
    path.addEllipse(QPointF(8, 12.4), 1.05, 1.05);
    return path.simplified();
}

// A circular arrow turning back: the restore action.
QPainterPath backGlyph()
{
    // Centre (8.3, 8.5), radius 4.3. The arc starts at 160 degrees and sweeps 250 degrees
    // clockwise.
    const QRectF ring(4.0, 4.2, 8.6, 8.6);
    const qreal start = 160;
    QPainterPath arc;
    arc.arcMoveTo(ring, start);
    arc.arcTo(ring, start, -250);
    QPainterPath path = strokeOf(arc, 1.7, Qt::FlatCap);
    const qreal a = qDegreesToRadians(start);
    // The y offset is subtracted because screen y grows downward while Qt arc angles turn
    // counterclockwise.
    const QPointF at(ring.center().x() + 4.3 * qCos(a), ring.center().y() - 4.3 * qSin(a));
    // Tangent at the start, pointing toward increasing angle, which is away from the swept arc.
    const QPointF dir(-qSin(a), -qCos(a));
    // The tip sits 2.6 past the arc start and the base 1.0 behind it, so the head overlaps the
    // stroke and the union joins them.
    return path.united(arrowHead(at + dir * 2.6, dir, 3.6, 2.6));
}

QPainterPath checkGlyph()
{
    QPainterPath tick;
    tick.moveTo(4.0, 8.4);
    tick.lineTo(6.9, 11.2);
    tick.lineTo(12.2, 5.0);
    return strokeOf(tick, 2, Qt::RoundCap, Qt::RoundJoin);
}

// The confirm icon of a capture box: always drawn as an active button.
QImage sureButton()
{
    // Passing hovered as true gives a white tick on the accent tile.
    return windowButton(checkGlyph, true);
}

QImage dropClosed()
{
    QImage img = canvas(12, 7);
    QPainter p(&img);
    prepare(p);
    QPainterPath chevron;
    chevron.moveTo(1.6, 1.4);
    chevron.lineTo(6, 5.4);
    chevron.lineTo(10.4, 1.4);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::gray3);
    // Round caps on the chevron ends and a mitred point, filled in a light grey.
    p.drawPath(strokeOf(chevron, 1.8, Qt::RoundCap, Qt::MiterJoin));
    return img;
}

QImage dropOpen()
{
    QImage img = canvas(16, 16);
    QPainter p(&img);
    prepare(p);
    QPainterPath chevron;
    chevron.moveTo(3.4, 10.2);
    chevron.lineTo(8, 5.6);
    chevron.lineTo(12.6, 10.2);
    const QPainterPath shape = strokeOf(chevron, 2, Qt::RoundCap, Qt::MiterJoin);
    // The glow is painted before the solid chevron, so it sits underneath.
    glow(p, img.size(), shape, withAlpha(pal::orangeHot, 150), 3);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::orangeHot);
    p.drawPath(shape);
    return img;
}

QImage sliderKnob()
{
    QImage img = canvas(12, 12);
    QPainter p(&img);
    prepare(p);
    QLinearGradient face(0, 0, 0, 12);
    face.setColorAt(0, pal::white);
    face.setColorAt(1, QColor(0xcc, 0xcc, 0xcc));
    p.setBrush(face);
    // Ring radius 5.1 plus half the 1.5 pen is 5.85, which stays inside the 6 px half-size of the
    // canvas.
    p.setPen(QPen(pal::orangeHot, 1.5));
    p.drawEllipse(QPointF(6, 6), 5.1, 5.1);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::orange);
    p.drawEllipse(QPointF(6, 6), 1.7, 1.7);
    return img;
}

QImage checkMark()
{
    QImage img = canvas(10, 11);
    QPainter p(&img);
    prepare(p);
    QPainterPath tick;
    tick.moveTo(1.3, 6.3);
    tick.lineTo(3.9, 9.2);
    tick.lineTo(8.8, 1.6);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::orangeHot);
    p.drawPath(strokeOf(tick, 2.2, Qt::RoundCap, Qt::RoundJoin));
    return img;
}

// Macro action icons: an object on the left, the direction of the action on
// the right (down = press in accent, up = release in light blue).
QPainterPath sideArrow(bool down)
{
    const qreal x = 13.2;
    // Down draws a shaft from 4.5 to 10.5 with the head base at 10.2. Up draws a shaft from 13.5
    // to 7.5 with the head base at 7.8. Either way the head overlaps the shaft by 0.3.
    QPainterPath path = strokeOf(line({x, down ? 4.5 : 13.5}, {x, down ? 10.5 : 7.5}), 1.6);
    return path.united(arrowHead({x, down ? 14.2 : 3.8}, {0, down ? 1.0 : -1.0}, 4.0, 2.6));
}

QImage macroIcon(const std::function<void(QPainter &)> &object, int arrow)
{
    QImage img = canvas(16, 16);
    QPainter p(&img);
    prepare(p);
    // The object sets its own pen and brush. The arrow then replaces them.
    object(p);
    // Positive means press (accent, pointing down), negative means release (light blue, pointing
    // up), and zero means no arrow, as for the delay icon.
    if (arrow != 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(arrow > 0 ? pal::orangeHot : pal::blueLight);
        p.drawPath(sideArrow(arrow > 0));
    }
    return img;
}

void keyCap(QPainter &p)
{
    p.setPen(QPen(pal::gray3, 1.2));
    p.setBrush(QColor(0x2a, 0x2a, 0x2a));
    // The cap ends at x = 10.5, leaving the right strip free for the arrow at x = 13.2.
    p.drawRoundedRect(QRectF(1.1, 3.1, 9.4, 9.8), 2, 2);
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3.1, 4.6, 5.4, 5.2), 1, 1);
}

void smallMouse(QPainter &p)
{
    p.setPen(QPen(pal::gray3, 1.2));
    p.setBrush(QColor(0x2a, 0x2a, 0x2a));
    p.drawRoundedRect(QRectF(1.6, 1.6, 8.2, 12.8), 4, 4);
    p.drawLine(QPointF(5.7, 1.6), QPointF(5.7, 6.4));
    p.drawLine(QPointF(1.6, 6.4), QPointF(9.8, 6.4));
}

void clockFace(QPainter &p)
{
    p.setPen(QPen(pal::gray3, 1.3));
    p.setBrush(QColor(0x2a, 0x2a, 0x2a));
    p.drawEllipse(QPointF(8, 8.5), 6.1, 6.1);
    p.setPen(QPen(pal::orangeHot, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8.5), QPointF(8, 4.8));
    p.drawLine(QPointF(8, 8.5), QPointF(10.8, 10.1));
    p.setPen(QPen(pal::gray3, 1.3, Qt::SolidLine, Qt::RoundCap));
    // A short bar above the face at y = 1.
    p.drawLine(QPointF(6.4, 1.0), QPointF(9.6, 1.0));
}

// The side-view switch of the mouse picture: rest, hovered, selected.
QImage sideButton(int state)
{
    QImage img = canvas(62, 29);
    QPainter p(&img);
    prepare(p);
    // The half-pixel inset centres the 1 px outline on whole pixels.
    const QRectF box(0.5, 0.5, 61, 28);
    // Selected is a solid accent tile. Hovered adds an accent outline. Any other state draws the
    // grey frame.
    if (state == 2) {
        p.setPen(Qt::NoPen);
        p.setBrush(pal::orange);
    } else {
        p.setPen(QPen(state == 1 ? pal::orange : pal::gray1, 1));
        p.setBrush(state == 1 ? QColor(0x26, 0x26, 0x26) : pal::gray0);
    }
    p.drawRoundedRect(box, 3, 3);

    // A mouse seen from its left side.
    QPainterPath body;
    body.moveTo(18, 19.5);
    body.cubicTo(18.5, 13, 26, 8.5, 33, 8.5);
    body.cubicTo(39.5, 8.5, 44, 12.5, 44, 17);
    body.lineTo(44, 19.5);
    body.closeSubpath();
    const QColor ink = state == 0 ? pal::gray2 : pal::white;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(body);
    // The button marks use a darker shade than the body, so they read as slots.
    p.setBrush(state == 2 ? QColor(0x8a, 0x2a, 0x00) : pal::gray0);
    p.drawRoundedRect(QRectF(25, 13.5, 5, 2.2), 1, 1);
    p.drawRoundedRect(QRectF(31, 13.5, 5, 2.2), 1, 1);
    p.setBrush(ink);
    p.drawRect(QRectF(16, 21, 30, 1.4));
    return img;
}

} // namespace

void addIconSheets(std::vector<Sheet> &out)
{
    const QSize s16(16, 16);
    // Lambdas fix the glyph and hover flag, adapting the parameterised painters to the no-argument
    // paint function of Sheet.
    out.push_back({"index", "minBtn", s16, [] { return windowButton(minimiseGlyph, false); }});
    out.push_back({"index", "minBtnH", s16, [] { return windowButton(minimiseGlyph, true); }});
    out.push_back({"index", "closeBtn", s16, [] { return windowButton(closeGlyph, false); }});
    out.push_back({"index", "closeBtnH", s16, [] { return windowButton(closeGlyph, true); }});
    out.push_back({"index", "ask", s16, [] { return windowButton(askGlyph, false); }});
    out.push_back({"index", "askH", s16, [] { return windowButton(askGlyph, true); }});
    out.push_back({"index", "back", s16, [] { return windowButton(backGlyph, false); }});
    out.push_back({"index", "backH", s16, [] { return windowButton(backGlyph, true); }});
    out.push_back({"index", "sureBtn", s16, sureButton});
    // Each size matches the canvas its painter creates.
    out.push_back({"index", "dropBtn", {12, 7}, dropClosed});
    out.push_back({"index", "dropBtnU", s16, dropOpen});
    out.push_back({"index", "slide", {12, 12}, sliderKnob});
    out.push_back({"index", "checkBtn", {10, 11}, checkMark});

    // The delay icon passes 0, so it has no arrow.
    out.push_back({"macros", "macroKeyDelay", s16, [] { return macroIcon(clockFace, 0); }});
    out.push_back({"macros", "macroKeyPress", s16, [] { return macroIcon(keyCap, 1); }});
    out.push_back({"macros", "macroKeyRelease", s16, [] { return macroIcon(keyCap, -1); }});
    out.push_back({"macros", "macroMousePress", s16, [] { return macroIcon(smallMouse, 1); }});
    out.push_back({"macros", "macroMouseRelease", s16, [] { return macroIcon(smallMouse, -1); }});

    // States 0, 1 and 2 give rest, hovered and selected.
    out.push_back({"mouse", "mouseSidebtnN", {62, 29}, [] { return sideButton(0); }});
    out.push_back({"mouse", "mouseSidebtnH", {62, 29}, [] { return sideButton(1); }});
    out.push_back({"mouse", "mouseSidebtnS", {62, 29}, [] { return sideButton(2); }});
}

} // namespace art
