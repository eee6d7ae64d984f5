#include "card_pictures.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRawFont>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "card_table.h"
#include "emoji_figures.h"
#include "paint_kit.h"

namespace {

using ombrevald::paint_kit::Alpha;
using ombrevald::paint_kit::Dice;
using ombrevald::paint_kit::Ellipse;
using ombrevald::paint_kit::Fill;
using ombrevald::paint_kit::Polygon;
using ombrevald::paint_kit::Polyline;
using ombrevald::paint_kit::RadialShade;
using ombrevald::paint_kit::Render;
using ombrevald::paint_kit::RenderImage;
using ombrevald::paint_kit::RoughBlob;
using ombrevald::paint_kit::RoundedRect;
using ombrevald::paint_kit::Shade;
using ombrevald::paint_kit::StarPath;

// ---------------------------------------------------------------------------------------------
// Colours, dice and small shapes

QColor Mix(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(
      a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
      a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

void Glow(QPainter& p, QPointF c, qreal r, const QColor& colour) {
  QRadialGradient g(c, r);
  g.setColorAt(0, colour);
  g.setColorAt(0.45, Alpha(colour, colour.alpha() / 3));
  g.setColorAt(1, Alpha(colour, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, r, r);
}

void Sparkle(QPainter& p, QPointF c, qreal r, const QColor& colour = QColor(255, 250, 220)) {
  Glow(p, c, r * 1.4, Alpha(colour, 110));
  p.setBrush(colour);
  p.drawPath(StarPath(c, r, r * 0.2, 4, 0));
}

void GroundShadow(QPainter& p, QPointF c, qreal rx, qreal ry, int alpha = 150) {
  p.save();
  p.translate(c);
  p.scale(1.0, ry / rx);
  QRadialGradient g(QPointF(0, 0), rx);
  g.setColorAt(0, QColor(0, 0, 0, alpha));
  g.setColorAt(0.6, QColor(0, 0, 0, alpha / 2));
  g.setColorAt(1, QColor(0, 0, 0, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(QPointF(0, 0), rx, rx);
  p.restore();
}

// A rough stone outline around c.
QPainterPath RockBlob(Dice& dice, QPointF c, qreal rx, qreal ry, int corners = 7) {
  return RoughBlob(dice, c, rx, ry, corners, 0.75, 1.1);
}

// Maps a 100 x 100 design square, standing on the bottom edge of box and centred in it, so
// that figures are drawn in one set of coordinates whatever their size on the card.
class DesignSpace {
 public:
  DesignSpace(QPainter& p, const QRectF& box) : p_(p) {
    p_.save();
    const qreal s = std::min(box.width(), box.height()) / 100.0;
    p_.translate(box.center().x() - 50.0 * s, box.bottom() - 100.0 * s);
    p_.scale(s, s);
  }
  ~DesignSpace() { p_.restore(); }
  DesignSpace(const DesignSpace&) = delete;
  DesignSpace& operator=(const DesignSpace&) = delete;

 private:
  QPainter& p_;
};

// ---------------------------------------------------------------------------------------------
// Emoji figures

using Look = ombrevald::EmojiLook;

constexpr Qt::Alignment kStanding = Qt::AlignHCenter | Qt::AlignBottom;

// Draws an emoji fitted into box; false when the font cannot show it.
bool Emoji(QPainter& p, const char* utf8, const QRectF& box, Qt::Alignment align = kStanding,
           Look look = Look::kNatural, qreal angle = 0) {
  return ombrevald::DrawEmoji(p, QString::fromUtf8(utf8), box, align, look, angle);
}

// A prop is a small extra of a scene: one that the font cannot show is simply left out.
void Prop(QPainter& p, const char* utf8, const QRectF& box, Qt::Alignment align = kStanding,
          Look look = Look::kNatural, qreal angle = 0) {
  Emoji(p, utf8, box, align, look, angle);
}

// ---------------------------------------------------------------------------------------------
// Backdrops. Each fills the whole illustration area r.

const QRectF kArt(6, 6, 88, 138);  // the framed illustration area of a card
constexpr qreal kGround = 130;     // where the figures of a scene stand

void Stalactites(QPainter& p, const QRectF& r, Dice& dice, const QColor& rock, int count) {
  for (int i = 0; i < count; ++i) {
    const qreal x = r.left() + (i + dice.Uniform(0.15, 0.85)) * r.width() / count;
    const qreal len = dice.Uniform(7, 22);
    const qreal w = dice.Uniform(4, 9);
    QPainterPath spike;
    spike.moveTo(x - w / 2, r.top() - 1);
    spike.quadTo(x - w * 0.2, r.top() + len * 0.6, x, r.top() + len);
    spike.quadTo(x + w * 0.25, r.top() + len * 0.6, x + w / 2, r.top() - 1);
    spike.closeSubpath();
    Fill(p, spike, Shade({x - w / 2, 0}, {x + w / 2, 0}, rock.lighter(125), rock.darker(210)));
  }
  const QLinearGradient ceiling =
      Shade(r.topLeft(), r.topLeft() + QPointF(0, 14), QColor(0, 0, 0, 170), QColor(0, 0, 0, 0));
  p.fillRect(QRectF(r.left(), r.top(), r.width(), 14), ceiling);
}

// A wavy floor from y = top down to the bottom of r.
QPainterPath FloorPath(const QRectF& r, qreal top, Dice& dice) {
  QPainterPath floor;
  floor.moveTo(r.left() - 1, top + dice.Uniform(-3, 3));
  const int waves = 3;
  for (int i = 1; i <= waves; ++i) {
    const qreal x = r.left() - 1 + (r.width() + 2) * i / waves;
    const qreal cx = x - (r.width() + 2) / waves / 2;
    floor.quadTo(cx, top + dice.Uniform(-5, 3), x, top + dice.Uniform(-3, 3));
  }
  floor.lineTo(r.right() + 1, r.bottom() + 1);
  floor.lineTo(r.left() - 1, r.bottom() + 1);
  floor.closeSubpath();
  return floor;
}

struct CaveColours {
  QColor rock;
  QColor floor;
  QColor light;  // a lamp or fire glow in the middle of the scene (alpha 0: none)
};

void PaintCave(QPainter& p, const QRectF& r, quint32 seed, const CaveColours& c) {
  Dice dice(seed);
  QLinearGradient back(r.topLeft(), r.bottomLeft());
  back.setColorAt(0, c.rock.darker(280));
  back.setColorAt(0.6, c.rock.darker(110));
  back.setColorAt(1, c.rock.darker(170));
  p.fillRect(r, back);
  for (int i = 0; i < 26; ++i) {
    const QPointF centre(dice.Uniform(r.left() - 4, r.right() + 4),
                         dice.Uniform(r.top() + 6, r.top() + r.height() * 0.8));
    const qreal rx = dice.Uniform(6, 15);
    const qreal ry = rx * dice.Uniform(0.55, 0.95);
    QColor shade =
        dice.Chance(0.5) ? c.rock.lighter(dice.Int(106, 128)) : c.rock.darker(dice.Int(115, 150));
    const qreal depth = (centre.y() - r.top()) / r.height();
    shade = Mix(shade.darker(200), shade, std::min(1.0, depth * 1.4));
    Fill(p, RockBlob(dice, centre, rx, ry),
         Shade(centre - QPointF(rx, ry), centre + QPointF(rx, ry), Alpha(shade.lighter(118), 190),
               Alpha(shade.darker(135), 190)),
         Alpha(c.rock.darker(260), 90), 0.6);
  }
  if (c.light.alpha() > 0)
    Glow(p, QPointF(r.center().x(), r.top() + r.height() * 0.6), 62, c.light);
  Stalactites(p, r, dice, c.rock, 6);
  const QPainterPath floor = FloorPath(r, r.top() + r.height() * 0.78, dice);
  const QLinearGradient fg = Shade(QPointF(0, r.top() + r.height() * 0.75), QPointF(0, r.bottom()),
                                   c.floor.lighter(112), c.floor.darker(190));
  Fill(p, floor, fg, c.floor.darker(200), 0.8);
  p.save();
  p.setClipPath(floor);
  for (int i = 0; i < 16; ++i) {
    const QPointF at(dice.Uniform(r.left(), r.right()),
                     dice.Uniform(r.top() + r.height() * 0.8, r.bottom()));
    const qreal rx = dice.Uniform(1.2, 3.5);
    Fill(p, RockBlob(dice, at, rx, rx * 0.6, 6),
         dice.Chance(0.5) ? c.floor.lighter(130) : c.floor.darker(150));
  }
  p.restore();
}

// Fills the floor of r from floor_top down, light at its top and dark at the bottom; returns it.
QRectF FloorBand(QPainter& p, const QRectF& r, qreal floor_top, const QColor& light,
                 const QColor& dark) {
  const QRectF floor(r.left(), floor_top, r.width(), r.bottom() - floor_top);
  p.fillRect(floor, Shade(floor.topLeft(), floor.bottomLeft(), light, dark));
  return floor;
}

void PaintHall(QPainter& p, const QRectF& r, quint32 seed, const QColor& stone,
               const QColor& light = QColor(255, 220, 160, 70)) {
  Dice dice(seed);
  p.fillRect(r, stone.darker(320));
  const qreal floor_top = r.top() + r.height() * 0.76;
  const qreal row_h = 10;
  for (int row = 0; r.top() + row * row_h < floor_top; ++row) {
    const qreal y = r.top() + row * row_h;
    qreal x = r.left() - (row % 2 == 0 ? 0 : 10);
    while (x < r.right()) {
      const qreal w = dice.Uniform(15, 25);
      const QRectF block(x + 0.6, y + 0.6, w - 1.2, row_h - 1.2);
      const QColor c = stone.darker(dice.Int(100, 140));
      const QPainterPath path = RoundedRect(block, 1.2);
      Fill(p, path, Shade(block.topLeft(), block.bottomLeft(), c.lighter(112), c.darker(125)));
      x += w;
    }
  }
  Glow(p, QPointF(r.center().x(), r.top() + 30), 70, light);
  const QRectF floor = FloorBand(p, r, floor_top, stone.darker(150), stone.darker(300));
  p.save();
  p.setClipRect(floor);
  p.setPen(QPen(Alpha(stone.darker(400), 200), 0.8));
  const QPointF vanish(r.center().x(), floor_top - 60);
  for (int i = -4; i <= 4; ++i) {
    const QPointF bottom(r.center().x() + i * 22.0, r.bottom());
    const qreal t = (floor_top - vanish.y()) / (bottom.y() - vanish.y());
    p.drawLine(vanish + (bottom - vanish) * t, bottom);
  }
  for (qreal y = floor_top + 3, step = 3; y < r.bottom(); step *= 1.5, y += step) {
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  }
  p.restore();
  p.setPen(QPen(Alpha(stone.lighter(130), 120), 0.8));
  p.drawLine(QPointF(r.left(), floor_top), QPointF(r.right(), floor_top));
}

// A banner hanging from the top of the hall.
void Banner(QPainter& p, const QRectF& b, const QColor& cloth, const QColor& trim) {
  const QPainterPath flag = Polygon({b.topLeft(), b.topRight(), QPointF(b.right(), b.bottom()),
                                     QPointF(b.center().x(), b.bottom() - b.width() * 0.45),
                                     QPointF(b.left(), b.bottom())});
  Fill(p, flag, Shade(b.topLeft(), b.topRight(), cloth.lighter(120), cloth.darker(160)), trim, 0.9);
  p.setPen(QPen(trim.darker(150), 1.6));
  p.drawLine(QPointF(b.left() - 2, b.top()), QPointF(b.right() + 2, b.top()));
  Fill(p,
       StarPath(QPointF(b.center().x(), b.top() + b.height() * 0.38), b.width() * 0.25,
                b.width() * 0.1, 5, 0),
       trim);
}

void Fir(QPainter& p, qreal x, qreal base, qreal height, const QColor& colour) {
  const qreal w = height * 0.42;
  p.setPen(Qt::NoPen);
  p.setBrush(colour.darker(130));
  p.drawRect(QRectF(x - w * 0.06, base - height * 0.15, w * 0.12, height * 0.15));
  for (int tier = 0; tier < 3; ++tier) {
    const qreal bottom = base - height * (0.12 + tier * 0.24);
    const qreal half = w * (0.5 - tier * 0.12);
    QPolygonF tri;
    tri << QPointF(x - half, bottom) << QPointF(x + half, bottom)
        << QPointF(x, bottom - height * 0.42);
    p.setBrush(colour);
    p.drawPolygon(tri);
  }
}

void PaintForest(QPainter& p, const QRectF& r, quint32 seed) {
  Dice dice(seed);
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  sky.setColorAt(0, QColor(18, 38, 52));
  sky.setColorAt(0.55, QColor(92, 128, 104));
  sky.setColorAt(0.8, QColor(150, 160, 110));
  p.fillRect(r, sky);
  Glow(p, QPointF(r.right() - 20, r.top() + 52), 40, QColor(255, 240, 190, 150));
  const QColor layers[] = {QColor(70, 104, 90), QColor(42, 74, 58), QColor(22, 46, 32)};
  for (int layer = 0; layer < 3; ++layer) {
    const qreal base = r.top() + r.height() * (0.68 + layer * 0.06);
    for (int i = 0; i < 6 - layer; ++i) {
      const qreal x = r.left() + dice.Uniform(-6, r.width() + 6);
      Fir(p, x, base + dice.Uniform(-3, 3), dice.Uniform(45, 70) + layer * 14, layers[layer]);
    }
  }
  const QPainterPath ground = FloorPath(r, r.top() + r.height() * 0.8, dice);
  Fill(p, ground,
       Shade({0, r.top() + r.height() * 0.8}, {0, r.bottom()}, QColor(58, 96, 44),
             QColor(22, 44, 20)));
  p.setPen(QPen(QColor(90, 140, 60), 0.8));
  for (int i = 0; i < 22; ++i) {
    const QPointF at(dice.Uniform(r.left(), r.right()),
                     dice.Uniform(r.top() + r.height() * 0.84, r.bottom()));
    p.drawLine(at, at + QPointF(-1.2, -3));
    p.drawLine(at, at + QPointF(1.2, -3.4));
  }
  for (int i = 0; i < 7; ++i) {
    Glow(p, QPointF(dice.Uniform(r.left(), r.right()), dice.Uniform(r.top() + 40, r.bottom() - 30)),
         2.5, QColor(230, 255, 140, 200));
  }
}

void PaintPond(QPainter& p, const QRectF& r, quint32 seed) {
  Dice dice(seed);
  const qreal shore = r.top() + r.height() * 0.5;
  p.fillRect(r,
             Shade(r.topLeft(), QPointF(r.left(), shore), QColor(14, 32, 24), QColor(34, 70, 40)));
  p.setPen(QPen(QColor(40, 90, 40), 1.4));
  for (int i = 0; i < 14; ++i) {
    const qreal x = r.left() + dice.Uniform(0, r.width());
    const qreal h = dice.Uniform(25, 55);
    const qreal bend = dice.Uniform(-5, 5);
    QPainterPath reed;
    reed.moveTo(x, shore + 4);
    reed.quadTo(x + bend * 0.3, shore - h * 0.5, x + bend, shore - h);
    p.setBrush(Qt::NoBrush);
    p.drawPath(reed);
    if (dice.Chance(0.4)) {
      p.save();
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(110, 70, 40));
      p.drawRoundedRect(QRectF(x + bend * 0.85 - 1.5, shore - h * 0.92, 3, 8), 1.5, 1.5);
      p.restore();
    }
  }
  QRectF water(r.left(), shore, r.width(), r.bottom() - shore);
  const QLinearGradient wg =
      Shade(water.topLeft(), water.bottomLeft(), QColor(50, 110, 115), QColor(10, 38, 50));
  p.fillRect(water, wg);
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 9; ++i) {
    const QPointF at(dice.Uniform(r.left(), r.right()), dice.Uniform(shore + 6, r.bottom()));
    const qreal rx = dice.Uniform(5, 14);
    p.setPen(QPen(QColor(170, 220, 220, 70), 0.8));
    p.drawEllipse(at, rx, rx * 0.25);
  }
  for (int i = 0; i < 4; ++i) {
    const QPointF at(dice.Uniform(r.left() + 6, r.right() - 6),
                     dice.Uniform(shore + 8, r.bottom() - 30));
    const qreal rx = dice.Uniform(7, 10);
    QPainterPath pad;
    pad.moveTo(at);
    pad.arcTo(QRectF(at.x() - rx, at.y() - rx * 0.4, rx * 2, rx * 0.8), dice.Uniform(0, 90) + 20,
              320);
    pad.closeSubpath();
    Fill(p, pad,
         Shade(at - QPointF(rx, 0), at + QPointF(rx, 0), QColor(80, 160, 70), QColor(30, 90, 40)),
         QColor(20, 60, 25), 0.6);
  }
}

void PaintNight(QPainter& p, const QRectF& r, quint32 seed, QPointF moon, qreal moon_r) {
  Dice dice(seed);
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  sky.setColorAt(0, QColor(6, 8, 34));
  sky.setColorAt(0.7, QColor(44, 32, 84));
  sky.setColorAt(1, QColor(70, 44, 96));
  p.fillRect(r, sky);
  for (int i = 0; i < 34; ++i) {
    const QPointF at(dice.Uniform(r.left(), r.right()),
                     dice.Uniform(r.top(), r.top() + r.height() * 0.75));
    const qreal s = dice.Uniform(0.3, 0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 230, dice.Int(120, 255)));
    p.drawEllipse(at, s, s);
  }
  Sparkle(p, QPointF(r.left() + 14, r.top() + 18), 3);
  Sparkle(p, QPointF(r.right() - 30, r.top() + 60), 2.2);
  Glow(p, moon, moon_r * 3, QColor(255, 250, 210, 90));
  const QRadialGradient mg = RadialShade(moon - QPointF(moon_r * 0.3, moon_r * 0.3), moon_r * 1.3,
                                         QColor(255, 253, 235), QColor(220, 210, 160));
  p.setBrush(mg);
  p.drawEllipse(moon, moon_r, moon_r);
  p.setBrush(QColor(190, 180, 130, 90));
  p.drawEllipse(moon + QPointF(moon_r * 0.3, moon_r * 0.1), moon_r * 0.22, moon_r * 0.22);
  p.drawEllipse(moon + QPointF(-moon_r * 0.25, moon_r * 0.4), moon_r * 0.14, moon_r * 0.14);
  p.drawEllipse(moon + QPointF(-moon_r * 0.1, -moon_r * 0.4), moon_r * 0.12, moon_r * 0.12);
  QPainterPath hills = FloorPath(r, r.top() + r.height() * 0.8, dice);
  Fill(p, hills,
       Shade({0, r.top() + r.height() * 0.78}, {0, r.bottom()}, QColor(34, 24, 56),
             QColor(10, 8, 22)));
}

void PaintMeadow(QPainter& p, const QRectF& r, quint32 seed) {
  Dice dice(seed);
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  sky.setColorAt(0, QColor(90, 160, 225));
  sky.setColorAt(0.7, QColor(200, 228, 240));
  p.fillRect(r, sky);
  Glow(p, QPointF(r.left() + 18, r.top() + 18), 26, QColor(255, 250, 200, 230));
  p.setBrush(QColor(255, 248, 200));
  p.drawEllipse(QPointF(r.left() + 18, r.top() + 18), 7, 7);
  p.setBrush(QColor(255, 255, 255, 220));
  for (int i = 0; i < 2; ++i) {
    const QPointF at(r.left() + 40 + i * 28, r.top() + 22 + i * 12);
    p.drawEllipse(at, 10, 4.5);
    p.drawEllipse(at + QPointF(-6, 1), 6, 4);
    p.drawEllipse(at + QPointF(5, -2), 6, 5);
  }
  const QColor greens[] = {QColor(120, 170, 90), QColor(80, 140, 60)};
  for (int layer = 0; layer < 2; ++layer) {
    const qreal top = r.top() + r.height() * (0.58 + layer * 0.16);
    QPainterPath hill;
    hill.moveTo(r.left() - 2, top + 10);
    hill.cubicTo(r.left() + 20, top - 12 + layer * 6, r.left() + 50, top + 8, r.right() + 2,
                 top - 4);
    hill.lineTo(r.right() + 2, r.bottom() + 1);
    hill.lineTo(r.left() - 2, r.bottom() + 1);
    hill.closeSubpath();
    Fill(p, hill,
         Shade({0, top - 8}, {0, r.bottom()}, greens[layer].lighter(110),
               greens[layer].darker(150)));
  }
  const QColor petals[] = {QColor(255, 230, 90), QColor(255, 255, 255), QColor(240, 120, 160)};
  for (int i = 0; i < 18; ++i) {
    const QPointF at(dice.Uniform(r.left(), r.right()),
                     dice.Uniform(r.top() + r.height() * 0.8, r.bottom()));
    p.setBrush(petals[i % 3]);
    p.drawEllipse(at, 1.1, 1.1);
  }
}

void PaintTreasury(QPainter& p, const QRectF& r, quint32 seed, const QColor& glow) {
  Dice dice(seed);
  QRadialGradient base(QPointF(r.center().x(), r.top() + r.height() * 0.62), r.height() * 0.75);
  base.setColorAt(0, glow.darker(130));
  base.setColorAt(0.5, glow.darker(300));
  base.setColorAt(1, QColor(18, 10, 6));
  p.fillRect(r, base);
  const QPointF hub(r.center().x(), r.top() + r.height() * 0.6);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 16; ++i) {
    const qreal a = 2 * M_PI * i / 16 + 0.1;
    QPolygonF ray;
    ray << hub << hub + QPointF(120 * std::cos(a - 0.07), 120 * std::sin(a - 0.07))
        << hub + QPointF(120 * std::cos(a + 0.07), 120 * std::sin(a + 0.07));
    p.setBrush(Alpha(glow.lighter(130), 34));
    p.drawPolygon(ray);
  }
  const qreal floor_top = r.top() + r.height() * 0.8;
  FloorBand(p, r, floor_top, QColor(70, 40, 20, 230), QColor(20, 10, 5));
  Glow(p, QPointF(r.center().x(), floor_top + 6), 40, Alpha(glow, 120));
  for (int i = 0; i < 9; ++i) {
    Sparkle(p,
            QPointF(dice.Uniform(r.left() + 5, r.right() - 5),
                    dice.Uniform(r.top() + 8, r.bottom() - 20)),
            dice.Uniform(1.5, 3.2));
  }
}

void PaintWood(QPainter& p, const QRectF& r, quint32 seed) {
  Dice dice(seed);
  const qreal floor_top = r.top() + r.height() * 0.78;
  for (qreal x = r.left() - 3; x < r.right(); x += 12) {
    const QColor c = QColor(112, 72, 40).darker(dice.Int(100, 135));
    const QRectF plank(x, r.top(), 12, floor_top - r.top());
    p.fillRect(plank, Shade(plank.topLeft(), plank.topRight(), c.lighter(115), c.darker(118)));
    p.setPen(QPen(Alpha(c.darker(170), 130), 0.6));
    for (int g = 0; g < 3; ++g) {
      const qreal gx = x + dice.Uniform(2, 10);
      QPainterPath grain;
      grain.moveTo(gx, r.top());
      grain.cubicTo(gx + dice.Uniform(-2, 2), r.top() + 40, gx + dice.Uniform(-2, 2), r.top() + 70,
                    gx, floor_top);
      p.setBrush(Qt::NoBrush);
      p.drawPath(grain);
    }
    p.setPen(QPen(QColor(30, 16, 8), 1));
    p.drawLine(QPointF(x, r.top()), QPointF(x, floor_top));
  }
  for (const qreal y : {r.top() + 22.0, floor_top - 26.0}) {
    const QRectF beam(r.left(), y, r.width(), 8);
    p.fillRect(beam,
               Shade(beam.topLeft(), beam.bottomLeft(), QColor(96, 60, 32), QColor(52, 30, 14)));
    p.setBrush(QColor(40, 40, 44));
    p.setPen(Qt::NoPen);
    for (qreal x = r.left() + 3; x < r.right(); x += 12) p.drawEllipse(QPointF(x, y + 4), 1, 1);
  }
  Glow(p, QPointF(r.center().x(), r.top() + r.height() * 0.5), 60, QColor(255, 190, 90, 90));
  FloorBand(p, r, floor_top, QColor(120, 80, 44), QColor(50, 28, 12));
  p.setPen(QPen(QColor(40, 22, 10), 0.8));
  for (qreal y = floor_top, step = 3; y < r.bottom(); step *= 1.45, y += step) {
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  }
}

void PaintArcane(QPainter& p, const QRectF& r, quint32 seed, const QColor& hue) {
  Dice dice(seed);
  p.fillRect(r, Shade(r.topLeft(), r.bottomLeft(), hue.darker(520), hue.darker(330)));
  Glow(p, QPointF(r.center().x(), r.top() + r.height() * 0.5), 62, Alpha(hue, 170));
  const qreal floor_top = r.top() + r.height() * 0.8;
  FloorBand(p, r, floor_top, QColor(40, 36, 50), QColor(12, 10, 18));
  const QPointF c(r.center().x(), kGround - 1);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Alpha(hue.lighter(170), 220), 0.9));
  p.drawEllipse(c, 38, 8.5);
  p.drawEllipse(c, 31, 6.5);
  p.setPen(QPen(Alpha(hue.lighter(190), 230), 1.1));
  for (int i = 0; i < 14; ++i) {
    const qreal a = 2 * M_PI * i / 14;
    const QPointF at(c.x() + 34.5 * std::cos(a), c.y() + 7.5 * std::sin(a));
    p.drawLine(at + QPointF(-1, -1), at + QPointF(1, 1));
    if (i % 2 == 0) p.drawLine(at + QPointF(1, -1), at + QPointF(-0.3, 0.3));
  }
  for (int i = 0; i < 16; ++i) {
    const QPointF at(dice.Uniform(r.left() + 4, r.right() - 4),
                     dice.Uniform(r.top() + 6, floor_top));
    Glow(p, at, dice.Uniform(1.5, 3), Alpha(hue.lighter(180), 220));
  }
}

