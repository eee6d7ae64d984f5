// SPDX-License-Identifier: GPL-3.0-or-later
// The map shows after every step what a repaint of the whole map would show: steps that
// move the view a cell, steps inside it, and steps that carry the crystal ball. Its scroll
// bars show what plain scroll bars show.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/cave/generation.h"
#include "game/cave/map_view.h"
#include "ui/kit/gallery.h"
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
// pile, a sprung trapdoor where nobody stood, Medusa, stairs, the landmark of the entrance;
// at the actual size and zoomed, each picture made for its size there.
class MapCells : public ::testing::TestWithParam<int> {};

TEST_P(MapCells, ShowTheirPicturesInOrderOverBlack) {
  const int cell = GetParam();
  // Shown at the actual size first, then zoomed: no look made for one size shows at another.
  MapScene scene(20, 1280, 1024, true, kCellSize);
  while (scene.window->MapGrid()->CellSize() != cell)
    scene.window->Zoom(cell > kCellSize ? ZoomIn1Click : ZoomOut1Click);
  QApplication::processEvents();
  Game& g = *scene.game;
  const Square p = g.PartyPosition;
  g.Map.EnsurePile(0, p.Row - 1, p.Col).Add("T1", g.Types[kind::Knight].get());
  g.Map.SquareDetail(0, p.Row + 1, p.Col) = sdMedusa;
  g.Map.SquareDetail(0, p.Row, p.Col + 1) = sdSprungTrap;
  g.Map.SquareFlags(0, p.Row, p.Col + 1) &= static_cast<std::uint8_t>(~sfExplored);
  g.Map.SquareFlags(0, p.Row, p.Col - 1) |= sfUp | sfDown;
  scene.window->RedrawMap();
  const QImage shown = scene.Repainted();
  const MapGridView* grid = scene.window->MapGrid();
  ASSERT_EQ(grid->CellSize(), cell);
  const qreal dpr = grid->viewport()->devicePixelRatio();
  const MapPictures& pictures = scene.gallery.Map(cell, dpr);
  // Drawn for the size, not enlarged: a floor has a device pixel for each of the cell's.
  EXPECT_EQ(pictures.ChamberBM.size(), QSize(cell, cell) * dpr);
  const PictureSize medusa = SizeOf(MapPicture::MedusaBM, cell);
  EXPECT_EQ(pictures.MedusaBM.size(), QSize(medusa.Width, medusa.Height) * dpr);
  int checked = 0;
  for (int row = grid->TopRow(); row < grid->TopRow() + grid->VisibleRowCount(); ++row)
    for (int col = grid->LeftCol(); col < grid->LeftCol() + grid->VisibleColCount(); ++col) {
      if (row == p.Row && col == p.Col) continue;  // the party's frame is no picture
      QImage expected(cell, cell, QImage::Format_RGB32);
      expected.fill(Qt::black);
      QPainter painter(&expected);
      for (const CellPicture& pic : MapGridDrawCell(g, 0, row, col)) {
        const PicturePlace at = PlaceInCell(pic, cell);
        painter.drawPixmap(at.X, at.Y, pictures.Of(pic.Picture));
      }
      painter.end();
      ASSERT_EQ(shown.copy(grid->CellRect(row, col)), expected)
          << "row " << row << " col " << col << " at " << cell;
      ++checked;
    }
  EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Zooms, MapCells, ::testing::Values(kCellSize, 40, kGreatestCellSize),
                         [](const auto& info) { return "Cell" + std::to_string(info.param); });

bool PartyInSight(const MapScene& scene) {
  const MapGridView* grid = scene.window->MapGrid();
  const Square& p = scene.game->PartyPosition;
  return grid->viewport()->rect().contains(grid->CellRect(p.Row, p.Col));
}

// Fitting, a 5 x 5, a 10 x 10 and a 30 x 30 level show whole on a large and a small
// screen, as large as the room allows, the map and its tabs in the middle of the room the
// icon panel leaves.
TEST(MapZoom, FitsTheWholeLevelCentredInTheWindow) {
  for (const QSize window : {QSize(1280, 1024), QSize(1024, 768)}) {
    for (const int size : {5, 10, 30}) {
      MapScene scene(size, window.width(), window.height(), true, 0);
      const std::string what = std::to_string(size) + " x " + std::to_string(size) + " in " +
                               std::to_string(window.width()) + " x " +
                               std::to_string(window.height());
      MapGridView* grid = scene.window->MapGrid();
      QWidget* client = scene.window->centralWidget();
      const int cell = grid->CellSize();
      EXPECT_EQ(grid->viewport()->size(), QSize(size * cell, size * cell)) << what;
      EXPECT_FALSE(grid->horizontalScrollBar()->isVisible() ||
                   grid->verticalScrollBar()->isVisible())
          << what;
      const QSize room(client->width() - kIconPanelSpace, client->height() - kMapTabsHeight);
      EXPECT_TRUE(cell == kGreatestCellSize || size * (cell + 1) > room.width() ||
                  size * (cell + 1) > room.height())
          << what << ": a cell of " << cell << " could be larger";
      const QRect map(grid->mapTo(client, QPoint()), grid->size());
      const QRect tabs(scene.window->MapTabs()->mapTo(client, QPoint()),
                       scene.window->MapTabs()->size());
      EXPECT_EQ(tabs.top(), map.bottom() + 1) << what << ": the tabs right under the map";
      EXPECT_LE(std::abs(map.center().x() - room.width() / 2), 1) << what;
      EXPECT_LE(std::abs((map.top() + tabs.bottom()) / 2 - client->height() / 2), 1) << what;
    }
  }
}

