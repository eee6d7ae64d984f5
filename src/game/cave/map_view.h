// What the main window's map shows: the pictures of a cell and where they stand, where
// the party stands in its cell, the scroll positions that keep the party in view, and
// the morale gauge. The window only paints what these compute.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ombrevald {

struct Game;

inline constexpr int kCellSize = 64;  // a square's cell on the map, in pixels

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
};
// Each map picture's size in pixels (the frame: the whole cell).
PictureSize SizeOf(MapPicture picture);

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
  // The morale gauge inside its 27 x 207 panel.
  int GaugeTop = 5;
  int GaugeHeight = 200;
  bool GaugeRed = false;
  int ScoreShown = -1;  // the score label; -1 until the first update ("0000")
};

// Everything a map cell of the level shown shows, in drawing order.
std::vector<CellPicture> MapGridDrawCell(const Game& game, int view, int row, int col);
// The party's picture in its cell: at the edge it came in through, or in the middle.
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

struct ScrollPos {
  int FirstCol, FirstRow;
  friend bool operator==(const ScrollPos&, const ScrollPos&) = default;
};
// The scroll position that puts the party in the middle of the visible cells.
ScrollPos CentreScroll(int partyRow, int partyCol, int visibleCols, int visibleRows, int colCount,
                       int rowCount);
// Scrolls one cell at most so that the party never stands in the outermost visible
// column or row while the map goes on beyond it.
ScrollPos FollowScroll(int partyRow, int partyCol, ScrollPos now, int visibleCols, int visibleRows,
                       int colCount, int rowCount);

}  // namespace ombrevald
