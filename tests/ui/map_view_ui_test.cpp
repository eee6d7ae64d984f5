// The map shows after every step what a repaint of the whole map would show: steps that
// move the view a cell, steps inside it, and steps that carry the crystal ball. Its scroll
// bars show what plain scroll bars show.
#include <gtest/gtest.h>

#include <QPainter>
#include <QScrollBar>
#include <QWidget>
#include <ostream>
#include <string>
#include <vector>

#include "game/cave/map_view.h"
#include "ui/app/gallery.h"
#include "ui/map_scene.h"

namespace ombrevald {
namespace {

using testing::MapScene;

struct Walk {
  const char* name;
  bool crystalBall;  // carried through a cave yet to be explored
  std::vector<MapKey> keys;
};

void PrintTo(const Walk& w, std::ostream* os) {
  *os << w.name;
}

std::vector<MapKey> Repeat(MapKey k, int n) {
  return std::vector<MapKey>(static_cast<std::size_t>(n), k);
}

std::vector<MapKey> Concat(std::initializer_list<std::vector<MapKey>> parts) {
  std::vector<MapKey> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class MapAfterSteps : public ::testing::TestWithParam<Walk> {};

TEST_P(MapAfterSteps, ShowsWhatAWholeRepaintShows) {
  const Walk& walk = GetParam();
  MapScene scene(20, 700, 520, !walk.crystalBall);
  if (walk.crystalBall) scene.CarryCrystalBall();
  ASSERT_EQ(scene.Shown(), scene.Repainted()) << "before the first step";
  int scrolled = 0;
  for (std::size_t i = 0; i < walk.keys.size(); ++i) {
    const int left = scene.window->MapGrid()->LeftCol();
    const int top = scene.window->MapGrid()->TopRow();
    scene.Step(walk.keys[i]);
    if (left != scene.window->MapGrid()->LeftCol() || top != scene.window->MapGrid()->TopRow())
      ++scrolled;
    ASSERT_EQ(scene.Shown(), scene.Repainted()) << "after step " << i;
  }
  EXPECT_GT(scrolled, 4) << "the walk should move the view";
}

INSTANTIATE_TEST_SUITE_P(
    Walks, MapAfterSteps,
    ::testing::Values(
        Walk{"EastThenSouth", false, Concat({Repeat(MapKey::Right, 10), Repeat(MapKey::Down, 10)})},
        Walk{"WestThenNorth", false, Concat({Repeat(MapKey::Left, 10), Repeat(MapKey::Up, 10)})},
        Walk{"ThereAndBackWithTheCrystalBall", true,
             Concat({Repeat(MapKey::Right, 8), Repeat(MapKey::Down, 3), Repeat(MapKey::Left, 12),
                     Repeat(MapKey::Up, 9)})}),
    [](const auto& info) { return std::string(info.param.name); });

// Every cell shows its look's pictures drawn in order over black, whatever it holds: a
// pile, a sprung trapdoor where nobody stood, Medusa, stairs, the landmark of the entrance.
TEST(MapCells, ShowTheirPicturesInOrderOverBlack) {
  MapScene scene(20, 700, 520);
  Game& g = *scene.game;
  const Square p = g.PartyPosition;
  g.Map.EnsurePile(0, p.Row - 1, p.Col).Add("T1", g.Types[1].get());
  g.Map.SquareDetail(0, p.Row + 1, p.Col) = sdMedusa;
  g.Map.SquareDetail(0, p.Row, p.Col + 1) = sdSprungTrap;
  g.Map.SquareFlags(0, p.Row, p.Col + 1) &= static_cast<std::uint8_t>(~sfExplored);
  g.Map.SquareFlags(0, p.Row, p.Col - 1) |= sfUp | sfDown;
  scene.window->RedrawMap();
  const QImage shown = scene.Repainted();
  const MapGridView* grid = scene.window->MapGrid();
  const MapPictures& pictures = scene.gallery.Map();
  int checked = 0;
  for (int row = grid->TopRow(); row < grid->TopRow() + grid->VisibleRowCount(); ++row)
    for (int col = grid->LeftCol(); col < grid->LeftCol() + grid->VisibleColCount(); ++col) {
      if (row == p.Row && col == p.Col) continue;  // the party's frame is no picture
      QImage expected(kCellSize, kCellSize, QImage::Format_RGB32);
      expected.fill(Qt::black);
      QPainter painter(&expected);
      for (const CellPicture& pic : MapGridDrawCell(g, 0, row, col))
        painter.drawPixmap(pic.X, pic.Y, pictures.Of(pic.Picture));
      painter.end();
      ASSERT_EQ(shown.copy(grid->CellRect(row, col)), expected) << "row " << row << " col " << col;
      ++checked;
    }
  EXPECT_GT(checked, 40);
}

// The map's scroll bars keep the picture of each position they show: going to a new one,
// back to one they have shown, or out of and back into the enabled state, they show what a
// plain scroll bar shows there.
TEST(MapScrollBars, ShowWhatAPlainScrollBarShows) {
  for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
    QWidget window;
    MapScrollBar kept(o, &window);
    QScrollBar plain(o, &window);
    for (QScrollBar* bar : {static_cast<QScrollBar*>(&kept), &plain}) {
      bar->setRange(0, 11);
      bar->setPageStep(19);
      bar->resize(o == Qt::Horizontal ? QSize(600, 14) : QSize(14, 600));
    }
    const struct {
      int value;
      bool enabled;
    } shown[] = {{0, true}, {1, true}, {2, true}, {11, true}, {1, true}, {1, false}, {1, true}};
    for (const auto& s : shown) {
      for (QScrollBar* bar : {static_cast<QScrollBar*>(&kept), &plain}) {
        bar->setValue(s.value);
        bar->setEnabled(s.enabled);
      }
      EXPECT_EQ(kept.grab().toImage(), plain.grab().toImage())
          << (o == Qt::Horizontal ? "across" : "down") << " at " << s.value
          << (s.enabled ? "" : ", disabled");
    }
  }
}

}  // namespace
}  // namespace ombrevald