// The zoom keys step the cells through their sizes up to the largest and down to the
// smallest, Actual size comes back to 64 pixels, the party's square stays in sight, and
// a new window shows the map at the zoom chosen last.
TEST(MapZoom, KeysStepTheZoomKeepThePartyInSightAndANewWindowKeepsIt) {
  MapScene scene(30, 1280, 1024, true, 0);
  scene.Place(17, 16);
  TMotherWindow* main = scene.window.get();
  MapGridView* grid = main->MapGrid();
  main->activateWindow();  // shortcuts reach the active window only
  QTRY_COMPARE(QApplication::activeWindow(), main);
  const int fit = grid->CellSize();
  const struct {
    Qt::Key key;
    int cell;
  } presses[] = {{Qt::Key_Plus, ZoomInSize(fit)},
                 {Qt::Key_Equal, ZoomInSize(ZoomInSize(fit))},
                 {Qt::Key_Minus, ZoomInSize(fit)},
                 {Qt::Key_0, kCellSize}};
  for (const auto& press : presses) {
    QTest::keyClick(main, press.key, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(grid->CellSize(), press.cell)
        << "Ctrl+" << QKeySequence(press.key).toString().toStdString();
    EXPECT_TRUE(PartyInSight(scene)) << "at " << grid->CellSize();
    // Centred as Find party does: as many whole cells on either side as the map allows.
    const Square& p = scene.game->PartyPosition;
    const int first[] = {grid->LeftCol(), grid->TopRow()};
    const int shown[] = {grid->VisibleColCount(), grid->VisibleRowCount()};
    const int at[] = {p.Col, p.Row};
    for (int i = 0; i < 2; ++i) {
      const int before = at[i] - first[i];
      const int after = first[i] + shown[i] - 1 - at[i];
      EXPECT_TRUE(before >= after - 1 || first[i] == 0) << (i ? "rows" : "columns");
      EXPECT_TRUE(after >= before - 1 || first[i] + shown[i] == 30)
          << before << " " << (i ? "rows" : "columns") << " before the party, " << after
          << " after it, at " << grid->CellSize();
    }
  }
  for (int i = 0; i < 12; ++i) QTest::keyClick(main, Qt::Key_Plus, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(grid->CellSize(), kGreatestCellSize);
  EXPECT_TRUE(PartyInSight(scene)) << "at the largest cell";
  for (int i = 0; i < 12; ++i) QTest::keyClick(main, Qt::Key_Minus, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(grid->CellSize(), kLeastCellSize);

  // The next start: a new game and its window on the same cave.ini.
  const auto nextStart = [&scene](QSize size) {
    auto game = std::make_unique<Game>(scene.ui, scene.random, scene.ini);
    game->LastRow = game->LastCol = 29;
    auto window = std::make_unique<TMotherWindow>(*game, scene.gallery);
    window->setWindowState(Qt::WindowNoState);
    window->resize(size);
    window->MapSizeChanged();
    window->show();
    QApplication::processEvents();
    return std::pair(std::move(game), std::move(window));
  };
  {
    const auto [game, window] = nextStart(QSize(1280, 1024));
    EXPECT_EQ(window->MapGrid()->CellSize(), kLeastCellSize) << "the zoom kept in cave.ini";
  }
  main->findChild<QAction*>("FitToWindow1")->trigger();
  EXPECT_EQ(grid->CellSize(), fit);
  const auto [game, window] = nextStart(QSize(800, 600));
  const QWidget* client = window->centralWidget();
  EXPECT_EQ(window->MapGrid()->CellSize(), FitCellSize(30, 30, client->width() - kIconPanelSpace,
                                                       client->height() - kMapTabsHeight))
      << "fitting its own window";
}

// A click reaches the square under it at every zoom, up to the cell's last pixel.
TEST(MapView, AClickStepsToTheSquareUnderItAtEveryZoom) {
  for (const int cell : {kLeastCellSize, 40, kCellSize, kGreatestCellSize}) {
    MapScene scene(10, 1280, 1024, true, cell);
    MapGridView* grid = scene.window->MapGrid();
    const Square from = scene.game->PartyPosition;
    const QPoint east = grid->CellRect(from.Row, from.Col + 1).bottomRight();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, east);
    const QPoint south = grid->CellRect(from.Row + 1, from.Col + 1).topLeft();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, south);
    const Square& to = scene.game->PartyPosition;
    EXPECT_EQ(std::pair(int(to.Row), int(to.Col)), std::pair(from.Row + 1, from.Col + 1))
        << "at " << cell;
  }
}

// At the actual size, the party's square stays in sight as the window shrinks and grows.
TEST(MapView, KeepsThePartyInSightAfterAResize) {
  const struct { int row, col; } parties[] = {{25, 25}, {2, 28}, {15, 15}, {28, 1}};
  for (const auto& party : parties) {
    MapScene scene(30, 1280, 1024);
    scene.Place(party.row, party.col);
    for (const QSize size :
         {QSize(700, 520), QSize(1024, 768), QSize(420, 400), QSize(1280, 1024)}) {
      scene.window->resize(size);
      QApplication::processEvents();
      EXPECT_TRUE(PartyInSight(scene)) << "party at " << party.row << ", " << party.col << " in "
                                       << size.width() << " x " << size.height();
    }
  }
}

// Game after game, the view keeps drawn only the looks of the cave it shows: those of the
// caves before go when a new one is laid out.
TEST(MapView, KeepsOnlyTheLooksOfTheCaveItShows) {
  MapScene scene(10, 1280, 1024);
  Game& g = *scene.game;
  std::vector<std::vector<CellPicture>> everLooked;
  std::size_t lastLooks = 0;
  for (int cave = 0; cave < 6; ++cave) {
    if (cave > 0) {
      GenerateCave(g);
      for (int row = 0; row <= g.LastRow; ++row)
        for (int col = 0; col <= g.LastCol; ++col)
          g.Map.SquareFlags(0, row, col) |= sfSides | sfExplored;
      scene.window->MapSizeChanged();
      scene.window->RedrawMap();
      QApplication::processEvents();
    }
    std::vector<std::vector<CellPicture>> looks;
    for (int row = 0; row <= g.LastRow; ++row)
      for (int col = 0; col <= g.LastCol; ++col) {
        std::vector<CellPicture> look = MapGridDrawCell(g, 0, row, col);
        if (std::find(everLooked.begin(), everLooked.end(), look) == everLooked.end())
          everLooked.push_back(look);
        if (std::find(looks.begin(), looks.end(), look) == looks.end())
          looks.push_back(std::move(look));
      }
    EXPECT_LE(scene.window->MapGrid()->KeptLookCount(), looks.size()) << "cave " << cave;
    lastLooks = looks.size();
  }
  EXPECT_GT(everLooked.size(), lastLooks) << "the caves should look different";
}

// Level after level, the tabs show the same two icons again: an icon made anew at each
// change would add the pictures drawn of it to those kept for as long as the game runs.
TEST(MapTabs, MarkTheLevelWithTheSameIconsEachTime) {
  MapScene scene(10, 1024, 768);
  QTabBar* tabs = scene.window->MapTabs();
  const auto keys = [&scene, tabs](int level) {
    scene.game->PartyPosition.Level = static_cast<std::int16_t>(level);
    scene.window->RedrawMap();
    std::vector<qint64> k;
    for (int i = 0; i < tabs->count(); ++i) k.push_back(tabs->tabIcon(i).cacheKey());
    return k;
  };
  const std::vector<qint64> first = keys(2);
  keys(0);
  EXPECT_EQ(keys(2), first);
  EXPECT_EQ(first[0], first[1]) << "every tab but the party's has the one clear icon";
  EXPECT_NE(first[0], first[2]);
}

// The other levels' tabs stand out from the bar behind them, and the party's level is
// marked with the party's picture.
TEST(MapTabs, StandOutAndMarkThePartysLevel) {
  MapScene scene(10, 1024, 768);
  QTabBar* tabs = scene.window->MapTabs();
  const auto marked = [tabs] {
    std::vector<int> levels;
    for (int i = 0; i < tabs->count(); ++i)
      if (!tabs->tabToolTip(i).isEmpty()) levels.push_back(i);
    return levels;
  };
  EXPECT_EQ(marked(), (std::vector<int>{0}));
  scene.game->PartyPosition.Level = 2;
  scene.window->RedrawMap();
  EXPECT_EQ(marked(), (std::vector<int>{2}));
  const QImage icon = tabs->tabIcon(2).pixmap(tabs->iconSize()).toImage();
  bool drawn = false;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x) drawn = drawn || qAlpha(icon.pixel(x, y)) > 0;
  EXPECT_TRUE(drawn) << "the marked tab shows the party";
  scene.game->PartyPosition.Level = -1;  // left the cave
  scene.window->RedrawMap();
  EXPECT_TRUE(marked().empty());

  QApplication::processEvents();
  const QImage bar = tabs->grab().toImage();
  const QRect other = tabs->tabRect(3);
  const QColor behind = bar.pixelColor(bar.width() - 2, bar.height() / 2);
  ASSERT_GT(bar.width() - 2, tabs->tabRect(5).right()) << "the bar goes on beyond the tabs";
  EXPECT_NE(bar.pixelColor(other.center().x(), other.top() + 3), behind)
      << "an unselected tab's face against the bar";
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
