// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scores/high_scores.h"

#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "game/base/convert.h"
#include "game/cave/journal.h"
#include "game/game.h"

namespace ombrevald {

namespace {

constexpr const char* kAverage = "Average";
constexpr const char* kHighNames = "HighNames";
constexpr const char* kHighScores = "HighScores";
constexpr int kMaxTotal = std::numeric_limits<std::int16_t>::max();

bool FitsInt16(long long v) {
  return v >= std::numeric_limits<std::int16_t>::min() &&
         v <= std::numeric_limits<std::int16_t>::max();
}

// A score cell as a number: an empty cell, or one that is not a whole number, counts as 0.
int CellValue(const std::string& cell) {
  auto v = StrToInt(cell);
  return v ? *v : 0;
}

// The table as the file holds it. A stored score that is not a whole number shows as an
// empty row.
void ReadTable(Game& game, ScoreBoxModel& box) {
  for (int i = 0; i < kScoreRows; ++i) {
    const std::string key = std::to_string(i + 1);
    box.Names[i] = game.Ini.ReadString(kHighNames, key, "");
    auto v = StrToInt(game.Ini.ReadString(kHighScores, key, ""));
    box.Scores[i] = v ? std::to_string(*v) : "";
  }
}

// Puts a score into the table below every row that scores as much, the last row falling
// out; its row, or -1 when it earns none. The table only ever holds scores above 0.
std::int16_t EnterScore(ScoreBoxModel& box, const std::string& name, int score) {
  if (score <= 0) return -1;
  for (int i = 0; i < kScoreRows; ++i) {
    if (score <= CellValue(box.Scores[i])) continue;
    for (int r = kScoreRows - 1; r > i; --r) {
      box.Names[r] = box.Names[r - 1];
      box.Scores[r] = box.Scores[r - 1];
    }
    box.Scores[i] = std::to_string(score);
    box.Names[i] = name;
    return static_cast<std::int16_t>(i);
  }
  return -1;
}

// The running average with one more game. The total is kept in 16 bits: rather than
// overflow, the average starts afresh with this game. A count that would overflow does
// the same.
AverageRecord WithGame(AverageRecord stored, int score) {
  const long long games = stored.Games + 1LL;
  const long long total = stored.Total + static_cast<long long>(score);
  if (!FitsInt16(total) || games > kMaxTotal)
    return {static_cast<std::int16_t>(score), static_cast<std::int16_t>(1)};
  return {static_cast<std::int16_t>(total), static_cast<std::int16_t>(games)};
}

// Counted from the file as it is now, inside a change: another copy may have recorded a
// game meanwhile. The total is written first, then the count.
bool WriteAverageWith(Game& game, int score) {
  const AverageRecord next = WithGame(ReadAverage(game), score);
  return game.Ini.WriteInteger(kAverage, "Total", next.Total) &&
         game.Ini.WriteInteger(kAverage, "Games", next.Games);
}

// The game the dialog shows as ended, into the average; true when there was none.
bool RecordUnrecorded(Game& game) {
  ScoreBoxModel& box = game.Scores;
  return !box.Unrecorded || WriteAverageWith(game, *std::exchange(box.Unrecorded, std::nullopt));
}

}  // namespace

std::int16_t CurrentScore(const Game& game) {
  long long sum = game.ScoreBonus;
  for (const auto& entry : game.Party) {
    const TPartyMember& m = *entry.Object;
    sum += m.Critter->Points;
    for (const auto& item : m.Items) sum += item.Object->Points;
  }
  // Only a catalogue edited by hand can carry a score past 16 bits: it is capped there
  // rather than ending the game.
  if (sum > INT16_MAX) sum = INT16_MAX;
  if (sum < INT16_MIN) sum = INT16_MIN;
  return static_cast<std::int16_t>(sum);
}

AverageRecord ReadAverage(Game& game) {
  auto read = [&](const char* key, bool countOnly) -> std::int16_t {
    int v = game.Ini.ReadInteger(kAverage, key, 0);
    if (!FitsInt16(v) || (countOnly && v < 0)) return 0;
    return static_cast<std::int16_t>(v);
  };
  AverageRecord r;
  r.Total = read("Total", false);
  r.Games = read("Games", true);
  return r;
}

std::string ScoreTitle(int average) {
  if (average < 0) return "DANTE";
  if (average < 50) return "SISYPHUS";
  if (average < 100) return "ORPHEUS";
  if (average < 150) return "GUYON";
  if (average < 200) return "ULYSSES";
  if (average < 300) return "THESEUS";
  if (average < 400) return "HERCULES";
  if (average < 500) return "AENEAS";
  return "DANTE";
}

std::string AverageText(int average, int games) {
  // One game is "1 game", not "1 games".
  return "Average: " + std::to_string(average) + " over " + std::to_string(games) +
         (games == 1 ? " game" : " games") + ". Your exploits will be compared to those of " +
         ScoreTitle(average) + ".";
}

void RecordGame(Game& game, int score) {
  if (!FitsInt16(score))
    throw std::logic_error("RecordGame: score " + std::to_string(score) + " is not 16-bit");
  SettingsChange change(game.Ini);
  bool written = WriteAverageWith(game, score);
  written = change.End() && written;
  game.TellOfSettingsWrite(written);
}

void RecordAndShowScores(Game& game) {
  ScoreBoxModel& box = game.Scores;
  box.Unrecorded = CurrentScore(game);
  NoteInJournal(game, "The party reaches the surface with a score of " +
                          std::to_string(*box.Unrecorded) + ".");
  game.Ui.RunDialog(DialogId::HighScores);
  // A dialog that closed without its handler leaves the game to be recorded alone.
  if (box.Unrecorded) RecordGame(game, *std::exchange(box.Unrecorded, std::nullopt));
}

void Highscores1Click(Game& game) {
  game.Ui.RunDialog(DialogId::HighScores);
}

void ScoreBoxFormShow(Game& game) {
  ScoreBoxModel& box = game.Scores;
  const std::int16_t score = CurrentScore(game);

  // The table and the average as the file holds them now, whichever copy wrote them.
  game.Ini.Reread();
  ReadTable(game, box);

  AverageRecord avg = ReadAverage(game);
  if (box.Unrecorded) avg = WithGame(avg, *box.Unrecorded);
  box.AverageText = AverageText(avg.Average(), avg.Games);

  box.Editing = false;
  box.EntryRow = -1;
  if (game.PartyPosition.Level >= 0) {  // a game in progress: only the table is shown
    box.ScoreShown = false;
    box.ScoreText.clear();
    return;
  }

  box.ScoreShown = true;
  box.ScoreText = "Score this game: " + std::to_string(score);
  box.EntryRow = EnterScore(box, kEntryName, score);
  box.Editing = box.EntryRow >= 0;
}

void ScoreBoxFormClose(Game& game) {
  ScoreBoxModel& box = game.Scores;
  box.Editing = false;  // the typed text stays in its cell
  // Written at every closing, also when the table was only looked at: the table as the
  // file holds it now, with this game's row put in again. Another copy may have written a
  // score of its own while the dialog was open, and keeps it. The game just ended goes in
  // with its row and the name typed for it: the end of a game is one write.
  SettingsChange change(game.Ini);
  bool written = RecordUnrecorded(game);
  std::optional<std::pair<std::string, int>> entry;
  if (box.EntryRow >= 0)
    entry.emplace(box.Names[box.EntryRow], CellValue(box.Scores[box.EntryRow]));
  ReadTable(game, box);
  box.EntryRow = entry ? EnterScore(box, entry->first, entry->second) : -1;
  for (int i = 0; i < kScoreRows && written; ++i) {
    const std::string key = std::to_string(i + 1);
    written = game.Ini.WriteString(kHighNames, key, box.Names[i]) &&
              game.Ini.WriteString(kHighScores, key, box.Scores[i]);
  }
  written = change.End() && written;
  game.TellOfSettingsWrite(written);
}

int ClearBtnClick(Game& game) {
  if (!game.Ui.ConfirmDefaultNo(kClearQuestion)) return mrNone;
  ScoreBoxModel& box = game.Scores;
  for (int i = 0; i < kScoreRows; ++i) {
    box.Names[i].clear();
    box.Scores[i].clear();
  }
  // A row being typed goes with the rest.
  box.EntryRow = -1;
  box.Editing = false;
  // The table and the average go together, whatever the file held; the game just ended
  // is counted first, and goes with the rest.
  SettingsChange change(game.Ini);
  bool written = RecordUnrecorded(game);
  written = game.Ini.EraseSection(kAverage) && written;
  for (int i = 0; i < kScoreRows && written; ++i) {
    const std::string key = std::to_string(i + 1);
    written =
        game.Ini.WriteString(kHighNames, key, "") && game.Ini.WriteString(kHighScores, key, "");
  }
  written = change.End() && written;
  game.TellOfSettingsWrite(written);
  return mrOk;
}

bool ScoreGridSelectCell(const Game& game, int col, int row) {
  const ScoreBoxModel& box = game.Scores;
  return box.EntryRow >= 0 && col == 0 && row == box.EntryRow;
}

bool ScoreGridHeadingsShown(const Game& game) {
  const ScoreBoxModel& box = game.Scores;
  for (int i = 0; i < kScoreRows; ++i)
    if (!box.Names[i].empty() || !box.Scores[i].empty()) return false;
  return true;
}

ScoreKey ScoreGridKeyPress(Game& game, char32_t key, std::size_t selectedChars) {
  const ScoreBoxModel& box = game.Scores;
  if (key == U'\r') return ScoreKey::Close;
  if (!box.Editing || box.EntryRow < 0) return ScoreKey::Discard;
  // A 16-character name takes no more characters, but a key typed over a selection
  // replaces it; Backspace always works.
  if (key != U'\b' && CharCount(box.Names[box.EntryRow]) >= kMaxNameChars + selectedChars)
    return ScoreKey::Discard;
  return ScoreKey::Accept;
}

std::string ScoreGridSetEditText(Game& game, int col, int row, const std::string& text) {
  ScoreBoxModel& box = game.Scores;
  if (row < 0 || row >= kScoreRows || col < 0 || col > 1)
    throw std::logic_error("ScoreGridSetEditText: no cell (" + std::to_string(col) + ", " +
                           std::to_string(row) + ")");
  if (!box.Editing || !ScoreGridSelectCell(game, col, row))
    return col == 0 ? box.Names[row] : box.Scores[row];
  box.Names[row] = KeepEditWithin(box.Names[row], text, kMaxNameChars);
  return box.Names[row];
}

void ScoreHelpBtnClick(Game& game) {
  game.Ui.OpenHelp("SCORING");
}

}  // namespace ombrevald
