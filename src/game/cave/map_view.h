// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window's map shows: the pictures of a cell and where they stand, where
// the party stands in its cell, the scroll positions that keep the party in view, and
// the morale gauge. The window only paints what these compute.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ombrevald {

struct Game;
class Settings;

// A square's cell on the map at its actual size, in pixels. The pictures and their offsets
// are laid out on this grid and scaled to the cell size the map is zoomed to.
inline constexpr int kCellSize = 64;

enum class MapPicture : std::uint8_t {
  ChamberBM,
  CorridorBM,
  ThroneBM,
  TrapBM,
  Door_nsBM,
  Door_ewBM,
  Yellow_doorBM,
  Red_doorBM,
  ChuteBM,
  TreasureBM,
  CrysviewBM,
  MedusaBM,
  ViperBM,
  PartyBM,
  PartyFrame,  // the dotted white frame round the party's cell
};

struct PictureSize {
  int Width, Height;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};
// Each map picture's size in pixels at the actual size (the frame: the whole cell).
PictureSize SizeOf(MapPicture picture);
// The same in a cell of `cell` pixels: scaled and rounded, never less than a pixel.
PictureSize SizeOf(MapPicture picture, int cell);

// One picture to draw, at its top-left point relative to the cell's top-left corner.
struct CellPicture {
  MapPicture Picture;
  int X, Y;
  friend bool operator==(const CellPicture&, const CellPicture&) = default;
};

// The state of the main window that rules read and write.
struct MainWindowModel {
  // Drawing offsets, fixed when the window is made.
  std::int16_t DoorOffset = (kCellSize - 15) / 2;  // 24
  std::int16_t StairTop = kCellSize / 4;           // 16
  std::int16_t UpStairLeft = kCellSize / 4;        // 16
  std::int16_t DownStairLeft = 40;                 // UpStairLeft x 2.5, rounded
  int TabIndex = 0;                                // the level shown
  // The map's zoom: the cells fit the level to the window, or keep the size the player
  // chose. CellSize is the size in use either way.
  bool ZoomFits = true;
  int CellSize = kCellSize;
  // The morale gauge inside its 27 x 207 panel.
  int GaugeTop = 5;
  int GaugeHeight = 200;
  bool GaugeRed = false;
  int ScoreShown = -1;  // the score label; -1 until the first update ("0000")
};

// Everything a map cell of the level shown shows, in drawing order, laid out on a cell of
// kCellSize pixels.
std::vector<CellPicture> MapGridDrawCell(const Game& game, int view, int row, int col);
// Where a cell's picture stands in a cell of `cell` pixels, and its size there: scaled from
// the actual size, a picture against the cell's right or bottom edge staying against it.
struct PicturePlace {
  int X, Y;
  PictureSize Size;
  friend bool operator==(const PicturePlace&, const PicturePlace&) = default;
};
PicturePlace PlaceInCell(const CellPicture& picture, int cell);
// The party's picture in its cell: at the edge it came in through, or, after any other
// arrival, in the lower left corner, where it hides no stair, opening or marker.
CellPicture PartyPictureAt(const Game& game);

// The gauge follows Morale against StartMorale; once red it stays red for the game.
void UpdateMoraleGauge(Game& game);
// The gauge as words, for its tooltip: "143 / 350 — members may desert below 175".
std::string MoraleGaugeText(const Game& game);

// A rectangle in pixels.
struct PixelRect {
  int X, Y, Width, Height;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};
inline constexpr PixelRect kGaugePanel = {6, 64, 27, 207};  // Panel1 in the icon panel
// The bar the gauge paints inside its panel: its bottom stays at 205, over the panel's
// lower bevel, so that the last point of morale still shows; a bar taller than the
// panel ends at its top.
PixelRect MoraleGaugeBar(const MainWindowModel& window);

