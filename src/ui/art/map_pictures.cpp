// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_pictures.h"

#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "paint_kit.h"

namespace {

using ombrevald::paint_kit::Alpha;
using ombrevald::paint_kit::Dice;
using ombrevald::paint_kit::Ellipse;
using ombrevald::paint_kit::Fill;
using ombrevald::paint_kit::Halo;
using ombrevald::paint_kit::Polygon;
using ombrevald::paint_kit::RadialShade;
using ombrevald::paint_kit::Render;
using ombrevald::paint_kit::RoughBlob;
using ombrevald::paint_kit::RoundedRect;
using ombrevald::paint_kit::Shade;

// Draws the floors, openings, objects and figures of a map as vector art. RenderMapPictures asks
// SizeOf for each picture's size at a given cell, and RenderMapPicture finds the drawing function
// through PainterOf and runs it inside Render on a painter scaled to that size. The Paint
// functions can therefore work in fixed coordinates of their own and share nothing but the painter
// handed to them. Where they scatter detail they throw dice made from a fixed seed, so the order
// of the throws is part of the picture. MapPictures::Of later finds a finished pixmap by the same
// enum.
constexpr int kCell = 64;

// A boulder or a pebble: a rough blob, a little flatter than it is wide.
QPainterPath Blob(Dice& dice, QPointF c, qreal r, int corners = 6) {
  return RoughBlob(dice, c, r, r * 0.8, corners, 0.7, 1.15);
}

// The rough edge of a cave floor: the square inset by `inset`, wandering by up to `jitter`,
// with its corners rounded off. Smoothed through the midpoints so that it reads as worn rock.
QPainterPath FloorOutline(Dice& dice, qreal inset, qreal jitter) {
  std::vector<QPointF> points;
  const qreal lo = inset;
  const qreal hi = kCell - inset;
  const int per_side = 9;
  const QPointF corners[] = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
  // Walks the square clockwise from the top left and puts 9 points on each side, 36 in all. A side
  // leaves out its end corner, since the next side starts there; adding it would double the point
  // and pinch the curve.
  for (int side = 0; side < 4; ++side) {
    const QPointF a = corners[side];
    const QPointF b = corners[(side + 1) % 4];
    // Points into the room, so a positive offset thickens the wall and a negative one thins it.
    const QPointF normal = side == 0   ? QPointF(0, 1)
                           : side == 1 ? QPointF(-1, 0)
                           : side == 2 ? QPointF(0, -1)
                                       : QPointF(1, 0);
    for (int i = 0; i < per_side; ++i) {
      const qreal t = static_cast<qreal>(i) / per_side;
      // the corners bend inwards, as a hewn room's do
      const qreal corner = i == 0 ? inset * 0.45 : 0;
      const QPointF along = a + (b - a) * t;
      // A plain point moves only across the wall, by up to the jitter. A corner also moves inset *
      // 0.45 both inwards and along its side, which is a diagonal step: with inset 6.5 the corner
      // at (6.5, 6.5) goes to about (9.4, 9.4) before jitter. The division makes the side's
      // direction a unit vector, so the inset must stay below half of kCell or the side has no
      // length.
      points.push_back(
          along + normal * (dice.Uniform(-jitter, jitter) + corner) +
          (i == 0 ? (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y()) * corner : QPointF()));
    }
  }
  QPainterPath path;
  const size_t n = points.size();
  // The curve starts halfway between the last point and the first, and each point is then only a
  // control point between two midpoints. Neighbouring pieces share their tangent at a midpoint, so
  // there is no kink, and the last piece ends where the path began.
  path.moveTo((points[n - 1] + points[0]) / 2);
  for (size_t i = 0; i < n; ++i) {
    const QPointF mid = (points[i] + points[(i + 1) % n]) / 2;
    path.quadTo(points[i], mid);
  }
  path.closeSubpath();
  return path;
}

// The two callers fill this by position, so reordering the fields would silently swap colours or
// measures.
struct FloorStyle {
  QColor rock;          // the wall
  QColor floor_centre;  // the floor where it is lit
  QColor floor_edge;    // the floor along the walls
  // Must stay below 28: PaintFloor starts its cracks between inset + 4 and 60 - inset, and at 28
  // that range is empty.
  qreal inset;          // thickness of the wall
  qreal jitter;         // roughness of the wall's face
  int pebbles;
  quint32 seed;
};

// Builds the square from the back forwards: wall, lip, floor, pebbles, cracks, shadow and seam.
// Boulders, outline, pebbles and cracks all draw on one set of dice, so an added or removed throw
// changes everything random that comes after it.
void PaintFloor(QPainter& p, const FloorStyle& s) {
  Dice dice(s.seed);
  const QRectF cell(0, 0, kCell, kCell);
  p.fillRect(cell, s.rock.darker(130));
  // boulders of the wall, lit from the top left
  for (int i = 0; i < 70; ++i) {
    // The centres may lie 2 outside the square, so that stones are cut by its edge instead of
    // stopping short of it.
    const QPointF at(dice.Uniform(-2, kCell + 2), dice.Uniform(-2, kCell + 2));
    const qreal r = dice.Uniform(2.5, 6);
    // A factor below 100 makes lighter() darken, so the stones vary to both sides of the wall's
    // own colour.
    const QColor c = s.rock.lighter(dice.Int(90, 129));
    const QLinearGradient relief =
        Shade(at - QPointF(r, r), at + QPointF(r, r), c.lighter(135), c.darker(150));
    Fill(p, Blob(dice, at, r), relief, Alpha(s.rock.darker(250), 200), 0.6);
  }
  const QPainterPath floor = FloorOutline(dice, s.inset, s.jitter);
  // the lit lip of the wall
  p.setBrush(Qt::NoBrush);
  // Has to come before the floor is filled, because the floor hides the inner half of this stroke.
  // Of its 2.4 width about 1.2 stays visible outside the outline; the shift of 0.4 makes that
  // about 1.6 at the top and left and 0.8 at the bottom and right, in keeping with the light on
  // the boulders.
  p.setPen(QPen(Alpha(s.rock.lighter(170), 200), 2.4));
  p.drawPath(floor.translated(-0.4, -0.4));
  const QRadialGradient light =
      RadialShade(QPointF(kCell * 0.45, kCell * 0.42), kCell * 0.55, s.floor_centre, s.floor_edge);
  Fill(p, floor, light);
  p.save();
  // Pebbles are placed in the plain inset square, which reaches past the bent corners, and a crack
  // starts 4 inside it but may wander 12. The clip keeps both off the wall.
  p.setClipPath(floor);
  for (int i = 0; i < s.pebbles; ++i) {
    const QPointF at(dice.Uniform(s.inset, kCell - s.inset),
                     dice.Uniform(s.inset, kCell - s.inset));
    const bool light_stone = dice.Int(0, 2) == 0;
    const QColor c = light_stone ? s.floor_edge.lighter(125) : s.floor_edge.darker(135);
    Fill(p, Blob(dice, at, dice.Uniform(0.6, 1.8), 5), Alpha(c, 200));
  }
  p.setPen(QPen(Alpha(s.floor_edge.darker(170), 150), 0.6));
  for (int i = 0; i < 4; ++i) {
    QPointF at(dice.Uniform(s.inset + 4, kCell - s.inset - 4),
               dice.Uniform(s.inset + 4, kCell - s.inset - 4));
    QPainterPath crack;
    crack.moveTo(at);
    for (int step = 0; step < 3; ++step) {
      at += QPointF(dice.Uniform(-4, 4), dice.Uniform(-4, 4));
      crack.lineTo(at);
    }
    // Without this the open crack would be filled as a polygon with whatever brush was set last.
    p.setBrush(Qt::NoBrush);
    p.drawPath(crack);
  }
  // shadow of the walls on the floor
  p.setBrush(Qt::NoBrush);
  // The clip is still on, so only the inner half of each stroke shows: a soft band 3 wide, with a
  // darker one of 1.25 on top of it next to the wall.
  p.setPen(QPen(QColor(0, 0, 0, 70), 6));
  p.drawPath(floor);
  p.setPen(QPen(QColor(0, 0, 0, 90), 2.5));
  p.drawPath(floor);
  // Drops the clip before the outline is drawn, so that the thin dark line keeps its full width on
  // both sides of the edge.
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Alpha(s.rock.darker(300), 220), 0.8));
  p.drawPath(floor);
  // a darker seam round the square, so that neighbouring squares stay apart
  p.setPen(QPen(QColor(0, 0, 0, 110), 1));
  // The half-pixel offset centres a pen of width 1 on the outermost unit of the square, covering 0
  // to 1 and 63 to 64 without being cut.
  p.drawRect(QRectF(0.5, 0.5, kCell - 1, kCell - 1));
}

