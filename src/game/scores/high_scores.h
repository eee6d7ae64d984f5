// SPDX-License-Identifier: GPL-3.0-or-later
// The score, the running average and the table of the five best scores.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace ombrevald {

struct Game;

inline constexpr int kScoreRows = 5;
inline constexpr std::size_t kMaxNameChars = 16;  // a name typed into the table
inline constexpr const char* kEntryName = "Player";
inline constexpr const char* kClearQuestion = "Clear all the high scores and the average?";
inline constexpr std::array<const char*, 2> kScoreHeadings = {"Name", "Score"};

// The high-score dialog: its grid, its two panels and the row being typed.
struct ScoreBoxModel {
  std::array<std::string, kScoreRows> Names;   // grid column 0
  std::array<std::string, kScoreRows> Scores;  // grid column 1, decimal or empty
  std::int16_t EntryRow = -1;                  // the row whose name may be typed; -1: none
  bool Editing = false;     // editing on, the editor always shown on (0, EntryRow)
  bool ScoreShown = false;  // ScorePnl is visible
  std::string ScoreText;    // ScorePnl
  std::string AverageText;  // AverageLbl
  // The score of the game that has just reached the surface while the dialog shows it: it
  // reaches the running average when the dialog closes, together with the table.
  std::optional<std::int16_t> Unrecorded;
};

// The running average as stored in section Average.
struct AverageRecord {
  std::int16_t Total = 0;
  std::int16_t Games = 0;
  std::int16_t Average() const { return Games == 0 ? 0 : static_cast<std::int16_t>(Total / Games); }
};

// The worth of the party: its members' points and their objects' points, plus ScoreBonus.
std::int16_t CurrentScore(const Game& game);

// Total and Games of section Average. A value that is not a whole number, or does not fit a
// signed 16-bit value (a negative count included), reads as 0.
AverageRecord ReadAverage(Game& game);
// The hero of legend an average compares the player to.
std::string ScoreTitle(int average);
// What AverageLbl says.
std::string AverageText(int average, int games);

// Adds one finished game to the running average.
void RecordGame(Game& game, int score);
// A game that reached the surface: the table is shown with the game recorded in the
// average; the game, its row and the name typed for it are written at once as it closes.
void RecordAndShowScores(Game& game);
// View, High scores...: the table and the average alone while a game is in progress.
void Highscores1Click(Game& game);

// What a key typed into the grid does.
enum class ScoreKey : std::uint8_t { Accept, Discard, Close };

// The dialog's handlers.
void ScoreBoxFormShow(Game& game);
void ScoreBoxFormClose(Game& game);
// Asks first; Yes empties the table and the average and returns the result the dialog
// closes with, No returns mrNone and the dialog stays open.
int ClearBtnClick(Game& game);
bool ScoreGridSelectCell(const Game& game, int col, int row);
// The grid shows its headings (kScoreHeadings) while no row holds a name or a score, so an
// empty table reads as a table and not as a blank yellow box.
bool ScoreGridHeadingsShown(const Game& game);
// key: the typed character's code point; '\r' for Enter, '\b' for Backspace.
// selectedChars: how many characters of the name are selected, and replaced by the key.
ScoreKey ScoreGridKeyPress(Game& game, char32_t key, std::size_t selectedChars = 0);
// The editor's text reaches the cell; what would pass the longest name a player may type
// is refused. Returns the cell's text.
std::string ScoreGridSetEditText(Game& game, int col, int row, const std::string& text);
void ScoreHelpBtnClick(Game& game);

}  // namespace ombrevald
