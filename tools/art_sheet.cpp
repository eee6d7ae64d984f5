// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every picture of the game into one contact sheet, at twice its size, for checking by
// eye: art_sheet sheet.png
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <vector>

#include "ui/art/card_pictures.h"
#include "ui/art/icons.h"
#include "ui/art/map_pictures.h"

namespace {

// Renders the card, map, attribute and button pictures up front, lays them out from top to bottom
// on one image, and saves it to the path given on the command line. The map pictures are made
// twice, at kScale and at 1.0, and both sets go through DrawSampleMap, which fills a grid of Cell
// values and hands each one to DrawCell. Positions are in logical units, while kScale sets the
// pixel density of the renders and of the sheet, so a change to it leaves the arrangement as it
// is. The two times printed cover rendering, not painting.
constexpr qreal kScale = 2.0;

// DrawSampleMap fills this with designated initialisers, which C++ requires in declaration order,
// so moving a field can stop it compiling. A field left out keeps its default: a plain {} is a
// shown chamber without doors.
struct Cell {
  bool shown = true;
  bool chamber = true;
  bool north = false, south = false, west = false, east = false;
  bool up = false;
  int down = 0;  // 0 none, 1 way down with a way up below, 2 chute
  bool holds = false;
  // Drawn after holds and at the same point, so with both set this picture lies over the treasure.
  bool crystal_only = false;
  int detail = 0;  // 0 none, 1 Medusa, 2 viper pit, 3 sprung trapdoor
  int party = -1;  // arrival side of the party standing here, -1: not here
  bool throne = false;
};

// Draws a cell in the map's own order.
void DrawCell(QPainter& p, const MapPictures& m, QPointF at, const Cell& c) {
  // The offsets below are fixed for a square of 64, while the pictures are rendered for kCellSize;
  // the two have to agree.
  const qreal left = at.x();
  const qreal top = at.y();
  const qreal right = left + 64;
  const qreal bottom = top + 64;
  p.fillRect(QRectF(left, top, 64, 64), Qt::black);
  if (c.shown) {
    p.drawPixmap(QPointF(left, top), c.chamber ? m.ChamberBM : m.CorridorBM);
    if (c.north) p.drawPixmap(QPointF(left + 24, top), m.Door_nsBM);
    if (c.south) p.drawPixmap(QPointF(left + 24, bottom - 25), m.Door_nsBM);
    if (c.west) p.drawPixmap(QPointF(left, top + 24), m.Door_ewBM);
    if (c.east) p.drawPixmap(QPointF(right - 25, top + 24), m.Door_ewBM);
    if (c.up) p.drawPixmap(QPointF(left + 16, top + 16), m.Yellow_doorBM);
    if (c.down == 1) p.drawPixmap(QPointF(left + 40, top + 16), m.Red_doorBM);
    if (c.down == 2) p.drawPixmap(QPointF(left + 40, top + 16), m.ChuteBM);
    if (c.holds) p.drawPixmap(QPointF(left + 25, top + 25), m.TreasureBM);
    if (c.crystal_only) p.drawPixmap(QPointF(left + 25, top + 25), m.CrysviewBM);
    if (c.detail == 1) p.drawPixmap(QPointF(left + 21, top + 20), m.MedusaBM);
    if (c.detail == 2) p.drawPixmap(QPointF(left + 21, top + 20), m.ViperBM);
    if (c.party >= 0) {
      const int side = c.party;
      // The side is one of 1 top, 2 right, 4 bottom, 8 left, and any other value from 0 up stands
      // in the middle. For 2 the party goes to (54, 24), against the right edge and halfway down,
      // the 24.5 being floored to a whole unit.
      const qreal h = side == 2 ? 54 : side == 8 ? 0 : 27;
      const qreal v = side == 4 ? 49 : side == 1 ? 0 : 24.5;
      p.drawPixmap(QPointF(left + h, top + std::floor(v)), m.PartyBM);
      p.save();
      p.setPen(QPen(Qt::white, 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      // The half-unit inset centres the one-unit pen inside the square's edge, so the dotted
      // outline does not spill onto the neighbours.
      p.drawRect(QRectF(left + 0.5, top + 0.5, 63, 63));
      p.restore();
    }
  } else if (c.throne) {
    p.drawPixmap(QPointF(left, top), m.ThroneBM);
  }
  // Outside the shown branch on purpose of order: a sprung trapdoor is drawn on an unseen square
  // too, as at (1, 5), and over the passage of a seen one, as at (2, 1).
  if (c.detail == 3) p.drawPixmap(QPointF(left, top), m.TrapBM);
}

// A small cave of 6 x 3 squares that uses every map picture.
void DrawSampleMap(QPainter& p, const MapPictures& m, QPointF origin) {
  std::vector<Cell> cells(18);
  // Squares are stored row by row, so at(1, 2) is cells[8]; neither index is checked.
  auto at = [&](int row, int col) -> Cell& { return cells[static_cast<size_t>(row * 6 + col)]; };
  at(0, 0) = {.chamber = true, .south = true, .east = true, .up = true};
  at(0, 1) = {.chamber = false, .west = true, .east = true};
  at(0, 2) = {.chamber = true, .south = true, .west = true, .east = true, .holds = true};
  at(0, 3) = {.chamber = false, .west = true, .east = true, .detail = 2};
  at(0, 4) = {.chamber = true, .south = true, .west = true, .down = 1, .holds = true};
  at(0, 5) = {.shown = false, .throne = true};
  at(1, 0) = {.chamber = false, .north = true, .south = true};
  at(1, 1) = {.shown = false};
  at(1, 2) = {.chamber = true, .north = true, .south = true, .east = true, .party = 1};
  at(1, 3) = {.chamber = true, .west = true, .east = true, .holds = true, .crystal_only = true};
  at(1, 4) = {.chamber = true, .north = true, .south = true, .west = true, .detail = 1};
  at(1, 5) = {.shown = false, .detail = 3};
  at(2, 0) = {.chamber = true, .north = true, .east = true, .down = 2};
  at(2, 1) = {.chamber = false, .west = true, .east = true, .detail = 3};
  at(2, 2) = {.chamber = false, .north = true, .west = true, .east = true};
  at(2, 3) = {.chamber = false, .west = true, .east = true, .crystal_only = true};
  at(2, 4) = {.chamber = true, .north = true, .west = true, .up = true, .down = 1};
  at(2, 5) = {.shown = false};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 6; ++col)
      DrawCell(p, m, origin + QPointF(col * 64, row * 64), at(row, col));
  }
}

void Label(QPainter& p, QPointF at, const QString& text) {
  p.setPen(QColor(220, 220, 220));
  p.drawText(at, text);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // Checked after the application is made, because QGuiApplication takes the options it knows,
  // such as -platform, out of argc and argv.
  if (argc < 2) {
    std::fprintf(stderr, "usage: art_sheet OUTPUT.png\n");
    return 2;
  }
  QElapsedTimer timer;
  timer.start();
  std::vector<QPixmap> cards;
  for (int kind = 0; kind < kCardPictureCount; ++kind)
    cards.push_back(RenderCardPicture(kind, kScale));
  const MapPictures map = RenderMapPictures(ombrevald::kCellSize, kScale);
  std::vector<QPixmap> attributes;
  for (const Attribute a : {Attribute::Strength, Attribute::Magic, Attribute::Charisma,
                            Attribute::Capacity, Attribute::Points}) {
    attributes.push_back(RenderAttributeIcon(a, kScale));
  }
  std::vector<QIcon> glyphs;
  // Runs over the numeric values from 0 through Exit, so a glyph numbered above Exit would not
  // reach the sheet.
  for (int g = 0; g <= static_cast<int>(Glyph::Exit); ++g)
    glyphs.push_back(RenderGlyph(static_cast<Glyph>(g)));
  std::printf("rendered everything at 2x in %lld ms\n", static_cast<long long>(timer.elapsed()));
  timer.restart();
  // Drawn for the timing alone and thrown away; the 1x map pictures below are kept for the second
  // sample cave.
  for (int kind = 0; kind < kCardPictureCount; ++kind) RenderCardPicture(kind, 1.0);
  const MapPictures map1 = RenderMapPictures(ombrevald::kCellSize, 1.0);
  std::printf("rendered cards and map again at 1x in %lld ms\n",
              static_cast<long long>(timer.elapsed()));

  const int columns = 9;
  const qreal width = columns * 108 + 8;
  // Four rows of nine hold 36 cards; more would run into the map pictures below.
  const qreal cards_height = 4 * 166 + 8;
  const qreal height = cards_height + 104 + 3 * 64 + 16 + 44;
  // The logical size is 980 by 1028, which at kScale 2 gives 1960 by 2056 pixels.
  QImage sheet(qCeil(width * kScale), qCeil(height * kScale), QImage::Format_ARGB32_Premultiplied);
  sheet.setDevicePixelRatio(kScale);
  sheet.fill(QColor(48, 48, 56));
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(9);
  p.setFont(font);
  for (int kind = 0; kind < kCardPictureCount; ++kind) {
    // Card 10 falls in column 1 of row 1, at (116, 174).
    const QPointF at(8 + (kind % columns) * 108, 8 + (kind / columns) * 166);
    p.drawPixmap(at, cards[static_cast<size_t>(kind)]);
    Label(p, at + QPointF(0, 160), QString::number(kind));
  }
  // the map pictures one by one, on black
  qreal x = 8;
  const qreal y = cards_height + 14;
  const std::pair<const char*, const QPixmap*> pieces[] = {
      {"Chamber", &map.ChamberBM},    {"Corridor", &map.CorridorBM}, {"Throne", &map.ThroneBM},
      {"Trap", &map.TrapBM},          {"Door_ns", &map.Door_nsBM},   {"Door_ew", &map.Door_ewBM},
      {"Yellow", &map.Yellow_doorBM}, {"Red", &map.Red_doorBM},      {"Chute", &map.ChuteBM},
      {"Treasure", &map.TreasureBM},  {"Crysview", &map.CrysviewBM}, {"Medusa", &map.MedusaBM},
      {"Viper", &map.ViperBM},        {"Party", &map.PartyBM}};
  for (const auto& [name, pixmap] : pieces) {
    const QSizeF size = pixmap->deviceIndependentSize();
    p.fillRect(QRectF(x - 3, y - 3, size.width() + 6, size.height() + 6), Qt::black);
    p.drawPixmap(QPointF(x, y), *pixmap);
    Label(p, QPointF(x, y + 78), QString::fromLatin1(name));
    // Narrow pictures still advance by 50, which leaves room for their names.
    x += std::max<qreal>(size.width(), 36) + 14;
  }
  // a sample cave at 2x, and the same at 1x with its pixels enlarged
  DrawSampleMap(p, map, QPointF(8, cards_height + 104));
  QImage one(6 * 64, 3 * 64, QImage::Format_ARGB32_Premultiplied);
  one.fill(Qt::black);
  {
    // The inner block ends this painter before its image is drawn onto the sheet.
    QPainter q(&one);
    DrawSampleMap(q, map1, QPointF(0, 0));
  }
  p.save();
  // With smoothing off, each pixel of the 1x cave becomes a hard-edged block, 2 by 2 at kScale 2.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(QRectF(8 + 6 * 64 + 16, cards_height + 104, 6 * 64, 3 * 64), one);
  p.restore();
  // attribute icons on the card's yellow, and the button glyphs on a button's grey
  const qreal icons_top = cards_height + 104 + 3 * 64 + 16;
  x = 8;
  // The width allows for five icons 40 apart, matching the list of attributes rendered above.
  p.fillRect(QRectF(x - 4, icons_top - 4, 5 * 40 + 4, 38), QColor(250, 235, 120));
  for (const QPixmap& icon : attributes) {
    p.drawPixmap(QPointF(x, icons_top), icon);
    x += 40;
  }
  x += 24;
  for (const QIcon& glyph : glyphs) {
    p.fillRect(QRectF(x - 8, icons_top - 4, 36, 36), QColor(225, 225, 225));
    // The 20-unit glyph sits 8 units in from each edge of its 36-unit grey square.
    p.drawPixmap(QPointF(x, icons_top + 4), glyph.pixmap(QSize(20, 20), kScale));
    x += 42;
  }
  // Painting has to be finished before the image is saved.
  p.end();
  // Qt picks the file format from the name's suffix, so an unknown suffix fails here just as an
  // unwritable path does.
  if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
