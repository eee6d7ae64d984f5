// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBrush>
#include <QColor>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QRectF>
#include <functional>
#include <vector>

class QPainter;

// Small painting helpers shared by the card pictures, the map pictures and the icons.
namespace ombrevald::paint_kit {

// Paints a w x h picture (logical pixels, antialiased, on background) for a device-pixel ratio.
QPixmap Render(int w, int h, qreal dpr, const std::function<void(QPainter&)>& paint,
               const QColor& background = Qt::transparent);
// The same picture as an image, which any thread may paint.
QImage RenderImage(int w, int h, qreal dpr, const std::function<void(QPainter&)>& paint,
                   const QColor& background = Qt::transparent);

// The colour c with its alpha replaced.
QColor Alpha(QColor c, int alpha);

// Chance from a fixed seed, so that a picture scattered from it looks the same at every start.
class Dice {
 public:
  explicit Dice(quint32 seed) : gen_(seed) {}
  qreal Uniform(qreal lo, qreal hi) { return lo + (hi - lo) * gen_.generateDouble(); }
  int Int(int lo, int hi) { return static_cast<int>(gen_.bounded(lo, hi + 1)); }
  bool Chance(qreal p) { return gen_.generateDouble() < p; }

 private:
  QRandomGenerator gen_;
};

// Fills path with brush and edges it in outline with round joins (no edge when fully transparent).
void Fill(QPainter& p, const QPainterPath& path, const QBrush& brush,
          const QColor& outline = Qt::transparent, qreal width = 1.0);

// A linear gradient from light at from to dark at to.
QLinearGradient Shade(QPointF from, QPointF to, const QColor& light, const QColor& dark);

// A radial gradient from centre_colour at c to edge_colour at radius r.
QRadialGradient RadialShade(QPointF c, qreal r, const QColor& centre_colour,
                            const QColor& edge_colour);

// A disc of radius r round c, without edge, shaded from centre_colour to edge_colour.
void Halo(QPainter& p, QPointF c, qreal r, const QColor& centre_colour, const QColor& edge_colour);

// An open path of straight lines through points, in order.
QPainterPath Polyline(const std::vector<QPointF>& points);

// A closed path of straight lines through points, in order.
QPainterPath Polygon(const std::vector<QPointF>& points);

// An ellipse of radii rx and ry round c.
QPainterPath Ellipse(QPointF c, qreal rx, qreal ry);

// The rectangle r with its corners rounded by radius.
QPainterPath RoundedRect(const QRectF& r, qreal radius);

// A star of points tips round c, its first tip straight up when rotation_deg is 0.
QPainterPath StarPath(QPointF c, qreal outer, qreal inner, int points, qreal rotation_deg = 0);

// A rough stone: `corners` points round c on the rx x ry ellipse, each distance scaled by lo..hi.
QPainterPath RoughBlob(Dice& dice, QPointF c, qreal rx, qreal ry, int corners, qreal lo, qreal hi);

}  // namespace ombrevald::paint_kit
