// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scores/high_scores.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/base/convert.h"
#include "game/data/catalogue.h"
#include "game/game.h"
#include "support/game_fixture.h"
#include "support/shared_settings.h"

namespace ombrevald {
namespace {

using testing::GameFixture;

// Runs the score code on one game whose settings live in memory. A test puts rows into the
// settings, sets the party's position and worth, and then calls the dialog handlers directly in
// the order a real dialog would: show, edit, close. Showing reads the settings into g.Scores and
// closing writes them back, so stored rows must be in place before ScoreBoxFormShow.
class HighScoresTest : public ::testing::Test {
 protected:
  // Must stay above `g`: members are initialised in declaration order, and `g` is bound to the
  // game this fixture owns.
  GameFixture f;
  Game& g = *f.game;

  // The party has left the cave: the dialog shows this game's score.
  void OnSurface() { g.PartyPosition = Square{-1, 0, 0}; }
  // Level 0 is inside the cave, where a game is still in progress and its score takes no part in
  // the table.
  void InCave() { g.PartyPosition = Square{0, 2, 3}; }
  // A party worth exactly `score` points (one Halfling, bonus for the rest).
  void PartyWorth(int score) {
    // The Halfling is made worthless in this game's catalogue, so the bonus alone decides the
    // total.
    CatalogueAt(g, position::Halfling)->Points = 0;
    f.AddMember(kind::Halfling);
    // The bonus is a 16-bit field, so a test score must lie between -32768 and 32767.
    g.ScoreBonus = static_cast<std::int16_t>(score);
  }
  // Keys count from 1 while table rows count from 0: the score for row 2 is stored under "3" with
  // the name N3. Rows beyond the given list are not written at all.
  void StoreTable(const std::vector<std::string>& scores) {
    for (std::size_t i = 0; i < scores.size(); ++i) {
      const std::string key = std::to_string(i + 1);
      f.ini.WriteString("HighNames", key, "N" + key);
      f.ini.WriteString("HighScores", key, scores[i]);
    }
  }
  // The default "<missing>" tells a key that was never written from one that was written with no
  // text.
  std::string Stored(const std::string& section, const std::string& key) {
    return f.ini.ReadString(section, key, "<missing>");
  }
};

// Points belong to the catalogue type, so both Elves count 5 and both potions count 7, while a
// negative object lowers the sum: 5 + 5 + 7 + 7 - 2 + 15 = 37.
TEST_F(HighScoresTest, CurrentScoreAddsMembersTheirObjectsAndTheBonus) {
  g.ScoreBonus = 15;
  EXPECT_EQ(CurrentScore(g), 15) << "an empty party scores its bonus alone";

  CatalogueAt(g, position::Elf)->Points = 5;
  CatalogueAt(g, position::ChangePotion)->Points = 7;
  CatalogueAt(g, position::CharmedMail)->Points = -2;
  TPartyMember* a = f.AddMember(kind::Elf);
  f.AddMember(kind::Elf);
  GiveItem(CatalogueAt(g, position::ChangePotion), *a);
  GiveItem(CatalogueAt(g, position::ChangePotion), *a);
  GiveItem(CatalogueAt(g, position::CharmedMail), *a);
  EXPECT_EQ(CurrentScore(g), 5 + 5 + 7 + 7 - 2 + 15);

  // Members and objects add 22, which makes 32789. Kept in 16 bits that would turn into -32747.
  g.ScoreBonus = 32767;
  EXPECT_EQ(CurrentScore(g), 32767) << "a score past 16 bits is capped, not wrapped";
}

// Both edges of each band are tried. Bands are 50 wide up to 199 and 100 wide from 200 to 499.
// DANTE stands at both ends, for averages below 0 and for those of 500 and more.
TEST_F(HighScoresTest, TitleBoundaries) {
  const std::pair<int, const char*> cases[] = {
      {-32768, "DANTE"}, {-3, "DANTE"},    {-1, "DANTE"},    {0, "SISYPHUS"},   {49, "SISYPHUS"},
      {50, "ORPHEUS"},   {99, "ORPHEUS"},  {100, "GUYON"},   {149, "GUYON"},    {150, "ULYSSES"},
      {199, "ULYSSES"},  {200, "THESEUS"}, {299, "THESEUS"}, {300, "HERCULES"}, {399, "HERCULES"},
      {400, "AENEAS"},   {499, "AENEAS"},  {500, "DANTE"},   {32767, "DANTE"},
  };
  for (auto [average, title] : cases) EXPECT_EQ(ScoreTitle(average), title) << average;
}

TEST_F(HighScoresTest, AverageIsRoundedTowardsZeroAndUnreadableValuesCountAsZero) {
  // A null `total` or `games` means the key is left out of the settings, which is not the same as
  // a value that cannot be read.
  struct Case {
    const char* total;
    const char* games;
    std::string text;
  };
  // 7 / 2 gives 3 and -7 / 2 gives -3, not -4. 99999 does not fit the 16-bit range, so it counts
  // as 0 while its 3 games stand. An unreadable or negative number of games becomes 0, and the
  // average is then 0 with no division by zero.
  const Case cases[] = {
      {nullptr, nullptr,
       "Average: 0 over 0 games. Your exploits will be compared to those of SISYPHUS."},
      {"7", "2", "Average: 3 over 2 games. Your exploits will be compared to those of SISYPHUS."},
      {"136", "1", "Average: 136 over 1 game. Your exploits will be compared to those of GUYON."},
      {"-7", "2", "Average: -3 over 2 games. Your exploits will be compared to those of DANTE."},
      {"1000", "4",
       "Average: 250 over 4 games. Your exploits will be compared to those of THESEUS."},
      {"abc", "4", "Average: 0 over 4 games. Your exploits will be compared to those of SISYPHUS."},
      {"100", "x", "Average: 0 over 0 games. Your exploits will be compared to those of SISYPHUS."},
      {"99999", "3",
       "Average: 0 over 3 games. Your exploits will be compared to those of SISYPHUS."},
      {"300", "-1",
       "Average: 0 over 0 games. Your exploits will be compared to those of SISYPHUS."},
  };
  InCave();
  for (const auto& c : cases) {
    // Without this, a row with null fields would read the values written by the row before it.
    f.ini.EraseSection("Average");
    if (c.total) f.ini.WriteString("Average", "Total", c.total);
    if (c.games) f.ini.WriteString("Average", "Games", c.games);
    ScoreBoxFormShow(g);
    EXPECT_EQ(g.Scores.AverageText, c.text)
        << "Total " << (c.total ? c.total : "-") << " Games " << (c.games ? c.games : "-");
  }
}

// Total and games are both held to 32767. 32700 + 67 just fits, while 32700 + 68 would be 32768,
// so the average starts afresh from this game as 68 over 1. A full games count restarts in the
// same way even when the total has room. An unreadable total is taken as 0, so "junk" plus 5
// stores 5 and the games still go from 2 to 3.
TEST_F(HighScoresTest, RecordGameAddsOneGameAndRestartsRatherThanOverflow) {
  struct Case {
    const char* total;
    const char* games;
    int score;
    std::string newTotal, newGames;
  };
  const Case cases[] = {
      {nullptr, nullptr, 0, "0", "1"},
      {nullptr, nullptr, 40, "40", "1"},
      {"100", "3", 20, "120", "4"},
      {"32700", "9", 67, "32767", "10"},  // exactly at the limit: kept
      {"32700", "9", 68, "68", "1"},      // one past it: this game alone
      {"32767", "5", 1, "1", "1"},
      {"32767", "5", 0, "32767", "6"},
      {"12", "32767", 3, "3", "1"},  // the count cannot grow either
      {"junk", "2", 5, "5", "3"},
  };
  for (const auto& c : cases) {
    f.ini.EraseSection("Average");
    if (c.total) f.ini.WriteString("Average", "Total", c.total);
    if (c.games) f.ini.WriteString("Average", "Games", c.games);
    RecordGame(g, c.score);
    SCOPED_TRACE(std::string("Total ") + (c.total ? c.total : "-") + " score " +
                 std::to_string(c.score));
    EXPECT_EQ(Stored("Average", "Total"), c.newTotal);
    EXPECT_EQ(Stored("Average", "Games"), c.newGames);
  }
  // A successful write says nothing to the player.
  EXPECT_TRUE(f.ui.Messages.empty());
}

// The last cause told is remembered across the different writers, and a new message appears only
// when the cause changes or a write has succeeded in between.
TEST_F(HighScoresTest, AFailedWriteIsToldOncePerCauseAndTheGameGoesOn) {
  const auto told = [](const std::string& why) {
    return "Scores and preferences cannot be saved in cave.ini: " + why + "; the game goes on.";
  };
  f.ini.FailWrites = true;
  // The failing writes that follow come from RecordGame, from closing the table and from Clear
  // all. They share one cause, so one message covers them.
  RecordGame(g, 3);
  InCave();
  ScoreBoxFormShow(g);
  ScoreBoxFormClose(g);
  // Answers the confirmation with Yes. With No, nothing would be written and the third failure
  // would not happen.
  f.ui.Answers = {true};
  EXPECT_EQ(ClearBtnClick(g), mrOk) << "the dialog closes all the same";
  EXPECT_EQ(f.ui.Messages, std::vector<std::string>{told("Permission denied")})
      << "three writes failed for one cause";

  f.ini.FailReason = "No space left on device";
  RecordGame(g, 3);
  RecordGame(g, 3);
  EXPECT_EQ(f.ui.Messages.back(), told("No space left on device")) << "a cause of its own";
  EXPECT_EQ(f.ui.Messages.size(), 2u);

  f.ini.FailWrites = false;
  RecordGame(g, 3);
  // The games recorded while writes failed are lost, not kept for later: the count starts at 1
  // here, with this game.
  EXPECT_EQ(Stored("Average", "Games"), "1") << "a write that can succeed does";
  f.ini.FailWrites = true;
  // The cause is the same as in the last message, yet it is told again because the write before it
  // went through.
  RecordGame(g, 3);
  EXPECT_EQ(f.ui.Messages.size(), 3u) << "a cause is told again once a write succeeded between";
}

// RecordAndShowScores holds the finished game back in Scores.Unrecorded while the dialog is open,
// then the close handler saves average, rows and typed name in one go. A separate write for the
// average would make the count 2.
TEST_F(HighScoresTest, TheEndOfAGameIsOneWriteOfItsAverageRowAndName) {
  OnSurface();
  PartyWorth(42);
  std::string totalSeen;
  // Plays the dialog's part: it shows the table, types a name into the entry row, presses Enter
  // and closes. It reads the stored total first, to prove that nothing reached the settings before
  // the dialog opened.
  f.ui.Dialogs[DialogId::HighScores] = [&] {
    totalSeen = Stored("Average", "Total");
    ScoreBoxFormShow(g);
    ScoreGridSetEditText(g, 0, g.Scores.EntryRow, "Ann");
    const int result = ScoreGridKeyPress(g, U'\r') == ScoreKey::Close ? mrOk : mrCancel;
    ScoreBoxFormClose(g);
    return result;
  };
  // Counted as a difference, so writes made while the test was being set up do not matter.
  const int writes = f.ini.FileWrites;
  RecordAndShowScores(g);
  EXPECT_EQ(f.ini.FileWrites - writes, 1);
  EXPECT_EQ(totalSeen, "<missing>") << "nothing is written while the table shows";
  EXPECT_EQ(Stored("Average", "Total"), "42");
  EXPECT_EQ(Stored("Average", "Games"), "1");
  EXPECT_EQ(Stored("HighNames", "1"), "Ann");
  EXPECT_EQ(Stored("HighScores", "1"), "42");
  EXPECT_EQ(g.Scores.ScoreText, "Score this game: 42");
  EXPECT_TRUE(g.Scores.ScoreShown);
  EXPECT_EQ(g.Scores.AverageText,
            "Average: 42 over 1 game. Your exploits will be compared to those of SISYPHUS.")
      << "the average shown counts the game";

  // A dialog that closes without its handler (the program told to end) still counts it.
  f.ui.Dialogs[DialogId::HighScores] = [] { return mrCancel; };
  // The party is still on the surface, so this counts as a second finished game. No handler saves
  // it, so RecordAndShowScores has to do so itself once the dialog returns.
  RecordAndShowScores(g);
  EXPECT_EQ(Stored("Average", "Games"), "2");
  // Cleared once saved. If it stayed set, the same game could be counted again.
  EXPECT_FALSE(g.Scores.Unrecorded.has_value());
}

// The new score takes the first row whose score is strictly lower. 60 against 100, 80, 60, 40, 20
// passes the equal 60 and lands in row 3, and N5 drops off the end. An empty or unreadable row
// counts as 0, so 10 goes above "abc" in row 0 although a 30 stands further down: rows are not
// sorted. A score of 0 or less beats no row, not even an empty one.
TEST_F(HighScoresTest, InsertionRules) {
  struct Case {
    const char* name;
    std::vector<std::string> stored;
    int score;
    // The row counts from 0, and -1 means the score earned no place.
    int entryRow;
    std::vector<std::string> names, scores;
  };
  const Case cases[] = {
      {"empty table", {}, 5, 0, {"Player", "", "", "", ""}, {"5", "", "", "", ""}},
      {"equal goes below",
       {"100", "80", "60", "40", "20"},
       60,
       3,
       {"N1", "N2", "N3", "Player", "N4"},
       {"100", "80", "60", "60", "40"}},
      {"top",
       {"100", "80", "60", "40", "20"},
       101,
       0,
       {"Player", "N1", "N2", "N3", "N4"},
       {"101", "100", "80", "60", "40"}},
      {"equal to the last row: no place",
       {"100", "80", "60", "40", "20"},
       20,
       -1,
       {"N1", "N2", "N3", "N4", "N5"},
       {"100", "80", "60", "40", "20"}},
      {"empty rows count as 0",
       {"100", "", "", "", ""},
       1,
       1,
       {"N1", "Player", "N2", "N3", "N4"},
       {"100", "1", "", "", ""}},
      {"a score of 0 never enters", {}, 0, -1, {"", "", "", "", ""}, {"", "", "", "", ""}},
      {"nor a negative one", {}, -4, -1, {"", "", "", "", ""}, {"", "", "", "", ""}},
      {"an unreadable score reads as empty",
       {"abc", "30", "", "", ""},
       10,
       0,
       {"Player", "N1", "N2", "N3", "N4"},
       {"10", "", "30", "", ""}},
  };
  OnSurface();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // StoreTable writes only the rows it is given, so a shorter list would leave rows of the case
    // before it in place.
    for (const char* s : {"HighNames", "HighScores"}) f.ini.EraseSection(s);
    StoreTable(c.stored);
    // PartyWorth adds a Halfling on each call, so the party would otherwise grow from case to
    // case.
    g.Party.Clear();
    PartyWorth(c.score);
    ScoreBoxFormShow(g);
    // Only the table in memory is checked. The dialog is never closed here, so the new row is not
    // saved.
    EXPECT_EQ(g.Scores.EntryRow, c.entryRow);
    EXPECT_EQ(g.Scores.Editing, c.entryRow >= 0);
    for (int i = 0; i < kScoreRows; ++i) {
      EXPECT_EQ(g.Scores.Names[i], c.names[i]) << "row " << i;
      EXPECT_EQ(g.Scores.Scores[i], c.scores[i]) << "row " << i;
    }
  }
}

TEST_F(HighScoresTest, DuringAGameTheTableIsOnlyShownAndWrittenBackUnchanged) {
  StoreTable({"100", "80", "60"});
  InCave();
  // 500 would lead the table on the surface. It is chosen so that the missing entry can only be
  // due to the party being in the cave.
  PartyWorth(500);
  ScoreBoxFormShow(g);
  EXPECT_FALSE(g.Scores.ScoreShown);
  EXPECT_FALSE(g.Scores.Editing);
  EXPECT_EQ(g.Scores.EntryRow, -1);
  for (int row = 0; row < kScoreRows; ++row)
    for (int col = 0; col < 2; ++col)
      EXPECT_FALSE(ScoreGridSelectCell(g, col, row)) << col << "," << row;
  // The handler returns the text the cell is to hold, so a refused edit gives back the old name.
  EXPECT_EQ(ScoreGridSetEditText(g, 0, 0, "Mallory"), "N1") << "no cell takes typing";

  ScoreBoxFormClose(g);
  EXPECT_EQ(Stored("HighNames", "1"), "N1");
  EXPECT_EQ(Stored("HighScores", "3"), "60");
  EXPECT_EQ(Stored("HighNames", "5"), "") << "every row is written, empty ones too";
  EXPECT_EQ(Stored("HighScores", "4"), "");
}

TEST_F(HighScoresTest, TypedNameStopsAtSixteenCharactersAndIsStoredUnderItsRow) {
  StoreTable({"100", "80", "60", "40", "20"});
  OnSurface();
  PartyWorth(70);
  ScoreBoxFormShow(g);
  // 70 falls between 80 and 60, which is row 2 on screen and key "3" in the settings.
  ASSERT_EQ(g.Scores.EntryRow, 2);
  EXPECT_TRUE(ScoreGridSelectCell(g, 0, 2));
  EXPECT_FALSE(ScoreGridSelectCell(g, 1, 2)) << "the score cannot be typed over";
  EXPECT_FALSE(ScoreGridSelectCell(g, 0, 1));

  // Sixteen characters, most of them two bytes long.
  const std::string fifteen =
      "\xc3\xa9l\xc3\xa9onore-\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";
  // The text is 15 characters but 23 bytes, so a limit counted in bytes would already have cut it.
  ASSERT_EQ(CharCount(fifteen), 15u);
  EXPECT_EQ(ScoreGridSetEditText(g, 0, 2, fifteen), fifteen);
  // The key is judged before its character is added: 15 held plus this one makes 16, which is
  // still allowed.
  EXPECT_EQ(ScoreGridKeyPress(g, U'\u00e9'), ScoreKey::Accept) << "the 16th character";
  const std::string sixteen = fifteen + "\xc3\xa9";
  EXPECT_EQ(ScoreGridSetEditText(g, 0, 2, sixteen), sixteen);
  EXPECT_EQ(ScoreGridKeyPress(g, U'x'), ScoreKey::Discard);
  EXPECT_EQ(ScoreGridKeyPress(g, U'\b'), ScoreKey::Accept);
  // The last argument is the number of selected characters the key would replace: 16 - 1 + 1 is 16
  // again, so a full name can still be changed.
  EXPECT_EQ(ScoreGridKeyPress(g, U'x', 1), ScoreKey::Accept) << "typed over a selection";
  EXPECT_EQ(ScoreGridKeyPress(g, U'x', 16), ScoreKey::Accept);
  // Pasted text is cut at a character boundary, never inside one, and never pushes the
  // end of the name out.
  EXPECT_EQ(ScoreGridSetEditText(g, 0, 2, sixteen + "\xc3\xa9zz"), sixteen);
  // These 18 characters end with the old name. Keeping the first 16 would lose its last two, so it
  // is the inserted "zz" that goes.
  EXPECT_EQ(ScoreGridSetEditText(g, 0, 2, "zz" + sixteen), sixteen);
  EXPECT_EQ(ScoreGridKeyPress(g, U'\r'), ScoreKey::Close);

  ScoreBoxFormClose(g);
  EXPECT_FALSE(g.Scores.Editing);
  EXPECT_EQ(Stored("HighNames", "3"), sixteen);
  EXPECT_EQ(Stored("HighScores", "3"), "70");
  // The rows below the entry move down by one: N3 is now fourth, 40 is fifth and the old 20 is
  // gone.
  EXPECT_EQ(Stored("HighNames", "4"), "N3");
  EXPECT_EQ(Stored("HighScores", "5"), "40");
}

TEST_F(HighScoresTest, ClearAllAsksThenEmptiesTableAndAverage) {
  StoreTable({"100", "80", "60", "40", "20"});
  // Creates the stored average, so that Clear all has one to remove.
  RecordGame(g, 600);
  OnSurface();
  PartyWorth(90);
  ScoreBoxFormShow(g);
  ASSERT_EQ(g.Scores.EntryRow, 1);

  // No, the default, keeps everything and the dialog open.
  f.ui.Answers = {false, true};
  EXPECT_EQ(ClearBtnClick(g), mrNone);
  EXPECT_EQ(f.ui.Log.back(), "confirm (default No): Clear all the high scores and the average?");
  EXPECT_EQ(Stored("Average", "Games"), "1");
  EXPECT_EQ(g.Scores.Names[1], "Player");
  // The table in memory has already pushed the 20 out to make room for 90, but the settings still
  // hold it, since inserting a row saves nothing.
  EXPECT_EQ(Stored("HighScores", "5"), "20");

  EXPECT_EQ(ClearBtnClick(g), mrOk);
  EXPECT_FALSE(f.ini.HasSection("Average"));
  // Closing writes the table back, so the clearing must also have emptied the rows in memory and
  // dropped the pending entry. Otherwise the old scores or the player's 90 would return here.
  ScoreBoxFormClose(g);
  for (int i = 1; i <= kScoreRows; ++i) {
    EXPECT_EQ(Stored("HighNames", std::to_string(i)), "") << i;
    EXPECT_EQ(Stored("HighScores", std::to_string(i)), "") << i;
  }
  InCave();
  ScoreBoxFormShow(g);
  EXPECT_EQ(g.Scores.AverageText,
            "Average: 0 over 0 games. Your exploits will be compared to those of SISYPHUS.");
}

TEST_F(HighScoresTest, HeadingsShowWhileNoRowHoldsANameOrAScore) {
  struct Case {
    const char* what;
    const char* section;  // one cell stored by hand, or nullptr
    int partyScore;       // -1: a game in progress
    bool shown;
  };
  const Case cases[] = {
      {"nothing stored, a game in progress", nullptr, -1, true},
      {"a game ended on the surface with 0", nullptr, 0, true},
      {"a game ended on the surface with 70", nullptr, 70, false},
      {"the last row's name alone", "HighNames", -1, false},
      {"the last row's score alone", "HighScores", -1, false},
  };
  for (const Case& c : cases) {
    // A fresh game for each case, so no stored cell or inserted row carries over.
    GameFixture fresh;
    Game& game = *fresh.game;
    // Row 5 is the last one, so the test fails if the search for a filled cell stops early.
    if (c.section) fresh.ini.WriteString(c.section, "5", "7");
    game.PartyPosition = Square{static_cast<std::int16_t>(c.partyScore < 0 ? 0 : -1), 0, 0};
    // The party is empty, so the bonus is the whole score. For a game in progress the -1 has no
    // effect, as no score is entered.
    game.ScoreBonus = static_cast<std::int16_t>(c.partyScore);
    ScoreBoxFormShow(game);
    EXPECT_EQ(ScoreGridHeadingsShown(game), c.shown) << c.what;
  }

  StoreTable({"100", "80"});
  InCave();
  ScoreBoxFormShow(g);
  ASSERT_FALSE(ScoreGridHeadingsShown(g));
  f.ui.Answers = {true};
  ASSERT_EQ(ClearBtnClick(g), mrOk);
  // The table is not shown again after the clearing, so the headings must follow the rows in
  // memory.
  EXPECT_TRUE(ScoreGridHeadingsShown(g)) << "after Clear all";
}

TEST_F(HighScoresTest, MenuCommandAndHelp) {
  int shown = 0;
  f.ui.Dialogs[DialogId::HighScores] = [&] {
    ++shown;
    return mrOk;
  };
  // The menu opens the same dialog as the end of a game does, but without recording one.
  Highscores1Click(g);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(f.ini.HasSection("Average"), false) << "only viewing records nothing";
  ScoreHelpBtnClick(g);
  EXPECT_EQ(f.ui.Log.back(), "help: SCORING");
}

// Two copies of the game started at once on one cave.ini, each keeping what it last read
// of the file, as the program's settings do.
class TwoCopiesTest : public ::testing::Test {
 protected:
  // Declaration order matters: the shared file must exist before the two settings that refer to
  // it, and those before the games that use them.
  testing::SharedIniFile file;
  testing::CopySettings iniA{file};
  testing::CopySettings iniB{file};
  GameFixture a{std::make_unique<SeededRandom>(1), &iniA};
  GameFixture b{std::make_unique<SeededRandom>(2), &iniB};

