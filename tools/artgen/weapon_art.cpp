// Side views of the six weapons of the recoil editor, 120 x 40, muzzle to
// the right: flat metal shapes with a few wooden parts, lit from above.

#include "artkit.h"

#include <QLinearGradient>

namespace art {
namespace {

// The canvas every weapon is painted on. All coordinates in the drawing functions assume 120 x 40
// with the muzzle at the right, and addWeaponSheets declares the same size, so main rejects any
// weapon drawn at another size.
constexpr int kWidth = 120;
constexpr int kHeight = 40;

// Base colours that part() shades from light to dark; kOutline is the stroke around every part.
const QColor kMetal(0x9a, 0xa0, 0xa8);
const QColor kDark(0x4a, 0x4e, 0x55);
const QColor kWood(0x8a, 0x52, 0x2c);
const QColor kOutline(0x10, 0x10, 0x12);

// Closes the polyline so its last point joins the first and the shape can be filled; the five
// points of the M416 stock, for example, become a closed pentagon.
QPainterPath poly(std::initializer_list<QPointF> points)
{
    QPainterPath path = polyline(points);
    path.closeSubpath();
    return path;
}

// Wraps a rectangle in a path so it goes through part() like the polygon shapes.
QPainterPath rect(qreal x, qreal y, qreal w, qreal h)
{
    QPainterPath path;
    path.addRect(QRectF(x, y, w, h));
    return path;
}

// Fills a part with its colour, lighter at the top, and a thin dark outline.
void part(QPainter &p, const QPainterPath &shape, const QColor &colour)
{
    // The gradient spans the part's own bounding box, so each part gets the full range however
    // thin it is: on the M416 barrel (y 15.5 to 18.5) the lighter(135) top and darker(150) bottom
    // are only 3 pixels apart.
    const QRectF box = shape.boundingRect();
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0, colour.lighter(135));
    shade.setColorAt(0.45, colour);
    shade.setColorAt(1, colour.darker(150));
    // Pen and brush stay set on the painter after return, so later free-hand drawing (as in
    // thomson) must set its own.
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(shade);
    p.drawPath(shape);
}

// Pairs the image name in the "gun" group with the function that draws it; the name becomes the
// file name, e.g. gun/M416.png.
struct Weapon {
    QString name;
    std::function<void(QPainter &)> draw;
};

// Parts are painted in order, later over earlier: the receiver at x 28 covers the right end of the
// stock and buffer tube, and the sight is drawn last, over the rail.
void m416(QPainter &p)
{
    part(p, poly({{4, 13}, {26, 15}, {26, 22}, {8, 27}, {4, 27}}), kDark);          // stock
    part(p, rect(24, 16, 6, 3), kDark);                                             // buffer tube
    part(p, poly({{28, 13}, {66, 13}, {66, 22}, {28, 22}}), kMetal);                 // receiver
    part(p, rect(30, 10, 52, 3), kDark);                                            // rail
    part(p, poly({{66, 13}, {92, 13}, {92, 21}, {66, 21}}), kDark);                  // handguard
    part(p, rect(92, 15.5, 22, 3), kMetal);                                         // barrel
    part(p, rect(110, 14.5, 6, 5), kDark);                                          // muzzle
    part(p, poly({{46, 22}, {54, 22}, {56, 36}, {49, 37}}), kDark);                  // magazine
    part(p, poly({{34, 22}, {40, 22}, {37, 33}, {32, 32}}), kDark);                  // grip
    part(p, rect(34, 7, 10, 3), kMetal);                                            // sight
}

void akm(QPainter &p)
{
    part(p, poly({{3, 15}, {28, 15}, {28, 21}, {6, 29}, {3, 28}}), kWood);
    part(p, poly({{28, 13}, {64, 13}, {64, 22}, {28, 22}}), kMetal);
    part(p, poly({{64, 14}, {86, 14}, {84, 21}, {64, 21}}), kWood);
    part(p, rect(86, 15.5, 28, 2.5), kMetal);
    part(p, rect(104, 12, 2, 3.5), kDark);                                          // front sight
    part(p, rect(112, 14.5, 5, 4.5), kDark);
    // Two quadratic curves bend the magazine forward, ending in a bottom edge from (62, 35) to
    // (55, 38).
    QPainterPath mag;
    mag.moveTo(44, 22);
    mag.lineTo(52, 22);
    mag.quadTo(56, 30, 62, 35);
    mag.lineTo(55, 38);
    mag.quadTo(48, 31, 44, 22);
    part(p, mag, kDark);
    part(p, poly({{32, 22}, {38, 22}, {35, 33}, {30, 32}}), kWood);
}

void m16a4(QPainter &p)
{
    part(p, poly({{2, 13}, {28, 14}, {28, 22}, {4, 28}, {2, 28}}), kDark);
    part(p, poly({{28, 13}, {62, 13}, {62, 22}, {28, 22}}), kMetal);
    // One closed outline that runs over the top and back along y 10, so the handle is an arch open
    // between its legs at x 36 to 50 and the receiver shows through.
    QPainterPath handle;
    handle.moveTo(32, 13);
    handle.lineTo(34, 7);
    handle.lineTo(52, 7);
    handle.lineTo(54, 13);
    handle.lineTo(50, 13);
    handle.lineTo(49, 10);
    handle.lineTo(37, 10);
    handle.lineTo(36, 13);
    handle.closeSubpath();
    part(p, handle, kDark);                                                         // carry handle
    // The control points at y 11 and y 23 lie outside the ends, so the handguard swells slightly
    // at its middle.
    QPainterPath guard;
    guard.moveTo(62, 13);
    guard.quadTo(76, 11, 90, 14);
    guard.lineTo(90, 21);
    guard.quadTo(76, 23, 62, 22);
    guard.closeSubpath();
    part(p, guard, kDark);
    part(p, rect(90, 16, 26, 2.5), kMetal);
    part(p, rect(98, 10, 2, 6), kDark);                                             // front sight post
    part(p, poly({{44, 22}, {51, 22}, {52, 34}, {45, 35}}), kDark);
    part(p, poly({{33, 22}, {39, 22}, {36, 33}, {31, 32}}), kDark);
}

void scarL(QPainter &p)
{
    part(p, poly({{5, 14}, {30, 14}, {30, 20}, {10, 26}, {5, 26}}), kDark);
    part(p, poly({{28, 11}, {86, 11}, {88, 20}, {28, 22}}), kMetal);               // upper receiver
    part(p, rect(30, 8.5, 56, 2.5), kDark);
    part(p, rect(88, 15, 20, 3), kMetal);
    part(p, poly({{106, 13.5}, {116, 13.5}, {116, 19.5}, {106, 19.5}}), kDark);
    part(p, poly({{48, 21}, {56, 21}, {57, 33}, {50, 34}}), kDark);
    part(p, poly({{36, 21}, {42, 21}, {39, 33}, {34, 32}}), kDark);
    part(p, rect(66, 20, 14, 3), kDark);                                            // lower rail
}

void unp9(QPainter &p)
{
    part(p, poly({{10, 14}, {32, 14}, {32, 19}, {14, 25}, {10, 25}}), kDark);
    part(p, poly({{32, 11}, {86, 11}, {86, 23}, {32, 23}}), kMetal);               // boxy receiver
    part(p, rect(34, 8.5, 40, 2.5), kDark);
    part(p, rect(86, 15, 16, 3), kMetal);
    part(p, rect(100, 13.5, 8, 6), kDark);
    part(p, poly({{56, 23}, {64, 23}, {65, 37}, {58, 37}}), kDark);
    part(p, poly({{40, 23}, {47, 23}, {43, 35}, {38, 34}}), kDark);
}

void thomson(QPainter &p)
{
    part(p, poly({{2, 13}, {30, 15}, {30, 21}, {6, 29}, {2, 28}}), kWood);
    part(p, poly({{30, 13}, {64, 13}, {64, 21}, {30, 21}}), kMetal);
    part(p, rect(64, 14, 30, 5), kDark);                                            // finned barrel
    p.setPen(QPen(kOutline, 0.8));
    // Seven fins at x 66, 70 ... 90, inside the barrel rectangle's 14 to 19 band.
    for (int x = 66; x < 92; x += 4)
        p.drawLine(QPointF(x, 14.5), QPointF(x, 18.5));
    part(p, rect(94, 15, 16, 2.5), kMetal);
    part(p, rect(108, 13.5, 5, 5.5), kDark);                                        // compensator
    part(p, poly({{76, 19}, {82, 19}, {81, 31}, {76, 31}}), kWood);                 // front grip
    part(p, poly({{34, 21}, {40, 21}, {37, 32}, {32, 31}}), kWood);
    // Drawn after the receiver and grip so it covers them; centre (52, 28) with radius 9 reaches y
    // 37, near the bottom edge.
    QPainterPath drum;
    drum.addEllipse(QPointF(52, 28), 9, 9);
    part(p, drum, kDark);                                                           // drum magazine
    // Clearing the brush leaves the centre ring an outline; otherwise the drum's gradient would
    // still fill it.
    p.setPen(QPen(kMetal, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(52, 28), 3, 3);
}

// Each weapon gets a fresh canvas and painter, so pen and brush left by one drawing never reach
// another.
QImage paintWeapon(const std::function<void(QPainter &)> &draw)
{
    QImage img = canvas(kWidth, kHeight);
    QPainter p(&img);
    prepare(p);
    draw(p);
    return img;
}

} // namespace

void addWeaponSheets(std::vector<Sheet> &out)
{
    const std::vector<Weapon> weapons{{"M416", m416},   {"AKM", akm},   {"M16A4", m16a4},
                                      {"SCAR-L", scarL}, {"UNP9", unp9}, {"Thomson", thomson}};
    for (const Weapon &weapon : weapons) {
        // The function is copied into the lambda, so the sheet's paint callback stays valid after
        // the local weapons list is destroyed on return.
        const auto draw = weapon.draw;
        out.push_back({"gun", weapon.name, {kWidth, kHeight}, [draw] { return paintWeapon(draw); }});
    }
}

} // namespace art