// Compared with the corridor, the wall is thinner and smoother and the rock and floor are lighter.
// The nominal floor is 64 - 2 * 6.5 = 51 wide here and 44 there, and the separate seeds keep the
// two from showing the same stones.
void PaintChamber(QPainter& p) {
  PaintFloor(p,
             {QColor(78, 70, 64), QColor(186, 168, 132), QColor(134, 116, 88), 6.5, 1.4, 26, 41});
}

void PaintCorridor(QPainter& p) {
  PaintFloor(p, {QColor(46, 42, 40), QColor(136, 118, 92), QColor(96, 84, 64), 10, 2.4, 40, 42});
}

void PaintThrone(QPainter& p) {
  // The gradient that follows is translucent and fades to nothing at its rim, so it needs this
  // opaque black beneath it.
  p.fillRect(QRectF(0, 0, kCell, kCell), Qt::black);
  const QRadialGradient gloom =
      RadialShade(QPointF(32, 34), 32, QColor(70, 56, 100, 150), QColor(0, 0, 0, 0));
  p.fillRect(QRectF(0, 0, kCell, kCell), gloom);
  const QColor stone(58, 52, 70);
  const QColor rim(190, 150, 70, 170);
  // The pillars cover 6 to 13 and 51 to 58, mirrored about the middle at 32. Their shading is
  // mirrored too, with the bright side of each facing the throne.
  for (const qreal x : {6.0, 51.0}) {
    const QRectF shaft(x, 10, 7, 44);
    const QLinearGradient g =
        Shade(shaft.topLeft(), shaft.topRight(), x < 30 ? stone.darker(200) : stone.lighter(130),
              x < 30 ? stone.lighter(130) : stone.darker(200));
    p.fillRect(shaft, g);
    p.fillRect(QRectF(x - 1.5, 7, 10, 3), stone.lighter(115));
    p.fillRect(QRectF(x - 1.5, 53, 10, 3), stone.lighter(105));
    p.setPen(QPen(QColor(20, 16, 28), 0.6));
    p.drawLine(QPointF(x + 2.3, 11), QPointF(x + 2.3, 52));
    p.drawLine(QPointF(x + 4.7, 11), QPointF(x + 4.7, 52));
  }
  // the steps
  for (int i = 0; i < 2; ++i) {
    // The second step is 4 lower and 3 wider on each side, so both stay centred on 32: first 17 to
    // 47, then 14 to 50.
    const QRectF step(17 - i * 3, 48 + i * 4, 30 + i * 6, 4);
    const QLinearGradient g =
        Shade(step.topLeft(), step.bottomLeft(), stone.lighter(125), stone.darker(160));
    p.fillRect(step, g);
  }
  QPainterPath back;
  back.moveTo(23, 42);
  back.lineTo(23, 20);
  back.quadTo(27, 14, 32, 9);
  back.quadTo(37, 14, 41, 20);
  back.lineTo(41, 42);
  back.closeSubpath();
  const QLinearGradient velvet = Shade({23, 0}, {41, 0}, QColor(90, 30, 50), QColor(40, 12, 24));
  Fill(p, back, velvet, rim, 0.9);
  const QPainterPath seat = RoundedRect(QRectF(19, 38, 26, 6), 1.5);
  Fill(p, seat, stone.lighter(120), rim, 0.8);
  for (const qreal x : {18.0, 42.0}) {
    const QPainterPath arm = RoundedRect(QRectF(x, 32, 4, 16), 1.5);
    Fill(p, arm, stone, rim, 0.8);
  }
  // The glow and its bright core come last so that they lie on top of the chair's back.
  Halo(p, QPointF(32, 16), 4, QColor(255, 90, 70, 230), QColor(255, 40, 30, 0));
  p.setBrush(QColor(255, 170, 140));
  p.drawEllipse(QPointF(32, 16), 1.1, 1.1);
}

