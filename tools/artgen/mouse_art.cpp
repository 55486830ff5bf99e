// The mouse picture: the mouse seen from above and from its left side, the
// per-button overlays and their highlighted twins.
//
// Placement the mouse picture relies on:
// - MouseFront.png (243 x 414) sits at (390, 113) in the 1024 x 640 window,
//   i.e. centred; the body's axis is at image x 134.
// - Mouse<i>.png / Mouse<i>S.png (i = 0 ... 7, button i + 1) are call-outs
//   whose top-left corner goes at the button's overlay position. Each holds a
//   leader line that leaves the overlay at height 12 and ends on the button:
//   buttons 1, 4, 5 and 8 leave on the left edge (their 48 x 24 tag goes
//   directly left of the overlay, same top), buttons 2, 3, 6 and 7 on the
//   right edge (tag directly right of the overlay, same top).
// - MouseSide.png (243 x 414) and MouseSide<i>.png / MouseSide<i>S.png are
//   full-size layers: the overlays go at the same place as the side picture.

#include "artkit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace art {
namespace {

const QSize kPicture(243, 414);
const qreal kAxis = 134;          // body axis in the top view
const qreal kTop = 12;            // nose
const qreal kTail = 408;          // back end
const QPointF kPictureAt(390, 113); // top-left corner in the window

qreal smooth(qreal t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Half widths of the top view at height y: the right side, and the left side
// with its thumb rest.
qreal rightHalf(qreal y)
{
    if (y < 70) {
        const qreal u = (70 - y) / 58;
        return 84 * std::sqrt(std::max(0.0, 1 - u * u));
    }
    if (y <= 300)
        return 84 + 12 * smooth((y - 70) / 230);
    const qreal u = (y - 300) / 108;
    return 96 * std::sqrt(std::max(0.0, 1 - u * u));
}

qreal leftHalf(qreal y)
{
    const qreal u = (y - 270) / 70;
    return rightHalf(y) + 9 * std::exp(-u * u);
}

qreal leftEdge(qreal y) { return kAxis - leftHalf(y); }
qreal rightEdge(qreal y) { return kAxis + rightHalf(y); }

QPainterPath topBody()
{
    QPainterPath path;
    path.moveTo(kAxis, kTop);
    for (qreal y = kTop + 0.5; y <= kTail; y += 0.5)
        path.lineTo(rightEdge(y), y);
    for (qreal y = kTail; y >= kTop; y -= 0.5)
        path.lineTo(leftEdge(y), y);
    path.closeSubpath();
    return path;
}

// Rear edge of the main buttons.
qreal seamAt(qreal x)
{
    const qreal u = (x - kAxis) / 100;
    return 248 + 14 * (1 - u * u);
}

QPainterPath aboveSeam()
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(kPicture.width(), 0);
    for (qreal x = kPicture.width(); x >= 0; x -= 1)
        path.lineTo(x, seamAt(x));
    path.closeSubpath();
    return path;
}

QPainterPath centreChannel()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(kAxis - 12, 34, 24, 240), 8, 8);
    return path;
}

QPainterPath mainButton(bool left)
{
    QPainterPath half;
    if (left)
        half.addRect(QRectF(0, 0, kAxis - 1.5, kPicture.height()));
    else
        half.addRect(QRectF(kAxis + 1.5, 0, kPicture.width(), kPicture.height()));
    return topBody().intersected(aboveSeam()).intersected(half).subtracted(centreChannel());
}

struct SideKey {
    qreal top;
    qreal bottom;
    qreal centre() const { return (top + bottom) / 2; }
};
// Side buttons on the left flank: button 8 in front, then 4 and 5.
const SideKey kKey8{136, 168};
const SideKey kKey4{212, 246};
const SideKey kKey5{260, 296};

