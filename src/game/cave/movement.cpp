// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/movement.h"

#include <cstdlib>

#include "game/cave/arrival.h"
#include "game/cave/life_cycle.h"
#include "game/encounter/encounter.h"
#include "game/game.h"
#include "game/scores/high_scores.h"

namespace ombrevald {

// Turns keys and clicks on the map into moves of the party, which EnterSquare carries out. Steps
// on one level pass CanStepTo: the target must be a direct neighbour inside the map and have an
// opening on its side facing the party. Both input handlers build the target from the level shown,
// game.Main.TabIndex, so no such step is possible while another level is on view. Changes of level
// go through GoUp and GoDown; GoDown tests for its way down itself, while GoUp relies on its
// callers to have tested sfUp.
bool CanStepTo(const Game& game, Square to) {
  const Square& p = game.PartyPosition;
  if (to.Level != p.Level) return false;
  if (to == p) return false;
  if (to.Row != p.Row && to.Col != p.Col) return false;  // no diagonal steps
  if (std::abs(to.Col - p.Col) > 1 || std::abs(to.Row - p.Row) > 1) return false;
  if (to.Row < 0 || to.Row > game.LastRow || to.Col < 0 || to.Col > game.LastCol) return false;
  return (SideFacingParty(game, to.Row, to.Col) & game.Map.SquareFlags(to)) != 0;
}

void GoUp(Game& game) {
  const Square p = game.PartyPosition;
  if (p.Level != 0) {
    EnterSquare(game, p.Shifted(-1, 0, 0), false);
    return;
  }
  if (!game.Ui.Confirm("Sure you want to leave the Cave?")) return;
  // Must come before PlayAgain, which records a game with score 0 while Level is still 0 or more;
  // this game's score is recorded on the next line.
  game.PartyPosition.Level = -1;
  RecordAndShowScores(game);
  PlayAgain(game);
}

void GoDown(Game& game) {
  const Square p = game.PartyPosition;
  // sfDown stands for stairs and chutes alike, so both are taken here.
  if (game.Map.SquareFlags(p) & sfDown) EnterSquare(game, p.Shifted(1, 0, 0), false);
}

namespace {
void StepIfAllowed(Game& game, int row, int col) {
  const Square to = SquareAt(game.Main.TabIndex, row, col);
  if (CanStepTo(game, to)) EnterSquare(game, to, false);
}
}  // namespace

// True means the key is used up, even when no move was possible; false passes it on.
bool FormKeyDown(Game& game, MapKey key) {
  const Square p = game.PartyPosition;
  switch (key) {
    case MapKey::PageUp:
      if (game.Map.SquareFlags(p) & sfUp) GoUp(game);
      return true;
    case MapKey::PageDown:
      GoDown(game);
      return true;
    case MapKey::Left:
      if (p.Col > 0) StepIfAllowed(game, p.Row, p.Col - 1);
      return true;
    case MapKey::Up:
      if (p.Row > 0) StepIfAllowed(game, p.Row - 1, p.Col);
      return true;
    case MapKey::Right:
      if (p.Col < game.LastCol) StepIfAllowed(game, p.Row, p.Col + 1);
      return true;
    case MapKey::Down:
      if (p.Row < game.LastRow) StepIfAllowed(game, p.Row + 1, p.Col);
      return true;
    case MapKey::Enter:
      if (game.Main.TabIndex != p.Level) return false;  // another level shown: passed on
      // Enter acts as a right click on the party's square. That branch reads no point within the
      // cell, so 0, 0 will do.
      MapGridMouseDown(game, MouseButton::Right, p.Row, p.Col, 0, 0);
      return true;
    case MapKey::Other:
      return false;
  }
  return false;
}

namespace {
// Edges included, as the marker's picture covers them.
bool Inside(int x, int y, int left, int top, MapPicture picture) {
  // Uses the unscaled size, so x and y must be given on the 64-pixel cell whatever the zoom.
  const PictureSize s = SizeOf(picture);
  return x >= left && x <= left + s.Width && y >= top && y <= top + s.Height;
}
}  // namespace

void MapGridMouseDown(Game& game, MouseButton button, int row, int col, int x, int y) {
  // Clicks beside the cells of a smaller map reach no square.
  if (row < 0 || row > game.LastRow || col < 0 || col > game.LastCol) return;
  const Square at = SquareAt(game.Main.TabIndex, row, col);
  if (button == MouseButton::Left) {
    if (CanStepTo(game, at)) {
      EnterSquare(game, at, false);
      return;
    }
    const Square p = game.PartyPosition;
    if (at != p) return;
    const MainWindowModel& w = game.Main;
    // The up marker covers x from 16 to 26 and the down marker 40 to 50, so a click can't hit
    // both.
    if (Inside(x, y, w.UpStairLeft, w.StairTop, MapPicture::Yellow_doorBM)) {
      if (game.Map.SquareFlags(p) & sfUp) GoUp(game);
      return;
    }
    // A chute's picture has the same size as the red door, so this one test serves both.
    if (Inside(x, y, w.DownStairLeft, w.StairTop, MapPicture::Red_doorBM)) GoDown(game);
  }
  // A right click on an explored square shows what lies there.
  if (button == MouseButton::Right && (game.Map.SquareFlags(at) & sfExplored)) MeetSquare(game, at);
}

}  // namespace ombrevald