void PaintTrap(QPainter& p) {
  Dice dice(44);
  const QColor wood(132, 88, 48);
  const QColor line(40, 24, 10);
  // the trapdoor's frame of boards, broken away round the hole
  const QRectF frame(13, 13, 38, 38);
  for (int side = 0; side < 4; ++side) {
    // Sides run top, right, bottom, left, and each board overlaps the one before it at their
    // shared corner. The boards take their full length, so the corners need no joints of their
    // own.
    QRectF board = side == 0   ? QRectF(frame.left(), frame.top(), frame.width(), 5)
                   : side == 1 ? QRectF(frame.right() - 5, frame.top(), 5, frame.height())
                   : side == 2 ? QRectF(frame.left(), frame.bottom() - 5, frame.width(), 5)
                               : QRectF(frame.left(), frame.top(), 5, frame.height());
    const QLinearGradient g =
        Shade(board.topLeft(), side % 2 == 0 ? board.bottomLeft() : board.topRight(),
              wood.lighter(120), wood.darker(140));
    QPainterPath path;
    path.addRect(board);
    Fill(p, path, g, line, 0.7);
  }
  const QPainterPath hole = Polygon({{19, 20},
                                     {27, 17.5},
                                     {31, 21},
                                     {37, 17.5},
                                     {46, 19.5},
                                     {44, 27},
                                     {46.5, 34},
                                     {44, 45.5},
                                     {35, 43},
                                     {30, 47},
                                     {19, 45},
                                     {20.5, 36},
                                     {17.5, 30}});
  // The gradient ends at radius 16, but some corners of the hole lie further out, such as (19, 20)
  // at about 18. Beyond the last stop Qt goes on with its colour, so the torn rim is brown there.
  QRadialGradient depth(QPointF(32, 33), 16);
  depth.setColorAt(0, QColor(0, 0, 0));
  depth.setColorAt(0.7, QColor(8, 5, 3));
  depth.setColorAt(1, QColor(46, 30, 18));
  Fill(p, hole, depth, QColor(20, 12, 6), 1);
  // the two leaves of the trapdoor, hanging down into the dark
  for (const int side : {-1, 1}) {
    QPainterPath leaf;
    const qreal y = side < 0 ? 20 : 44;
    leaf.moveTo(22, y);
    leaf.lineTo(42, y);
    // Subtracting side times the length turns both leaves towards the middle: the upper one runs
    // from 20 down to 28, the lower one from 44 up to 36.
    leaf.lineTo(39, y - side * 7);
    leaf.lineTo(30, y - side * 5);
    leaf.lineTo(25, y - side * 8);
    leaf.closeSubpath();
    const QLinearGradient g =
        Shade(QPointF(0, y), QPointF(0, y - side * 8), wood.darker(115), QColor(20, 12, 6));
    Fill(p, leaf, g, line, 0.6);
  }
  // splinters sticking out over the hole
  for (int i = 0; i < 7; ++i) {
    // Seven splinters stand about 0.9 radians apart and each may stray by 0.2, so neighbours stay
    // at least about 0.5 apart and cannot change places. Each has a base 2.8 wide on a circle of
    // radius 15 and a tip on radius 9, turned by 0.1 so that it leans.
    const qreal a = 2 * M_PI * i / 7 + dice.Uniform(-0.2, 0.2);
    const QPointF base(32 + 15 * std::cos(a), 32 + 15 * std::sin(a));
    const QPointF tip(32 + 9 * std::cos(a + 0.1), 32 + 9 * std::sin(a + 0.1));
    const QPointF side(-std::sin(a) * 1.4, std::cos(a) * 1.4);
    const QPainterPath splinter = Polygon({base + side, tip, base - side});
    Fill(p, splinter, wood.lighter(110), line, 0.5);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(180, 180, 190));
  // Each nail is 2.5 in from the frame's outer edges, the middle of the 5-wide boards where they
  // meet.
  for (const QPointF& nail :
       {QPointF(15.5, 15.5), QPointF(48.5, 15.5), QPointF(15.5, 48.5), QPointF(48.5, 48.5)}) {
    p.drawEllipse(nail, 0.9, 0.9);
  }
}

