// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/map_view.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  f.AddMember(kind::Elf);
  f.Place(0, 4, 4);
  f.Flags(1, 1, 1) = sfExplored | sfChamber | sfSides;
  f.Detail(1, 1, 1) = sdViperPit;
  g.Map.EnsurePile(1, 1, 1).Add("T4", CatalogueAt(g, position::Halfling));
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
  f.AddMember(kind::Elf);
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
  GiveItem(CatalogueAt(g, position::CrystalBall), *f.AddMember(kind::Elf));
  f.Place(2, 2, 2);
  g.Map.EnsurePile(3, 1, 3).Add("T4", CatalogueAt(g, position::Halfling));
  EXPECT_EQ(Cell(g, 3, 1, 3),
            (std::vector<CellPicture>{
                {MP::CorridorBM, 0, 0}, {MP::TreasureBM, 25, 25}, {MP::CrysviewBM, 25, 25}}));
  EXPECT_EQ(Cell(g, 1, 3, 1).size(), 2u);
  EXPECT_TRUE(Cell(g, 4, 2, 2).size() == 1 && Cell(g, 4, 2, 2)[0].Picture == MP::ThroneBM)
      << "two levels away: not seen";
  EXPECT_TRUE(Cell(g, 2, 0, 2).empty()) << "two rows away: not seen";
  const auto own = Cell(g, 2, 2, 2);
  ASSERT_EQ(own.size(), 3u);
  EXPECT_EQ(own[1], (CellPicture{MP::PartyBM, 7, 42}));
  EXPECT_EQ(own[2].Picture, MP::PartyFrame);
}

TEST(PartyPicture, StandsAtTheEdgeItCameInThroughOrInTheLowerLeftCorner) {
  const std::pair<std::uint8_t, CellPicture> cases[] = {
      {0, {MP::PartyBM, 7, 42}},       {sfNorth, {MP::PartyBM, 27, 0}},
      {sfEast, {MP::PartyBM, 54, 24}}, {sfSouth, {MP::PartyBM, 27, 49}},
      {sfWest, {MP::PartyBM, 0, 24}},
  };
  CaveFixture f;
  for (auto [side, pic] : cases) {
    f.g.ArrivalSide = side;
    EXPECT_EQ(PartyPictureAt(f.g), pic) << "arrival side " << int(side);
  }
}

bool Overlap(const CellPicture& a, const CellPicture& b) {
  const PictureSize sa = SizeOf(a.Picture), sb = SizeOf(b.Picture);
  return a.X < b.X + sb.Width && b.X < a.X + sa.Width && a.Y < b.Y + sb.Height &&
         b.Y < a.Y + sa.Height;
}