void PaintMist(QPainter& p, const QRectF& r, quint32 seed) {
  Dice dice(seed);
  p.fillRect(r, Shade(r.topLeft(), r.bottomLeft(), QColor(10, 16, 28), QColor(40, 56, 72)));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 4; ++i) {
    const qreal x = r.left() + 8 + i * 23 + dice.Uniform(-3, 3);
    const qreal h = dice.Uniform(14, 22);
    Fill(p, RoundedRect(QRectF(x - 6, kGround - 18 - h, 12, h + 8), 5.5), QColor(28, 36, 48));
  }
  const qreal floor_top = r.top() + r.height() * 0.82;
  FloorBand(p, r, floor_top, QColor(30, 38, 46), QColor(10, 14, 18));
  for (int i = 0; i < 7; ++i) {
    const QPointF at(dice.Uniform(r.left(), r.right()), dice.Uniform(r.top() + 40, r.bottom()));
    Glow(p, at, dice.Uniform(22, 38), QColor(190, 215, 235, 50));
  }
}

// ---------------------------------------------------------------------------------------------
// Figures of our own, drawn in a 100 x 100 design square standing on its bottom edge. Some are
// the only picture of their kind (there is no emoji for a chest or a flying carpet); the rest
// stand in for the emoji when the font is missing.

struct FigureLook {
  enum Head { kHood, kPointyHat, kHelm, kHair, kCurls };
  enum Held { kNothing, kStaff, kOrbStaff, kSword, kBow, kPick, kClub };
  QColor robe;
  QColor skin = QColor(236, 192, 150);
  QColor hair = QColor(90, 60, 36);
  Head head = kHair;
  Held held = kNothing;
  bool beard = false;
  bool mask = false;
  bool pointed_ears = false;
  QColor eyes = QColor(30, 20, 20);
  bool glowing_eyes = false;
  bool shield = false;
  qreal width = 1.0;   // 1: a man's build
  qreal height = 1.0;  // 1: a man's height
};