// An opening in a wall, running from the square's edge inward; the same picture serves both
// ends (north and south, east and west), so it is symmetrical along its length.
void PaintOpening(QPainter& p, qreal length) {
  const qreal width = 15;
  Dice dice(45);
  // trodden floor, soft at its sides so that it runs into the floor beyond the wall
  QLinearGradient across(0, 0, width, 0);
  across.setColorAt(0, QColor(120, 104, 80, 0));
  across.setColorAt(0.16, QColor(122, 106, 82));
  across.setColorAt(0.5, QColor(146, 128, 98));
  across.setColorAt(0.84, QColor(122, 106, 82));
  across.setColorAt(1, QColor(120, 104, 80, 0));
  p.fillRect(QRectF(0, 0, width, length), across);
  for (int i = 0; i < 12; ++i) {
    const QPointF at(dice.Uniform(4, width - 4), dice.Uniform(1, length - 1));
    p.setPen(Qt::NoPen);
    p.setBrush(dice.Int(0, 1) == 0 ? QColor(168, 150, 118) : QColor(92, 80, 62));
    p.drawEllipse(at, 0.7, 0.6);
  }
  // the cut faces of the wall, where either end of the picture crosses a wall
  for (const bool far_end : {false, true}) {
    // Each fade takes 10 of the length, so the length should be at least 20 to keep them apart. At
    // 25 they cover 0 to 10 and 15 to 25.
    const qreal depth = 10;
    const qreal from = far_end ? length : 0;
    const qreal to = far_end ? length - depth : depth;
    const QLinearGradient fade =
        Shade(QPointF(0, from), QPointF(0, to), QColor(20, 16, 12, 200), QColor(20, 16, 12, 0));
    // The far fade runs backwards, from 25 to 15, while the rectangle needs its upper edge, hence
    // the smaller of the two.
    const qreal top = std::min(from, to);
    p.fillRect(QRectF(1.6, top, 1.2, depth), fade);
    p.fillRect(QRectF(width - 2.8, top, 1.2, depth), fade);
  }
}

void PaintDoorNs(QPainter& p) {
  PaintOpening(p, 25);
}

void PaintDoorEw(QPainter& p) {
  // Rotation by 90 degrees sends (x, y) to (-y, x), which would put the opening left of the
  // picture. The shift by its length brings it back: a point ends at (25 - y, x), so the 15 x 25
  // drawing exactly fills 25 x 15. The 25 here must match the length passed below.
  p.translate(25, 0);
  p.rotate(90);
  PaintOpening(p, 25);
}