// On a square with every opening, both stairs and a chest seen by crystal view, and then
// with Medusa or a viper pit, the party's picture covers no stair or marker; after a step
// only the opening it came in through.
TEST(PartyPicture, HidesNothingOnItsSquare) {
  CaveFixture f;
  Game& g = f.g;
  GiveItem(CatalogueAt(g, position::CrystalBall), *f.AddMember(kind::Elf));
  f.Place(1, 2, 2);
  g.Map.SquareFlags(1, 2, 2) = sfSides | sfUp | sfDown;  // not yet explored: crystal view
  g.Map.EnsurePile(1, 2, 2).Add("T4", CatalogueAt(g, position::Halfling));
  for (const std::uint8_t detail : {sdUnaware, sdMedusa, sdViperPit}) {
    g.Map.SquareDetail(1, 2, 2) = detail;
    for (const std::uint8_t side : {0, 1, 2, 4, 8}) {
      g.ArrivalSide = side;
      const auto look = Cell(g, 1, 2, 2);
      const auto party = std::find_if(
          look.begin(), look.end(), [](const CellPicture& p) { return p.Picture == MP::PartyBM; });
      ASSERT_NE(party, look.end());
      for (const CellPicture& pic : look) {
        if (pic.Picture == MP::PartyBM || pic.Picture == MP::PartyFrame ||
            pic.Picture == MP::CorridorBM)
          continue;
        // The party stands in the opening it came in through.
        const CellPicture cameThrough = side == sfNorth   ? CellPicture{MP::Door_nsBM, 24, 0}
                                        : side == sfSouth ? CellPicture{MP::Door_nsBM, 24, 39}
                                        : side == sfWest  ? CellPicture{MP::Door_ewBM, 0, 24}
                                                          : CellPicture{MP::Door_ewBM, 39, 24};
        if (side != 0 && pic == cameThrough) continue;
        EXPECT_FALSE(Overlap(*party, pic))
            << "detail " << int(detail) << ", side " << int(side) << ": picture "
            << int(pic.Picture) << " at " << pic.X << ", " << pic.Y;
      }
    }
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

TEST(MapPictures, ScaleWithTheCellAndKeepToTheEdgesTheyStandAgainst) {
  // picture at its actual place, cell -> place and size there
  const std::tuple<CellPicture, int, PicturePlace> cases[] = {
      {{MP::ChamberBM, 0, 0}, 40, {0, 0, {40, 40}}},
      {{MP::Door_nsBM, 24, 39}, 40, {15, 24, {9, 16}}},  // the south opening ends at the bottom
      {{MP::Door_nsBM, 24, 39}, 32, {12, 19, {8, 13}}},  // rounded alone, it would end short
      {{MP::Door_ewBM, 39, 24}, 40, {24, 15, {16, 9}}},  // the east one at the right
      {{MP::Door_ewBM, 39, 24}, 24, {15, 9, {9, 6}}},
      {{MP::Red_doorBM, 40, 16}, 128, {80, 32, {20, 30}}},
      {{MP::PartyBM, 27, 24}, 64, {27, 24, {10, 15}}},  // the actual size is the design
      {{MP::Yellow_doorBM, 16, 16}, 16, {4, 4, {3, 4}}},
      {{MP::PartyBM, 7, 42}, 1, {0, 1, {1, 1}}},  // never less than a pixel
  };
  for (const auto& [pic, cell, place] : cases)
    EXPECT_EQ(PlaceInCell(pic, cell), place)
        << "picture " << int(pic.Picture) << " at " << pic.X << ", " << pic.Y << " in " << cell;
}

// A 1280 x 1024 screen's maximised client area, and a 1024 x 768 one's.
constexpr ClientSize kLarge{1280, 1005};
constexpr ClientSize kSmall{1024, 745};

TEST(MapZoom, FitsTheLevelToTheWindowWithinTheLeastAndGreatestCell) {
  // level size, client area -> cell size
  const std::tuple<int, ClientSize, int> cases[] = {
      {5, kLarge, 192},  // 981 / 5 would be 196: the greatest cell
      {10, kLarge, 98}, {30, kLarge, 32}, {5, kSmall, 144},
      {10, kSmall, 72}, {30, kSmall, 24}, {30, {400, 300}, 16},  // the least: scroll bars
  };
  MainWindowModel fits;
  for (const auto& [size, client, cell] : cases) {
    const MapLayout at = LayOutMap(fits, client, size, size, 300, 15, 15);
    EXPECT_EQ(at.CellSize, cell) << size << " x " << size << " in " << client.Width << " x "
                                 << client.Height;
    EXPECT_EQ(at.ScrollAcross || at.ScrollDown, cell == kLeastCellSize) << size;
  }
  EXPECT_EQ(FitCellSize(10, 5, 600, 600), 60) << "the wider side decides";
}

TEST(MapZoom, CentresTheMapAndItsTabsInTheRoomBesideTheIconPanel) {
  MainWindowModel fits;
  // 10 x 10 at 98: 980 x 980 and the tabs, in 1230 x 1005.
  MapLayout at = LayOutMap(fits, kLarge, 10, 10, 300, 15, 15);
  EXPECT_EQ(at.Panel, (PixelRect{125, 0, 980, 1004}));
  EXPECT_EQ(at.Grid, (PixelRect{0, 0, 980, 980}));
  EXPECT_EQ(at.Tabs, (PixelRect{0, 980, 980, kMapTabsHeight}));
  // A 5 x 5 zoomed out to 16 pixels: the tabs are wider than the map, which stands in
  // their middle.
  MainWindowModel chosen;
  chosen.ZoomFits = false;
  chosen.CellSize = 16;
  at = LayOutMap(chosen, kLarge, 5, 5, 300, 15, 15);
  EXPECT_EQ(at.Panel, (PixelRect{465, 450, 300, 104}));
  EXPECT_EQ(at.Grid, (PixelRect{110, 0, 80, 80}));
  // 30 x 30 at the actual size: the grid takes the whole room and scrolls both ways.
  chosen.CellSize = kCellSize;
  at = LayOutMap(chosen, kLarge, 30, 30, 300, 15, 15);
  EXPECT_EQ(at.Panel, (PixelRect{0, 0, 1230, 1005}));
  EXPECT_TRUE(at.ScrollAcross && at.ScrollDown);
  // 10 columns fit across but for the vertical bar that 16 rows call for.
  at = LayOutMap(chosen, {10 * 64 + kIconPanelSpace + 5, 700}, 10, 16, 300, 15, 15);
  EXPECT_TRUE(at.ScrollDown && at.ScrollAcross);
}

TEST(MapZoom, StepsInAndOutBetweenTheLeastAndTheGreatestCell) {
  // cell -> zoomed in, zoomed out
  const std::tuple<int, int, int> cases[] = {
      {64, 80, 48}, {98, 128, 96}, {16, 20, 16}, {192, 192, 160}, {17, 20, 16}, {191, 192, 160},
  };
  for (const auto& [cell, in, out] : cases) {
    EXPECT_EQ(ZoomInSize(cell), in) << cell;
    EXPECT_EQ(ZoomOutSize(cell), out) << cell;
  }
}

TEST(MapZoom, IsKeptInTheGamesOwnSectionOfCaveIni) {
  CaveFixture f;
  Game& g = f.g;
  g.Main.CellSize = 98;  // as a fitting zoom left it
  ZoomIn1Click(g);
  EXPECT_FALSE(g.Main.ZoomFits);
  EXPECT_EQ(g.Main.CellSize, 128);
  EXPECT_EQ(f.ini.ReadString("Ombrevald", "Zoom", ""), "128");
  ZoomOut1Click(g);
  ZoomOut1Click(g);
  EXPECT_EQ(f.ini.ReadString("Ombrevald", "Zoom", ""), "80");
  ActualSize1Click(g);
  EXPECT_EQ(g.Main.CellSize, kCellSize);

  // What a new window reads.
  MainWindowModel next;
  next.CellSize = 30;
  ReadMapZoom(next, f.ini);
  EXPECT_FALSE(next.ZoomFits);
  EXPECT_EQ(next.CellSize, kCellSize);
  FitToWindow1Click(g);
  EXPECT_EQ(f.ini.ReadString("Ombrevald", "Zoom", ""), "Fit");
  for (const char* kept : {"Fit", "", "big", "8", "500"}) {
    f.ini.WriteString("Ombrevald", "Zoom", kept);
    next.ZoomFits = false;
    ReadMapZoom(next, f.ini);
    EXPECT_TRUE(next.ZoomFits) << "kept: '" << kept << "'";
  }
  EXPECT_TRUE(f.ui.Messages.empty());
}

TEST(MapZoom, AnUnwritableCaveIniIsToldOnceAndTheZoomStillChanges) {
  CaveFixture f;
  Game& g = f.g;
  f.ini.FailWrites = true;
  ZoomIn1Click(g);
  ZoomIn1Click(g);
  EXPECT_EQ(g.Main.CellSize, 96);
  EXPECT_EQ(f.ui.Messages, (std::vector<std::string>{f.ini.WriteFailedMessage()}));
}

TEST(Scrolling, KeepsThePartyInSightAfterAResizeOrAZoom) {
  // party row, col, scroll now, visible cols, rows, map cols, rows -> scroll
  const std::tuple<int, int, ScrollPos, int, int, int, int, ScrollPos> cases[] = {
      {12, 14, {10, 10}, 8, 6, 30, 30, {10, 10}},  // still in view: the view stays
      {12, 18, {10, 10}, 8, 6, 30, 30, {14, 9}},   // one column past the view: centred
      {16, 14, {10, 10}, 8, 6, 30, 30, {10, 13}},  // one row past it
      {9, 12, {10, 10}, 8, 6, 30, 30, {8, 6}},     // above it
      {28, 28, {25, 25}, 8, 6, 30, 30, {22, 24}},  // the view ends at the map's edge
      {2, 2, {3, 3}, 10, 10, 10, 10, {0, 0}},      // the whole map shows
  };
  for (const auto& [row, col, now, vc, vr, cols, rows, scroll] : cases)
    EXPECT_EQ(KeepInSight(row, col, now, vc, vr, cols, rows), scroll)
        << "party " << row << ", " << col << " from " << now.FirstCol << ", " << now.FirstRow
        << " showing " << vc << " x " << vr;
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