QPainterPath sideKeyShape(const SideKey &key)
{
    QPainterPath path;
    path.moveTo(leftEdge(key.top) - 3, key.top);
    for (qreal y = key.top; y <= key.bottom; y += 1)
        path.lineTo(leftEdge(y) - 3, y);
    for (qreal y = key.bottom; y >= key.top; y -= 1)
        path.lineTo(leftEdge(y) + 10, y);
    path.closeSubpath();
    QPainterPath rounded;
    rounded.addRoundedRect(path.boundingRect(), 4, 4);
    return path.intersected(rounded);
}

const QRectF kWheel(kAxis - 7, 44, 14, 58);
const QRectF kDpiUp(kAxis - 7, 190, 14, 22);
const QRectF kDpiDown(kAxis - 7, 230, 14, 22);

void paintSmallKey(QPainter &p, const QPainterPath &shape, bool sideways = false)
{
    const QRectF box = shape.boundingRect();
    QLinearGradient face(box.topLeft(), sideways ? box.topRight() : box.bottomLeft());
    face.setColorAt(0, QColor(0x40, 0x40, 0x40));
    face.setColorAt(1, QColor(0x1c, 0x1c, 0x1c));
    p.setPen(QPen(QColor(0x05, 0x05, 0x05), 1.2));
    p.setBrush(face);
    p.drawPath(shape);
    p.setPen(QPen(QColor(255, 255, 255, 26), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape.translated(0.8, 0.8).intersected(shape));
}

QImage mouseFront()
{
    QImage img = canvas(kPicture.width(), kPicture.height());
    QPainter p(&img);
    prepare(p);
    const QPainterPath body = topBody();
    glow(p, img.size(), body.translated(0, 5), QColor(0, 0, 0, 220), 12);

    QRadialGradient shell(QPointF(kAxis - 12, 290), 240);
    shell.setColorAt(0, QColor(0x2e, 0x2e, 0x2e));
    shell.setColorAt(0.65, QColor(0x17, 0x17, 0x17));
    shell.setColorAt(1, QColor(0x0a, 0x0a, 0x0a));
    p.setPen(Qt::NoPen);
    p.setBrush(shell);
    p.drawPath(body);

    p.save();
    p.setClipPath(body);
    // Sheen on the palm rest.
    QPainterPath sheen;
    sheen.addEllipse(QPointF(kAxis - 30, 318), 34, 58);
    glow(p, img.size(), sheen, QColor(255, 255, 255, 22), 30);

    // Main buttons.
    for (bool left : {true, false}) {
        const QPainterPath key = mainButton(left);
        QLinearGradient face(0, kTop, 0, 262);
        face.setColorAt(0, QColor(0x30, 0x30, 0x30));
        face.setColorAt(0.5, QColor(0x22, 0x22, 0x22));
        face.setColorAt(1, QColor(0x19, 0x19, 0x19));
        p.setBrush(face);
        p.setPen(QPen(QColor(0x04, 0x04, 0x04), 2));
        p.drawPath(key);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 20), 1));
        p.drawPath(key.translated(0, 1.2).intersected(key));
    }

    // The channel between the buttons: wheel, light strip, DPI keys.
    QLinearGradient well(kAxis - 12, 0, kAxis + 12, 0);
    well.setColorAt(0, QColor(0x03, 0x03, 0x03));
    well.setColorAt(0.5, QColor(0x0d, 0x0d, 0x0d));
    well.setColorAt(1, QColor(0x03, 0x03, 0x03));
    p.setBrush(well);
    p.setPen(QPen(QColor(0x2a, 0x2a, 0x2a), 1));
    p.drawPath(centreChannel());

    QPainterPath slot;
    slot.addRoundedRect(kWheel.adjusted(-2.5, -3, 2.5, 3), 6, 6);
    glow(p, img.size(), strokeOf(slot, 2), withAlpha(pal::orangeHot, 170), 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(pal::orange, 220), 1.2));
    p.drawPath(slot);

    QLinearGradient rubber(kWheel.left(), 0, kWheel.right(), 0);
    rubber.setColorAt(0, QColor(0x08, 0x08, 0x08));
    rubber.setColorAt(0.45, QColor(0x3c, 0x3c, 0x3c));
    rubber.setColorAt(1, QColor(0x0c, 0x0c, 0x0c));
    p.setPen(Qt::NoPen);
    p.setBrush(rubber);
    p.drawRoundedRect(kWheel, 5, 5);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    for (qreal y = kWheel.top() + 4; y < kWheel.bottom() - 2; y += 3.5)
        p.drawLine(QPointF(kWheel.left() + 1.5, y), QPointF(kWheel.right() - 1.5, y));

    QPainterPath strip;
    strip.addRoundedRect(QRectF(kAxis - 1.5, 116, 3, 60), 1.5, 1.5);
    glow(p, img.size(), strip, withAlpha(pal::orangeHot, 230), 8);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::orangeHot);
    p.drawPath(strip);

    for (const QRectF &box : {kDpiUp, kDpiDown}) {
        QPainterPath key;
        key.addRoundedRect(box, 4, 4);
        paintSmallKey(p, key);
    }
    p.setPen(QPen(pal::gray2, 1.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(kAxis - 3.5, kDpiUp.center().y()), QPointF(kAxis + 3.5, kDpiUp.center().y()));
    p.drawLine(QPointF(kAxis, kDpiUp.center().y() - 3.5), QPointF(kAxis, kDpiUp.center().y() + 3.5));
    p.drawLine(QPointF(kAxis - 3.5, kDpiDown.center().y()), QPointF(kAxis + 3.5, kDpiDown.center().y()));

    // Light pipes along the back of both flanks.
    for (int side = 0; side < 2; ++side) {
        QPainterPath pipe;
        bool first = true;
        for (qreal y = 292; y <= 382; y += 1) {
            const qreal x = side == 0 ? leftEdge(y) + 8 : rightEdge(y) - 8;
            if (first)
                pipe.moveTo(x, y);
            else
                pipe.lineTo(x, y);
            first = false;
        }
        const QPainterPath lit = strokeOf(pipe, 2.6, Qt::RoundCap);
        glow(p, img.size(), lit, withAlpha(pal::orangeHot, 220), 10);
        p.setPen(Qt::NoPen);
        p.setBrush(pal::orangeHot);
        p.drawPath(lit);
    }

    // Emblem on the palm rest, quiet.
    paintEmblem(p, QRectF(kAxis - 17, 322, 34, 34), QColor(0x3c, 0x3c, 0x3c), withAlpha(pal::orange, 200));
    p.restore();

    // Rim: a lit edge, a dark outline and a faint highlight just inside it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x3a, 0x3a, 0x3a), 3.2));
    p.drawPath(body);
    p.setPen(QPen(QColor(0x02, 0x02, 0x02), 1.4));
    p.drawPath(body);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    QTransform inset;
    inset.translate(kAxis, 210);
    inset.scale(0.985, 0.99);
    inset.translate(-kAxis, -210);
    p.drawPath(inset.map(body));

    // Thumb keys on the left flank, standing out of the rim.
    for (const SideKey &key : {kKey8, kKey4, kKey5}) {
        const QPainterPath shape = sideKeyShape(key);
        paintSmallKey(p, shape, true);
        p.setPen(QPen(withAlpha(pal::orange, 200), 1.2));
        const QRectF box = shape.boundingRect();
        p.drawLine(QPointF(box.left() + 1.6, box.top() + 5), QPointF(box.left() + 1.6, box.bottom() - 5));
    }
    return img;
}

