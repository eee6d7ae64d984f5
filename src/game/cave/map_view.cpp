// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/map_view.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/base/settings.h"
#include "game/data/kinds.h"
#include "game/game.h"

namespace ombrevald {

// Works out what the map window shows as plain numbers. MapGridDrawCell lists a cell's pictures
// for a 64-pixel cell, and PlaceInCell fits one of them to a given cell size with the help of both
// SizeOf functions. The zoom commands put the player's choice in game.Main and the settings;
// LayOutMap turns that choice and the client area into a cell size, rectangles and scroll bars.
// The scroll functions are arithmetic on counts of cells and touch no state. game.Main is what the
// parts share: tab, zoom and gauge are written here, the drawing offsets only read.
PictureSize SizeOf(MapPicture picture) {
  switch (picture) {
    case MapPicture::ChamberBM:
    case MapPicture::CorridorBM:
    case MapPicture::ThroneBM:
    case MapPicture::TrapBM:
    case MapPicture::PartyFrame:
      return {kCellSize, kCellSize};
    case MapPicture::Door_nsBM:
      return {15, 25};
    case MapPicture::Door_ewBM:
      return {25, 15};
    case MapPicture::Yellow_doorBM:
    case MapPicture::Red_doorBM:
    case MapPicture::ChuteBM:
    case MapPicture::PartyBM:
      return {10, 15};
    case MapPicture::TreasureBM:
    case MapPicture::CrysviewBM:
      return {15, 15};
    case MapPicture::MedusaBM:
    case MapPicture::ViperBM:
      return {22, 24};
  }
  // Each enumerator has its case above, so only a value outside the enum gets here.
  return {0, 0};
}

PictureSize SizeOf(MapPicture picture, int cell) {
  const PictureSize s = SizeOf(picture);
  const auto scaled = [cell](int length) {
    // Half a cell is added before the division to round to the nearest pixel: a length of 15 in a
    // cell of 32 gives (480 + 32) / 64 = 8.
    return std::max(1, (length * cell + kCellSize / 2) / kCellSize);
  };
  return {scaled(s.Width), scaled(s.Height)};
}

PicturePlace PlaceInCell(const CellPicture& picture, int cell) {
  const PictureSize actual = SizeOf(picture.Picture);
  const PictureSize size = SizeOf(picture.Picture, cell);
  const auto at = [cell](int offset, int length, int scaledLength) {
    // Rounding offset and length apart can miss the edge. An east door (offset 39, length 25) in a
    // cell of 32 would get 20 + 13 = 33, one pixel too far; counting back from the edge gives 32 -
    // 13 = 19.
    if (offset + length == kCellSize) return cell - scaledLength;
    return (offset * cell + kCellSize / 2) / kCellSize;
  };
  return {at(picture.X, actual.Width, size.Width), at(picture.Y, actual.Height, size.Height), size};
}

CellPicture PartyPictureAt(const Game& game) {
  const PictureSize p = SizeOf(MapPicture::PartyBM);
  // In the middle it would stand on the square's chest, crystal or lair; the lower left
  // corner is clear of every opening, stair and marker.
  constexpr int kCornerMargin = 7;
  int x = kCornerMargin;
  // 64 - 7 - 15 = 42, so the corner place is (7, 42).
  int y = kCellSize - kCornerMargin - p.Height;
  // On a side the picture touches that edge and stands midway along it: from the east at (54, 24),
  // from the north at (27, 0).
  switch (game.ArrivalSide) {
    case sfEast:
      x = kCellSize - p.Width;
      y = (kCellSize - p.Height) / 2;
      break;
    case sfWest:
      x = 0;
      y = (kCellSize - p.Height) / 2;
      break;
    case sfSouth:
      x = (kCellSize - p.Width) / 2;
      y = kCellSize - p.Height;
      break;
    case sfNorth:
      x = (kCellSize - p.Width) / 2;
      y = 0;
      break;
    default:
      break;
  }
  return {MapPicture::PartyBM, x, y};
}

std::vector<CellPicture> MapGridDrawCell(const Game& game, int view, int row, int col) {
  std::vector<CellPicture> out;
  const CaveMap& m = game.Map;
  const MainWindowModel& w = game.Main;
  const std::uint8_t f = m.SquareFlags(view, row, col);
  const Square& party = game.PartyPosition;
  // A crystal ball shows the squares at most one row, one column and one level away, the party's
  // own among them. The party is searched last, only for squares that near.
  const bool crystal = std::abs(row - party.Row) < 2 && std::abs(col - party.Col) < 2 &&
                       std::abs(view - party.Level) < 2 &&
                       CountInParty(game, {kind::CrystalBall}) >= 1;
  if ((f & sfExplored) || crystal) {
    // The floor fills the whole cell, so it must come first; what follows is drawn over it.
    out.push_back({(f & sfChamber) ? MapPicture::ChamberBM : MapPicture::CorridorBM, 0, 0});
    const PictureSize ns = SizeOf(MapPicture::Door_nsBM);
    const PictureSize ew = SizeOf(MapPicture::Door_ewBM);
    if (f & sfNorth) out.push_back({MapPicture::Door_nsBM, w.DoorOffset, 0});
    if (f & sfSouth) out.push_back({MapPicture::Door_nsBM, w.DoorOffset, kCellSize - ns.Height});
    if (f & sfWest) out.push_back({MapPicture::Door_ewBM, 0, w.DoorOffset});
    if (f & sfEast) out.push_back({MapPicture::Door_ewBM, kCellSize - ew.Width, w.DoorOffset});
    if (f & sfUp) out.push_back({MapPicture::Yellow_doorBM, w.UpStairLeft, w.StairTop});
    if (f & sfDown) {
      // A way down with no way up beneath it is a chute.
      const bool stair = view < kLevels - 1 && (m.SquareFlags(view + 1, row, col) & sfUp);
      // On the last level nothing beneath is looked up, and a way down is drawn as a chute.
      out.push_back(
          {stair ? MapPicture::Red_doorBM : MapPicture::ChuteBM, w.DownStairLeft, w.StairTop});
    }
    if (m.HoldsSomething(view, row, col)) out.push_back({MapPicture::TreasureBM, 25, 25});
    // Marks a square known only through the crystal ball. It stands at the treasure's own point
    // and comes after it in the list.
    if (!(f & sfExplored)) out.push_back({MapPicture::CrysviewBM, 25, 25});
    const std::uint8_t d = m.SquareDetail(view, row, col);
    // At 22 x 24 pixels, (21, 20) is the exact middle of the cell: 21 + 22 + 21 and 20 + 24 + 20
    // both make 64.
    if (d == sdMedusa) out.push_back({MapPicture::MedusaBM, 21, 20});
    if (d == sdViperPit) out.push_back({MapPicture::ViperBM, 21, 20});
    if (view == party.Level && row == party.Row && col == party.Col) {
      out.push_back(PartyPictureAt(game));
      out.push_back({MapPicture::PartyFrame, 0, 0});
    }
  } else if (view > 0 && row == game.EntranceRow && col == game.EntranceCol) {
    out.push_back({MapPicture::ThroneBM, 0, 0});
  }
  // A sprung trapdoor shows even where the party never stood: it fell first.
  if (m.SquareDetail(view, row, col) == sdSprungTrap) out.push_back({MapPicture::TrapBM, 0, 0});
  return out;
}

void UpdateMoraleGauge(Game& game) {
  // The product is taken in 32 bits because 200 times a morale above 163 no longer fits in 16. A
  // StartMorale of 0 gives an empty gauge instead of a division by zero.
  const std::int32_t wide =
      game.StartMorale > 0 ? (200 * static_cast<std::int32_t>(game.Morale)) / game.StartMorale : 0;
  const auto h = static_cast<std::int16_t>(wide);
  // Top and height always add up to 205, which keeps the bar's foot still. Morale 143 of 350 gives
  // height 81 and top 124; the 353 a game of 350 starts with gives 201 and 4.
  game.Main.GaugeTop = 205 - h;
  game.Main.GaugeHeight = h;
  // Only ever set here. NewGame clears it before its first call, so a new game doesn't inherit the
  // red.
  if (h < 100) game.Main.GaugeRed = true;
  game.Ui.ShowMorale();
}

// Halves StartMorale with the same integer division as the desertion test in SpendMorale, so 351
// gives 175 in both; the two must change together.
std::string MoraleGaugeText(const Game& game) {
  // Below half of the morale a game starts with, members may desert at every step.
  return std::to_string(game.Morale) + " / " + std::to_string(game.StartMorale) +
         " \u2014 members may desert below " + std::to_string(game.StartMorale / 2);
}

PixelRect MoraleGaugeBar(const MainWindowModel& w) {
  constexpr int kBottom = 205;  // inside the panel; the bar's top falls as morale falls
  const int top = std::max(0, w.GaugeTop);
  const int bottom = std::min({kBottom, w.GaugeTop + w.GaugeHeight, kGaugePanel.Height});
  // No height is left once morale is used up; the result is then an empty bar at the foot, never a
  // negative height.
  if (bottom <= top) return {4, kBottom, 18, 0};
  return {4, top, 18, bottom - top};
}

ClientSize LeastClientSize(int tabsWidth) {
  // The gauge stands as far from the bottom as the score stands from the top.
  constexpr int kGaugeMargin = 6;
  // With the present constants the gauge decides the height: 64 + 207 + 6 = 277 against 64 + 24 =
  // 88 for one cell and the tabs.
  return {std::max(kCellSize, tabsWidth) + kIconPanelSpace,
          std::max(kCellSize + kMapTabsHeight, kGaugePanel.Y + kGaugePanel.Height + kGaugeMargin)};
}

ClientSize NormalClientSize(int cols, int rows, ClientSize room, ClientSize least) {
  const int width = std::min(cols * kCellSize + kIconPanelSpace, room.Width);
  const int height = std::min(rows * kCellSize + kMapTabsHeight, room.Height);
  // The least size is applied after the room, so it wins when the screen offers less than that.
  return {std::max(width, least.Width), std::max(height, least.Height)};
}

void SelectLevelTab(Game& game, int level) {
  game.Main.TabIndex = level;
  game.Ui.SelectLevelTab(level);
  game.Ui.RedrawMap();
}

// Unlike SelectLevelTab, this doesn't ask the window to mark the tab, as the choice came from the
// tabs themselves.
void MapTabsClick(Game& game, int level) {
  if (level < 0 || level >= kLevels)
    throw std::logic_error("MapTabsClick: no level " + std::to_string(level));
  game.Main.TabIndex = level;
  game.Ui.RedrawMap();
}

int PartyLevelTab(const Game& game) {
  // Leaving the cave sets Level to -1, which matches no tab.
  return game.PartyPosition.Level >= 0 && game.PartyPosition.Level < kLevels
             ? game.PartyPosition.Level
             : -1;
}

// ---- zoom ----

namespace {
// Where cave.ini keeps the zoom: "Fit", or the cell size the player chose.
constexpr const char* kOwnSection = "Ombrevald";
constexpr const char* kZoomKey = "Zoom";
constexpr const char* kFitZoom = "Fit";

void KeepZoom(Game& game) {
  const MainWindowModel& w = game.Main;
  // One key holds both kinds of zoom, so choosing a size replaces "Fit" and the other way round.
  const bool written = game.Ini.WriteString(kOwnSection, kZoomKey,
                                            w.ZoomFits ? kFitZoom : std::to_string(w.CellSize));
  // The zoom still changes; the player hears of the file once for each cause, not at
  // every key.
  game.TellOfSettingsWrite(written);
}

// The model must be set before KeepZoom, which writes what it finds there.
void ChooseCellSize(Game& game, int cell) {
  game.Main.ZoomFits = false;
  game.Main.CellSize = cell;
  KeepZoom(game);
}
}  // namespace

int FitCellSize(int cols, int rows, int width, int height) {
  // The tighter direction decides: 10 x 8 cells in 700 x 500 pixels give min(70, 62) = 62. The
  // result need not be one of kZoomSteps, and a count of 0 is taken as 1.
  const int cell = std::min(width / std::max(1, cols), height / std::max(1, rows));
  // Held at the least size, a large level may still outgrow the room; LayOutMap then adds scroll
  // bars even though the zoom fits.
  return std::clamp(cell, kLeastCellSize, kGreatestCellSize);
}

int ZoomInSize(int cell) {
  // The steps ascend, so the first larger one is the nearest: 62 goes to 64, and 64 to 80.
  for (const int step : kZoomSteps)
    if (step > cell) return step;
  return kGreatestCellSize;
}

int ZoomOutSize(int cell) {
  for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
    if (*it < cell) return *it;
  return kLeastCellSize;
}

void ZoomIn1Click(Game& game) {
  // The step starts from CellSize even while the zoom fits. LayOutMap only returns the fitted
  // size, so its caller has to store it in the model for the step to start from what is on screen.
  ChooseCellSize(game, ZoomInSize(game.Main.CellSize));
}

void ZoomOut1Click(Game& game) {
  ChooseCellSize(game, ZoomOutSize(game.Main.CellSize));
}

void ActualSize1Click(Game& game) {
  ChooseCellSize(game, kCellSize);
}

void FitToWindow1Click(Game& game) {
  game.Main.ZoomFits = true;
  KeepZoom(game);
}

void ReadMapZoom(MainWindowModel& w, Settings& ini) {
  const int cell = ini.ReadInteger(kOwnSection, kZoomKey, 0);
  // The default of 0 lies below the least size and so means fitting. A size between two steps,
  // such as 50, is accepted as it is.
  w.ZoomFits = cell < kLeastCellSize || cell > kGreatestCellSize;
  if (!w.ZoomFits) w.CellSize = cell;
}

MapLayout LayOutMap(const MainWindowModel& window, ClientSize client, int cols, int rows,
                    int tabsWidth, int barWidth, int barHeight) {
  const int roomW = client.Width - kIconPanelSpace;
  const int roomH = client.Height - kMapTabsHeight;
  const int cell = window.ZoomFits ? FitCellSize(cols, rows, roomW, roomH) : window.CellSize;
  const int cellsW = cols * cell;
  const int cellsH = rows * cell;
  // A scroll bar only where the cells go on beyond the room; one bar may call for the
  // other by the room it takes.
  bool across = cellsW > roomW;
  bool down = cellsH > roomH;
  // With cells of 48, 14 x 10 cells need 672 x 480. In a room of 640 x 480 only the width
  // overflows, but a bar 17 high leaves 463 for the rows, so the second bar is needed too.
  if (across && !down) down = cellsH > roomH - barHeight;
  if (down && !across) across = cellsW > roomW - barWidth;
  // At least one cell, though the window be smaller.
  const int gridW = std::max(std::min(roomW, cellsW + (down ? barWidth : 0)), cell);
  // A bar is added beside the cells while there is room; past that it takes its space from them.
  const int gridH = std::max(std::min(roomH, cellsH + (across ? barHeight : 0)), cell);
  // The tabs may be wider than a small map: the panel then takes the tabs' width, with the
  // grid in its middle.
  const int panelW = std::max(gridW, std::min(tabsWidth, roomW));
  const int panelH = gridH + kMapTabsHeight;
  MapLayout out;
  out.CellSize = cell;
  // The panel is placed in the client area, grid and tabs within the panel. The zero keeps its
  // corner in sight when the one-cell minimum makes it larger than the room.
  out.Panel = {std::max(0, (roomW - panelW) / 2), std::max(0, (client.Height - panelH) / 2), panelW,
               panelH};
  out.Grid = {(panelW - gridW) / 2, 0, gridW, gridH};
  out.Tabs = {0, gridH, panelW, kMapTabsHeight};
  out.ScrollAcross = across;
  out.ScrollDown = down;
  return out;
}

ScrollPos CentreScroll(int partyRow, int partyCol, int vc, int vr, int colCount, int rowCount) {
  int c = partyCol - vc / 2;
  int r = partyRow - vr / 2;
  if (c < 0) c = 0;
  if (r < 0) r = 0;
  // Near the far edge the view is pushed back to end with the map: column 19 of 20 with 7 visible
  // gives 16, then 20 - 7 = 13.
  if (c + vc > colCount) c = colCount - vc;
  if (r + vr > rowCount) r = rowCount - vr;
  // A map smaller than the window stays at its top-left corner.
  if (c < 0) c = 0;
  if (r < 0) r = 0;
  return {c, r};
}

ScrollPos KeepInSight(int partyRow, int partyCol, ScrollPos now, int vc, int vr, int colCount,
                      int rowCount) {
  // The old position is first pulled back inside the map, since more cells may be visible now:
  // first column 15 of 20 with 8 visible becomes 12. A map smaller than the view gives 0.
  const ScrollPos kept = {std::max(0, std::min(now.FirstCol, colCount - vc)),
                          std::max(0, std::min(now.FirstRow, rowCount - vr))};
  const bool inView = partyCol >= kept.FirstCol && partyCol < kept.FirstCol + vc &&
                      partyRow >= kept.FirstRow && partyRow < kept.FirstRow + vr;
  return inView ? kept : CentreScroll(partyRow, partyCol, vc, vr, colCount, rowCount);
}

ScrollPos FollowScroll(int partyRow, int partyCol, ScrollPos now, int vc, int vr, int colCount,
                       int rowCount) {
  int left = now.FirstCol, top = now.FirstRow;
  // With first column 3 and 5 visible, a party in column 7 moves the view to 4, unless 7 is the
  // map's last column. Only the edge cells are tested: a party already out of view moves nothing.
  if (partyCol == left + vc - 1 && partyCol < colCount - 1) ++left;
  if (partyCol == left && partyCol > 0) --left;
  if (partyRow == top + vr - 1 && partyRow < rowCount - 1) ++top;
  if (partyRow == top && partyRow > 0) --top;
  return {left, top};
}

}  // namespace ombrevald