// The mouth of a shaft in the floor, for the ways up and down.
void Shaft(QPainter& p, const QColor& top, const QColor& bottom, const QColor& rim) {
  const QPainterPath mouth = RoundedRect(QRectF(0.5, 0.5, 9, 14), 1.5);
  const QLinearGradient g = Shade({0, 0}, {0, 15}, top, bottom);
  Fill(p, mouth, g, rim, 1);
}

// Bars with square ends, all their dark edges first and then their gilt.
void GildedBars(QPainter& p, std::initializer_list<QLineF> bars, const QColor& edge,
                qreal edge_width, const QColor& gilt, qreal width) {
  p.setPen(QPen(edge, edge_width, Qt::SolidLine, Qt::FlatCap));
  for (const QLineF& bar : bars) p.drawLine(bar);
  p.setPen(QPen(gilt, width, Qt::SolidLine, Qt::FlatCap));
  for (const QLineF& bar : bars) p.drawLine(bar);
}

void PaintYellowDoor(QPainter& p) {
  Shaft(p, QColor(255, 236, 150), QColor(40, 30, 10), QColor(30, 22, 6));
  const QColor gold(255, 204, 30);
  const QColor edge(60, 40, 0);
  GildedBars(p, {{2.6, 1.5, 2.6, 14}, {7.4, 1.5, 7.4, 14}}, edge, 2.2, gold, 1.2);
  for (const qreal y : {3.5, 6.5, 9.5, 12.5}) {
    GildedBars(p, {QLineF(3, y, 7, y)}, edge, 2, gold.lighter(110), 1);
  }
}

void PaintRedDoor(QPainter& p) {
  Shaft(p, QColor(60, 10, 8), QColor(8, 2, 2), QColor(20, 4, 2));
  // Each step down is lower, narrower and darker, which gives the shaft its depth: the first is 8
  // wide at full colour, the fifth 4 wide with its brightness divided by 2.4. Steps are 2 high but
  // 2.6 apart, so a strip of shaft shows between them.
  for (int i = 0; i < 5; ++i) {
    const qreal y = 1.5 + i * 2.6;
    const qreal inset = 1 + i * 0.5;
    const QColor c = QColor(235, 60, 44).darker(100 + i * 35);
    p.fillRect(QRectF(inset, y, 10 - 2 * inset, 2.0), c);
    p.fillRect(QRectF(inset, y, 10 - 2 * inset, 0.6), c.lighter(140));
  }
}

void PaintChute(QPainter& p) {
  QRadialGradient hole(QPointF(5, 11), 5);
  hole.setColorAt(0, Qt::black);
  hole.setColorAt(0.8, QColor(20, 12, 8));
  hole.setColorAt(1, QColor(70, 50, 36));
  const QPainterPath mouth = Ellipse(QPointF(5, 11), 4.6, 3.6);
  Fill(p, mouth, hole, QColor(20, 12, 6), 0.8);
  // The tip ends at (5, 11), the centre of the hole, and the arrow is drawn after it so that it
  // seems to point into it.
  const QPainterPath arrow =
      Polygon({{3.6, 0.8}, {6.4, 0.8}, {6.4, 6}, {8.8, 6}, {5, 11}, {1.2, 6}, {3.6, 6}});
  Fill(p, arrow, QColor(255, 150, 40), QColor(60, 20, 0), 0.9);
}

void PaintTreasure(QPainter& p) {
  const QColor wood(168, 104, 50);
  const QColor outline(40, 20, 6);
  QPainterPath lid;
  lid.moveTo(1.5, 8);
  lid.lineTo(1.5, 6);
  lid.cubicTo(1.5, 2.5, 13.5, 2.5, 13.5, 6);
  lid.lineTo(13.5, 8);
  lid.closeSubpath();
  const QLinearGradient lid_shade = Shade({0, 3}, {0, 8}, wood.lighter(130), wood.darker(120));
  Fill(p, lid, lid_shade, outline, 0.8);
  QPainterPath body;
  body.addRect(QRectF(1.5, 8, 12, 5.5));
  const QLinearGradient g = Shade({0, 8}, {0, 13.5}, wood, wood.darker(160));
  Fill(p, body, g, outline, 0.8);
  // The band covers the joint of lid and body at y 8, and the lock's plate and keyhole then go
  // over the band.
  p.fillRect(QRectF(1.5, 7.4, 12, 1.2), QColor(230, 180, 50));
  p.fillRect(QRectF(6.3, 7, 2.4, 3.4), QColor(255, 220, 90));
  p.fillRect(QRectF(7.1, 8.4, 0.8, 1.2), outline);
  QPainterPath star;
  // The star's arms are 2.4 long, so it reaches x 14.6 and y 0.2 and just fits the corner.
  const QPointF c(12.2, 2.6);
  star.moveTo(c + QPointF(0, -2.4));
  star.lineTo(c + QPointF(0.5, -0.5));
  star.lineTo(c + QPointF(2.4, 0));
  star.lineTo(c + QPointF(0.5, 0.5));
  star.lineTo(c + QPointF(0, 2.4));
  star.lineTo(c + QPointF(-0.5, 0.5));
  star.lineTo(c + QPointF(-2.4, 0));
  star.lineTo(c + QPointF(-0.5, -0.5));
  star.closeSubpath();
  Fill(p, star, QColor(255, 250, 200));
}