// --- call-outs of the top view -------------------------------------------

struct Callout {
    QPointF at;    // overlay position in the window
    bool leftTag;  // leader leaves on the left edge, else on the right
    QPointF marker; // point on the button, picture coordinates
};

const qreal kRightTagX = 250; // picture x where right-hand leaders end (window 640)

Callout callout(int button)
{
    const qreal left8 = leftEdge(kKey8.centre()) + 4;
    const qreal left4 = leftEdge(kKey4.centre()) + 4;
    const qreal left5 = leftEdge(kKey5.centre()) + 4;
    switch (button) {
    case 1: return {{370, 132}, true, {78, 70}};
    case 2: return {{562, 132}, false, {190, 70}};
    case 3: return {{512, 104}, false, {kAxis + 4, 64}};
    case 4: return {{360, 316}, true, {left4, kKey4.centre()}};
    case 5: return {{360, 374}, true, {left5, kKey5.centre()}};
    case 6: return {{515, 295}, false, {kAxis + 4, kDpiUp.center().y()}};
    case 7: return {{515, 335}, false, {kAxis + 4, kDpiDown.center().y()}};
    default: return {{368, 229}, true, {left8, kKey8.centre()}};
    }
}

QImage calloutImage(int button, bool selected)
{
    const Callout c = callout(button);
    const QPointF origin = c.at - kPictureAt; // overlay corner in picture coordinates
    const qreal leaderY = origin.y() + 12;
    const qreal drop = c.marker.y() - leaderY;
    const qreal margin = 13;
    QPointF start;
    QPointF elbow;
    int width;
    if (c.leftTag) {
        start = {origin.x(), leaderY};
        elbow = {c.marker.x() - drop, leaderY};
        width = int(std::ceil(c.marker.x() + margin - origin.x()));
    } else {
        start = {kRightTagX, leaderY};
        elbow = {c.marker.x() + drop, leaderY};
        width = int(kRightTagX - origin.x());
    }
    const int height = int(std::ceil(c.marker.y() + margin - origin.y()));

    QImage img = canvas(width, height);
    QPainter p(&img);
    prepare(p);
    p.translate(-origin);
    QPainterPath leader;
    leader.moveTo(start);
    leader.lineTo(elbow);
    leader.lineTo(c.marker);

    if (selected) {
        QPainterPath lightPool;
        lightPool.addEllipse(c.marker, 7, 7);
        QPainterPath shapes = strokeOf(leader, 2.4).united(lightPool);
        QImage halo = canvas(width, height);
        {
            QPainter hp(&halo);
            prepare(hp);
            hp.translate(-origin);
            hp.setPen(Qt::NoPen);
            hp.setBrush(withAlpha(pal::orangeHot, 170));
            hp.drawPath(shapes);
        }
        blur(halo, 6);
        p.drawImage(origin, halo);
        p.setPen(QPen(pal::orangeHot, 1.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(leader);
        p.setPen(Qt::NoPen);
        p.setBrush(pal::orangeHot);
        p.drawRect(QRectF(start.x() - (c.leftTag ? 0 : 3), leaderY - 1.5, 3, 3));
        p.drawEllipse(c.marker, 4.6, 4.6);
        p.setBrush(pal::white);
        p.drawEllipse(c.marker, 2, 2);
    } else {
        const QColor line(0x80, 0x80, 0x80, 210);
        p.setPen(QPen(line, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(leader);
        p.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 1.3));
        p.setBrush(QColor(0x10, 0x10, 0x10, 200));
        p.drawEllipse(c.marker, 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x9a, 0x9a, 0x9a));
        p.drawEllipse(c.marker, 1.4, 1.4);
        p.drawRect(QRectF(start.x() - (c.leftTag ? 0 : 2), leaderY - 1, 2, 2));
    }
    return img;
}

QSize calloutSize(int button)
{
    return calloutImage(button, false).size();
}

// --- side view ------------------------------------------------------------

const qreal kBase = 46; // the sole, on the left

// Height of the shell above the sole along the length: moderate at the nose,
// highest under the palm, falling off towards the back.
qreal shellHeight(qreal y)
{
    const qreal t = std::clamp((y - 14) / 390, 0.0, 1.0);
    const qreal peak = 0.62;
    if (t <= peak)
        return 84 + 66 * std::sin(M_PI / 2 * t / peak);
    const qreal u = (t - peak) / (1 - peak);
    return 150 - 104 * u * u;
}

qreal crest(qreal y) { return kBase + shellHeight(y); }

QPainterPath sideBody()
{
    QPainterPath path;
    path.moveTo(kBase, 30);
    path.quadTo(kBase, 14, kBase + 16, 14);
    path.lineTo(crest(14) - 20, 14);
    path.quadTo(crest(14), 14, crest(30), 30);
    for (qreal y = 30; y <= 388; y += 0.5)
        path.lineTo(crest(y), y);
    path.quadTo(crest(404), 404, crest(404) - 18, 404);
    path.lineTo(kBase + 14, 404);
    path.quadTo(kBase, 404, kBase, 390);
    path.closeSubpath();
    return path;
}

// Band of the left main button along the crest, from the nose to its end.
QPainterPath sideMainKey()
{
    QPainterPath path;
    path.moveTo(crest(30), 16);
    for (qreal y = 16; y <= 250; y += 1)
        path.lineTo(crest(std::max<qreal>(y, 30)) + 0.5, y);
    for (qreal y = 250; y >= 16; y -= 1)
        path.lineTo(crest(std::max<qreal>(y, 30)) - 18 + 14 * smooth((y - 210) / 40), y);
    path.closeSubpath();
    return path.intersected(sideBody());
}

QPainterPath sideKey(const SideKey &key)
{
    QPainterPath path;
    path.moveTo(crest(key.top) - 50, key.top);
    for (qreal y = key.top; y <= key.bottom; y += 1)
        path.lineTo(crest(y) - 30, y);
    for (qreal y = key.bottom; y >= key.top; y -= 1)
        path.lineTo(crest(y) - 50, y);
    path.closeSubpath();
    QPainterPath rounded;
    rounded.addRoundedRect(path.boundingRect(), 5, 5);
    return path.intersected(rounded);
}

QPainterPath sideBump(qreal top, qreal bottom, qreal out)
{
    QPainterPath path;
    const qreal x = crest((top + bottom) / 2);
    path.addRoundedRect(QRectF(x - 8, top, 8 + out, bottom - top), 4, 4);
    return path;
}

// Outline of button `button` (1 ... 8) in the side view.
QPainterPath sideButtonShape(int button)
{
    switch (button) {
    case 1: return sideMainKey();
    case 2: {
        // The right button lies behind the crest: its visible rim only.
        QPainterPath rim;
        rim.moveTo(crest(24), 24);
        for (qreal y = 24; y <= 246; y += 1)
            rim.lineTo(crest(y), y);
        return strokeOf(rim, 3, Qt::RoundCap);
    }
    case 3: return sideBump(kWheel.top(), kWheel.bottom(), 7);
    case 4: return sideKey(kKey4);
    case 5: return sideKey(kKey5);
    case 6: return sideBump(kDpiUp.top(), kDpiUp.bottom(), 3);
    case 7: return sideBump(kDpiDown.top(), kDpiDown.bottom(), 3);
    default: return sideKey(kKey8);
    }
}

QImage mouseSide()
{
    QImage img = canvas(kPicture.width(), kPicture.height());
    QPainter p(&img);
    prepare(p);
    const QPainterPath body = sideBody();
    glow(p, img.size(), body.translated(-4, 4), QColor(0, 0, 0, 220), 12);

    // Wheel and DPI keys stand out of the crest, behind the shell.
    for (int button : {3, 6, 7}) {
        const QPainterPath bump = sideButtonShape(button);
        p.setPen(QPen(QColor(0x05, 0x05, 0x05), 1));
        p.setBrush(button == 3 ? QColor(0x2c, 0x2c, 0x2c) : QColor(0x24, 0x24, 0x24));
        p.drawPath(bump);
    }

    QLinearGradient shell(kBase, 0, 200, 0);
    shell.setColorAt(0, QColor(0x0b, 0x0b, 0x0b));
    shell.setColorAt(0.55, QColor(0x22, 0x22, 0x22));
    shell.setColorAt(1, QColor(0x2e, 0x2e, 0x2e));
    p.setPen(Qt::NoPen);
    p.setBrush(shell);
    p.drawPath(body);

    p.save();
    p.setClipPath(body);
    // Rubber grip on the flank: a field of small diagonal cuts.
    p.setPen(QPen(QColor(0, 0, 0, 120), 1.2));
    for (qreal y = 150; y < 380; y += 7)
        for (qreal x = kBase + 16; x < crest(y) - 58; x += 9)
            p.drawLine(QPointF(x, y), QPointF(x + 4, y - 4));
    // The sole and its skates.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x06, 0x06, 0x06));
    p.drawRect(QRectF(kBase, 0, 7, 414));
    p.setBrush(QColor(0x44, 0x44, 0x44));
    p.drawRoundedRect(QRectF(kBase - 1, 40, 3, 60), 1.5, 1.5);
    p.drawRoundedRect(QRectF(kBase - 1, 330, 3, 50), 1.5, 1.5);
    // A light pipe that runs along the back of the flank.
    QPainterPath pipe;
    pipe.moveTo(crest(300) - 14, 300);
    for (qreal y = 300; y <= 392; y += 1)
        pipe.lineTo(crest(y) - 14, y);
    const QPainterPath lit = strokeOf(pipe, 2.6, Qt::RoundCap);
    glow(p, img.size(), lit, withAlpha(pal::orangeHot, 220), 10);
    p.setBrush(pal::orangeHot);
    p.drawPath(lit);
    p.restore();

    // Main button band along the crest, then the thumb keys.
    const QPainterPath mainKey = sideMainKey();
    QLinearGradient band(kBase, 0, 210, 0);
    band.setColorAt(0, QColor(0x1c, 0x1c, 0x1c));
    band.setColorAt(1, QColor(0x34, 0x34, 0x34));
    p.setBrush(band);
    p.setPen(QPen(QColor(0x04, 0x04, 0x04), 1.6));
    p.drawPath(mainKey);
    for (const SideKey &key : {kKey8, kKey4, kKey5})
        paintSmallKey(p, sideKey(key));

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x02, 0x02, 0x02), 1.6));
    p.drawPath(body);
    p.setPen(QPen(QColor(255, 255, 255, 30), 1));
    p.drawPath(body.translated(-1, 0).intersected(body));
    return img;
}