// The main window's client area (the window less its menu bar), in pixels.
struct ClientSize {
  int Width, Height;
  friend bool operator==(const ClientSize&, const ClientSize&) = default;
};
inline constexpr int kMapTabsHeight = 24;   // the level tabs under the map
inline constexpr int kIconPanelSpace = 50;  // the client width the map leaves to the icon panel
inline constexpr int kIconPanelWidth = 39;
// The least that still shows one cell, the level tabs (tabsWidth wide) and the whole
// morale gauge.
ClientSize LeastClientSize(int tabsWidth);
// The size out of the maximised state: a whole map of cols x rows cells with the level
// tabs and the icon panel, as far as the room on the screen allows, and never less than
// least.
ClientSize NormalClientSize(int cols, int rows, ClientSize room, ClientSize least);
// Selects the level shown; the whole map repaints.
void SelectLevelTab(Game& game, int level);
// The player chose a level's tab: it is shown, and the whole map repaints.
void MapTabsClick(Game& game, int level);
// The level whose tab is marked as the party's, or -1 once the party has left the cave.
int PartyLevelTab(const Game& game);

// ---- zoom ----
// The cell sizes Zoom in and Zoom out step through, smallest first; Actual size is
// kCellSize, and a fitting zoom stays within the first and the last.
inline constexpr std::array<int, 12> kZoomSteps = {16, 20, 24, 32,  40,  48,
                                                   64, 80, 96, 128, 160, 192};
inline constexpr int kLeastCellSize = kZoomSteps.front();
inline constexpr int kGreatestCellSize = kZoomSteps.back();
// The largest cell that shows a whole level of cols x rows in width x height pixels, within
// the least and the greatest cell.
int FitCellSize(int cols, int rows, int width, int height);
// The next step up and down from a cell size (one between steps goes to its neighbour);
// the ends stay where they are.
int ZoomInSize(int cell);
int ZoomOutSize(int cell);
// View > Zoom in, Zoom out, Actual size and Fit to window: each sets the zoom and keeps it
// in cave.ini for the next start.
void ZoomIn1Click(Game& game);
void ZoomOut1Click(Game& game);
void ActualSize1Click(Game& game);
void FitToWindow1Click(Game& game);
// The zoom kept in cave.ini; fitting when none is kept or what is kept is no cell size.
void ReadMapZoom(MainWindowModel& window, Settings& ini);

// Where the map stands in the main window's client area: the level tabs right under the
// grid, and the two centred in the room the icon panel leaves. The grid ends where its
// cells end, with a scroll bar only where the cells go on beyond the room.
struct MapLayout {
  int CellSize;
  PixelRect Panel;  // the grid and the tabs, in the client area
  PixelRect Grid;   // in the panel, scroll bars included
  PixelRect Tabs;   // in the panel
  bool ScrollAcross, ScrollDown;
  friend bool operator==(const MapLayout&, const MapLayout&) = default;
};
// The cell size is the model's, or the fitting one when the zoom fits. tabsWidth is what
// the tabs need, barWidth and barHeight what a vertical and a horizontal scroll bar take.
MapLayout LayOutMap(const MainWindowModel& window, ClientSize client, int cols, int rows,
                    int tabsWidth, int barWidth, int barHeight);

struct ScrollPos {
  int FirstCol, FirstRow;
  friend bool operator==(const ScrollPos&, const ScrollPos&) = default;
};
// The scroll position that puts the party in the middle of the visible cells.
ScrollPos CentreScroll(int partyRow, int partyCol, int visibleCols, int visibleRows, int colCount,
                       int rowCount);
// After a resize or a zoom: the scroll position stays while the party's square is in
// view, else the view centres on the party. Either way no column or row beyond the map's
// last is shown that a scroll back could fill.
ScrollPos KeepInSight(int partyRow, int partyCol, ScrollPos now, int visibleCols, int visibleRows,
                      int colCount, int rowCount);
// Scrolls one cell at most so that the party never stands in the outermost visible
// column or row while the map goes on beyond it.
ScrollPos FollowScroll(int partyRow, int partyCol, ScrollPos now, int visibleCols, int visibleRows,
                       int colCount, int rowCount);

}  // namespace ombrevald