void DrawHumanoid(QPainter& p, const QRectF& box, const FigureLook& look) {
  DesignSpace space(p, box);
  p.translate(50, 100);
  p.scale(look.width, look.height);
  p.translate(-50, -100);
  const QColor outline = look.robe.darker(300);
  // held things behind the body
  if (look.held == FigureLook::kStaff || look.held == FigureLook::kOrbStaff ||
      look.held == FigureLook::kClub) {
    const bool club = look.held == FigureLook::kClub;
    const QPainterPath staff = Polyline({QPointF(80, club ? 40 : 12), {77, 99}});
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 44, 22), club ? 7 : 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(staff);
    if (club) {
      Dice dice(7);
      Fill(p, RockBlob(dice, QPointF(80, 38), 9, 12), QColor(96, 64, 34), QColor(40, 24, 10), 1.2);
    } else if (look.held == FigureLook::kOrbStaff) {
      Glow(p, QPointF(80, 10), 14, QColor(255, 80, 60, 200));
      p.setBrush(QColor(255, 140, 110));
      p.drawEllipse(QPointF(80, 10), 5, 5);
    } else {
      p.setPen(QPen(QColor(70, 44, 22), 3.2, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(74, 6, 10, 10), 0, 180 * 16);
    }
  }
  if (look.held == FigureLook::kBow) {
    QPainterPath bow;
    bow.moveTo(74, 18);
    bow.quadTo(98, 55, 74, 92);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 74, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(bow);
    p.setPen(QPen(QColor(230, 230, 210), 0.8));
    p.drawLine(QPointF(74, 18), QPointF(74, 92));
  }
  if (look.held == FigureLook::kPick) {
    p.setPen(QPen(QColor(110, 70, 34), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(62, 96), QPointF(86, 30));
    QPainterPath head;
    head.moveTo(70, 34);
    head.quadTo(86, 20, 104, 32);
    head.quadTo(88, 26, 72, 40);
    head.closeSubpath();
    Fill(p, head, Shade({70, 20}, {100, 40}, QColor(210, 214, 222), QColor(90, 96, 110)),
         QColor(40, 40, 50), 1);
  }
  // ears
  if (look.pointed_ears) {
    for (const int side : {-1, 1}) {
      const QPainterPath ear = Polygon(
          {QPointF(50 + side * 9, 24), QPointF(50 + side * 22, 16), QPointF(50 + side * 9, 31)});
      Fill(p, ear, look.skin.darker(110), look.skin.darker(170), 1);
    }
  }
  // body
  QPainterPath body;
  body.moveTo(36, 37);
  body.cubicTo(27, 45, 24, 75, 17, 100);
  body.quadTo(50, 105, 83, 100);
  body.cubicTo(76, 75, 73, 45, 64, 37);
  body.quadTo(50, 32, 36, 37);
  body.closeSubpath();
  Fill(p, body, Shade({20, 0}, {82, 0}, look.robe.lighter(135), look.robe.darker(170)), outline,
       1.4);
  p.setPen(QPen(Alpha(look.robe.darker(220), 160), 1.1));
  p.drawLine(QPointF(44, 55), QPointF(38, 98));
  p.drawLine(QPointF(58, 58), QPointF(64, 98));
  p.setPen(QPen(QColor(120, 84, 40), 2.4));
  p.drawLine(QPointF(31, 64), QPointF(69, 64));
  // sleeves and hands
  for (const int side : {-1, 1}) {
    QPainterPath sleeve;
    sleeve.moveTo(50 + side * 13, 38);
    sleeve.quadTo(50 + side * 25, 48, 50 + side * 22, 72);
    sleeve.lineTo(50 + side * 15, 72);
    sleeve.quadTo(50 + side * 16, 55, 50 + side * 9, 46);
    sleeve.closeSubpath();
    Fill(p, sleeve, look.robe.darker(side < 0 ? 105 : 140), outline, 1.2);
    Fill(p, Ellipse(QPointF(50 + side * 18.5, 74), 4.2, 4.2), look.skin, look.skin.darker(180), 1);
  }
  if (look.shield) {
    QPainterPath shield;
    shield.moveTo(18, 52);
    shield.lineTo(46, 52);
    shield.lineTo(46, 70);
    shield.cubicTo(46, 82, 36, 90, 32, 94);
    shield.cubicTo(28, 90, 18, 82, 18, 70);
    shield.closeSubpath();
    Fill(p, shield, Shade({18, 52}, {46, 94}, QColor(90, 120, 200), QColor(30, 40, 100)),
         QColor(230, 200, 90), 2);
    p.setPen(QPen(QColor(230, 200, 90), 2.2));
    p.drawLine(QPointF(32, 56), QPointF(32, 88));
    p.drawLine(QPointF(22, 66), QPointF(42, 66));
  }
  if (look.held == FigureLook::kSword) {
    const QPainterPath blade = Polygon({{66, 70}, {84, 14}, {86, 15}, {71, 72}});
    Fill(p, blade, Shade({66, 0}, {86, 0}, QColor(240, 244, 250), QColor(140, 150, 170)),
         QColor(60, 60, 70), 0.8);
    p.setPen(QPen(QColor(210, 170, 60), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(61, 68), QPointF(76, 74));
  }
  // head
  const QPointF face(50, 25);
  Fill(p, Ellipse(face, 11, 12),
       Shade({40, 14}, {60, 36}, look.skin.lighter(110), look.skin.darker(125)),
       look.skin.darker(200), 1);
  if (look.beard) {
    QPainterPath beard;
    beard.moveTo(39, 26);
    beard.cubicTo(40, 44, 46, 54, 50, 56);
    beard.cubicTo(54, 54, 60, 44, 61, 26);
    beard.quadTo(56, 33, 50, 31);
    beard.quadTo(44, 33, 39, 26);
    beard.closeSubpath();
    Fill(p, beard, Shade({40, 26}, {60, 56}, look.hair.lighter(125), look.hair.darker(120)),
         look.hair.darker(200), 1);
  }
  switch (look.head) {
    case FigureLook::kHood:
    case FigureLook::kPointyHat:
    case FigureLook::kHelm:
      break;
    case FigureLook::kHair: {
      QPainterPath hair;
      hair.moveTo(38.5, 26);
      hair.cubicTo(36, 8, 64, 8, 61.5, 26);
      hair.quadTo(56, 15, 38.5, 26);
      hair.closeSubpath();
      Fill(p, hair, look.hair, look.hair.darker(200), 1);
      break;
    }
    case FigureLook::kCurls:
      for (int i = 0; i < 7; ++i) {
        const qreal a = qDegreesToRadians(180.0 + i * 30.0);
        const QPointF at(50 + 11 * std::cos(a), 23 + 10 * std::sin(a));
        Fill(p, Ellipse(at, 4.5, 4.5), look.hair, look.hair.darker(200), 0.8);
      }
      break;
  }
  const QColor eye_colour = look.eyes;
  for (const int side : {-1, 1}) {
    const QPointF eye(50 + side * 4.2, 25);
    if (look.glowing_eyes) Glow(p, eye, 5, Alpha(eye_colour, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(eye_colour);
    p.drawEllipse(eye, 1.6, 1.3);
  }
  if (look.mask) {
    const QPainterPath mask = RoundedRect(QRectF(38, 28, 24, 10), 3);
    Fill(p, mask, QColor(28, 26, 34));
  }
  if (!look.glowing_eyes && !look.mask && !look.beard) {
    p.setPen(QPen(look.skin.darker(190), 1));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(46, 27, 8, 5), 200 * 16, 140 * 16);
  }
  if (look.head == FigureLook::kHood) {
    QPainterPath hood;
    hood.moveTo(33, 40);
    hood.cubicTo(30, 16, 38, 6, 50, 5);
    hood.cubicTo(62, 6, 70, 16, 67, 40);
    hood.quadTo(50, 44, 33, 40);
    hood.closeSubpath();
    const QPainterPath opening = Ellipse(QPointF(50, 26), 9, 11.5);
    Fill(p, hood.subtracted(opening),
         Shade({30, 0}, {70, 0}, look.robe.lighter(120), look.robe.darker(170)), outline, 1.3);
    const QLinearGradient shadow =
        Shade({0, 14}, {0, 28}, QColor(0, 0, 0, 170), QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(50, 26), 9, 11.5);
  } else if (look.head == FigureLook::kPointyHat) {
    QPainterPath cone;
    cone.moveTo(38, 17);
    cone.quadTo(46, 0, 66, -8);
    cone.quadTo(58, 4, 62, 17);
    cone.closeSubpath();
    Fill(p, cone, Shade({38, 0}, {64, 0}, look.robe.lighter(120), look.robe.darker(180)), outline,
         1.2);
    Fill(p, Ellipse(QPointF(50, 17), 22, 4.5), look.robe.darker(130), outline, 1.2);
    p.setPen(QPen(QColor(220, 180, 60), 2));
    p.drawLine(QPointF(39.5, 14.5), QPointF(60.5, 14.5));
  } else if (look.head == FigureLook::kHelm) {
    QPainterPath helm;
    helm.moveTo(38, 36);
    helm.lineTo(38, 21);
    helm.cubicTo(38, 8, 62, 8, 62, 21);
    helm.lineTo(62, 36);
    helm.closeSubpath();
    Fill(p, helm, Shade({38, 0}, {62, 0}, QColor(235, 238, 245), QColor(110, 118, 135)),
         QColor(40, 44, 56), 1.2);
    p.setPen(QPen(QColor(20, 20, 30), 2.2));
    p.drawLine(QPointF(41, 24), QPointF(59, 24));
    p.setPen(QPen(QColor(20, 20, 30), 1));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(46 + i * 3, 29), QPointF(46 + i * 3, 33));
    QPainterPath plume;
    plume.moveTo(50, 10);
    plume.cubicTo(54, -2, 66, -4, 72, 6);
    plume.cubicTo(64, 2, 58, 6, 54, 12);
    plume.closeSubpath();
    Fill(p, plume, QColor(200, 40, 40), QColor(90, 10, 10), 1);
  }
}

void DrawBust(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  const QColor stone(170, 166, 156);
  QPainterPath shoulders;
  shoulders.moveTo(14, 100);
  shoulders.cubicTo(14, 70, 30, 62, 50, 62);
  shoulders.cubicTo(70, 62, 86, 70, 86, 100);
  shoulders.closeSubpath();
  Fill(p, shoulders, Shade({14, 0}, {86, 0}, stone.lighter(120), stone.darker(170)),
       stone.darker(250), 1.2);
  p.setBrush(stone.darker(130));
  p.drawRect(QRectF(43, 50, 14, 16));
  Fill(p, Ellipse(QPointF(50, 36), 17, 20),
       Shade({34, 20}, {66, 56}, stone.lighter(125), stone.darker(160)), stone.darker(250), 1.2);
  for (int i = 0; i < 8; ++i) {
    const qreal a = qDegreesToRadians(180.0 + i * 25.7);
    Fill(p, Ellipse(QPointF(50 + 16 * std::cos(a), 30 + 14 * std::sin(a)), 5, 5),
         stone.lighter(105), stone.darker(220), 0.8);
  }
  p.setPen(QPen(stone.darker(230), 1.4));
  p.drawLine(QPointF(42, 36), QPointF(47, 36));
  p.drawLine(QPointF(53, 36), QPointF(58, 36));
  p.drawLine(QPointF(50, 38), QPointF(48, 45));
  p.drawLine(QPointF(46, 49), QPointF(54, 49));
}

void DrawFrog(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  const QColor green(90, 180, 60);
  const QColor line = green.darker(260);
  Fill(p, Ellipse(QPointF(50, 76), 36, 24),
       Shade({0, 52}, {0, 100}, green.lighter(115), green.darker(150)), line, 1.5);
  Fill(p, Ellipse(QPointF(50, 80), 20, 14), QColor(220, 230, 150));
  Fill(p, Ellipse(QPointF(50, 56), 32, 20), Shade({0, 36}, {0, 76}, green.lighter(125), green),
       line, 1.5);
  for (const int side : {-1, 1}) {
    const QPointF eye(50 + side * 17, 40);
    Fill(p, Ellipse(eye, 10, 10), green.lighter(110), line, 1.5);
    Fill(p, Ellipse(eye, 6.5, 6.5), QColor(250, 240, 170));
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(eye, 4, 5);
    p.setBrush(Qt::white);
    p.drawEllipse(eye + QPointF(-1.5, -2), 1.4, 1.4);
    Fill(p, Ellipse(QPointF(50 + side * 26, 96), 10, 4), green.darker(115), line, 1.2);
  }
  p.setPen(QPen(line, 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(30, 46, 40, 18), 200 * 16, 140 * 16);
}

void DrawCat(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  const QColor fur(30, 26, 38);
  const QColor rim(110, 100, 150);
  QPainterPath tail;
  tail.moveTo(66, 97);
  tail.cubicTo(96, 98, 96, 70, 86, 58);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(fur, 7, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(tail);
  QPainterPath body;
  body.moveTo(30, 100);
  body.cubicTo(22, 76, 32, 52, 48, 50);
  body.cubicTo(66, 52, 76, 78, 70, 100);
  body.closeSubpath();
  Fill(p, body, Shade({20, 0}, {76, 0}, rim, fur), fur.darker(200), 1);
  QPainterPath head = Ellipse(QPointF(47, 40), 17, 15);
  QPolygonF ears;
  ears << QPointF(32, 36) << QPointF(31, 16) << QPointF(44, 27);
  head.addPolygon(ears);
  ears.clear();
  ears << QPointF(50, 26) << QPointF(62, 15) << QPointF(63, 36);
  head.addPolygon(ears);
  Fill(p, head.simplified(), Shade({30, 20}, {64, 56}, rim.darker(120), fur), fur.darker(200), 1);
  for (const int side : {-1, 1}) {
    const QPointF eye(47 + side * 6.5, 39);
    Glow(p, eye, 6, QColor(255, 220, 60, 120));
    p.setBrush(QColor(250, 210, 50));
    p.drawEllipse(eye, 3.6, 2.6);
    p.setBrush(Qt::black);
    p.drawEllipse(eye, 0.9, 2.4);
  }
  p.setBrush(QColor(200, 120, 140));
  p.drawEllipse(QPointF(47, 45), 1.6, 1.1);
  p.setPen(QPen(QColor(200, 200, 220, 140), 0.6));
  for (const int side : {-1, 1}) {
    p.drawLine(QPointF(47 + side * 4, 46), QPointF(47 + side * 18, 44));
    p.drawLine(QPointF(47 + side * 4, 47), QPointF(47 + side * 18, 49));
  }
}

void DrawNewt(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  const QColor skin(230, 110, 40);
  const QColor line = skin.darker(260);
  p.setPen(QPen(skin.darker(130), 4, Qt::SolidLine, Qt::RoundCap));
  for (const auto& leg : {QLineF(30, 72, 22, 84), QLineF(34, 74, 40, 86), QLineF(60, 72, 54, 84),
                          QLineF(64, 72, 72, 84)}) {
    p.drawLine(leg);
  }
  QPainterPath body;
  body.moveTo(8, 68);
  body.cubicTo(10, 58, 24, 60, 34, 64);
  body.cubicTo(50, 66, 64, 60, 78, 62);
  body.cubicTo(88, 64, 96, 56, 98, 48);
  body.cubicTo(96, 62, 88, 72, 76, 74);
  body.cubicTo(60, 78, 46, 76, 34, 76);
  body.cubicTo(22, 76, 10, 78, 8, 68);
  body.closeSubpath();
  Fill(p, body, Shade({0, 60}, {0, 78}, skin.lighter(125), skin.darker(130)), line, 1.3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 20, 10));
  for (const QPointF& spot :
       {QPointF(26, 68), QPointF(40, 70), QPointF(52, 69), QPointF(66, 67), QPointF(80, 66)}) {
    p.drawEllipse(spot, 1.6, 1.3);
  }
  p.setBrush(QColor(250, 230, 120));
  p.drawEllipse(QPointF(14, 66), 2.4, 2.4);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(14, 66), 1.2, 1.2);
}

void DrawMongoose(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  const QColor fur(168, 132, 92);
  const QColor dark = fur.darker(170);
  const QColor line = fur.darker(300);
  QPainterPath tail;
  tail.moveTo(44, 92);
  tail.cubicTo(30, 100, 14, 100, 6, 88);
  tail.cubicTo(12, 95, 28, 94, 40, 84);
  tail.closeSubpath();
  Fill(p, tail, Shade({6, 0}, {44, 0}, dark.darker(120), fur), line, 1.2);
  QPainterPath body;
  body.moveTo(40, 100);
  body.cubicTo(32, 86, 34, 56, 44, 40);
  body.cubicTo(50, 32, 60, 34, 62, 44);
  body.cubicTo(66, 62, 66, 86, 62, 100);
  body.closeSubpath();
  Fill(p, body, Shade({34, 0}, {66, 0}, dark, fur.lighter(115)), line, 1.3);
  Fill(p, Ellipse(QPointF(56, 70), 5, 18), Alpha(fur.lighter(140), 180));
  QPainterPath head;
  head.moveTo(42, 30);
  head.cubicTo(42, 18, 56, 16, 62, 22);
  head.lineTo(74, 28);
  head.cubicTo(70, 33, 62, 36, 54, 38);
  head.cubicTo(46, 40, 42, 36, 42, 30);
  head.closeSubpath();
  Fill(p, head, Shade({42, 18}, {74, 38}, fur.lighter(120), fur.darker(120)), line, 1.3);
  Fill(p, Ellipse(QPointF(47, 21), 3.5, 3), dark, line, 1);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 14, 10));
  p.drawEllipse(QPointF(58, 26), 2.2, 2);
  p.drawEllipse(QPointF(74, 28), 1.8, 1.6);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(57.4, 25.3), 0.7, 0.7);
  p.setPen(QPen(line, 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(58, 50), QPointF(66, 56));
  p.drawLine(QPointF(54, 52), QPointF(62, 58));
  p.setPen(QPen(Alpha(dark.darker(140), 140), 1));
  for (int i = 0; i < 6; ++i)
    p.drawLine(QPointF(40 + i * 0.6, 52 + i * 7), QPointF(44 + i * 0.4, 54 + i * 7));
}