QImage sideOverlay(int button, bool selected)
{
    QImage img = canvas(kPicture.width(), kPicture.height());
    QPainter p(&img);
    prepare(p);
    const QPainterPath shape = sideButtonShape(button);
    if (selected) {
        glow(p, img.size(), shape, withAlpha(pal::orangeHot, 200), 10);
        p.setPen(QPen(pal::orangeHot, 1.6));
        p.setBrush(withAlpha(pal::orange, 110));
    } else {
        p.setPen(QPen(QColor(0x9a, 0x9a, 0x9a, 200), 1));
        p.setBrush(QColor(255, 255, 255, 14));
    }
    p.drawPath(shape);
    return img;
}

} // namespace

void addMouseSheets(std::vector<Sheet> &out)
{
    out.push_back({"mouse", "MouseFront", kPicture, mouseFront});
    out.push_back({"mouse", "MouseSide", kPicture, mouseSide});
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i);
        const QSize size = calloutSize(i + 1);
        out.push_back({"mouse", "Mouse" + n, size, [i] { return calloutImage(i + 1, false); }});
        out.push_back({"mouse", "Mouse" + n + "S", size, [i] { return calloutImage(i + 1, true); }});
        out.push_back({"mouse", "MouseSide" + n, kPicture, [i] { return sideOverlay(i + 1, false); }});
        out.push_back({"mouse", "MouseSide" + n + "S", kPicture, [i] { return sideOverlay(i + 1, true); }});
    }
}

} // namespace art
