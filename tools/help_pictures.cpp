// The help pages' pictures of the exchange and fight windows, staged and grabbed offscreen:
//   QT_QPA_PLATFORM=offscreen help_pictures assets/help
//   QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 help_pictures assets/help
// writes exchange.png and combat.png, or their @2x versions at a scale of 2, which the help
// window shows on screens of that ratio.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

#include "game/combat/fight.h"
#include "support/encounter_fixture.h"
#include "ui/app/gallery.h"
#include "ui/combat/fight_dialog.h"
#include "ui/encounter/encounter_dialog.h"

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
  if (!ok) std::fprintf(stderr, "cannot write into %s\n", argv[1]);
  return ok ? 0 : 1;
}
