// SPDX-License-Identifier: GPL-3.0-or-later
#include "paint_kit.h"

#include <dlfcn.h>

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QtMath>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace ombrevald::paint_kit {

QPixmap Render(int w, int h, qreal dpr, const std::function<void(QPainter&)>& paint,
               const QColor& background) {
  // Handed over, the image becomes the pixmap's own pixels without a copy.
  return QPixmap::fromImage(RenderImage(w, h, dpr, paint, background));
}

QImage RenderImage(int w, int h, qreal dpr, const std::function<void(QPainter&)>& paint,
                   const QColor& background) {
  const qreal ratio = dpr > 0 ? dpr : 1.0;
  QImage image(qCeil(w * ratio), qCeil(h * ratio), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(background);
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  paint(p);
  p.end();
  return image;
}

QColor Alpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

void Fill(QPainter& p, const QPainterPath& path, const QBrush& brush, const QColor& outline,
          qreal width) {
  p.setBrush(brush);
  if (outline.alpha() == 0) {
    p.setPen(Qt::NoPen);
  } else {
    p.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  }
  p.drawPath(path);
}

QLinearGradient Shade(QPointF from, QPointF to, const QColor& light, const QColor& dark) {
  QLinearGradient g(from, to);
  g.setColorAt(0, light);
  g.setColorAt(1, dark);
  return g;
}

QRadialGradient RadialShade(QPointF c, qreal r, const QColor& centre_colour,
                            const QColor& edge_colour) {
  QRadialGradient g(c, r);
  g.setColorAt(0, centre_colour);
  g.setColorAt(1, edge_colour);
  return g;
}

void Halo(QPainter& p, QPointF c, qreal r, const QColor& centre_colour, const QColor& edge_colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(RadialShade(c, r, centre_colour, edge_colour));
  p.drawEllipse(c, r, r);
}

QPainterPath Polyline(const std::vector<QPointF>& points) {
  QPainterPath path;
  for (size_t i = 0; i < points.size(); ++i) {
    if (i == 0) {
      path.moveTo(points[i]);
    } else {
      path.lineTo(points[i]);
    }
  }
  return path;
}

QPainterPath Polygon(const std::vector<QPointF>& points) {
  QPainterPath path = Polyline(points);
  path.closeSubpath();
  return path;
}

QPainterPath Ellipse(QPointF c, qreal rx, qreal ry) {
  QPainterPath path;
  path.addEllipse(c, rx, ry);
  return path;
}

QPainterPath RoundedRect(const QRectF& r, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

QPainterPath StarPath(QPointF c, qreal outer, qreal inner, int points, qreal rotation_deg) {
  std::vector<QPointF> tips;
  for (int i = 0; i < points * 2; ++i) {
    const qreal r = (i % 2 == 0) ? outer : inner;
    const qreal a = qDegreesToRadians(rotation_deg - 90.0 + 180.0 * i / points);
    tips.emplace_back(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
  }
  return Polygon(tips);
}

QPainterPath RoughBlob(Dice& dice, QPointF c, qreal rx, qreal ry, int corners, qreal lo, qreal hi) {
  std::vector<QPointF> points;
  const qreal start = dice.Uniform(0, 2 * M_PI);
  for (int i = 0; i < corners; ++i) {
    const qreal a = start + 2 * M_PI * i / corners;
    const qreal k = dice.Uniform(lo, hi);
    points.emplace_back(c.x() + rx * k * std::cos(a), c.y() + ry * k * std::sin(a));
  }
  return Polygon(points);
}

}  // namespace ombrevald::paint_kit

// The style draws each rounded corner of a bordered box (the level tabs') as two arcs of an
// eighth of a turn, and that angle's sine and cosine would be the first the system's maths
// library is asked for before the first window shows: the one call brings some 250 kB of its
// code and tables into memory. The program answers that angle itself, with the correctly
// rounded values the library gives for it, and asks the library for every other.
extern "C" void sincos(double x, double* sine, double* cosine) noexcept {
  constexpr double kEighthTurn = 0x1.921fb54442d18p-1;  // pi / 4, rounded
  constexpr double kSine = 0x1.6a09e667f3bccp-1, kCosine = 0x1.6a09e667f3bcdp-1;
  if (x == kEighthTurn || x == -kEighthTurn) {
    *sine = x > 0 ? kSine : -kSine;
    *cosine = kCosine;
    return;
  }
  using SineAndCosine = void (*)(double, double*, double*);
  static const auto library = reinterpret_cast<SineAndCosine>(dlsym(RTLD_NEXT, "sincos"));
  if (!library) std::abort();
  library(x, sine, cosine);
}
