#include "game/cave/map_view.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/catalogue.h"
#include "support/cave_fixture.h"

namespace ombrevald {
namespace {

using testing::CaveFixture;
using MP = MapPicture;

std::vector<CellPicture> Cell(const Game& g, int view, int row, int col) {
  return MapGridDrawCell(g, view, row, col);
}

TEST(MapGridDrawCell, DrawsAnExploredSquareInItsOrder) {
  CaveFixture f;
  Game& g = f.g;
  f.AddMember(3);
  f.Place(0, 4, 4);
  f.Flags(1, 1, 1) = sfExplored | sfChamber | sfSides;
  f.Detail(1, 1, 1) = sdViperPit;
  g.Map.EnsurePile(1, 1, 1).Add("T4", CatalogueAt(g, 4));
  EXPECT_EQ(Cell(g, 1, 1, 1), (std::vector<CellPicture>{{MP::ChamberBM, 0, 0},
                                                        {MP::Door_nsBM, 24, 0},
                                                        {MP::Door_nsBM, 24, 39},
                                                        {MP::Door_ewBM, 0, 24},
                                                        {MP::Door_ewBM, 39, 24},
                                                        {MP::TreasureBM, 25, 25},
                                                        {MP::ViperBM, 21, 20}}));
  // A way up, a way down with a way up below it, and a chute.
  f.Flags(1, 3, 3) = sfExplored | sfUp | sfDown;
  f.Flags(2, 3, 3) = sfUp;
  f.Flags(1, 3, 4) = sfExplored | sfDown;
  f.Detail(1, 3, 4) = sdMedusa;
  EXPECT_EQ(Cell(g, 1, 3, 3),
            (std::vector<CellPicture>{
                {MP::CorridorBM, 0, 0}, {MP::Yellow_doorBM, 16, 16}, {MP::Red_doorBM, 40, 16}}));
  EXPECT_EQ(Cell(g, 1, 3, 4),
            (std::vector<CellPicture>{
                {MP::CorridorBM, 0, 0}, {MP::ChuteBM, 40, 16}, {MP::MedusaBM, 21, 20}}));
  f.Detail(1, 3, 4) = sdStoneMedusa;
  EXPECT_EQ(Cell(g, 1, 3, 4).size(), 2u) << "after the Shield nothing marks her square";
}

TEST(MapGridDrawCell, UnexploredSquaresAreBlackButForTheShaftAndSprungTrapdoors) {
  CaveFixture f;
  Game& g = f.g;
  f.AddMember(3);
  f.Place(0, 0, 0);
  EXPECT_TRUE(Cell(g, 0, 2, 2).empty()) << "an unexplored square on the top level";
  EXPECT_TRUE(Cell(g, 0, 3, 3).empty());
  for (int l = 1; l < kLevels; ++l)
    EXPECT_EQ(Cell(g, l, 2, 2), (std::vector<CellPicture>{{MP::ThroneBM, 0, 0}})) << l;
  f.Detail(3, 1, 4) = sdSprungTrap;
  EXPECT_EQ(Cell(g, 3, 1, 4), (std::vector<CellPicture>{{MP::TrapBM, 0, 0}}));
  f.Flags(3, 1, 4) = sfExplored;
  EXPECT_EQ(Cell(g, 3, 1, 4),
            (std::vector<CellPicture>{{MP::CorridorBM, 0, 0}, {MP::TrapBM, 0, 0}}));
}

TEST(MapGridDrawCell, CrystalViewShowsTheBlockAroundThePartyOnThreeLevels) {
  CaveFixture f;
  Game& g = f.g;
  GiveItem(CatalogueAt(g, 30), *f.AddMember(3));
  f.Place(2, 2, 2);
  g.Map.EnsurePile(3, 1, 3).Add("T4", CatalogueAt(g, 4));
  EXPECT_EQ(Cell(g, 3, 1, 3),
            (std::vector<CellPicture>{
                {MP::CorridorBM, 0, 0}, {MP::TreasureBM, 25, 25}, {MP::CrysviewBM, 25, 25}}));
  EXPECT_EQ(Cell(g, 1, 3, 1).size(), 2u);
  EXPECT_TRUE(Cell(g, 4, 2, 2).size() == 1 && Cell(g, 4, 2, 2)[0].Picture == MP::ThroneBM)
      << "two levels away: not seen";
  EXPECT_TRUE(Cell(g, 2, 0, 2).empty()) << "two rows away: not seen";
  const auto own = Cell(g, 2, 2, 2);
  ASSERT_EQ(own.size(), 3u);
  EXPECT_EQ(own[1], (CellPicture{MP::PartyBM, 27, 24}));
  EXPECT_EQ(own[2].Picture, MP::PartyFrame);
}

TEST(PartyPicture, StandsAtTheEdgeItCameInThrough) {
  const std::pair<std::uint8_t, CellPicture> cases[] = {
      {0, {MP::PartyBM, 27, 24}},      {sfNorth, {MP::PartyBM, 27, 0}},
      {sfEast, {MP::PartyBM, 54, 24}}, {sfSouth, {MP::PartyBM, 27, 49}},
      {sfWest, {MP::PartyBM, 0, 24}},
  };
  CaveFixture f;
  for (auto [side, pic] : cases) {
    f.g.ArrivalSide = side;
    EXPECT_EQ(PartyPictureAt(f.g), pic) << "arrival side " << int(side);
  }
}

TEST(MoraleGauge, TurnsRedBelowHalfAndStaysRed) {
  CaveFixture f;
  Game& g = f.g;
  g.StartMorale = 350;
  g.Morale = 353;
  UpdateMoraleGauge(g);
  EXPECT_EQ(g.Main.GaugeHeight, 201);
  EXPECT_EQ(g.Main.GaugeTop, 4);
  g.Morale = 175;
  UpdateMoraleGauge(g);
  EXPECT_EQ(g.Main.GaugeHeight, 100);
  EXPECT_FALSE(g.Main.GaugeRed);
  g.Morale = 174;
  UpdateMoraleGauge(g);
  EXPECT_EQ(g.Main.GaugeHeight, 99);
  EXPECT_EQ(g.Main.GaugeTop, 106);
  EXPECT_TRUE(g.Main.GaugeRed);
  g.Morale = 300;
  UpdateMoraleGauge(g);
  EXPECT_TRUE(g.Main.GaugeRed) << "only a new game turns it green";
  g.Morale = 143;
  EXPECT_EQ(MoraleGaugeText(g), "143 / 350 \u2014 members may desert below 175");
  g.StartMorale = 51;
  EXPECT_EQ(MoraleGaugeText(g), "143 / 51 \u2014 members may desert below 25");
}

TEST(MoraleGauge, TheBarEndsAt205AndShowsItsLastPixels) {
  // morale of 350 -> the bar inside its 27 x 207 panel
  const std::pair<int, PixelRect> cases[] = {
      {353, {4, 4, 18, 201}},  // the start of a game: a little over 200
      {175, {4, 105, 18, 100}},
      {4, {4, 203, 18, 2}},  // the bar shows down to its last pixels, over the bevel
      {2, {4, 204, 18, 1}},
      {1, {4, 205, 18, 0}},  // 200 * 1 / 350 rounds down to nothing
      {0, {4, 205, 18, 0}},
  };
  CaveFixture f;
  Game& g = f.g;
  g.StartMorale = 350;
  for (auto [morale, bar] : cases) {
    g.Morale = static_cast<std::int16_t>(morale);
    UpdateMoraleGauge(g);
    EXPECT_EQ(MoraleGaugeBar(g.Main), bar) << "morale " << morale;
  }
  g.StartMorale = 100;
  g.Morale = 103;  // 206 high: ends at the panel's top
  UpdateMoraleGauge(g);
  EXPECT_EQ(MoraleGaugeBar(g.Main), (PixelRect{4, 0, 18, 205}));
}

TEST(MainWindowSize, ShowsTheWholeMapWithinTheScreenAndNeverLessThanTheLeast) {
  const ClientSize least = LeastClientSize(300);
  EXPECT_EQ(least, (ClientSize{350, 277})) << "the tabs and the whole gauge below the score";
  EXPECT_EQ(LeastClientSize(20).Width, kCellSize + kIconPanelSpace) << "one cell at least";
  // map cols, rows, room -> size
  const std::tuple<int, int, ClientSize, ClientSize> cases[] = {
      {10, 10, {1272, 960}, {690, 664}},  // a whole 10 x 10 map with its tabs
      {10, 10, {1016, 704}, {690, 664}},
      {10, 10, {792, 530}, {690, 530}},  // as high as the screen allows
      {30, 30, {1272, 960}, {1272, 960}},
      {10, 10, {200, 100}, least},
  };
  for (auto [cols, rows, room, size] : cases)
    EXPECT_EQ(NormalClientSize(cols, rows, room, least), size)
        << cols << " x " << rows << " in " << room.Width << " x " << room.Height;
}

TEST(MapTabs, AChosenTabShowsItsLevelAndRepaintsTheWholeMap) {
  CaveFixture f;
  f.Place(0, 2, 2);
  f.ui.Log.clear();
  MapTabsClick(f.g, 5);
  EXPECT_EQ(f.g.Main.TabIndex, 5);
  EXPECT_EQ(f.ui.Log, (std::vector<std::string>{"map"}))
      << "the tab bar already shows the tab chosen";
  MapTabsClick(f.g, 0);
  EXPECT_EQ(f.g.Main.TabIndex, 0);
  for (int level : {-1, kLevels}) EXPECT_THROW(MapTabsClick(f.g, level), std::logic_error);
  EXPECT_EQ(f.g.Main.TabIndex, 0);
}

TEST(Scrolling, CentreAndFollowKeepThePartyInView) {
  // party row, col, visible cols, rows, map cols, rows -> first col, row
  EXPECT_EQ(CentreScroll(2, 2, 20, 14, 5, 5), (ScrollPos{0, 0})) << "a map smaller than the view";
  EXPECT_EQ(CentreScroll(15, 15, 10, 8, 30, 30), (ScrollPos{10, 11}));
  EXPECT_EQ(CentreScroll(29, 29, 10, 8, 30, 30), (ScrollPos{20, 22}));
  EXPECT_EQ(CentreScroll(1, 1, 10, 8, 30, 30), (ScrollPos{0, 0}));
  // Following: the party at the last visible column moves the view one column on.
  EXPECT_EQ(FollowScroll(5, 9, {0, 0}, 10, 8, 30, 30), (ScrollPos{1, 0}));
  EXPECT_EQ(FollowScroll(5, 29, {20, 0}, 10, 8, 30, 30), (ScrollPos{20, 0})) << "map's edge";
  EXPECT_EQ(FollowScroll(3, 5, {5, 3}, 10, 8, 30, 30), (ScrollPos{4, 2}));
  EXPECT_EQ(FollowScroll(7, 3, {0, 0}, 10, 8, 30, 30), (ScrollPos{0, 1}));
  EXPECT_EQ(FollowScroll(4, 4, {0, 0}, 10, 8, 30, 30), (ScrollPos{0, 0}));
}

}  // namespace
}  // namespace ombrevald