void PaintCrysview(QPainter& p) {
  std::vector<QPointF> corners;
  for (int i = 0; i < 6; ++i) {
    // Starting at -90 degrees puts a corner at the top. With radius 6.9 the corners fall at (7.5,
    // 0.6), about (13.5, 4), (13.5, 11) and so on, and the facet lines below join these opposite
    // corners with written-out numbers, so a new radius means changing them as well.
    const qreal a = qDegreesToRadians(60.0 * i - 90.0);
    corners.emplace_back(7.5 + 6.9 * std::cos(a), 7.5 + 6.9 * std::sin(a));
  }
  const QPainterPath gem = Polygon(corners);
  // The glass is translucent, so whatever the picture is laid over shows through it.
  const QRadialGradient glass =
      RadialShade(QPointF(5.5, 5), 9, QColor(200, 235, 255, 110), QColor(40, 120, 255, 80));
  Fill(p, gem, glass, QColor(120, 200, 255, 230), 1);
  p.setPen(QPen(QColor(230, 245, 255, 110), 0.6));
  p.drawLine(QPointF(7.5, 0.6), QPointF(7.5, 14.4));
  p.drawLine(QPointF(1.5, 4), QPointF(13.5, 11));
  p.drawLine(QPointF(13.5, 4), QPointF(1.5, 11));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 190));
  p.drawEllipse(QPointF(5, 4.5), 1.2, 0.8);
}

// A snake's body along path: a dark edge under its coloured stroke, both with round ends.
void SnakeBody(QPainter& p, const QPainterPath& path, const QColor& dark, qreal edge_width,
               const QColor& colour, qreal width) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(dark, edge_width, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(path);
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(path);
}

void PaintMedusa(QPainter& p) {
  const QColor snake(90, 170, 60);
  const QColor dark(16, 30, 10);
  Halo(p, QPointF(11, 13), 11, QColor(0, 0, 0, 120), QColor(0, 0, 0, 0));
  struct Lock {
    // The middle point only pulls the curve and is not on it: the first lock, from (7, 9) to (1.5,
    // 3) by way of (2, 8), passes about (3.1, 7) halfway.
    QPointF root, mid, tip;
  };
  const Lock locks[] = {{{7, 9}, {2, 8}, {1.5, 3}},        {{9, 7}, {6, 2}, {7.5, 1}},
                        {{11, 6.5}, {12, 2}, {11.5, 0.8}}, {{13, 7}, {17, 3}, {15.5, 1}},
                        {{15, 9}, {21, 7}, {20.5, 3}},     {{6.5, 12}, {1, 14}, {1.2, 18}},
                        {{15.5, 12}, {21, 14}, {20.8, 18}}};
  for (const Lock& lock : locks) {
    QPainterPath body;
    body.moveTo(lock.root);
    body.quadTo(lock.mid, lock.tip);
    SnakeBody(p, body, dark, 2.6, snake, 1.4);
    p.setPen(QPen(dark, 0.6));
    p.setBrush(snake.lighter(120));
    p.drawEllipse(lock.tip, 1.3, 1.3);
  }
  // Comes after the locks so that the face covers their rounded inner ends.
  const QPainterPath face = Ellipse(QPointF(11, 14), 5.6, 6.8);
  const QLinearGradient skin =
      Shade({5, 8}, {17, 21}, QColor(200, 230, 170), QColor(110, 160, 100));
  Fill(p, face, skin, dark, 0.8);
  for (const qreal x : {8.8, 13.2}) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 40));
    p.drawEllipse(QPointF(x, 13), 1.3, 1);
    p.setBrush(QColor(20, 10, 0));
    p.drawEllipse(QPointF(x, 13), 0.35, 0.9);
  }
  p.setPen(QPen(QColor(170, 20, 30), 0.9, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(9.6, 17.6), QPointF(12.4, 17.6));
  // the neck and shoulders
  QPainterPath neck;
  neck.moveTo(8, 20);
  // The upper edge dips to y 21 in the middle, just below the chin at 20.8, so the neck can be
  // drawn after the face without hiding it.
  neck.quadTo(11, 22, 14, 20);
  neck.lineTo(18, 24);
  neck.lineTo(4, 24);
  neck.closeSubpath();
  Fill(p, neck, QColor(110, 160, 100), dark, 0.7);
}