void DrawDragon(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  const QColor scale(60, 150, 70);
  const QColor line = scale.darker(280);
  QPainterPath wing;
  wing.moveTo(44, 48);
  wing.lineTo(20, 6);
  wing.quadTo(22, 26, 8, 34);
  wing.quadTo(18, 40, 10, 54);
  wing.quadTo(26, 52, 30, 64);
  wing.closeSubpath();
  Fill(p, wing, Shade({8, 6}, {44, 64}, QColor(190, 70, 60), QColor(110, 30, 30)), line, 1.2);
  QPainterPath body;
  body.moveTo(20, 96);
  body.cubicTo(4, 98, 2, 82, 14, 80);
  body.cubicTo(30, 78, 34, 66, 42, 50);
  body.cubicTo(48, 38, 58, 30, 64, 24);
  body.lineTo(70, 30);
  body.cubicTo(64, 40, 60, 50, 62, 62);
  body.cubicTo(66, 80, 60, 96, 44, 98);
  body.closeSubpath();
  Fill(p, body, Shade({10, 0}, {70, 0}, scale.lighter(125), scale.darker(150)), line, 1.3);
  QPainterPath head;
  head.moveTo(58, 22);
  head.cubicTo(62, 10, 74, 8, 80, 14);
  head.lineTo(94, 20);
  head.lineTo(92, 28);
  head.lineTo(76, 30);
  head.cubicTo(70, 32, 62, 30, 58, 22);
  head.closeSubpath();
  Fill(p, head, Shade({58, 8}, {94, 30}, scale.lighter(130), scale.darker(120)), line, 1.3);
  p.setPen(QPen(QColor(240, 230, 200), 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(68, 12), QPointF(62, 2));
  p.drawLine(QPointF(74, 11), QPointF(72, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 220, 40));
  p.drawEllipse(QPointF(76, 17), 2.2, 1.8);
  p.setBrush(QColor(200, 220, 130));
  for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(56 - i * 3, 42 + i * 9), 3, 2);
  QPainterPath fire;
  fire.moveTo(93, 25);
  fire.cubicTo(100, 30, 104, 40, 100, 54);
  fire.cubicTo(98, 44, 96, 38, 90, 32);
  fire.closeSubpath();
  Fill(p, fire, Shade({90, 25}, {104, 54}, QColor(255, 230, 90), QColor(240, 80, 20)));
}

void DrawCoin(QPainter& p, QPointF c, qreal r, qreal tilt) {
  const qreal ry = r * tilt;
  const QColor gold(240, 190, 50);
  p.setPen(Qt::NoPen);
  p.setBrush(gold.darker(190));
  p.drawEllipse(c + QPointF(0, r * 0.14), r, ry);
  QLinearGradient face(c - QPointF(r, ry), c + QPointF(r, ry));
  face.setColorAt(0, QColor(255, 240, 150));
  face.setColorAt(0.5, gold);
  face.setColorAt(1, gold.darker(150));
  p.setBrush(face);
  p.setPen(QPen(gold.darker(230), r * 0.06));
  p.drawEllipse(c, r, ry);
  p.setPen(QPen(gold.darker(160), r * 0.08));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r * 0.75, ry * 0.75);
  p.save();
  p.translate(c);
  p.scale(1, tilt);
  Fill(p, StarPath(QPointF(0, 0), r * 0.4, r * 0.17, 5, 0), gold.darker(140));
  p.restore();
}

void DrawCoinHeap(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  Dice dice(1212);
  const qreal rows[][3] = {{88, 5, 14}, {76, 4, 14}, {64, 3, 13.5}, {53, 2, 13}};
  for (const auto& row : rows) {
    const int n = static_cast<int>(row[1]);
    for (int i = 0; i < n; ++i) {
      const qreal x = 50 + (i - (n - 1) / 2.0) * 20 + dice.Uniform(-2, 2);
      DrawCoin(p, QPointF(x, row[0] + dice.Uniform(-2, 2)), row[2], dice.Uniform(0.42, 0.55));
    }
  }
  DrawCoin(p, QPointF(62, 34), 13, 0.95);
}

void DrawGem(QPainter& p, QPointF top_centre, qreal w, const QColor& colour) {
  const qreal h = w * 0.85;
  const qreal x = top_centre.x();
  const qreal y = top_centre.y();
  const QPointF tl(x - w * 0.28, y), tr(x + w * 0.28, y), gl(x - w / 2, y + h * 0.3),
      gr(x + w / 2, y + h * 0.3), culet(x, y + h);
  const QPainterPath crown = Polygon({tl, tr, gr, gl});
  const QPainterPath pavilion = Polygon({gl, gr, culet});
  const QColor line = colour.darker(250);
  Fill(p, pavilion, Shade(gl, gr, colour.lighter(110), colour.darker(170)), line, w * 0.03);
  Fill(p, crown, Shade(tl, gr, colour.lighter(170), colour.lighter(105)), line, w * 0.03);
  p.setPen(QPen(Alpha(colour.lighter(190), 200), w * 0.025));
  p.drawLine(QPointF(x - w * 0.12, y + h * 0.3), culet);
  p.drawLine(QPointF(x + w * 0.12, y + h * 0.3), culet);
  p.drawLine(tl, QPointF(x - w * 0.12, y + h * 0.3));
  p.drawLine(tr, QPointF(x + w * 0.12, y + h * 0.3));
  Sparkle(p, tl + QPointF(w * 0.08, h * 0.1), w * 0.14);
}

void DrawCrown(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  const QColor gold(240, 190, 50);
  const QPainterPath crown =
      Polygon({{14, 82}, {10, 36}, {30, 56}, {50, 26}, {70, 56}, {90, 36}, {86, 82}});
  Fill(p, crown, Shade({10, 26}, {90, 82}, QColor(255, 236, 140), gold.darker(150)),
       gold.darker(260), 1.6);
  const QPainterPath band = RoundedRect(QRectF(12, 74, 76, 14), 3);
  Fill(p, band, Shade({0, 74}, {0, 88}, gold.lighter(115), gold.darker(160)), gold.darker(260),
       1.4);
  for (const QPointF& tip : {QPointF(10, 34), QPointF(50, 24), QPointF(90, 34)}) {
    Fill(p, Ellipse(tip, 4.5, 4.5), QColor(255, 240, 180), gold.darker(260), 1);
  }
  const QColor jewels[] = {QColor(220, 30, 50), QColor(40, 100, 230), QColor(30, 170, 80)};
  for (int i = 0; i < 3; ++i) {
    const QPointF at(28 + i * 22, 81);
    Fill(p, Ellipse(at, 4.5, 4), jewels[i], jewels[i].darker(250), 1);
  }
}

void DrawBook(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  const QColor cover(110, 40, 30);
  const QPainterPath back = Polygon({{4, 60}, {50, 70}, {96, 60}, {96, 90}, {50, 100}, {4, 90}});
  Fill(p, back, cover, cover.darker(250), 1.3);
  for (const int side : {-1, 1}) {
    QPainterPath page;
    page.moveTo(50, 64);
    page.cubicTo(50 + side * 14, 54, 50 + side * 34, 54, 50 + side * 44, 56);
    page.lineTo(50 + side * 44, 86);
    page.cubicTo(50 + side * 34, 84, 50 + side * 14, 84, 50, 94);
    page.closeSubpath();
    Fill(p, page,
         Shade({50, 0}, {50 + side * 44.0, 0}, QColor(200, 180, 140), QColor(250, 240, 210)),
         QColor(120, 100, 70), 1);
    p.setPen(QPen(QColor(60, 40, 120), 1.6));
    for (int line = 0; line < 4; ++line) {
      const qreal y = 64 + line * 6;
      p.drawLine(QPointF(50 + side * 10, y + 2), QPointF(50 + side * 16, y - 1));
      p.drawLine(QPointF(50 + side * 20, y), QPointF(50 + side * 24, y + 2));
      p.drawLine(QPointF(50 + side * 28, y - 1), QPointF(50 + side * 36, y));
    }
  }
}

