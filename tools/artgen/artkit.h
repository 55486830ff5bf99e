#pragma once

// Drawing kit shared by the scene's image painters: the theme palette, blank
// canvases, soft glows and the geometric word mark. Everything is drawn with
// paths (no fonts), so the pictures come out the same on every machine.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <functional>
#include <vector>

namespace art {

// Theme colours of the scene, plus a few shades the pictures need between them.
namespace pal {
inline const QColor black{0x00, 0x00, 0x00};
inline const QColor gray0{0x1a, 0x1a, 0x1a};
inline const QColor gray1{0x3c, 0x3c, 0x3c};
inline const QColor gray2{0x96, 0x96, 0x96};
inline const QColor gray3{0xd1, 0xd1, 0xd1};
inline const QColor blue{0x09, 0x34, 0x7f};
inline const QColor blueLight{0x3a, 0x78, 0xe0};
inline const QColor orange{0xcf, 0x3e, 0x00};
inline const QColor orangeHot{0xff, 0x62, 0x1c};
inline const QColor white{0xff, 0xff, 0xff};
inline const QColor ink{0x0c, 0x0c, 0x0c};
} // namespace pal

QColor withAlpha(QColor c, int alpha);

// A transparent ARGB canvas.
QImage canvas(int w, int h);

// A painter with anti-aliasing on, for the given canvas.
void prepare(QPainter &p);

// Blurs a premultiplied ARGB image in place (three box passes, close to a
// Gaussian of the given radius).
void blur(QImage &img, int radius);

// Paints a soft glow of the shape: the shape filled with the colour on a
// scratch layer, blurred, and drawn under whatever comes next.
void glow(QPainter &p, const QSize &size, const QPainterPath &shape, const QColor &c, int radius);

// A stroked polyline (or any path) turned into a fillable outline.
QPainterPath strokeOf(const QPainterPath &path, qreal width,
                      Qt::PenCapStyle cap = Qt::FlatCap, Qt::PenJoinStyle join = Qt::MiterJoin);

// An open path through the points, in order.
QPainterPath polyline(std::initializer_list<QPointF> pts);

// The product word mark "MARLO" in angular strokes, letter height h, its top
// left corner at (x, y), slanted forward. Returns the fillable outline.
QPainterPath wordMark(qreal x, qreal y, qreal h);

// The product emblem: two stacked chevrons inside a notched frame, fitted
// into the given square.
void paintEmblem(QPainter &p, const QRectF &box, const QColor &frame, const QColor &accent);

// One image of the scene: its resource group ("" for the top image folder),
// its file name and its painter.
struct Sheet {
    QString group;
    QString file;
    QSize size;
    std::function<QImage()> paint;
};

void addChromeSheets(std::vector<Sheet> &out);
void addIconSheets(std::vector<Sheet> &out);
void addMouseSheets(std::vector<Sheet> &out);
void addPageSheets(std::vector<Sheet> &out);
void addWeaponSheets(std::vector<Sheet> &out);

} // namespace art