void PaintViper(QPainter& p) {
  const QColor scale(120, 180, 50);
  const QColor dark(20, 30, 8);
  QRadialGradient pit(QPointF(11, 17), 10);
  pit.setColorAt(0, QColor(0, 0, 0, 240));
  pit.setColorAt(0.8, QColor(20, 14, 8, 220));
  pit.setColorAt(1, QColor(60, 44, 30, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(pit);
  p.drawEllipse(QPointF(11, 17.5), 11, 6.5);
  // the coils, biggest first
  for (int i = 0; i < 3; ++i) {
    // Each ring moves 2.2 right and loses 4.4 of width, so all three stay centred on x 11 while
    // they shrink from 18 to 9.2.
    const QRectF ring(2 + i * 2.2, 13 + i * 0.8, 18 - i * 4.4, 8 - i * 1.8);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(dark, 3.4));
    p.drawEllipse(ring);
    p.setPen(QPen(scale.darker(100 + i * 10), 2.2));
    p.drawEllipse(ring);
    p.setPen(QPen(QColor(230, 220, 90), 0.8, Qt::DotLine));
    // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock. From 200
    // through 140 more degrees covers the lower, front part of the ring only.
    p.drawArc(ring, 200 * 16, 140 * 16);
  }
  QPainterPath neck;
  neck.moveTo(11, 17);
  neck.cubicTo(9, 12, 15, 10, 13, 5);
  // Drawn after the coils so that the neck rises out of them, and before the head, which hides its
  // upper end.
  SnakeBody(p, neck, dark, 3.4, scale, 2.2);
  const QPainterPath head = Ellipse(QPointF(12.5, 4.2), 3, 2.4);
  Fill(p, head, scale.lighter(110), dark, 0.8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 220, 0));
  p.drawEllipse(QPointF(11.4, 3.6), 0.7, 0.7);
  p.drawEllipse(QPointF(13.8, 3.6), 0.7, 0.7);
  p.setPen(QPen(QColor(220, 30, 30), 0.6));
  p.drawLine(QPointF(15.3, 4.6), QPointF(17.6, 5.2));
  p.drawLine(QPointF(17.6, 5.2), QPointF(18.6, 4.4));
  p.drawLine(QPointF(17.6, 5.2), QPointF(18.6, 6));
}

// The figure is layered from back to front, each part overlapping the last: the tunic covers the
// tops of the legs and the helmet the top of the head. Changing the order would bring hidden edges
// into view.
void PaintParty(QPainter& p) {
  const QColor outline(16, 12, 20);
  // cloak behind
  const QPainterPath cloak = Polygon({{2.5, 5.5}, {7.5, 5.5}, {8.5, 12.5}, {1.5, 12.5}});
  Fill(p, cloak, QColor(200, 30, 40), outline, 0.7);
  // legs and boots
  p.setPen(Qt::NoPen);
  p.fillRect(QRectF(3, 10.5, 1.6, 3.2), QColor(90, 60, 30));
  p.fillRect(QRectF(5.4, 10.5, 1.6, 3.2), QColor(90, 60, 30));
  p.fillRect(QRectF(2.6, 13, 2.2, 1.6), QColor(40, 24, 10));
  p.fillRect(QRectF(5.2, 13, 2.2, 1.6), QColor(40, 24, 10));
  // tunic
  const QPainterPath tunic = RoundedRect(QRectF(2.8, 5.2, 4.4, 5.8), 1);
  const QLinearGradient g = Shade({2.8, 0}, {7.2, 0}, QColor(110, 160, 255), QColor(30, 60, 170));
  Fill(p, tunic, g, outline, 0.7);
  p.fillRect(QRectF(2.8, 8.6, 4.4, 0.8), QColor(230, 180, 50));
  // head with a helmet
  const QPainterPath head = Ellipse(QPointF(5, 3.4), 2.1, 2.2);
  Fill(p, head, QColor(245, 200, 160), outline, 0.7);
  QPainterPath helm;
  helm.moveTo(2.8, 3.2);
  helm.cubicTo(2.8, 0.2, 7.2, 0.2, 7.2, 3.2);
  helm.closeSubpath();
  Fill(p, helm, QColor(210, 214, 226), outline, 0.6);
  // sword held up
  p.setPen(QPen(outline, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8.6, 1.2), QPointF(8.6, 8.2));
  p.setPen(QPen(QColor(240, 244, 255), 0.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8.6, 1.2), QPointF(8.6, 7.6));
  p.setPen(QPen(QColor(230, 180, 50), 1, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(7.4, 7.8), QPointF(9.6, 7.8));
}

}  // namespace