// A rune drawn with a few strokes, as on the pages of the Rune Book.
void Rune(QPainter& p, QPointF at, qreal s, int which, const QColor& colour) {
  Glow(p, at, s * 1.6, Alpha(colour, 120));
  p.setPen(QPen(colour, s * 0.18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  const qreal h = s * 0.8;
  const qreal w = s * 0.45;
  p.drawLine(at + QPointF(0, -h), at + QPointF(0, h));
  switch (which % 4) {
    case 0:
      p.drawLine(at + QPointF(0, -h * 0.6), at + QPointF(w, -h));
      p.drawLine(at + QPointF(0, -h * 0.1), at + QPointF(w, -h * 0.5));
      break;
    case 1:
      p.drawLine(at + QPointF(0, -h), at + QPointF(w, -h * 0.4));
      p.drawLine(at + QPointF(w, -h * 0.4), at + QPointF(0, h * 0.1));
      p.drawLine(at + QPointF(0, h * 0.1), at + QPointF(w, h));
      break;
    case 2:
      p.drawLine(at + QPointF(-w, -h * 0.6), at + QPointF(0, -h * 0.1));
      p.drawLine(at + QPointF(w, -h * 0.6), at + QPointF(0, -h * 0.1));
      break;
    default:
      p.drawLine(at + QPointF(0, -h * 0.3), at + QPointF(w, 0));
      p.drawLine(at + QPointF(w, 0), at + QPointF(0, h * 0.3));
      break;
  }
}

void DrawSpecter(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  QPainterPath sheet;
  sheet.moveTo(50, 2);
  sheet.cubicTo(70, 2, 76, 22, 76, 38);
  sheet.cubicTo(86, 44, 96, 52, 98, 64);
  sheet.cubicTo(90, 58, 84, 58, 78, 60);
  sheet.cubicTo(80, 74, 84, 86, 88, 100);
  for (int i = 0; i < 6; ++i) {
    const qreal x = 88 - (i + 1) * 12.7;
    sheet.quadTo(x + 6.3, 84 + (i % 2) * 4, x, 100 - (i % 2) * 4);
  }
  sheet.cubicTo(16, 86, 20, 74, 22, 60);
  sheet.cubicTo(16, 58, 10, 58, 2, 64);
  sheet.cubicTo(4, 52, 14, 44, 24, 38);
  sheet.cubicTo(24, 22, 30, 2, 50, 2);
  sheet.closeSubpath();
  QLinearGradient veil(0, 0, 0, 100);
  veil.setColorAt(0, QColor(225, 245, 255, 235));
  veil.setColorAt(0.6, QColor(160, 210, 240, 170));
  veil.setColorAt(1, QColor(120, 170, 220, 30));
  Fill(p, sheet, veil, QColor(200, 240, 255, 120), 1);
  const QPainterPath hood = Ellipse(QPointF(50, 24), 13, 15);
  Fill(p, hood, Shade({0, 10}, {0, 40}, QColor(20, 30, 50), QColor(60, 90, 130, 200)));
  for (const int side : {-1, 1}) {
    const QPointF eye(50 + side * 5.5, 23);
    Glow(p, eye, 7, QColor(140, 255, 255, 220));
    p.setBrush(QColor(230, 255, 255));
    p.drawEllipse(eye, 2.4, 1.6);
  }
}

void DrawFlask(QPainter& p, const QRectF& box, const QColor& liquid) {
  DesignSpace space(p, box);
  Glow(p, QPointF(50, 68), 46, Alpha(liquid, 120));
  QPainterPath glass;
  glass.addEllipse(QPointF(50, 70), 28, 28);
  glass.addRect(QRectF(42, 20, 16, 30));
  glass = glass.simplified();
  QPainterPath fill;
  fill.addRect(QRectF(0, 60, 100, 50));
  Fill(p, glass, QColor(210, 230, 255, 60));
  Fill(p, glass.intersected(fill),
       Shade({0, 58}, {0, 98}, liquid.lighter(140), liquid.darker(130)));
  p.setPen(QPen(QColor(220, 240, 255, 200), 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(glass);
  p.setPen(QPen(QColor(255, 255, 255, 190), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(30, 50, 40, 40), 110 * 16, 50 * 16);
  const QPainterPath cork = RoundedRect(QRectF(40, 11, 20, 11), 2);
  Fill(p, cork, Shade({40, 0}, {60, 0}, QColor(200, 150, 100), QColor(120, 80, 50)),
       QColor(70, 40, 20), 1);
  p.setPen(QPen(QColor(255, 255, 255, 160), 1));
  for (const QPointF& b : {QPointF(44, 76), QPointF(56, 68), QPointF(50, 84), QPointF(60, 80)}) {
    p.drawEllipse(b, 2, 2);
  }
}

void DrawCarpet(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  QPainterPath rug;
  rug.moveTo(4, 58);
  rug.cubicTo(30, 48, 50, 60, 78, 46);
  rug.lineTo(98, 64);
  rug.cubicTo(70, 78, 50, 68, 24, 80);
  rug.closeSubpath();
  Fill(p, rug, Shade({4, 48}, {98, 80}, QColor(200, 40, 50), QColor(120, 20, 40)),
       QColor(60, 10, 20), 1.2);
  QPainterPath inner;
  inner.moveTo(12, 60);
  inner.cubicTo(34, 53, 52, 63, 77, 52);
  inner.lineTo(90, 63);
  inner.cubicTo(68, 73, 50, 65, 25, 75);
  inner.closeSubpath();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(240, 200, 80), 2.2));
  p.drawPath(inner);
  p.setPen(QPen(QColor(40, 60, 140), 1.2));
  p.drawPath(inner);
  const QPainterPath medallion = Polygon({{51, 56}, {62, 62}, {51, 69}, {40, 63}});
  Fill(p, medallion, QColor(240, 200, 80), QColor(40, 60, 140), 1.2);
  p.setPen(QPen(QColor(240, 200, 80), 1.2, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 6; ++i) {
    const QPointF a = QPointF(4, 58) + (QPointF(24, 80) - QPointF(4, 58)) * (i / 5.0);
    p.drawLine(a, a + QPointF(-4, 2));
    const QPointF b = QPointF(78, 46) + (QPointF(98, 64) - QPointF(78, 46)) * (i / 5.0);
    p.drawLine(b, b + QPointF(4, -2));
  }
}

void DrawMail(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  QPainterPath shirt;
  shirt.moveTo(34, 8);
  shirt.quadTo(50, 16, 66, 8);
  shirt.lineTo(92, 22);
  shirt.lineTo(98, 54);
  shirt.lineTo(80, 56);
  shirt.lineTo(76, 40);
  shirt.lineTo(78, 96);
  shirt.quadTo(50, 102, 22, 96);
  shirt.lineTo(24, 40);
  shirt.lineTo(20, 56);
  shirt.lineTo(2, 54);
  shirt.lineTo(8, 22);
  shirt.closeSubpath();
  Fill(p, shirt, Shade({2, 0}, {98, 0}, QColor(220, 226, 236), QColor(100, 108, 126)),
       QColor(40, 44, 56), 1.6);
  p.save();
  p.setClipPath(shirt);
  p.setBrush(Qt::NoBrush);
  for (int row = 0; row < 26; ++row) {
    for (int col = 0; col < 26; ++col) {
      const QPointF at(col * 4.0 + (row % 2) * 2.0, row * 3.6 + 6);
      p.setPen(QPen(QColor(40, 46, 60, 150), 0.7));
      p.drawArc(QRectF(at.x() - 2.2, at.y() - 2.2, 4.4, 4.4), 180 * 16, 180 * 16);
      p.setPen(QPen(QColor(255, 255, 255, 90), 0.5));
      p.drawArc(QRectF(at.x() - 2.2, at.y() - 2.2, 4.4, 4.4), 30 * 16, 120 * 16);
    }
  }
  p.restore();
  p.setPen(QPen(QColor(200, 160, 60), 3));
  p.drawLine(QPointF(22, 92), QPointF(78, 92));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(34, 0, 32, 16), 200 * 16, 140 * 16);
  Rune(p, QPointF(50, 52), 12, 2, QColor(150, 220, 255));
}

void DrawChest(QPainter& p, const QRectF& box, bool open) {
  DesignSpace space(p, box);
  const QColor wood(150, 90, 44);
  const QColor iron(70, 70, 80);
  if (open) {
    QPainterPath lid;
    lid.moveTo(12, 52);
    lid.lineTo(18, 14);
    lid.quadTo(50, 4, 82, 14);
    lid.lineTo(88, 52);
    lid.closeSubpath();
    Fill(p, lid, Shade({0, 10}, {0, 52}, wood.darker(140), wood.darker(200)), wood.darker(300),
         1.4);
    Glow(p, QPointF(50, 52), 40, QColor(255, 230, 140, 200));
  }
  QRectF front(10, 52, 80, 44);
  const QPainterPath body = RoundedRect(front, 3);
  Fill(p, body, Shade(front.topLeft(), front.bottomLeft(), wood.lighter(110), wood.darker(150)),
       wood.darker(300), 1.4);
  p.setPen(QPen(wood.darker(220), 1));
  for (const qreal y : {63.0, 74.0, 85.0}) p.drawLine(QPointF(11, y), QPointF(89, y));
  if (!open) {
    QPainterPath lid;
    lid.moveTo(10, 54);
    lid.lineTo(10, 40);
    lid.cubicTo(10, 18, 90, 18, 90, 40);
    lid.lineTo(90, 54);
    lid.closeSubpath();
    Fill(p, lid, Shade({0, 22}, {0, 54}, wood.lighter(125), wood.darker(120)), wood.darker(300),
         1.4);
    p.setPen(QPen(wood.darker(200), 1));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(10, 26, 80, 28), 20 * 16, 140 * 16);
  }
  for (const qreal x : {22.0, 78.0}) {
    QPainterPath band;
    band.addRect(QRectF(x - 3.5, open ? 52 : 25, 7, open ? 44 : 71));
    Fill(p, band, Shade({x - 3.5, 0}, {x + 3.5, 0}, iron.lighter(150), iron.darker(150)),
         iron.darker(220), 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 210));
    for (const qreal y : {58.0, 72.0, 88.0}) p.drawEllipse(QPointF(x, y), 1.2, 1.2);
  }
  QPainterPath rim;
  rim.addRect(QRectF(9, 51, 82, 5));
  Fill(p, rim, Shade({0, 51}, {0, 56}, iron.lighter(160), iron.darker(130)), iron.darker(220), 1);
  const QPainterPath lock = RoundedRect(QRectF(43, 50, 14, 16), 2);
  Fill(p, lock, Shade({43, 0}, {57, 0}, QColor(255, 225, 110), QColor(170, 120, 30)),
       QColor(90, 60, 10), 1);
  p.setBrush(QColor(40, 24, 10));
  p.drawEllipse(QPointF(50, 56), 2, 2);
  p.drawRect(QRectF(49.2, 56, 1.6, 5));
}

void DrawSword(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  const QPainterPath blade = Polygon({{50, 0}, {55, 10}, {55, 70}, {45, 70}, {45, 10}});
  Fill(p, blade, Shade({45, 0}, {55, 0}, QColor(250, 252, 255), QColor(150, 160, 180)),
       QColor(60, 64, 80), 1);
  p.setPen(QPen(QColor(120, 130, 150), 1));
  p.drawLine(QPointF(50, 8), QPointF(50, 66));
  const QPainterPath guard = RoundedRect(QRectF(30, 69, 40, 6), 3);
  Fill(p, guard, Shade({0, 69}, {0, 75}, QColor(255, 225, 110), QColor(170, 120, 30)),
       QColor(90, 60, 10), 1);
  const QPainterPath grip = RoundedRect(QRectF(46, 75, 8, 16), 2);
  Fill(p, grip, QColor(90, 50, 30), QColor(40, 20, 10), 1);
  Fill(p, Ellipse(QPointF(50, 94), 5, 5), QColor(230, 190, 70), QColor(90, 60, 10), 1);
}

void DrawWand(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  p.setPen(QPen(QColor(40, 24, 20), 6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(22, 94), QPointF(68, 34));
  p.setPen(QPen(QColor(230, 230, 240), 6, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(22, 94), QPointF(27, 87.5));
  p.drawLine(QPointF(63, 40.5), QPointF(68, 34));
  Glow(p, QPointF(72, 28), 24, QColor(220, 180, 255, 200));
  Fill(p, StarPath(QPointF(72, 28), 14, 6, 5, 10), QColor(255, 240, 150), QColor(200, 150, 40),
       1.2);
  Sparkle(p, QPointF(88, 14), 5);
  Sparkle(p, QPointF(54, 14), 3.5);
}

void DrawAmulet(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  p.setPen(QPen(QColor(200, 160, 80), 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(30, 0), QPointF(50, 40));
  p.drawLine(QPointF(70, 0), QPointF(50, 40));
  const QPointF c(50, 64);
  const struct {
    qreal r;
    QColor colour;
  } rings[] = {{26, QColor(215, 170, 60)},
               {23, QColor(20, 60, 170)},
               {15, QColor(245, 250, 255)},
               {9, QColor(90, 170, 230)},
               {4.5, QColor(15, 15, 30)}};
  for (const auto& ring : rings) {
    Fill(p, Ellipse(c, ring.r, ring.r), ring.colour, ring.colour.darker(200), 0.8);
  }
  p.setPen(QPen(QColor(255, 255, 255, 170), 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(c.x() - 19, c.y() - 19, 38, 38), 100 * 16, 50 * 16);
}

void DrawGargoyle(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  const QColor stone(140, 136, 128);
  const QColor line = stone.darker(260);
  for (const int side : {-1, 1}) {
    QPainterPath wing;
    wing.moveTo(50 + side * 10, 48);
    wing.lineTo(50 + side * 44, 10);
    wing.quadTo(50 + side * 42, 30, 50 + side * 48, 44);
    wing.quadTo(50 + side * 36, 42, 50 + side * 38, 56);
    wing.quadTo(50 + side * 26, 52, 50 + side * 22, 66);
    wing.closeSubpath();
    Fill(p, wing, Shade({50, 0}, {50 + side * 48.0, 0}, stone.darker(110), stone.darker(180)), line,
         1.2);
  }
  QPainterPath body;
  body.moveTo(28, 100);
  body.cubicTo(24, 76, 34, 50, 50, 48);
  body.cubicTo(66, 50, 76, 76, 72, 100);
  body.closeSubpath();
  Fill(p, body, Shade({24, 0}, {76, 0}, stone.lighter(120), stone.darker(160)), line, 1.3);
  for (const int side : {-1, 1}) {
    p.setPen(QPen(line, 1.2));
    p.setBrush(stone.darker(115));
    p.drawEllipse(QPointF(50 + side * 12, 94), 9, 6);
  }
  QPainterPath head = Ellipse(QPointF(50, 38), 15, 14);
  for (const int side : {-1, 1}) {
    QPolygonF horn;
    horn << QPointF(50 + side * 8, 28) << QPointF(50 + side * 20, 10)
         << QPointF(50 + side * 14, 30);
    head.addPolygon(horn);
  }
  Fill(p, head.simplified(), Shade({35, 20}, {65, 52}, stone.lighter(125), stone.darker(150)), line,
       1.3);
  for (const int side : {-1, 1}) {
    const QPointF eye(50 + side * 6, 36);
    Glow(p, eye, 5, QColor(255, 90, 40, 200));
    p.setBrush(QColor(255, 200, 120));
    p.drawEllipse(eye, 2, 1.5);
  }
  p.setPen(QPen(line, 1.4));
  p.drawLine(QPointF(42, 45), QPointF(58, 45));
  p.setPen(QPen(QColor(240, 240, 230), 1.2));
  p.drawLine(QPointF(45, 45), QPointF(46, 49));
  p.drawLine(QPointF(55, 45), QPointF(54, 49));
}

void DrawLance(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  p.translate(10, 96);
  p.rotate(-58);
  // the lance lies along the x axis from the butt (0) to the point (124)
  const QPainterPath shaft = Polygon({{30, -6}, {112, -1.8}, {112, 1.8}, {30, 6}});
  Fill(p, shaft, Shade({0, -6}, {0, 6}, QColor(255, 236, 160), QColor(170, 120, 40)),
       QColor(80, 50, 10), 1);
  p.save();
  p.setClipPath(shaft);
  p.setPen(QPen(QColor(180, 30, 30), 4));
  for (qreal x = 34; x < 112; x += 10) p.drawLine(QPointF(x, 8), QPointF(x + 6, -8));
  p.restore();
  const QPainterPath tip = Polygon({{110, -3.5}, {128, 0}, {110, 3.5}});
  Fill(p, tip, Shade({0, -3.5}, {0, 3.5}, QColor(250, 252, 255), QColor(130, 140, 160)),
       QColor(50, 54, 70), 1);
  const QPainterPath guard = Polygon({{18, -3}, {32, -13}, {34, 13}, {18, 3}});
  Fill(p, guard, Shade({0, -13}, {0, 13}, QColor(240, 244, 250), QColor(100, 108, 126)),
       QColor(40, 44, 56), 1);
  const QPainterPath grip = RoundedRect(QRectF(0, -3, 19, 6), 2);
  Fill(p, grip, QColor(90, 50, 30), QColor(40, 20, 10), 1);
  QPainterPath pennant;
  pennant.moveTo(92, -3);
  pennant.cubicTo(82, -14, 72, -12, 62, -22);
  pennant.lineTo(70, -14);
  pennant.lineTo(58, -12);
  pennant.cubicTo(68, -6, 78, -6, 88, -2.5);
  pennant.closeSubpath();
  Fill(p, pennant, Shade({60, -22}, {92, 0}, QColor(230, 50, 50), QColor(130, 20, 20)),
       QColor(70, 10, 10), 0.8);
}

void DrawShield(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  QPainterPath shield;
  shield.moveTo(16, 12);
  shield.quadTo(50, 2, 84, 12);
  shield.lineTo(84, 46);
  shield.cubicTo(84, 74, 62, 90, 50, 98);
  shield.cubicTo(38, 90, 16, 74, 16, 46);
  shield.closeSubpath();
  QLinearGradient mirror(16, 4, 84, 98);
  mirror.setColorAt(0, QColor(200, 210, 225));
  mirror.setColorAt(0.35, QColor(250, 252, 255));
  mirror.setColorAt(0.45, QColor(150, 160, 180));
  mirror.setColorAt(0.7, QColor(215, 222, 235));
  mirror.setColorAt(1, QColor(110, 118, 135));
  Fill(p, shield, mirror, QColor(200, 160, 60), 4);
  p.setPen(QPen(QColor(120, 90, 20), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shield);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 200, 110));
  for (const QPointF& r :
       {QPointF(22, 16), QPointF(78, 16), QPointF(80, 46), QPointF(20, 46), QPointF(50, 92)}) {
    p.drawEllipse(r, 1.8, 1.8);
  }
  Sparkle(p, QPointF(36, 28), 6);
}

void DrawCrystalBall(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  const QPainterPath stand = Polygon({{30, 98}, {36, 78}, {64, 78}, {70, 98}});
  Fill(p, stand, Shade({30, 0}, {70, 0}, QColor(200, 140, 70), QColor(90, 50, 20)),
       QColor(50, 26, 8), 1.2);
  Glow(p, QPointF(50, 50), 44, QColor(200, 120, 255, 150));
  QRadialGradient ball(QPointF(42, 40), 36);
  ball.setColorAt(0, QColor(245, 220, 255));
  ball.setColorAt(0.4, QColor(170, 100, 230));
  ball.setColorAt(1, QColor(60, 20, 110));
  Fill(p, Ellipse(QPointF(50, 50), 30, 30), ball, QColor(40, 10, 80), 1.2);
  p.setPen(QPen(QColor(255, 255, 255, 120), 2.4, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath swirl;
  swirl.moveTo(34, 58);
  swirl.cubicTo(40, 40, 62, 66, 66, 44);
  p.drawPath(swirl);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(QPointF(38, 36), 6, 4);
}

void DrawLamp(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  const QColor gold(230, 180, 60);
  const QColor line = gold.darker(260);
  QPainterPath spout;
  spout.moveTo(62, 72);
  spout.cubicTo(76, 70, 84, 62, 98, 52);
  spout.cubicTo(90, 66, 82, 80, 64, 84);
  spout.closeSubpath();
  Fill(p, spout, Shade({62, 52}, {98, 84}, gold.lighter(120), gold.darker(150)), line, 1.2);
  p.setPen(QPen(line, 5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(4, 64, 22, 22), 60 * 16, 240 * 16);
  p.setPen(QPen(gold, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(4, 64, 22, 22), 60 * 16, 240 * 16);
  Fill(p, Ellipse(QPointF(44, 78), 28, 14),
       Shade({16, 64}, {72, 92}, gold.lighter(140), gold.darker(160)), line, 1.3);
  Fill(p, Ellipse(QPointF(44, 66), 14, 5), gold.darker(120), line, 1.2);
  Fill(p, Ellipse(QPointF(44, 60), 4, 4), gold.lighter(130), line, 1);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 20, 10));
  p.drawEllipse(QPointF(44, 96), 16, 2.5);
}

void DrawHorn(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  const QColor brass(235, 185, 70);
  QPainterPath horn;
  horn.moveTo(10, 26);
  horn.cubicTo(30, 30, 44, 50, 58, 64);
  horn.cubicTo(66, 54, 78, 46, 92, 44);
  horn.cubicTo(90, 60, 86, 80, 78, 94);
  horn.cubicTo(72, 84, 66, 78, 56, 74);
  horn.cubicTo(42, 60, 28, 38, 10, 32);
  horn.closeSubpath();
  Fill(p, horn, Shade({10, 26}, {92, 94}, brass.lighter(130), brass.darker(160)), brass.darker(270),
       1.4);
  Fill(p, Ellipse(QPointF(85, 69), 8, 25),
       Shade({77, 0}, {93, 0}, brass.darker(200), brass.darker(120)), brass.darker(270), 1.4);
  p.setPen(QPen(QColor(190, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(20, 26, 40, 40), 20 * 16, 140 * 16);
  p.setPen(QPen(brass.darker(200), 3.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8, 27), QPointF(8, 31));
}

void DrawGauntlet(QPainter& p, const QRectF& box) {
  DesignSpace space(p, box);
  const QColor steel(190, 198, 212);
  const QColor line(40, 44, 56);
  const QPainterPath cuff = Polygon({{26, 100}, {32, 62}, {68, 62}, {76, 100}});
  Fill(p, cuff, Shade({26, 0}, {76, 0}, steel.lighter(110), steel.darker(170)), line, 1.4);
  const QPainterPath hand = RoundedRect(QRectF(30, 34, 40, 30), 8);
  Fill(p, hand, Shade({30, 0}, {70, 0}, steel.lighter(115), steel.darker(150)), line, 1.4);
  for (int i = 0; i < 4; ++i) {
    for (int seg = 0; seg < 3; ++seg) {
      const QPainterPath finger = RoundedRect(QRectF(31 + i * 10, 26 - seg * 9, 8, 10), 3);
      Fill(p, finger,
           Shade({31.0 + i * 10, 0}, {39.0 + i * 10, 0}, steel.lighter(120), steel.darker(150)),
           line, 1);
    }
  }
  const QPainterPath thumb = RoundedRect(QRectF(12, 40, 22, 9), 4);
  Fill(p, thumb, Shade({0, 40}, {0, 49}, steel.lighter(120), steel.darker(150)), line, 1);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 200, 110));
  for (const QPointF& r : {QPointF(36, 70), QPointF(64, 70), QPointF(38, 90), QPointF(62, 90)}) {
    p.drawEllipse(r, 1.8, 1.8);
  }
}

// ---------------------------------------------------------------------------------------------
// The cards

const QRectF kFigure(12, 44, 76, 86);  // the main figure of a scene, standing on kGround

QPainterPath HeartPath(QPointF c, qreal s) {
  QPainterPath heart;
  heart.moveTo(c.x(), c.y() + s * 0.9);
  heart.cubicTo(c.x() - s * 1.4, c.y(), c.x() - s * 0.7, c.y() - s * 1.0, c.x(), c.y() - s * 0.35);
  heart.cubicTo(c.x() + s * 0.7, c.y() - s * 1.0, c.x() + s * 1.4, c.y(), c.x(), c.y() + s * 0.9);
  heart.closeSubpath();
  return heart;
}

void Hearts(QPainter& p, std::initializer_list<QPointF> where, qreal s, const QColor& colour) {
  for (const QPointF& at : where) {
    Glow(p, at, s * 2.2, Alpha(colour, 90));
    Fill(p, HeartPath(at, s),
         Shade(at - QPointF(s, s), at + QPointF(s, s), colour.lighter(140), colour),
         colour.darker(200), 0.5);
  }
}

void Embers(QPainter& p, quint32 seed, const QColor& colour, int count) {
  Dice dice(seed);
  for (int i = 0; i < count; ++i) {
    Glow(p,
         QPointF(dice.Uniform(kArt.left(), kArt.right()),
                 dice.Uniform(kArt.top() + 20, kArt.bottom() - 8)),
         dice.Uniform(1.2, 2.6), colour);
  }
}

void Plinth(QPainter& p, const QRectF& top_slab, const QColor& stone) {
  const QRectF body(top_slab.left() + 4, top_slab.bottom(), top_slab.width() - 8,
                    kGround - 7 - top_slab.bottom());
  const QRectF base(top_slab.left() - 2, kGround - 7, top_slab.width() + 4, 8);
  for (const QRectF& part : {body, base, top_slab}) {
    const QPainterPath path = RoundedRect(part, 1);
    Fill(p, path, Shade(part.topLeft(), part.topRight(), stone.lighter(125), stone.darker(175)),
         stone.darker(280), 0.8);
  }
  p.setPen(QPen(stone.darker(240), 0.7));
  p.drawLine(QPointF(body.left() + 8, body.top() + 2), QPointF(body.left() + 12, body.top() + 9));
  p.drawLine(QPointF(body.left() + 12, body.top() + 9), QPointF(body.left() + 10, body.top() + 15));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 110, 50, 200));
  for (const QPointF& moss :
       {QPointF(base.left() + 3, base.top() + 1), QPointF(base.left() + 6, base.top()),
        QPointF(base.right() - 5, base.top() + 1), QPointF(body.left() + 1, body.bottom() - 2)}) {
    p.drawEllipse(moss, 2.2, 1.2);
  }
}

void StatueCard(QPainter& p) {
  PaintHall(p, kArt, 100, QColor(118, 114, 108), QColor(190, 210, 255, 70));
  GroundShadow(p, {50, kGround}, 32, 5);
  Plinth(p, QRectF(26, 98, 48, 6), QColor(150, 146, 138));
  if (!Emoji(p, "🤴", QRectF(24, 44, 52, 55), kStanding, Look::kStone)) {
    DrawBust(p, QRectF(25, 44, 50, 54));
  }
}

void KnightCard(QPainter& p) {
  PaintHall(p, kArt, 101, QColor(110, 104, 100));
  Banner(p, QRectF(13, 6, 15, 40), QColor(170, 30, 40), QColor(230, 190, 80));
  Banner(p, QRectF(72, 6, 15, 40), QColor(40, 60, 160), QColor(230, 190, 80));
  GroundShadow(p, {50, kGround}, 30, 5);
  if (Emoji(p, "🤺", QRectF(8, 40, 84, 90))) {
    Prop(p, "🛡", QRectF(10, 88, 36, 44));
    return;
  }
  FigureLook look;
  look.robe = QColor(150, 156, 170);
  look.head = FigureLook::kHelm;
  look.held = FigureLook::kSword;
  look.shield = true;
  DrawHumanoid(p, kFigure, look);
}

void WitchCard(QPainter& p) {
  PaintNight(p, kArt, 102, QPointF(68, 34), 14);
  GroundShadow(p, {50, kGround}, 30, 5);
  if (Emoji(p, "🧙‍♀", kFigure)) {
    Prop(p, "🧹", QRectF(58, 78, 34, 52));
    return;
  }
  FigureLook look;
  look.robe = QColor(96, 52, 140);
  look.head = FigureLook::kPointyHat;
  look.hair = QColor(40, 30, 40);
  look.held = FigureLook::kStaff;
  DrawHumanoid(p, kFigure, look);
}

void ElfCard(QPainter& p) {
  PaintForest(p, kArt, 103);
  GroundShadow(p, {50, kGround}, 30, 5);
  if (!Emoji(p, "🧝", kFigure)) {
    FigureLook look;
    look.robe = QColor(60, 130, 70);
    look.hair = QColor(235, 225, 170);
    look.pointed_ears = true;
    look.held = FigureLook::kBow;
    DrawHumanoid(p, kFigure, look);
  }
  Sparkle(p, QPointF(20, 40), 3);
  Sparkle(p, QPointF(80, 60), 2.5);
}

void HalflingCard(QPainter& p) {
  PaintMeadow(p, kArt, 104);
  GroundShadow(p, {56, kGround}, 26, 4);
  Prop(p, "🍄", QRectF(7, 84, 34, 46));
  if (!Emoji(p, "🧑‍🦱", QRectF(34, 70, 54, 60))) {
    FigureLook look;
    look.robe = QColor(90, 140, 60);
    look.head = FigureLook::kCurls;
    look.width = 1.05;
    look.height = 0.72;
    DrawHumanoid(p, QRectF(30, 50, 64, 80), look);
  }
  Hearts(p, {QPointF(76, 56), QPointF(86, 44)}, 3.5, QColor(240, 80, 120));
}

void FrogCard(QPainter& p) {
  PaintPond(p, kArt, 105);
  const QPointF pad(50, 122);
  QPainterPath lily;
  lily.moveTo(pad);
  lily.arcTo(QRectF(pad.x() - 38, pad.y() - 10, 76, 20), 100, 330);
  lily.closeSubpath();
  Fill(p, lily,
       Shade(pad - QPointF(38, 0), pad + QPointF(38, 0), QColor(90, 170, 70), QColor(30, 90, 40)),
       QColor(20, 60, 25), 0.8);
  if (!Emoji(p, "🐸", QRectF(18, 66, 64, 58))) DrawFrog(p, QRectF(18, 64, 64, 60));
  Prop(p, "🪷", QRectF(70, 96, 18, 16));
}

void BlackCatCard(QPainter& p) {
  PaintNight(p, kArt, 106, QPointF(50, 58), 27);
  const QRectF wall(kArt.left(), 118, kArt.width(), kArt.bottom() - 118);
  p.fillRect(wall,
             Shade(wall.topLeft(), wall.bottomLeft(), QColor(70, 56, 80), QColor(20, 14, 26)));
  p.setPen(QPen(QColor(20, 14, 26), 0.8));
  for (qreal x = wall.left(); x < wall.right(); x += 14)
    p.drawLine(QPointF(x, wall.top()), QPointF(x, wall.bottom()));
  p.drawLine(QPointF(wall.left(), wall.top() + 9), QPointF(wall.right(), wall.top() + 9));
  if (!Emoji(p, "🐈‍⬛", QRectF(12, 60, 76, 60))) DrawCat(p, QRectF(14, 54, 72, 66));
}

void RangerCard(QPainter& p) {
  PaintForest(p, kArt, 107);
  GroundShadow(p, {50, kGround}, 30, 5);
  FigureLook look;
  look.robe = QColor(56, 96, 44);
  look.head = FigureLook::kHood;
  const bool bow_emoji = !ombrevald::EmojiImage(QString::fromUtf8("🏹"), Look::kNatural).isNull();
  look.held = bow_emoji ? FigureLook::kNothing : FigureLook::kBow;
  DrawHumanoid(p, QRectF(8, 40, 76, 90), look);
  Prop(p, "🏹", QRectF(44, 62, 46, 46));
}

void NewtCard(QPainter& p) {
  PaintPond(p, kArt, 108);
  Dice dice(8);
  Fill(p, RockBlob(dice, QPointF(50, 121), 38, 12, 9),
       Shade({0, 108}, {0, 134}, QColor(110, 116, 96), QColor(40, 46, 36)), QColor(20, 24, 18),
       0.8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(80, 140, 50, 200));
  for (const QPointF& moss :
       {QPointF(24, 114), QPointF(34, 111), QPointF(70, 112), QPointF(78, 116)}) {
    p.drawEllipse(moss, 4, 1.8);
  }
  if (!Emoji(p, "🦎", QRectF(14, 64, 72, 52), kStanding, Look::kEmber, -8)) {
    DrawNewt(p, QRectF(10, 60, 80, 70));
  }
}

void DwarfCard(QPainter& p) {
  PaintCave(p, kArt, 109, {QColor(110, 86, 64), QColor(100, 80, 60), QColor(255, 190, 100, 90)});
  Dice dice(9);
  for (const QPointF& at : {QPointF(26, 40), QPointF(70, 30), QPointF(78, 80), QPointF(22, 88)}) {
    DrawGem(p, at, dice.Uniform(6, 9),
            dice.Chance(0.5) ? QColor(90, 200, 230) : QColor(180, 110, 230));
  }
  for (const qreal x : {10.0, 83.0}) {
    const QRectF post(x, kArt.top(), 7, kGround - kArt.top());
    p.fillRect(post,
               Shade(post.topLeft(), post.topRight(), QColor(130, 86, 44), QColor(60, 36, 16)));
  }
  const QRectF lintel(kArt.left(), 16, kArt.width(), 7);
  p.fillRect(lintel,
             Shade(lintel.topLeft(), lintel.bottomLeft(), QColor(140, 94, 50), QColor(64, 38, 18)));
  GroundShadow(p, {50, kGround}, 30, 5);
  if (Emoji(p, "🧔", QRectF(16, 60, 66, 70))) {
    Prop(p, "⛏", QRectF(56, 88, 36, 40));
    return;
  }
  FigureLook look;
  look.robe = QColor(160, 60, 40);
  look.hair = QColor(180, 96, 40);
  look.beard = true;
  look.held = FigureLook::kPick;
  look.width = 1.2;
  look.height = 0.8;
  DrawHumanoid(p, QRectF(10, 46, 76, 84), look);
}

void MongooseCard(QPainter& p) {
  PaintMeadow(p, kArt, 110);
  GroundShadow(p, {44, kGround}, 26, 4);
  DrawMongoose(p, QRectF(6, 46, 70, 84));
  Prop(p, "🐍", QRectF(62, 102, 28, 28));
}

void HermitCard(QPainter& p) {
  PaintCave(p, kArt, 111, {QColor(96, 90, 80), QColor(90, 80, 66), QColor(255, 200, 120, 110)});
  GroundShadow(p, {54, kGround}, 28, 5);
  Dice dice(11);
  Fill(p, RockBlob(dice, QPointF(20, 124), 12, 7), QColor(80, 74, 66), QColor(30, 26, 22), 0.8);
  if (!Emoji(p, "🧙", QRectF(20, 44, 72, 86), kStanding, Look::kEarthRobe)) {
    FigureLook look;
    look.robe = QColor(120, 90, 60);
    look.head = FigureLook::kHood;
    look.hair = QColor(235, 235, 230);
    look.beard = true;
    look.held = FigureLook::kStaff;
    DrawHumanoid(p, QRectF(20, 44, 72, 86), look);
  }
  Glow(p, QPointF(19, 104), 14, QColor(255, 210, 120, 160));
  Prop(p, "🕯", QRectF(12, 100, 16, 22));
}

void GoldCoinsCard(QPainter& p) {
  PaintTreasury(p, kArt, 112, QColor(230, 170, 50));
  GroundShadow(p, {50, kGround}, 36, 5);
  struct Coin {
    qreal x, bottom, size, angle;
  };
  const Coin coins[] = {{50, 86, 25, 0},   {37, 98, 25, -12}, {63, 98, 25, 14},   {26, 110, 25, 8},
                        {50, 112, 26, -5}, {74, 110, 25, 16}, {17, 126, 24, -14}, {39, 129, 26, 6},
                        {61, 129, 26, -8}, {83, 126, 24, 10}};
  for (const Coin& coin : coins) {
    const QRectF box(coin.x - coin.size / 2, coin.bottom - coin.size, coin.size, coin.size);
    if (!Emoji(p, "🪙", box, kStanding, Look::kNatural, coin.angle)) {
      DrawCoinHeap(p, QRectF(10, 50, 80, 80));
      break;
    }
  }
  Sparkle(p, QPointF(60, 78), 4);
  Sparkle(p, QPointF(30, 104), 3);
}

void SorcererCard(QPainter& p) {
  PaintArcane(p, kArt, 113, QColor(190, 30, 40));
  GroundShadow(p, {50, kGround}, 30, 5);
  Prop(p, "⚡", QRectF(8, 26, 20, 30), kStanding, Look::kNatural, -12);
  Prop(p, "⚡", QRectF(72, 34, 20, 30), kStanding, Look::kNatural, 14);
  // the emoji wizards all look kindly; the arch-enemy is a hooded figure of our own
  FigureLook look;
  look.robe = QColor(96, 16, 30);
  look.head = FigureLook::kHood;
  look.eyes = QColor(255, 60, 40);
  look.glowing_eyes = true;
  look.held = FigureLook::kOrbStaff;
  DrawHumanoid(p, kFigure, look);
  Prop(p, "💀", QRectF(9, 112, 18, 18));
}

void ElixirCard(QPainter& p) {
  PaintArcane(p, kArt, 114, QColor(220, 90, 120));
  GroundShadow(p, {50, kGround}, 26, 4);
  // no emoji shows a potion of life, so the flask is our own: a heart glows in it
  DrawFlask(p, QRectF(16, 50, 68, 80), QColor(230, 40, 70));
  Glow(p, QPointF(50, 110), 12, QColor(255, 200, 210, 200));
  Fill(p, HeartPath(QPointF(50, 110), 6),
       Shade({44, 104}, {56, 116}, QColor(255, 240, 240), QColor(255, 150, 170)),
       QColor(150, 20, 40), 0.6);
  Hearts(p, {QPointF(30, 40), QPointF(50, 28), QPointF(70, 44)}, 4, QColor(240, 60, 90));
  Sparkle(p, QPointF(40, 52), 3);
  Sparkle(p, QPointF(64, 30), 2.5);
}

void DragonCard(QPainter& p) {
  PaintCave(p, kArt, 115, {QColor(110, 48, 36), QColor(90, 40, 24), QColor(255, 120, 40, 130)});
  Embers(p, 15, QColor(255, 170, 60, 220), 12);
  Dice dice(15);
  for (int i = 0; i < 9; ++i) {
    DrawCoin(p, QPointF(dice.Uniform(14, 86), dice.Uniform(122, 136)), dice.Uniform(3.5, 5), 0.45);
  }
  if (!Emoji(p, "🐉", QRectF(8, 34, 84, 94))) DrawDragon(p, QRectF(6, 36, 88, 92));
  Prop(p, "🔥", QRectF(8, 110, 18, 22));
  Prop(p, "🔥", QRectF(76, 112, 16, 20));
}

void RuneBookCard(QPainter& p) {
  PaintArcane(p, kArt, 116, QColor(60, 110, 230));
  const QPainterPath stand =
      Polygon({QPointF(42, kGround), {45, 100}, {55, 100}, QPointF(58, kGround)});
  Fill(p, stand, Shade({42, 0}, {58, 0}, QColor(140, 90, 50), QColor(60, 34, 16)),
       QColor(30, 16, 6), 0.8);
  const QPainterPath top = Polygon({{20, 104}, {80, 104}, {74, 96}, {26, 96}});
  Fill(p, top, QColor(110, 70, 36), QColor(30, 16, 6), 0.8);
  if (!Emoji(p, "📖", QRectF(16, 66, 68, 40))) DrawBook(p, QRectF(16, 62, 68, 44));
  const QColor rune(150, 220, 255);
  Rune(p, QPointF(28, 44), 7, 0, rune);
  Rune(p, QPointF(50, 32), 8, 1, rune);
  Rune(p, QPointF(72, 46), 7, 2, rune);
  Rune(p, QPointF(40, 58), 5, 3, rune);
  Rune(p, QPointF(62, 58), 5, 0, rune);
}

void SpecterCard(QPainter& p) {
  PaintMist(p, kArt, 117);
  DrawSpecter(p, QRectF(12, 18, 76, 92));
  GroundShadow(p, {50, kGround}, 24, 4);
  DrawChest(p, QRectF(28, 100, 44, 30), true);
}

void JewelsCard(QPainter& p) {
  PaintTreasury(p, kArt, 118, QColor(120, 110, 230));
  GroundShadow(p, {50, kGround}, 34, 5);
  if (Emoji(p, "💎", QRectF(22, 64, 56, 50))) {
    Prop(p, "💎", QRectF(8, 102, 32, 28), kStanding, Look::kRuby);
    Prop(p, "💎", QRectF(60, 102, 32, 28), kStanding, Look::kEmerald);
    Prop(p, "💍", QRectF(40, 110, 20, 20));
  } else {
    DrawGem(p, QPointF(50, 70), 44, QColor(110, 170, 255));
    DrawGem(p, QPointF(24, 106), 24, QColor(220, 40, 60));
    DrawGem(p, QPointF(76, 106), 24, QColor(40, 190, 100));
  }
  Sparkle(p, QPointF(70, 60), 4);
  Sparkle(p, QPointF(28, 84), 3);
}

void FlyingCarpetCard(QPainter& p) {
  PaintNight(p, kArt, 119, QPointF(28, 32), 12);
  GroundShadow(p, {52, 132}, 30, 4, 110);
  p.setPen(QPen(QColor(255, 255, 255, 70), 1, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(6, 86 + i * 7), QPointF(20 + i * 3, 84 + i * 7));
  DrawCarpet(p, QRectF(4, 36, 94, 94));
  Sparkle(p, QPointF(84, 70), 3);
  Sparkle(p, QPointF(16, 104), 2.5);
  Sparkle(p, QPointF(60, 66), 2);
}

void PotionCard(QPainter& p) {
  PaintArcane(p, kArt, 120, QColor(60, 190, 100));
  GroundShadow(p, {50, kGround}, 26, 4);
  if (!Emoji(p, "🧪", QRectF(16, 50, 68, 78)))
    DrawFlask(p, QRectF(16, 52, 68, 78), QColor(80, 220, 120));
  p.setBrush(Qt::NoBrush);
  for (const QPointF& b : {QPointF(64, 40), QPointF(70, 28), QPointF(60, 20), QPointF(76, 16)}) {
    p.setPen(QPen(QColor(200, 255, 210, 200), 1));
    p.drawEllipse(b, 2.2, 2.2);
  }
  Sparkle(p, QPointF(30, 44), 3.5);
}

void CharmedMailCard(QPainter& p) {
  PaintHall(p, kArt, 121, QColor(90, 96, 120), QColor(140, 170, 255, 80));
  p.fillRect(QRectF(47, 100, 6, kGround - 100),
             Shade({47, 0}, {53, 0}, QColor(130, 86, 44), QColor(60, 36, 16)));
  p.fillRect(QRectF(34, kGround - 5, 32, 5), QColor(70, 44, 20));
  Glow(p, QPointF(50, 74), 46, QColor(120, 170, 255, 150));
  DrawMail(p, QRectF(14, 34, 72, 76));
  Sparkle(p, QPointF(22, 46), 3);
  Sparkle(p, QPointF(80, 96), 2.5);
}

void ChestCard(QPainter& p) {
  PaintWood(p, kArt, 122);
  GroundShadow(p, {50, kGround}, 38, 5);
  DrawChest(p, QRectF(10, 52, 80, 80), false);
  Sparkle(p, QPointF(60, 92), 3);
  Sparkle(p, QPointF(24, 76), 2.4);
}

void SilverSwordCard(QPainter& p) {
  PaintHall(p, kArt, 123, QColor(96, 106, 128), QColor(200, 230, 255, 80));
  Glow(p, QPointF(50, 70), 40, QColor(210, 235, 255, 140));
  if (!Emoji(p, "🗡", QRectF(15, 35, 70, 70), Qt::AlignCenter, Look::kNatural, -45)) {
    DrawSword(p, QRectF(10, 20, 80, 104));
  }
  Sparkle(p, QPointF(62, 30), 4);
  Sparkle(p, QPointF(38, 96), 2.5);
}

void CrownCard(QPainter& p) {
  PaintTreasury(p, kArt, 124, QColor(230, 170, 50));
  GroundShadow(p, {50, kGround}, 36, 5);
  QPainterPath cushion;
  cushion.moveTo(16, 116);
  cushion.cubicTo(20, 104, 80, 104, 84, 116);
  cushion.cubicTo(86, 124, 84, 128, 80, 129);
  cushion.cubicTo(60, 132, 40, 132, 20, 129);
  cushion.cubicTo(16, 128, 14, 124, 16, 116);
  cushion.closeSubpath();
  Fill(p, cushion, Shade({0, 104}, {0, 132}, QColor(200, 40, 60), QColor(100, 10, 30)),
       QColor(60, 6, 16), 0.9);
  for (const QPointF& tassel : {QPointF(16, 118), QPointF(84, 118)}) {
    Fill(p, Ellipse(tassel, 2.6, 4), QColor(240, 200, 80), QColor(140, 100, 20), 0.6);
  }
  if (!Emoji(p, "👑", QRectF(20, 60, 60, 52))) DrawCrown(p, QRectF(20, 56, 60, 56));
  Sparkle(p, QPointF(72, 60), 3.5);
}

void WandCard(QPainter& p) {
  PaintArcane(p, kArt, 125, QColor(150, 80, 230));
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 4; ++i) {
    p.setPen(QPen(QColor(220, 190, 255, 150 - i * 30), 1.4));
    const qreal r = 8 + i * 7;
    p.drawArc(QRectF(66 - r, 36 - r, 2 * r, 2 * r), (40 + i * 50) * 16, 220 * 16);
  }
  GroundShadow(p, {46, kGround}, 24, 4);
  if (!Emoji(p, "🪄", QRectF(12, 34, 76, 84), Qt::AlignCenter))
    DrawWand(p, QRectF(12, 30, 76, 90));
}

void TalismanCard(QPainter& p) {
  PaintArcane(p, kArt, 126, QColor(40, 170, 170));
  if (Emoji(p, "🧿", QRectF(24, 58, 52, 52), Qt::AlignCenter)) {
    p.setPen(QPen(QColor(210, 170, 80), 1.4));
    p.drawLine(QPointF(34, kArt.top()), QPointF(46, 59));
    p.drawLine(QPointF(66, kArt.top()), QPointF(54, 59));
    Glow(p, QPointF(50, 59), 4, QColor(255, 230, 150, 220));
  } else {
    DrawAmulet(p, QRectF(14, 20, 72, 96));
  }
  Sparkle(p, QPointF(76, 100), 3);
  Sparkle(p, QPointF(24, 90), 2.4);
}

void GargoyleCard(QPainter& p) {
  PaintHall(p, kArt, 127, QColor(80, 84, 100), QColor(170, 190, 255, 60));
  const QRectF ledge(kArt.left(), 116, kArt.width(), 9);
  p.fillRect(ledge,
             Shade(ledge.topLeft(), ledge.bottomLeft(), QColor(150, 146, 138), QColor(70, 68, 64)));
  GroundShadow(p, {50, 117}, 30, 3);
  const bool drawn = !ombrevald::EmojiImage(QString::fromUtf8("👹"), Look::kStone).isNull();
  if (drawn) {
    // only the bat's wings, spread behind the demon's head
    for (const QRectF& side : {QRectF(0, 0, 38, 150), QRectF(62, 0, 38, 150)}) {
      p.save();
      p.setClipRect(side, Qt::IntersectClip);
      Prop(p, "🦇", QRectF(2, 26, 96, 64), kStanding, Look::kStone);
      p.restore();
    }
    Emoji(p, "👹", QRectF(24, 48, 52, 54), kStanding, Look::kStone);
  } else {
    DrawGargoyle(p, QRectF(10, 34, 80, 84));
  }
}

void DragonLanceCard(QPainter& p) {
  PaintHall(p, kArt, 128, QColor(104, 96, 92));
  Banner(p, QRectF(14, 6, 20, 46), QColor(160, 26, 30), QColor(230, 190, 80));
  Glow(p, QPointF(50, 70), 44, QColor(255, 220, 160, 90));
  DrawLance(p, QRectF(6, 20, 88, 110));
}

void ShieldCard(QPainter& p) {
  PaintHall(p, kArt, 129, QColor(110, 106, 100), QColor(220, 235, 255, 70));
  GroundShadow(p, {50, kGround}, 28, 4);
  if (!Emoji(p, "🛡", QRectF(16, 40, 68, 86))) DrawShield(p, QRectF(14, 38, 72, 88));
  Sparkle(p, QPointF(36, 56), 4.5);
  Sparkle(p, QPointF(62, 96), 2.5);
}

void CrystalBallCard(QPainter& p) {
  PaintArcane(p, kArt, 130, QColor(160, 80, 230));
  GroundShadow(p, {50, kGround}, 28, 4);
  if (!Emoji(p, "🔮", QRectF(16, 54, 68, 76))) DrawCrystalBall(p, QRectF(14, 50, 72, 80));
  Sparkle(p, QPointF(24, 44), 3);
  Sparkle(p, QPointF(78, 56), 2.5);
}

void ThiefCard(QPainter& p) {
  PaintCave(p, kArt, 131, {QColor(70, 60, 84), QColor(60, 52, 64), QColor(140, 150, 220, 60)});
  GroundShadow(p, {46, kGround}, 30, 5);
  if (!Emoji(p, "🥷", QRectF(8, 44, 76, 86))) {
    FigureLook look;
    look.robe = QColor(56, 50, 66);
    look.head = FigureLook::kHood;
    look.mask = true;
    look.held = FigureLook::kSword;
    DrawHumanoid(p, QRectF(6, 44, 76, 86), look);
  }
  Prop(p, "💰", QRectF(62, 100, 28, 30));
}

void MagicLampCard(QPainter& p) {
  PaintArcane(p, kArt, 132, QColor(220, 150, 60));
  QPainterPath smoke;
  smoke.moveTo(64, 96);
  smoke.cubicTo(80, 80, 50, 70, 62, 52);
  smoke.cubicTo(72, 38, 40, 36, 50, 18);
  smoke.cubicTo(34, 34, 62, 44, 48, 58);
  smoke.cubicTo(38, 72, 66, 80, 58, 96);
  smoke.closeSubpath();
  Fill(p, smoke, Shade({0, 18}, {0, 96}, QColor(200, 150, 255, 60), QColor(180, 120, 255, 170)),
       QColor(230, 200, 255, 90), 0.8);
  Sparkle(p, QPointF(52, 22), 3.5);
  Sparkle(p, QPointF(66, 48), 2.5);
  Sparkle(p, QPointF(44, 66), 2);
  GroundShadow(p, {50, kGround}, 32, 4);
  if (!Emoji(p, "🪔", QRectF(14, 84, 72, 46))) DrawLamp(p, QRectF(12, 64, 76, 66));
}

void HornOfWallsCard(QPainter& p) {
  PaintHall(p, kArt, 133, QColor(116, 108, 98));
  p.setPen(QPen(QColor(20, 16, 12), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  Dice dice(33);
  for (int i = 0; i < 7; ++i) {
    QPainterPath crack;
    QPointF at(50, 66);
    crack.moveTo(at);
    const qreal a = 2 * M_PI * i / 7 + 0.3;
    for (int step = 0; step < 4; ++step) {
      at += QPointF(std::cos(a + dice.Uniform(-0.5, 0.5)), std::sin(a + dice.Uniform(-0.5, 0.5))) *
            12;
      crack.lineTo(at);
    }
    p.drawPath(crack);
  }
  Dice stones(34);
  for (int i = 0; i < 6; ++i) {
    const QPointF at(stones.Uniform(12, 88), stones.Uniform(120, 134));
    Fill(p, RockBlob(stones, at, stones.Uniform(3, 6), 3), QColor(120, 112, 100),
         QColor(40, 36, 30), 0.6);
  }
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 3; ++i) {
    p.setPen(QPen(QColor(255, 240, 180, 200 - i * 50), 1.6, Qt::SolidLine, Qt::RoundCap));
    const qreal r = 10 + i * 7;
    p.drawArc(QRectF(78 - r, 60 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
  }
  if (!Emoji(p, "📯", QRectF(8, 52, 72, 66), Qt::AlignCenter)) DrawHorn(p, QRectF(8, 46, 72, 76));
}

void TrollCard(QPainter& p) {
  PaintCave(p, kArt, 134, {QColor(80, 92, 70), QColor(76, 70, 54), QColor(200, 220, 150, 50)});
  GroundShadow(p, {50, kGround}, 34, 5);
  Prop(p, "🦴", QRectF(8, 118, 22, 14), kStanding, Look::kNatural, -10);
  if (!Emoji(p, "🧌", QRectF(8, 34, 84, 96))) {
    FigureLook look;
    look.robe = QColor(110, 80, 50);
    look.skin = QColor(110, 150, 80);
    look.hair = QColor(50, 60, 30);
    look.held = FigureLook::kClub;
    look.width = 1.25;
    DrawHumanoid(p, QRectF(8, 34, 76, 96), look);
  }
}

void GauntletsCard(QPainter& p) {
  PaintHall(p, kArt, 135, QColor(104, 100, 96));
  const QRectF table(kArt.left(), 116, kArt.width(), 16);
  p.fillRect(table,
             Shade(table.topLeft(), table.bottomLeft(), QColor(140, 92, 50), QColor(60, 36, 16)));
  p.setPen(QPen(QColor(40, 22, 10), 0.8));
  p.drawLine(QPointF(table.left(), table.top() + 0.5), QPointF(table.right(), table.top() + 0.5));
  GroundShadow(p, {50, 118}, 32, 4);
  if (!Emoji(p, "🧤", QRectF(12, 48, 76, 70), kStanding, Look::kSteel)) {
    DrawGauntlet(p, QRectF(12, 40, 76, 78));
  }
  Sparkle(p, QPointF(30, 62), 3);
  Sparkle(p, QPointF(72, 78), 2.5);
}

using CardPainter = void (*)(QPainter&);

constexpr CardPainter kCards[kCardPictureCount] = {
    StatueCard,      KnightCard,      WitchCard,     ElfCard,         HalflingCard,
    FrogCard,        BlackCatCard,    RangerCard,    NewtCard,        DwarfCard,
    MongooseCard,    HermitCard,      GoldCoinsCard, SorcererCard,    ElixirCard,
    DragonCard,      RuneBookCard,    SpecterCard,   JewelsCard,      FlyingCarpetCard,
    PotionCard,      CharmedMailCard, ChestCard,     SilverSwordCard, CrownCard,
    WandCard,        TalismanCard,    GargoyleCard,  DragonLanceCard, ShieldCard,
    CrystalBallCard, ThiefCard,       MagicLampCard, HornOfWallsCard, TrollCard,
    GauntletsCard};

// The frame's metal tells friend from foe at a glance: bronze for those who may join the party,
// iron red for the dangerous, gold for treasure, silver for objects, stone for the rest.
QColor FrameMetal(int kind) {
  constexpr int kFoes[] = {13, 15, 17, 27, 31, 34};
  constexpr int kTreasures[] = {12, 18, 24};
  const auto among = [kind](const auto& kinds) {
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
  };
  if (kind >= 1 && kind <= 10) return QColor(176, 120, 66);   // bronze
  if (among(kFoes)) return QColor(150, 52, 44);               // iron red
  if (among(kTreasures)) return QColor(214, 172, 64);         // gold
  if (kind == 0 || kind == 11) return QColor(140, 136, 128);  // stone
  return QColor(150, 160, 178);                               // silver
}

void PaintFrame(QPainter& p, const QColor& metal) {
  const QPainterPath frame = RoundedRect(QRectF(0, 0, 100, 150), 3);
  const QPainterPath hole = RoundedRect(kArt, 3);
  QLinearGradient g(0, 0, 100, 150);
  g.setColorAt(0, metal.lighter(160));
  g.setColorAt(0.3, metal);
  g.setColorAt(0.55, metal.lighter(125));
  g.setColorAt(1, metal.darker(190));
  Fill(p, frame.subtracted(hole), g);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(metal.darker(300), 1));
  p.drawRoundedRect(QRectF(0.5, 0.5, 99, 149), 3, 3);
  p.setPen(QPen(Alpha(metal.lighter(190), 170), 0.7));
  p.drawRoundedRect(QRectF(1.6, 1.6, 96.8, 146.8), 2.5, 2.5);
  p.setPen(QPen(metal.darker(280), 1.3));
  p.drawRoundedRect(kArt.adjusted(-0.6, -0.6, 0.6, 0.6), 3, 3);
  for (const QPointF& stud : {QPointF(3.2, 3.2), QPointF(96.8, 3.2), QPointF(3.2, 146.8),
                              QPointF(96.8, 146.8), QPointF(50, 3.1), QPointF(50, 146.9)}) {
    const QRadialGradient shine =
        RadialShade(stud - QPointF(0.6, 0.6), 2.2, metal.lighter(200), metal.darker(200));
    Fill(p, Ellipse(stud, 1.7, 1.7), shine);
  }
}

void Vignette(QPainter& p) {
  QRadialGradient v(kArt.center(), 86);
  v.setColorAt(0.55, QColor(0, 0, 0, 0));
  v.setColorAt(1, QColor(0, 0, 0, 125));
  p.fillRect(kArt, v);
}

// Draws a card's layers from the table, in order.
void PaintLayers(QPainter& p, const ombrevald::CardRecipe& card, qreal dpr) {
  using ombrevald::CardLayer;
  const auto picture = [&](const QString& name) {
    p.drawImage(QRectF(0, 0, 100, 150), ombrevald::CardLayerPicture(name, dpr));
  };
  bool emoji_figure = false;
  for (const CardLayer& layer : card.layers) {
    if (layer.emoji.isEmpty()) {
      if (!layer.withEmoji || emoji_figure) picture(layer.picture);
      continue;
    }
    const bool shown = ombrevald::DrawEmoji(p, layer.emoji, layer.box, layer.align, layer.look,
                                            layer.angle, layer.clip);
    if (layer.role == CardLayer::Role::kFigure) emoji_figure = shown;
    if (!shown && !layer.picture.isEmpty()) picture(layer.picture);
  }
}

}  // namespace

QPixmap RenderCardPicture(int kind, qreal devicePixelRatio) {
  return QPixmap::fromImage(RenderCardImage(kind, devicePixelRatio));
}

QImage RenderCardImage(int kind, qreal devicePixelRatio) {
  if (kind < 0 || kind >= kCardPictureCount) {
    throw std::out_of_range("card picture kind " + std::to_string(kind) + " is outside 0..35");
  }
  return RenderImage(
      100, 150, devicePixelRatio,
      [kind, devicePixelRatio](QPainter& p) {
        const ombrevald::CardRecipe* recipe = ombrevald::FindCardRecipe(kind);
        p.save();
        p.setClipPath(RoundedRect(kArt, 3));
        if (recipe) {
          PaintLayers(p, *recipe, devicePixelRatio);
        } else {
          kCards[kind](p);
        }
        Vignette(p);
        p.restore();
        PaintFrame(p, recipe ? recipe->frame : FrameMetal(kind));
      },
      Qt::black);
}