  // The copy's party is home with this score.
  static void Home(GameFixture& copy, int score) {
    // Nobody is added to the party, so the bonus alone is the score.
    copy.game->PartyPosition = Square{-1, 0, 0};
    copy.game->ScoreBonus = static_cast<std::int16_t>(score);
  }
  static void TypeName(GameFixture& copy, const std::string& name) {
    Game& g = *copy.game;
    // A failed ASSERT returns from this helper only. It keeps a row of -1 from being used, but the
    // calling test goes on.
    ASSERT_GE(g.Scores.EntryRow, 0);
    ScoreGridSetEditText(g, 0, g.Scores.EntryRow, name);
  }
  // Looks into the shared file itself, not through either copy's settings, whose last reading may
  // be out of date.
  std::string Stored(const std::string& section, const std::string& key) const {
    auto s = file.Sections.find(section);
    if (s == file.Sections.end()) return "<missing>";
    auto k = s->second.find(key);
    return k == s->second.end() ? "<missing>" : k->second;
  }
  std::vector<std::string> Table() const {
    std::vector<std::string> rows;
    for (int i = 1; i <= kScoreRows; ++i)
      rows.push_back(Stored("HighNames", std::to_string(i)) + " " +
                     Stored("HighScores", std::to_string(i)));
    return rows;
  }
};

// When the first copy records again, its last reading knows only its own 30. It must read the file
// again before adding: 30 + 50 + 10 over 3 games. Adding to the old reading would give 40 over 2.
TEST_F(TwoCopiesTest, GamesRecordedInTurnAllCountInTheAverage) {
  RecordGame(*a.game, 30);
  RecordGame(*b.game, 50);
  RecordGame(*a.game, 10);
  EXPECT_EQ(Stored("Average", "Games"), "3");
  EXPECT_EQ(Stored("Average", "Total"), "90");
}

TEST_F(TwoCopiesTest, ScoresEnteredInTurnBothStayInTheTable) {
  // The lambda outlives the loop, so it captures the copy's pointer and the name by value.
  for (auto [copy, name] : {std::pair{&a, "Ann"}, std::pair{&b, "Bob"}})
    copy->ui.Dialogs[DialogId::HighScores] = [copy, name] {
      ScoreBoxFormShow(*copy->game);
      TypeName(*copy, name);
      ScoreBoxFormClose(*copy->game);
      return mrOk;
    };
  Home(a, 40);
  RecordAndShowScores(*a.game);
  // The other copy, still in the cave, looks at the table.
  ScoreBoxFormShow(*b.game);
  EXPECT_EQ(b.game->Scores.Names[0], "Ann") << "the table as the file holds it";
  // Closing writes the table back even when it was only viewed, so a stale table would erase Ann's
  // row here.
  ScoreBoxFormClose(*b.game);
  Home(b, 70);
  RecordAndShowScores(*b.game);
  EXPECT_EQ(Table(), (std::vector<std::string>{"Bob 70", "Ann 40", " ", " ", " "}));
  EXPECT_EQ(Stored("Average", "Games"), "2");
  EXPECT_EQ(Stored("Average", "Total"), "110");
}

// Both copies open on an empty table, so each places its own score in row 0. Bob's row is saved
// first. When the other copy closes, it must take in the file's current rows and place its 40
// anew, below the 70, instead of writing the table it opened with.
TEST_F(TwoCopiesTest, TablesOpenAtOnceKeepBothEntries) {
  Home(a, 40);
  Home(b, 70);
  ScoreBoxFormShow(*a.game);
  ScoreBoxFormShow(*b.game);
  TypeName(b, "Bob");
  ScoreBoxFormClose(*b.game);
  TypeName(a, "Ann");
  ScoreBoxFormClose(*a.game);
  EXPECT_EQ(Table(), (std::vector<std::string>{"Bob 70", "Ann 40", " ", " ", " "}));
  // The row is worked out again at closing, and the name typed under the old row moves with it.
  EXPECT_EQ(a.game->Scores.EntryRow, 1) << "Ann's row went in below the better score";
}

}  // namespace
}  // namespace ombrevald