namespace {
using ombrevald::MapPicture;

// The drawing of each picture, at its actual size.
void (*PainterOf(MapPicture picture))(QPainter&) {
  // There is no default case, so a compiler that warns about unhandled enum values can point out a
  // new picture. Until it has a case, such a picture is drawn as the party, as PartyFrame is on
  // purpose of the break above the final return.
  switch (picture) {
    case MapPicture::ChamberBM:
      return PaintChamber;
    case MapPicture::CorridorBM:
      return PaintCorridor;
    case MapPicture::ThroneBM:
      return PaintThrone;
    case MapPicture::TrapBM:
      return PaintTrap;
    case MapPicture::Door_nsBM:
      return PaintDoorNs;
    case MapPicture::Door_ewBM:
      return PaintDoorEw;
    case MapPicture::Yellow_doorBM:
      return PaintYellowDoor;
    case MapPicture::Red_doorBM:
      return PaintRedDoor;
    case MapPicture::ChuteBM:
      return PaintChute;
    case MapPicture::TreasureBM:
      return PaintTreasure;
    case MapPicture::CrysviewBM:
      return PaintCrysview;
    case MapPicture::MedusaBM:
      return PaintMedusa;
    case MapPicture::ViperBM:
      return PaintViper;
    case MapPicture::PartyBM:
    case MapPicture::PartyFrame:
      break;
  }
  return PaintParty;
}
}  // namespace

QPixmap RenderMapPicture(ombrevald::MapPicture picture, QSize size, qreal dpr) {
  // The actual size must agree with the coordinates written into the Paint function, since it is
  // what the scale is worked out from.
  const ombrevald::PictureSize actual = ombrevald::SizeOf(picture);
  const auto paint = PainterOf(picture);
  // Drawn anew for the size, never enlarged from a smaller picture.
  return Render(size.width(), size.height(), dpr, [&](QPainter& p) {
    // Width and height are scaled separately, so a size of other proportions stretches the
    // picture. The casts avoid whole-number division, where 32 / 64 would give 0 and nothing would
    // be drawn. Line widths scale too: at one half, a pen of 2.4 draws 1.2.
    p.scale(static_cast<qreal>(size.width()) / actual.Width,
            static_cast<qreal>(size.height()) / actual.Height);
    paint(p);
  });
}

MapPictures RenderMapPictures(int cell, qreal dpr) {
  const auto render = [cell, dpr](MapPicture picture) {
    const ombrevald::PictureSize size = ombrevald::SizeOf(picture, cell);
    return RenderMapPicture(picture, QSize(size.Width, size.Height), dpr);
  };
  MapPictures pictures;
  // A new picture needs a line here as well as a case in PainterOf and in Of. A member left out
  // keeps its initial value, and Of would hand that back without complaint.
  pictures.ChamberBM = render(MapPicture::ChamberBM);
  pictures.CorridorBM = render(MapPicture::CorridorBM);
  pictures.ThroneBM = render(MapPicture::ThroneBM);
  pictures.TrapBM = render(MapPicture::TrapBM);
  pictures.Door_nsBM = render(MapPicture::Door_nsBM);
  pictures.Door_ewBM = render(MapPicture::Door_ewBM);
  pictures.Yellow_doorBM = render(MapPicture::Yellow_doorBM);
  pictures.Red_doorBM = render(MapPicture::Red_doorBM);
  pictures.ChuteBM = render(MapPicture::ChuteBM);
  pictures.TreasureBM = render(MapPicture::TreasureBM);
  pictures.CrysviewBM = render(MapPicture::CrysviewBM);
  pictures.MedusaBM = render(MapPicture::MedusaBM);
  pictures.ViperBM = render(MapPicture::ViperBM);
  pictures.PartyBM = render(MapPicture::PartyBM);
  return pictures;
}

// Returns a reference into this object, so the object must outlive its use. Calling it on the
// temporary result of RenderMapPictures and keeping the reference would leave it dangling.
const QPixmap& MapPictures::Of(ombrevald::MapPicture p) const {
  using ombrevald::MapPicture;
  const MapPictures& m = *this;
  switch (p) {
    case MapPicture::ChamberBM:
      return m.ChamberBM;
    case MapPicture::CorridorBM:
      return m.CorridorBM;
    case MapPicture::ThroneBM:
      return m.ThroneBM;
    case MapPicture::TrapBM:
      return m.TrapBM;
    case MapPicture::Door_nsBM:
      return m.Door_nsBM;
    case MapPicture::Door_ewBM:
      return m.Door_ewBM;
    case MapPicture::Yellow_doorBM:
      return m.Yellow_doorBM;
    case MapPicture::Red_doorBM:
      return m.Red_doorBM;
    case MapPicture::ChuteBM:
      return m.ChuteBM;
    case MapPicture::TreasureBM:
      return m.TreasureBM;
    case MapPicture::CrysviewBM:
      return m.CrysviewBM;
    case MapPicture::MedusaBM:
      return m.MedusaBM;
    case MapPicture::ViperBM:
      return m.ViperBM;
    case MapPicture::PartyBM:
    // Both party values share one pixmap, as RenderMapPictures makes none for PartyFrame.
    case MapPicture::PartyFrame:
      return m.PartyBM;
  }
  // Reached only by a value that is none of the listed ones; it gives the function something to
  // return on every path.
  return m.PartyBM;
}
