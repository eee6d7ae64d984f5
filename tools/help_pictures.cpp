// SPDX-License-Identifier: GPL-3.0-or-later
// The help pages' pictures of the exchange and fight windows, staged and grabbed offscreen,
// and the map's markers, each a square of the map as the main window draws it:
//   QT_QPA_PLATFORM=offscreen help_pictures assets/help
//   QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 help_pictures assets/help
// writes exchange.png, combat.png and the markers' legend_*.png, or their @2x versions at a
// scale of 2, which the help window shows on screens of that ratio.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdio>

#include "game/cave/map_view.h"
#include "game/combat/fight.h"
#include "game/data/catalogue.h"
#include "game/data/kinds.h"
#include "support/cave_fixture.h"
#include "support/encounter_fixture.h"
#include "ui/art/map_pictures.h"
#include "ui/combat/fight_dialog.h"
#include "ui/encounter/encounter_dialog.h"
#include "ui/kit/gallery.h"

namespace {

using ombrevald::testing::EncounterFixture;

// A party of three meets a Frog with gold: the Knight's card on the left, the Frog's on
// the right.
QImage Exchange() {
  EncounterFixture f;
  f.Member(1, {}, "Knight");
  f.Member(6, {}, "Black Cat");
  f.Member(8, {}, "Newt");
  f.Meet({5, 12});
  ombrevald::TGallery gallery;
  ombrevald::TEncounter d(f.g, gallery);
  d.LoadView();
  d.show();
  QApplication::processEvents();
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();  // no keyboard frame
  return d.grab().toImage();
}

// Four of the party against two Trolls, a Knight and a Newt, after the first round: the
// slain in silver, the totals above and below their columns.
QImage Fight() {
  EncounterFixture f;
  f.Member(1, {}, "Knight");
  f.Member(5, {}, "Frog");
  f.Member(6, {}, "Black Cat");
  f.Member(8, {}, "Newt");
  f.Meet({34, 34, 1, 8});
  f.FightCloses(ombrevald::mrCancel);
  ombrevald::FormUp(f.g);
  ombrevald::fight::FormShow(f.g);
  // The party's and the denizens' dice of each column: the Knight and the Newt win their
  // duels, the Frog and the Black Cat lose theirs.
  for (const int roll : {5, 0, 0, 5, 0, 5, 5, 0}) f.rnd.Expect(6, roll);
  ombrevald::FightRound(f.g);
  ombrevald::TGallery gallery;
  ombrevald::TFight d(f.g, gallery);
  d.LoadView();
  d.show();
  QApplication::processEvents();
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();  // no keyboard frame
  return d.grab().toImage();
}

// A marker of the map's help page: the square it stands on, set up on the top level of a
// small cave (or, for the throne, on the second, below the entrance), and the file its
// picture goes to.
struct Marker {
  const char* file;
  std::uint8_t flags = 0;       // added to the square's own
  std::uint8_t flagsBelow = 0;  // added to the square below it
  std::uint8_t detail = ombrevald::sdUnaware;
  bool holds = false;          // something lies there
  bool belowEntrance = false;  // the unexplored square below the entrance
};

// The marker's square as the map draws it: a chamber passed through from north to south, as
// most are, with its pictures in the map's order.
QImage MapSquare(const MapPictures& pictures, qreal dpr, const Marker& m) {
  using namespace ombrevald;
  testing::CaveFixture f;
  f.AllowUnusedDraws();                 // drawing the map draws nothing
  f.g.PartyPosition = Square{5, 4, 4};  // far away: the party is not in the picture
  const int row = f.g.EntranceRow;
  const int col = f.g.EntranceCol;
  f.Open(0, row, col, sfNorth);
  f.Open(0, row, col, sfSouth);
  f.Flags(0, row, col) |= sfChamber | sfExplored | m.flags;
  f.Flags(1, row, col) |= m.flagsBelow;
  f.Detail(0, row, col) = m.detail;
  if (m.holds) f.g.Map.EnsurePile(0, row, col).Add("T20", CatalogueAt(f.g, position::ChangePotion));
  const int view = m.belowEntrance ? 1 : 0;
  const int side = qRound(kCellSize * dpr);
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::black);
  QPainter p(&image);
  for (const CellPicture& pic : MapGridDrawCell(f.g, view, row, col))
    p.drawPixmap(pic.X, pic.Y, pictures.Of(pic.Picture));
  return image;
}

// The markers of the map's help page, named as the page names their pictures.
bool Legend(const QDir& folder, const QString& suffix, qreal dpr) {
  using namespace ombrevald;
  const MapPictures pictures = RenderMapPictures(kCellSize, dpr);
  const Marker markers[] = {
      {.file = "ladder", .flags = sfUp},
      {.file = "stair", .flags = sfDown, .flagsBelow = sfUp},
      {.file = "chute", .flags = sfDown},
      {.file = "chest", .holds = true},
      {.file = "viper", .detail = sdViperPit},
      {.file = "medusa", .detail = sdMedusa},
      {.file = "throne", .belowEntrance = true},
      {.file = "trapdoor", .detail = sdTrap},  // hidden: no marker
      {.file = "sprung", .detail = sdSprungTrap},
  };
  bool ok = true;
  for (const Marker& m : markers)
    ok = MapSquare(pictures, dpr, m).save(folder.filePath(QString("legend_") + m.file + suffix)) &&
         ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("usage: help_pictures FOLDER\n", stderr);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const QString suffix = app.devicePixelRatio() > 1.0 ? "@2x.png" : ".png";
  bool ok = Exchange().save(folder.filePath("exchange" + suffix));
  ok = Fight().save(folder.filePath("combat" + suffix)) && ok;
  ok = Legend(folder, suffix, app.devicePixelRatio()) && ok;
  if (!ok) std::fprintf(stderr, "cannot write into %s\n", argv[1]);
  return ok ? 0 : 1;
}
