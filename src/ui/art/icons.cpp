// SPDX-License-Identifier: GPL-3.0-or-later
#include "icons.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStyle>
#include <QStyleOption>
#include <QtEndian>
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "card_pictures.h"
#include "card_table.h"
#include "paint_kit.h"

namespace {

using ombrevald::paint_kit::Ellipse;
using ombrevald::paint_kit::Fill;
using ombrevald::paint_kit::Halo;
using ombrevald::paint_kit::Polygon;
using ombrevald::paint_kit::Polyline;
using ombrevald::paint_kit::RadialShade;
using ombrevald::paint_kit::RenderImage;
using ombrevald::paint_kit::RoundedRect;
using ombrevald::paint_kit::Shade;
using ombrevald::paint_kit::StarPath;

// A thick stroke with a dark edge, the look of every drawn glyph.
void Stroke(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width) {
  // The three passes go over the same path, the widest first, so that each leaves a rim of the one
  // below showing. A width of 3.2 gives a dark line of 4.8, which shows 0.8 on either side. The
  // empty brush matters for open paths such as the tick of GlyphOk, whose inside drawPath would
  // otherwise fill.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(colour.darker(220), width + 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  // The shine keeps within the coloured line: at width 3.2 it is 0.96 wide and moved 0.38 left and
  // 0.48 up, which leaves it short of the edge 1.6 away from the middle.
  p.setPen(QPen(colour.lighter(150), width * 0.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path.translated(-width * 0.12, -width * 0.15));
}

// Straight strokes, each from the first point of its line to the second.
QPainterPath Segments(std::initializer_list<QLineF> lines) {
  QPainterPath path;
  for (const QLineF& line : lines) {
    // Each line starts a subpath of its own, so no stroke runs from the end of one line to the
    // start of the next.
    path.moveTo(line.p1());
    path.lineTo(line.p2());
  }
  return path;
}

// ---------------------------------------------------------------------------------------------
// Attribute icons, 28 x 30: an emoji figure, or one of our own where the font is missing.

void DrawFist(QPainter& p) {
  const QColor skin(240, 190, 120);
  const QColor line(120, 70, 30);
  const QPainterPath fist = RoundedRect(QRectF(5, 7, 18, 14), 5);
  Fill(p, fist, Shade({0, 7}, {0, 21}, skin.lighter(115), skin.darker(120)), line, 1.2);
  p.setPen(QPen(line, 1));
  // The three lines split the fist, 18 wide from x = 5, into four fingers of 4.5 each.
  for (const qreal x : {9.5, 14.0, 18.5}) p.drawLine(QPointF(x, 8), QPointF(x, 13));
  const QPainterPath thumb = RoundedRect(QRectF(5, 13, 13, 5), 2.5);
  Fill(p, thumb, skin, line, 1);
  QPainterPath wrist;
  wrist.addRect(QRectF(9, 21, 10, 6));
  Fill(p, wrist, skin.darker(110), line, 1);
}

void DrawStar(QPainter& p) {
  // The glow goes down first, since the star has to lie over it.
  Halo(p, QPointF(14, 15), 14, QColor(255, 220, 120, 160), QColor(255, 220, 120, 0));
  Fill(p, StarPath(QPointF(14, 15.5), 12, 5, 5),
       Shade({0, 3}, {0, 27}, QColor(255, 240, 140), QColor(230, 150, 20)), QColor(140, 80, 0),
       1.2);
}

void DrawSmile(QPainter& p) {
  const QRadialGradient face =
      RadialShade(QPointF(11, 11), 16, QColor(255, 236, 120), QColor(240, 170, 30));
  const QPainterPath head = Ellipse(QPointF(14, 15), 12, 12);
  Fill(p, head, face, QColor(150, 90, 0), 1.2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 50, 10));
  p.drawEllipse(QPointF(10, 12.5), 1.6, 2.2);
  p.drawEllipse(QPointF(18, 12.5), 1.6, 2.2);
  p.setPen(QPen(QColor(90, 50, 10), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt counts these angles in sixteenths of a degree, counter-clockwise from three o'clock: from
  // 200 to 340 degrees the arc runs through the bottom of its oval, at 270, and so curves as a
  // smile.
  p.drawArc(QRectF(8, 11, 12, 10), 200 * 16, 140 * 16);
}

void DrawSack(QPainter& p) {
  const QColor cloth(190, 150, 100);
  const QColor line(90, 60, 30);
  QPainterPath sack;
  sack.moveTo(10, 9);
  // The two curves mirror each other about x = 14 (2 against 26, 10 against 18); a change to one
  // side needs the same change to the other.
  sack.cubicTo(2, 14, 2, 28, 14, 28);
  sack.cubicTo(26, 28, 26, 14, 18, 9);
  sack.closeSubpath();
  Fill(p, sack, Shade({0, 9}, {0, 28}, cloth.lighter(115), cloth.darker(130)), line, 1.2);
  const QPainterPath top = Polygon({{10, 9}, {7, 3}, {14, 5.5}, {21, 3}, {18, 9}});
  Fill(p, top, cloth, line, 1.1);
  p.setPen(QPen(QColor(150, 40, 30), 1.8, Qt::SolidLine, Qt::RoundCap));
  // The cord lies on y = 9, where the bag and its gathered top meet, and is drawn last to cover
  // the seam.
  p.drawLine(QPointF(9.5, 9), QPointF(18.5, 9));
}

void DrawCoin(QPainter& p) {
  QLinearGradient gold(4, 4, 24, 26);
  gold.setColorAt(0, QColor(255, 240, 150));
  gold.setColorAt(0.5, QColor(240, 190, 50));
  gold.setColorAt(1, QColor(170, 110, 20));
  const QPainterPath coin = Ellipse(QPointF(14, 15), 12, 12);
  Fill(p, coin, gold, QColor(110, 70, 10), 1.2);
  // Without the empty brush the inner ring would be filled and would hide the coin's shading.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(170, 110, 20), 1));
  p.drawEllipse(QPointF(14, 15), 9, 9);
  Fill(p, StarPath(QPointF(14, 15.5), 5.5, 2.4, 5), QColor(200, 140, 30), QColor(150, 90, 10), 0.6);
}

// ---------------------------------------------------------------------------------------------
// Button glyphs, 20 x 20.

// The colours of the hands that greet and take.
const QColor kHandSkin(245, 195, 110);
const QColor kHandLine(140, 80, 20);

void Coin(QPainter& p, QPointF c, qreal r) {
  // The shading runs from the coin's own top to its bottom, so a coin looks the same wherever it
  // is put and whatever its radius.
  const QPainterPath coin = Ellipse(c, r, r);
  Fill(p, coin, Shade({0, c.y() - r}, {0, c.y() + r}, QColor(255, 236, 140), QColor(210, 150, 30)),
       QColor(120, 80, 10), 0.8);
}

void GlyphOk(QPainter& p) {
  const QPainterPath tick = Polyline({{3.5, 10.5}, {8, 15}, {16.5, 4.5}});
  Stroke(p, tick, QColor(40, 170, 60), 3.2);
}

void GlyphCancel(QPainter& p) {
  Stroke(p, Segments({{4.5, 4.5, 15.5, 15.5}, {15.5, 4.5, 4.5, 15.5}}), QColor(215, 40, 40), 3.2);
}

void GlyphHelp(QPainter& p) {
  const QRadialGradient ball =
      RadialShade(QPointF(7, 6), 14, QColor(120, 180, 255), QColor(20, 70, 190));
  const QPainterPath disc = Ellipse(QPointF(10, 10), 8.6, 8.6);
  Fill(p, disc, ball, QColor(10, 40, 120), 1);
  QPainterPath mark;
  mark.moveTo(7, 7.5);
  mark.cubicTo(7, 3.5, 13.5, 3.5, 13.2, 7.4);
  // The hook ends at y = 12 and its round cap reaches 13.1; the dot begins at 13.8, which keeps a
  // small gap between them.
  mark.cubicTo(13, 9.6, 10, 9.6, 10, 12);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(mark);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(10, 15.2), 1.4, 1.4);
}

void GlyphAdd(QPainter& p) {
  Stroke(p, Segments({{10, 3.5, 10, 16.5}, {3.5, 10, 16.5, 10}}), QColor(40, 170, 60), 3.4);
}

void GlyphRemove(QPainter& p) {
  const QPainterPath minus = Polyline({{3.5, 10}, {16.5, 10}});
  Stroke(p, minus, QColor(215, 40, 40), 3.4);
}

void GlyphRename(QPainter& p) {
  // The pencil is laid out along the x axis round the origin, its point at x = -9, and turned as a
  // whole: a negative angle turns counter-clockwise in Qt, which brings the point to the lower
  // left, near (3.6, 16.4).
  p.translate(10, 10);
  p.rotate(-45);
  const QColor line(60, 40, 10);
  QPainterPath body;
  body.addRect(QRectF(-4.5, -2.6, 9, 5.2));
  Fill(p, body, Shade({0, -2.6}, {0, 2.6}, QColor(255, 220, 80), QColor(220, 150, 20)), line, 0.8);
  const QPainterPath eraser = RoundedRect(QRectF(4.5, -2.6, 3.6, 5.2), 1.2);
  Fill(p, eraser, QColor(240, 130, 150), line, 0.8);
  // The metal band spans 4.1 to 5.3 and hides the joint of body and eraser at 4.5, so it has to
  // follow both.
  p.fillRect(QRectF(4.1, -2.6, 1.2, 5.2), QColor(180, 180, 190));
  const QPainterPath tip = Polygon({{-4.5, -2.6}, {-9, 0}, {-4.5, 2.6}});
  Fill(p, tip, QColor(240, 210, 160), line, 0.8);
  // The lead keeps to the slope of the tip: 1.6 from the point the tip is 0.92 high on each side
  // of the axis, and the lead 0.9.
  const QPainterPath lead = Polygon({{-7.4, -0.9}, {-9, 0}, {-7.4, 0.9}});
  Fill(p, lead, QColor(40, 40, 40), QColor(40, 40, 40), 0.5);
}

void GlyphClear(QPainter& p) {
  p.translate(10, 10);
  p.rotate(-30);
  const QColor line(60, 30, 40);
  const QPainterPath block = RoundedRect(QRectF(-7.5, -3.5, 15, 7), 1.5);
  Fill(p, block, Shade({0, -3.5}, {0, 3.5}, QColor(250, 150, 170), QColor(210, 90, 120)), line,
       0.9);
  // The sleeve covers the right half of the block, from 0 to 7.5, rounded corners included; the
  // left half stays bare as the rubber.
  QPainterPath sleeve;
  sleeve.addRect(QRectF(0, -3.5, 7.5, 7));
  Fill(p, sleeve, Shade({0, -3.5}, {0, 3.5}, QColor(110, 150, 240), QColor(40, 70, 180)), line,
       0.9);
  p.resetTransform();
  p.setPen(QPen(QColor(120, 120, 130), 1, Qt::DotLine, Qt::RoundCap));
  p.drawLine(QPointF(2, 18), QPointF(12, 18));
}

// A blue arrow: its shaft stroked, its head the triangle through head.
void BlueArrow(QPainter& p, const QPainterPath& shaft, const std::vector<QPointF>& head) {
  const QColor blue(40, 130, 210);
  // The head is filled after the shaft is stroked, so that it covers the shaft's round end.
  // Callers therefore end the shaft inside the head: in GlyphWithdraw at x = 6.5, with a head from
  // 1.8 to 7.4.
  Stroke(p, shaft, blue, 2.4);
  Fill(p, Polygon(head), blue, blue.darker(220), 0.8);
}

void GlyphDefaults(QPainter& p) {
  QPainterPath arc;
  // Without this move, arcTo would first draw a line from the path's origin to the start of the
  // arc.
  arc.arcMoveTo(QRectF(3.5, 3.5, 13, 13), 120);
  // The sweep of 270 degrees runs counter-clockwise from 120 to 390, that is 30 degrees, leaving
  // the gap at the top. It ends near (15.6, 6.8), and the corners of the head are given relative
  // to that end, so they follow it when the arc is changed.
  arc.arcTo(QRectF(3.5, 3.5, 13, 13), 120, 270);
  const QPointF end = arc.currentPosition();
  BlueArrow(p, arc, {end + QPointF(-3.8, -2.6), end + QPointF(1.6, -3.4), end + QPointF(0.4, 2.2)});
}

void GlyphGreet(QPainter& p) {
  p.translate(10, 11);
  p.rotate(-15);
  // The fingers are 2.4 wide at steps of 2.6, leaving gaps of 0.2. The first and the last start
  // 1.4 lower and so look shorter; the palm, drawn next, covers the lower ends of all four.
  for (int i = 0; i < 4; ++i) {
    const QPainterPath finger =
        RoundedRect(QRectF(-5 + i * 2.6, -8.5 + (i == 0 || i == 3 ? 1.4 : 0), 2.4, 8), 1.2);
    Fill(p, finger, kHandSkin, kHandLine, 0.7);
  }
  const QPainterPath palm = RoundedRect(QRectF(-5.2, -2.5, 10.6, 9), 3);
  Fill(p, palm, kHandSkin, kHandLine, 0.8);
  const QPainterPath thumb = RoundedRect(QRectF(-8.2, 0, 5, 2.6), 1.3);
  Fill(p, thumb, kHandSkin, kHandLine, 0.7);
  p.resetTransform();
  p.setPen(QPen(QColor(90, 140, 220), 1.1, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // The two marks of movement mirror each other about x = 10: the right one runs from -40 to 60
  // degrees, the left one from 120 to 220.
  p.drawArc(QRectF(13, 1, 6, 8), -40 * 16, 100 * 16);
  p.drawArc(QRectF(1, 1, 6, 8), 120 * 16, 100 * 16);
}

void Sword(QPainter& p, qreal angle) {
  // The turn is undone at the end, because GlyphFight draws two swords with one painter and the
  // second must not be turned on top of the first.
  p.save();
  p.translate(10, 10);
  p.rotate(angle);
  // The sword stands upright round the origin, its point at y = -9.5 and its pommel ending at
  // 10.5, so that it turns about the middle of the glyph.
  const QPainterPath blade = Polygon({{0, -9.5}, {1.3, -7.5}, {1.3, 4}, {-1.3, 4}, {-1.3, -7.5}});
  const QLinearGradient steel =
      Shade({-1.3, 0}, {1.3, 0}, QColor(250, 252, 255), QColor(140, 150, 170));
  Fill(p, blade, steel, QColor(50, 54, 70), 0.7);
  p.fillRect(QRectF(-3.6, 4, 7.2, 1.6), QColor(220, 170, 50));
  p.fillRect(QRectF(-0.9, 5.6, 1.8, 3.2), QColor(110, 60, 30));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 170, 50));
  p.drawEllipse(QPointF(0, 9.3), 1.2, 1.2);
  p.restore();
}

void GlyphFight(QPainter& p) {
  Sword(p, -45);
  Sword(p, 45);
}

void GlyphTake(QPainter& p) {
  Coin(p, QPointF(10, 5), 3.4);
  QPainterPath hand;
  hand.moveTo(2, 11);
  hand.cubicTo(2, 18, 18, 18, 18, 11);
  hand.lineTo(15, 11);
  hand.cubicTo(14, 14, 6, 14, 5, 11);
  hand.closeSubpath();
  Fill(p, hand, Shade({0, 11}, {0, 17}, kHandSkin.lighter(110), kHandSkin.darker(120)), kHandLine,
       0.9);
  p.setPen(QPen(kHandLine, 0.7));
  p.drawLine(QPointF(7.5, 14.8), QPointF(7.8, 16.4));
  p.drawLine(QPointF(10, 15.2), QPointF(10, 16.8));
  p.drawLine(QPointF(12.5, 14.8), QPointF(12.2, 16.4));
}

void GlyphDrop(QPainter& p) {
  const QPainterPath box =
      Polygon({{2.5, 11}, {2.5, 18}, {17.5, 18}, {17.5, 11}, {14, 11}, {14, 14}, {6, 14}, {6, 11}});
  Fill(p, box, Shade({0, 11}, {0, 18}, QColor(200, 140, 80), QColor(130, 80, 40)),
       QColor(70, 40, 10), 0.9);
  // The arrow is painted over the tray; its point at y = 12.5 stops short of the tray's floor at
  // 14, so it hangs in the opening.
  const QPainterPath arrow =
      Polygon({{8.6, 1.5}, {11.4, 1.5}, {11.4, 7}, {14.2, 7}, {10, 12.5}, {5.8, 7}, {8.6, 7}});
  Fill(p, arrow, Shade({0, 1.5}, {0, 12.5}, QColor(120, 180, 255), QColor(30, 80, 200)),
       QColor(10, 40, 120), 0.8);
}

void GlyphUse(QPainter& p) {
  Fill(p, StarPath(QPointF(8.5, 11), 8, 2, 4),
       Shade({0, 3}, {0, 19}, QColor(255, 250, 180), QColor(240, 170, 30)), QColor(150, 90, 0),
       0.8);
  Fill(p, StarPath(QPointF(15.5, 4.5), 4, 1.1, 4), QColor(255, 230, 120), QColor(150, 90, 0), 0.6);
  Fill(p, StarPath(QPointF(16, 15.5), 2.6, 0.8, 4), QColor(255, 230, 120), QColor(150, 90, 0), 0.5);
}

void GlyphWithdraw(QPainter& p) {
  QPainterPath path;
  path.moveTo(15.5, 16.5);
  path.lineTo(15.5, 10.5);
  path.cubicTo(15.5, 7.5, 13.5, 6.5, 11, 6.5);
  path.lineTo(6.5, 6.5);
  BlueArrow(p, path, {{1.8, 6.5}, {7.4, 2.2}, {7.4, 10.8}});
}

void GlyphDone(QPainter& p) {
  p.setPen(QPen(QColor(90, 60, 30), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(4, 2), QPointF(4, 18.5));
  QPainterPath flag;
  flag.moveTo(4.6, 2.5);
  flag.cubicTo(9, 1, 12, 5, 17.5, 3);
  // The lower edge is the upper one moved down by 8.5 and run backwards, which keeps the waving
  // cloth equally high along its length. A new wave has to be put into both curves.
  flag.lineTo(17.5, 11.5);
  flag.cubicTo(12, 13.5, 9, 9.5, 4.6, 11);
  flag.closeSubpath();
  Fill(p, flag, Shade({0, 2}, {0, 12}, QColor(90, 210, 100), QColor(30, 140, 50)),
       QColor(10, 70, 20), 0.8);
  const QPainterPath tick = Polyline({{7.5, 7}, {10, 9.2}, {14.5, 4.6}});
  // The tick is an open path: with a brush set, drawPath would fill the corner between its
  // strokes.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
}

// A burst of blows: one round of the fight.
void GlyphGo(QPainter& p) {
  Fill(p, StarPath(QPointF(10, 10.5), 9.2, 4.2, 9, 10),
       RadialShade(QPointF(10, 10), 9, QColor(255, 240, 120), QColor(230, 60, 20)),
       QColor(130, 20, 0), 0.9);
  Fill(p, StarPath(QPointF(10, 10.5), 4.6, 2.2, 7), QColor(255, 250, 200), QColor(230, 150, 40),
       0.5);
}

// A shield: the party stands in its lines again.
void GlyphFormUp(QPainter& p) {
  // The outline goes down the right side and back up the left, mirrored about x = 10 (17.5 against
  // 2.5, 13 against 7), so its curves are changed in pairs.
  QPainterPath shield;
  shield.moveTo(10, 1.5);
  shield.cubicTo(13, 3.5, 15.5, 3.8, 17.5, 3.5);
  shield.cubicTo(17.5, 11, 15, 15.5, 10, 18.5);
  shield.cubicTo(5, 15.5, 2.5, 11, 2.5, 3.5);
  shield.cubicTo(4.5, 3.8, 7, 3.5, 10, 1.5);
  shield.closeSubpath();
  Fill(p, shield, Shade({0, 2}, {0, 18}, QColor(120, 170, 240), QColor(30, 70, 170)),
       QColor(20, 30, 80), 1);
  p.setPen(QPen(QColor(240, 200, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(10, 4.5), QPointF(10, 15.5));
  p.drawLine(QPointF(5, 8), QPointF(15, 8));
}

// An open door with the way out: the party breaks off the fight.
void GlyphExit(QPainter& p) {
  QPainterPath frame;
  frame.addRect(QRectF(2.5, 2, 9, 16));
  Fill(p, frame, QColor(60, 40, 30), QColor(40, 25, 15), 0.8);
  // The free edge of the door reaches down to 19.5, below the frame's 18, so the door seems to
  // swing towards the viewer. It covers 5 of the frame's 9 and leaves the rest as the dark
  // opening.
  const QPainterPath door = Polygon({{2.5, 2}, {7.5, 4}, {7.5, 19.5}, {2.5, 18}});
  Fill(p, door, Shade({2.5, 0}, {7.5, 0}, QColor(210, 150, 90), QColor(140, 85, 40)),
       QColor(70, 40, 10), 0.8);
  BlueArrow(p, Polyline({{9.5, 10}, {14.5, 10}}), {{18.5, 10}, {14, 6}, {14, 14}});
}

// Glyphs that read better as an emoji figure, where the font has it. Take is a palm lifting
// a coin.
bool PaintEmojiGlyph(QPainter& p, Glyph g) {
  // True means that the glyph is complete. False means that nothing was painted, which lets
  // PaintGlyph draw its own version on an untouched ground.
  switch (g) {
    case Glyph::Greet:
      return DrawEmojiFigure(p, QStringLiteral("👋"), QRectF(1, 1, 18, 18));
    case Glyph::Fight:
      return DrawEmojiFigure(p, QStringLiteral("⚔"), QRectF(1, 1, 18, 18));
    case Glyph::Use:
      return DrawEmojiFigure(p, QStringLiteral("✨"), QRectF(1, 1, 18, 18));
    case Glyph::Go:
      return DrawEmojiFigure(p, QStringLiteral("💥"), QRectF(1, 1, 18, 18));
    case Glyph::FormUp:
      return DrawEmojiFigure(p, QStringLiteral("🛡"), QRectF(1, 1, 18, 18));
    case Glyph::Exit:
      return DrawEmojiFigure(p, QStringLiteral("🏃"), QRectF(1, 1, 18, 18));
    case Glyph::Take:
      // The hand is tried before the coin is drawn: with the coin first, a missing hand would
      // leave it lying under the drawing of GlyphTake.
      if (!DrawEmojiFigure(p, QStringLiteral("🫴"), QRectF(0, 7, 20, 13))) return false;
      Coin(p, QPointF(12.5, 5), 3.4);
      return true;
    default:
      return false;
  }
}

void PaintGlyph(QPainter& p, Glyph g) {
  // The glyphs tried as emoji have their cases below as well, since a font without the figure
  // brings them here.
  if (PaintEmojiGlyph(p, g)) return;
  switch (g) {
    case Glyph::Ok:
      GlyphOk(p);
      break;
    case Glyph::Cancel:
      GlyphCancel(p);
      break;
    case Glyph::Help:
      GlyphHelp(p);
      break;
    case Glyph::Add:
      GlyphAdd(p);
      break;
    case Glyph::Remove:
      GlyphRemove(p);
      break;
    case Glyph::Rename:
      GlyphRename(p);
      break;
    case Glyph::Clear:
      GlyphClear(p);
      break;
    case Glyph::Defaults:
      GlyphDefaults(p);
      break;
    case Glyph::Greet:
      GlyphGreet(p);
      break;
    case Glyph::Fight:
      GlyphFight(p);
      break;
    case Glyph::Take:
      GlyphTake(p);
      break;
    case Glyph::Drop:
      GlyphDrop(p);
      break;
    case Glyph::Use:
      GlyphUse(p);
      break;
    case Glyph::Withdraw:
      GlyphWithdraw(p);
      break;
    case Glyph::Done:
      GlyphDone(p);
      break;
    case Glyph::Go:
      GlyphGo(p);
      break;
    case Glyph::FormUp:
      GlyphFormUp(p);
      break;
    case Glyph::Exit:
      GlyphExit(p);
      break;
  }
}

}  // namespace

QPixmap RenderAttributeIcon(Attribute a, qreal dpr) {
  // The drawing is done on a QImage; the step to a pixmap is kept apart because Qt wants a running
  // QGuiApplication for it.
  return QPixmap::fromImage(RenderAttributeImage(a, dpr));
}

QImage RenderAttributeImage(Attribute a, qreal dpr) {
  return ombrevald::paint_kit::RenderImage(28, 30, dpr, [a](QPainter& p) {
    // The box is centred on (14, 15), the point round which the star, the smile and the coin are
    // drawn, so an icon keeps its place whichever version is shown. The emoji images stay in the
    // thread's cache afterwards, until ReleaseEmojiImages is called there.
    const QRectF box(1, 2, 26, 26);
    switch (a) {
      case Attribute::Strength:
        if (!DrawEmojiFigure(p, QStringLiteral("✊"), box)) DrawFist(p);
        break;
      case Attribute::Magic:
        if (!DrawEmojiFigure(p, QStringLiteral("🪄"), box)) DrawStar(p);
        break;
      case Attribute::Charisma:
        if (!DrawEmojiFigure(p, QStringLiteral("😊"), box)) DrawSmile(p);
        break;
      case Attribute::Capacity:
        if (!DrawEmojiFigure(p, QStringLiteral("🎒"), box)) DrawSack(p);
        break;
      case Attribute::Points:
        if (!DrawEmojiFigure(p, QStringLiteral("🪙"), box)) DrawCoin(p);
        break;
    }
  });
}

QImage RenderGlyphImage(Glyph g, int side) {
  // The glyph is drawn in its own units and the ratio scales it to side pixels. The cast keeps the
  // fraction: 30 pixels for a glyph of 20 give 1.5, where whole numbers would give 1.
  QImage image = RenderImage(kGlyphSide, kGlyphSide, side / qreal(kGlyphSide),
                             [g](QPainter& p) { PaintGlyph(p, g); });
  // This empties the whole emoji cache of the calling thread and closes its font, so figures
  // cached for other pictures on that thread are rendered again when next needed.
  ReleaseEmojiImages();
  return image;
}

QString BuiltGlyphFile(Glyph g, int side) {
  // The names are picked by the number of the glyph, so they must stand in the order of Glyph's
  // values; a new glyph needs its name at the same place.
  static constexpr const char* kNames[kGlyphCount] = {
      "ok",    "cancel", "help", "add", "remove",   "rename", "clear", "defaults", "greet",
      "fight", "take",   "drop", "use", "withdraw", "done",   "go",    "form-up",  "exit"};
  switch (g) {
    // These are the glyphs listed in PaintEmojiGlyph, and the two lists must agree: a glyph left
    // out here would be given a file name, and a picture found under it would be shown without the
    // font being asked.
    case Glyph::Greet:
    case Glyph::Fight:
    case Glyph::Take:
    case Glyph::Use:
    case Glyph::Go:
    case Glyph::FormUp:
    case Glyph::Exit:
      return {};  // drawn from the emoji font
    default:
      break;
  }
  // A side outside the list has no file; the empty name makes BuiltGlyph give a null image, and
  // the glyph is drawn instead.
  if (std::find(std::begin(kBuiltGlyphSides), std::end(kBuiltGlyphSides), side) ==
      std::end(kBuiltGlyphSides))
    return {};
  // For Cancel at side 20 this gives glyph-cancel-20.argb.
  return QStringLiteral("glyph-%1-%2.argb").arg(QLatin1String(kNames[int(g)])).arg(side);
}

namespace {

// The glyph as the game's build rendered it, or a null image when it has no file of that side
// (or the file is not whole).
QImage BuiltGlyph(Glyph g, int side) {
  const QString name = BuiltGlyphFile(g, side);
  if (name.isEmpty()) return {};
  QFile file(ombrevald::PicturesFolder() + name);
  // The file is bare pixels of four bytes each with no header, so its size is its one check: side
  // 20 must give exactly 1600 bytes.
  const qsizetype bytes = qsizetype(side) * side * 4;
  if (!file.open(QIODevice::ReadOnly) || file.size() != bytes) return {};
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  // The pixels are read in one go, which works as long as the image's rows follow each other
  // without padding. A short read gives a null image too, so half a picture is not shown.
  if (image.isNull() || image.bytesPerLine() != side * 4 ||
      file.read(reinterpret_cast<char*>(image.bits()), bytes) != bytes)
    return {};
  // The file stores each pixel as a little-endian 32-bit number. On a big-endian machine the
  // pixels are swapped in place; elsewhere this is left out at compile time.
  if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN)
    qFromLittleEndian<quint32>(image.constBits(), side * side, image.bits());
  return image;
}

// A glyph drawn afresh for every size it is shown at, in the screen's own pixels, so that
// it is sharp at any scale; a disabled button's glyph is greyed as the style greys pictures.
class GlyphEngine : public QIconEngine {
 public:
  explicit GlyphEngine(Glyph g) : glyph_(g) {}

  // The copy takes the finished pixmaps along; they share their data with the originals, so
  // nothing is drawn again.
  QIconEngine* clone() const override { return new GlyphEngine(*this); }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The rectangle is in the painter's units and the picture is made in pixels: 20 by 20 at a
    // ratio of 1.5 asks for 30 by 30, which drawPixmap then fits back into the rectangle.
    const QSize pixels(qRound(rect.width() * dpr), qRound(rect.height() * dpr));
    painter->drawPixmap(rect, scaledPixmap(pixels, mode, state, dpr));
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    // Glyphs are square, so the shorter side decides: 24 by 16 gives 16 by 16.
    const int side = std::min(size.width(), size.height());
    return {side, side};
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  // size is in the screen's pixels.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal) override {
    const int side = std::min(size.width(), size.height());
    // Leaving here for an empty size also keeps sides of zero or less out of the map.
    if (side <= 0) return {};
    // Disabled and Selected have pictures of their own, made by the style; the other modes share
    // the plain one, so Active at side 16 finds the entry of Normal.
    const bool grey = mode == QIcon::Disabled || mode == QIcon::Selected;
    // A missing entry is created as a null pixmap and filled in below. If no picture comes of it
    // the entry stays null, and the next call tries again.
    QPixmap& made = made_[{side, grey ? mode : QIcon::Normal}];
    if (!made.isNull()) return made;
    // The built file saves the drawing; a null image, whether for an emoji glyph, another side or
    // a damaged file, leads to drawing it now.
    QImage image = BuiltGlyph(glyph_, side);
    if (image.isNull()) image = RenderGlyphImage(glyph_, side);
    QPixmap picture = QPixmap::fromImage(std::move(image));
    // With a ratio of 1 the pixmap measures side by side in pixels, whether it was read or drawn.
    picture.setDevicePixelRatio(1.0);
    // Widget styles belong to QApplication. Under a plain QGuiApplication, or with no application
    // object, the cast gives null and the glyph keeps its colours.
    if (grey && qobject_cast<QApplication*>(QCoreApplication::instance())) {
      QStyleOption option;
      option.palette = QGuiApplication::palette();
      picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }
    made = picture;
    return made;
  }

 private:
  Glyph glyph_;
  // Pictures made so far, by side in pixels and mode; they last as long as the engine, which
  // serves a single glyph.
  std::map<std::pair<int, QIcon::Mode>, QPixmap> made_;
};

}  // namespace

QIcon RenderGlyph(Glyph g) {
  // The icon takes ownership of the engine. Nothing is read or drawn until a picture is first
  // asked for.
  return QIcon(new GlyphEngine(g));
}
