// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "game/game.h"
#include "support/game_fixture.h"

namespace ombrevald {
namespace {

using testing::GameFixture;
using testing::TypeLine;

// Exercises the denizen catalogue from a single text line up to the deck dealt from it.
// ParseTypeLine turns one line of fields split by "&" into a TCritter or throws a FieldError,
// while LoadCatalogue reads denizens.dat from the game's ProgramDir and reports failures as a
// CatalogueError. The file tests first write a generated catalogue into a folder of their own,
// then load it into a fresh game and compare one result string. The last tests check that the deck
// follows the card counts in the catalogue, and that the shipped data agrees with the kinds and
// positions the code names.
TEST(ParseTypeLine, ReadsEveryField) {
  TCritter t;
  // Fields come in the order of the checks below, from kind to cards. The capacity is written in
  // hexadecimal, where $1F is 1 * 16 + 15 = 31, and points may be negative.
  ParseTypeLine(R"(9&2&"Dwarf"&"Disarms trapdoors."&3&0&1&4&7&$1F&-12&255)", t);
  EXPECT_EQ(t.Kind, kind::Dwarf);
  EXPECT_EQ(t.Category, category::MagicFolk);
  EXPECT_EQ(t.Name, "Dwarf");
  EXPECT_EQ(t.Notes, "Disarms trapdoors.");
  EXPECT_EQ(t.Strength, 3);
  EXPECT_EQ(t.Magic, 0);
  EXPECT_EQ(t.Charisma, 1);
  EXPECT_EQ(t.HostileLimit, 4);
  EXPECT_EQ(t.JoinLimit, 7);
  EXPECT_EQ(t.Capacity, 31);
  EXPECT_EQ(t.Points, -12);
  EXPECT_EQ(t.Cards, 255);
}

// The field is the raw text, delimiters included; the name is what must be left after the cut.
struct TextCase {
  std::string field;
  std::string name;
};

// The cut goes by position and does not look for quotes: "xy" loses both its characters, and
// single quotes serve as well as double ones. Fields too short to hold anything between two
// delimiters give an empty name, not an error. The long case has 18 letters between its quotes, of
// which the first 14, A to N, are kept.
TEST(ParseTypeLine, CutsNamesBetweenTheirDelimiters) {
  const TextCase cases[] = {
      {"\"Elves\"", "Elves"},
      {"\"ABCDEFGHIJKLMNOPQR\"", "ABCDEFGHIJKLMN"},  // of 20 characters 2..15 stay
      {"\"", ""},
      {"", ""},
      {"xy", ""},
      {"'Fée'", "Fée"},  // characters, not bytes
  };
  for (const auto& c : cases) {
    TCritter t;
    // Only the third field varies and the rest are valid, so a wrong name can come only from the
    // cut.
    ParseTypeLine("1&1&" + c.field + "&\"n\"&1&1&1&1&1&1&1&1", t);
    EXPECT_EQ(t.Name, c.name) << "field " << c.field;
  }
  TCritter t;
  // Notes have a longer limit than names: of the 120 letters between the quotes, 98 are kept.
  ParseTypeLine("1&1&\"n\"&\"" + std::string(120, 'a') + "\"&1&1&1&1&1&1&1&1", t);
  EXPECT_EQ(t.Notes, std::string(98, 'a'));
}

TEST(ParseTypeLine, IgnoresWhatFollowsTheTwelfthField) {
  TCritter t;
  // TypeLine gives a complete line of twelve fields ending in one card, so the added text would
  // change Cards or raise an error if it were read.
  ParseTypeLine(TypeLine(kind::Elf) + "&extra text&more", t);
  EXPECT_EQ(t.Cards, 1);
  ParseTypeLine(TypeLine(kind::Elf) + "&", t);  // a final "&" closes the last field
  EXPECT_EQ(t.Cards, 1);
}

// The message need only occur somewhere in the error's text, so wording around it may change
// freely.
struct BadLine {
  std::string line;
  std::string message;
};

// Numbers are taken strictly: a trailing space or an empty field is an error, not trimmed or read
// as 0. Strength and category must fit 0..255, capacity a signed 16-bit range. Fields are
// converted before their number is judged, which is why an empty line complains of its empty kind
// and not of having too few fields.
TEST(ParseTypeLine, RejectsFaultyFields) {
  const BadLine cases[] = {
      {"1&1&\"n\"&\"n\"&1 &1&1&1&1&1&1&1", "'1 ' is not a valid integer value"},
      {"1&1&\"n\"&\"n\"&&1&1&1&1&1&1&1", "'' is not a valid integer value"},
      {"1&1&\"n\"&\"n\"&256&1&1&1&1&1&1&1", "strength 256 is outside 0..255"},
      {"1&-1&\"n\"&\"n\"&1&1&1&1&1&1&1&1", "category -1 is outside 0..255"},
      {"1&1&\"n\"&\"n\"&1&1&1&1&1&40000&1&1", "capacity 40000 is outside -32768..32767"},
      {"1&1&\"n\"&\"n\"&1&1&1&1&1&1&1", "the line has 11 fields; a type needs twelve"},
      {"", "'' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    TCritter t;
    try {
      ParseTypeLine(c.line, t);
      // Reached only if the parser threw nothing. ADD_FAILURE records the failure without leaving
      // the test, so the remaining lines are still tried.
      ADD_FAILURE() << "accepted: " << c.line;
    } catch (const FieldError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << "line " << c.line << " said: " << e.what();
    }
  }
}

// Gives each test a folder of its own, made before the test body and removed with its contents
// afterwards, even when a check failed. A test calls Write, or changes the folder itself, and then
// Load.
class CatalogueFile : public ::testing::Test {
 protected:
  // The process id and the test's name together keep tests that run at the same time in separate
  // processes from sharing a folder.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("ombrevald-cat-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Writes a file of `count` lines, each the plain type of its kind (line 1 is kind 0)
  // unless `lines` gives its text (by 1-based line number).
  void Write(
      int count, const std::map<int, std::string>& lines = {},
      const std::function<std::string(int)>& plain = [](int kind) { return TypeLine(kind); }) {
    // Opening the stream empties an existing file, so a shorter catalogue leaves no lines of a
    // longer one behind. Binary mode keeps the line ends exactly as written on every platform.
    std::ofstream out(dir / "denizens.dat", std::ios::binary);
    for (int i = 0; i < count; ++i) {
      auto given = lines.find(i + 1);
      out << (given != lines.end() ? given->second : plain(i)) << "\r\n";
    }
  }
  // The start of an error tied to a line; a carriage return separates the place from the reason
  // that follows.
  std::string LinePrefix(int line) const {
    return (dir / "denizens.dat").string() + ", line " + std::to_string(line) + ":\r";
  }
  // Turns both outcomes into text, so a test can compare a count or an error message in the same
  // way. Each call uses a new game, and nothing carries over from an earlier load. An exception
  // that is not a CatalogueError is not caught here and fails the test.
  std::string Load() {
    GameFixture f;
    // Emptied first, so that the count returned cannot include types the fixture already held.
    f.game->Catalogue.Clear();
    // The closing slash lets the folder and the file name join into the same path that LinePrefix
    // builds.
    f.game->ProgramDir = dir.string() + "/";
    try {
      LoadCatalogue(*f.game);
    } catch (const CatalogueError& e) {
      return e.what();
    }
    return "loaded " + std::to_string(f.game->Catalogue.Count());
  }
};

TEST_F(CatalogueFile, ReadsThirtyToThirtySixLinesAndNoMore) {
  // 30 and 36 are the two ends of the accepted range; 29 is tried in the next test.
  Write(30);
  EXPECT_EQ(Load(), "loaded 30");
  Write(36);
  EXPECT_EQ(Load(), "loaded 36");
  Write(37, {{37, "not a type at all"}});  // never read
  EXPECT_EQ(Load(), "loaded 36");

  // Blank lines at the end are no types; one in the middle is a faulty type.
  Write(32, {{31, ""}, {32, " \t"}});
  EXPECT_EQ(Load(), "loaded 30");
  Write(36, {{34, ""}, {35, ""}, {36, ""}});
  EXPECT_EQ(Load(), "loaded 33");
  Write(33, {{31, ""}, {33, ""}});
  EXPECT_EQ(Load(), LinePrefix(31) + "'' is not a valid integer value");
  Write(30, {{30, ""}});
  // Blank lines at the end are dropped before the minimum is checked: 30 lines less one blank
  // leave 29 types, one too few.
  EXPECT_NE(Load().find("holds 29 denizen types"), std::string::npos) << "and a blank line";

  // Lines ended by a line feed alone, and a last line with no end at all, read the same.
  {
    std::ofstream out(dir / "denizens.dat", std::ios::binary);
    for (int i = 0; i < 30; ++i) out << TypeLine(i) << (i < 29 ? "\n" : "");
  }
  EXPECT_EQ(Load(), "loaded 30");
}

TEST_F(CatalogueFile, EveryFailureNamesTheFileAndTheLine) {
  Write(36, {{5, "4x&1&\"n\"&\"n\"&1&1&1&1&1&1&1&1"}});
  std::string msg = Load();
  EXPECT_NE(msg.find("denizens.dat, line 5:"), std::string::npos) << msg;
  EXPECT_NE(msg.find("'4x' is not a valid integer value"), std::string::npos) << msg;

  // 300 cards are more than the 255 allowed, and the fault sits on the last line that is read, so
  // the checks must reach that far.
  Write(36, {{36, "35&1&\"n\"&\"n\"&1&1&1&1&1&1&1&300"}});
  msg = Load();
  EXPECT_NE(msg.find("line 36:"), std::string::npos) << msg;

  Write(29);
  msg = Load();
  EXPECT_NE(msg.find("holds 29 denizen types; the game needs at least 30."), std::string::npos)
      << msg;

  // Tests a missing file, and also frees the name for the folder created further down.
  std::filesystem::remove(dir / "denizens.dat");
  msg = Load();
  EXPECT_NE(msg.find("Cannot open"), std::string::npos) << msg;
  EXPECT_NE(msg.find("denizens.dat"), std::string::npos) << msg;

  // A folder in the catalogue's place opens but cannot be read.
  std::filesystem::create_directory(dir / "denizens.dat");
  msg = Load();
  EXPECT_NE(msg.find("Cannot read " + (dir / "denizens.dat").string()), std::string::npos) << msg;
}

struct RuleCase {
  const char* what;
  std::map<int, std::string> lines;  // by 1-based line, over the plain creatures of each kind
  int faultLine;                     // 0: the file loads
  // A part of the expected message, left empty when the file loads.
  std::string fault;
};

// Each group of cases pairs refused files with ones that just pass, which fixes where each limit
// lies. A Newt of 1, 0, 0 costs 1 - 1 = 0 and is refused; with 1, 1, 0 it costs 1 and loads. Equal
// loads pass along the chain from Newt to Frog to Knight. A tie between creature and object is
// refused: a Crown of 1, 1, 1 matches the plain creatures, but with strength + magic of 1 against
// their 2 it sorts after them.
TEST_F(CatalogueFile, RefusesTypesThatTheRulesCannotUseWhereTheyNeedACreature) {
  // TypeLine takes its numbers in the order of the file's fields: strength, magic, charisma, the
  // hostile and join limits, then capacity. In the Black Cat's 1, 1, 1, 3, 9, 6 the final 6 is
  // therefore her load.
  const RuleCase cases[] = {
      {"a pickable kind that is an object",
       {{11, TypeLine(kind::Mongoose, category::SmallBelongings)}},
       11,
       "a type of kind 10 can be picked for the party, so it must be a creature: category 1, 2 or "
       "3"},
      {"the first pickable kind, which the Potion of Change makes of a Frog",
       {{2, TypeLine(kind::Knight, 0)}},
       2,
       "a type of kind 1 can be picked"},
      {"kinds 0 and 11 are not offered",
       {{1, TypeLine(kind::Statue, category::FixedThings, 0, 0, 0)},
        {12, TypeLine(kind::Hermit, category::FixedThings, 0, 0, 0)}},
       0,
       ""},
      // A pickable type costs strength + magic + charisma - 1 (the Knight and the Witch the
      // whole sum), and never less than a point.
      {"a pickable type for nothing",
       {{9, TypeLine(kind::Newt, category::Beasts, 1, 0, 0)}},
       9,
       "a type of kind 8 can be picked for the party, so it must cost at least 1 point; it "
       "costs 0 (strength + magic + charisma - 1)"},
      {"a pickable type that pays back",
       {{4, TypeLine(kind::Elf, category::MagicFolk, 0, 0, 0)}},
       4,
       "it costs -1"},
      {"a Witch for nothing",
       {{3, TypeLine(kind::Witch, category::FightingFolk, 0, 0, 0)}},
       3,
       "it costs 0 (strength + magic + charisma)"},
      {"a point each",
       {{9, TypeLine(kind::Newt, category::Beasts, 1, 1, 0)},
        {2, TypeLine(kind::Knight, category::FightingFolk, 0, 0, 1)}},
       0,
       ""},
      // A member changed by the Potion of Change keeps its load, so what it becomes carries
      // no less (every plain type carries 5).
      {"a Black Cat that carries more than the Witch she becomes",
       {{7, TypeLine(kind::BlackCat, category::Beasts, 1, 1, 1, 3, 9, 6)}},
       3,
       "a member of kind 6 (line 7) that drinks the Potion of Change becomes a type of kind 2 "
       "and keeps what it carries, so it must carry at least 6; it carries 5"},
      {"a Frog that carries more than the Knight",
       {{6, TypeLine(kind::Frog, category::Beasts, 1, 1, 1, 3, 9, 6)}},
       2,
       "kind 5 (line 6)"},
      {"a Newt that carries more than the Frog",
       {{9, TypeLine(kind::Newt, category::Beasts, 1, 1, 1, 3, 9, 6)}},
       6,
       "kind 8 (line 9)"},
      {"a Witch who carries more than the Cat, and a Newt, a Frog and a Knight alike",
       {{3, TypeLine(kind::Witch, category::FightingFolk, 1, 1, 1, 3, 9, 9)},
        {9, TypeLine(kind::Newt, category::Beasts, 1, 1, 1, 3, 9, 7)},
        {6, TypeLine(kind::Frog, category::Beasts, 1, 1, 1, 3, 9, 7)},
        {2, TypeLine(kind::Knight, category::FightingFolk, 1, 1, 1, 3, 9, 7)}},
       0,
       ""},
      // An object's capacity is its weight; a creature's is what it can carry.
      {"a potion that weighs less than nothing",
       {{21, TypeLine(kind::ChangePotion, category::SmallBelongings, 0, 0, 0, 0, 0, -1)}},
       21,
       "an object must weigh at least 0; it weighs -1"},
      {"a statue that weighs less than nothing",
       {{1, TypeLine(kind::Statue, category::FixedThings, 0, 0, 0, 0, 0, -4)}},
       1,
       "it weighs -4"},
      {"a weightless object, and a creature that can carry nothing",
       {{21, TypeLine(kind::ChangePotion, category::SmallBelongings, 0, 0, 0, 0, 0, 0)},
        {13, TypeLine(kind::GoldCoins, category::Beasts, 1, 1, 1, 3, 9, -2)}},
       0,
       ""},
      // A pile is sorted by charisma, then strength + magic: every creature (1, 1, 1 in the
      // plain file) must come before every object.
      {"an object as charming and strong as the creatures",
       {{25, TypeLine(kind::Crown, category::SmallBelongings, 1, 1, 1)}},
       1,
       "a creature must stand before every object on a square, by more charisma or as much "
       "and more strength + magic; it has charisma 1 and strength + magic 2, the object of "
       "line 25 charisma 1 and strength + magic 2"},
      {"an object more charming than the creatures",
       {{33, TypeLine(kind::MagicLamp, category::FixedThings, 0, 0, 2)}},
       1,
       "the object of line 33 charisma 2"},
      {"a creature with no charisma, strength or magic, as objects have",
       {{13, TypeLine(kind::GoldCoins, category::SmallBelongings, 0, 0, 0)},
        {35, TypeLine(kind::Troll, category::Beasts, 0, 0, 0)},
        {20, TypeLine(kind::FlyingCarpet, category::BulkyBelongings, 0, 0, 0)}},
       35,
       "it has charisma 0 and strength + magic 0, the object of line 13"},
      {"objects as charming as the creatures but weaker, and one creature of charisma alone",
       {{25, TypeLine(kind::Crown, category::SmallBelongings, 1, 0, 1)},
        {13, TypeLine(kind::GoldCoins, category::SmallBelongings, 0, 9, 0)},
        {35, TypeLine(kind::Troll, category::Beasts, 0, 0, 2)}},
       0,
       ""},
      {"the chest's Specter",
       {{18, TypeLine(kind::Specter, category::SmallBelongings)}},
       18,
       "the Specter that a chest (kind 22, line 23) releases must be a creature: category 1, 2 "
       "or 3"},
      {"the statue's guardian",
       {{28, TypeLine(kind::Gargoyle, category::BulkyBelongings)}},
       28,
       "the guardian that wakes with a statue (kind 0, line 1) must be a creature: category 1, 2 "
       "or 3"},
      // Tabs, cards and the fight's grid show a type by its name.
      {"a type without a name", {{21, "20&6&\"\"&\"A potion\"&0&0&0&0&0&1&2&2"}}, 21, "no name"},
      {"a name that is no text",
       {{8, "7&1&\"Ran\xFFger\"&\"n\"&3&1&1&3&8&6&4&2"}},
       8,
       "the type's name is not UTF-8 text"},
  };
  for (const auto& c : cases) {
    // Always the full 36 lines, so the only departures from a plain catalogue are those the case
    // lists.
    Write(36, c.lines);
    const std::string msg = Load();
    if (c.faultLine == 0) {
      EXPECT_EQ(msg, "loaded 36") << c.what;
      // A file that loads has no line prefix or fault to look for.
      continue;
    }
    // Searching backwards from position 0 can match only at the very start, so the message must
    // open with this file and line and not merely mention them.
    EXPECT_EQ(msg.rfind(LinePrefix(c.faultLine), 0), 0u) << c.what << ": " << msg;
    EXPECT_NE(msg.find(c.fault), std::string::npos) << c.what << ": " << msg;
  }
}

// A saved game stores kinds and reads them back as positions: a line whose kind is not its
// own place would turn one type into another across a save and a restore.
TEST_F(CatalogueFile, EveryLineCarriesTheKindOfItsOwnPlace) {
  const RuleCase cases[] = {
      {"Gold Coins and Jewels swapped",
       {{13, TypeLine(kind::Jewels, category::SmallBelongings)},
        {19, TypeLine(kind::GoldCoins, category::SmallBelongings)}},
       13,
       "the kind number 18 is not the line's own: line 13 must carry kind 12"},
      {"the last line a second kind 12",
       {{36, TypeLine(kind::GoldCoins, category::SmallBelongings)}},
       36,
       "line 36 must carry kind 35"},
      {"a pickable kind on another line", {{31, TypeLine(kind::Knight)}}, 31, "the kind number 1"},
  };
  for (const auto& c : cases) {
    Write(36, c.lines);
    const std::string msg = Load();
    EXPECT_EQ(msg.rfind(LinePrefix(c.faultLine), 0), 0u) << c.what << ": " << msg;
    EXPECT_NE(msg.find(c.fault), std::string::npos) << c.what << ": " << msg;
  }
  Write(30, {{30, TypeLine(kind::CrystalBall)}});
  EXPECT_EQ(Load().rfind(LinePrefix(30), 0), 0u) << "the last line of a short file";
}

TEST(Deck, RefillsToTheSameCompositionAfterRunningEmpty) {
  GameFixture f;
  Game& g = *f.game;
  // Four cards for one type and none for another let the test tell a deck built from the card
  // counts from one that deals each type once.
  g.Catalogue.Objects(position::Elf)->Cards = 4;
  g.Catalogue.Objects(position::Ranger)->Cards = 0;
  BuildDeck(g);
  const int full = FullDeckSize(g);
  EXPECT_EQ(g.Deck.Count(), full);
  // Each of the 36 types starts with one card. The Ranger's is taken away and the Elf gains three,
  // which makes 36 - 1 + 3 = 38.
  EXPECT_EQ(full, 36 - 1 + 3);
  while (!g.Deck.Empty()) g.Deck.Delete(0);
  BuildDeck(g);
  // An assertion that ends the test, because the checks below read the deck by position and need
  // its entries to be there.
  ASSERT_EQ(g.Deck.Count(), full);
  // Counts the Elf's cards; the name comes from its kind, 3.
  int threes = 0;
  for (const auto& e : g.Deck) {
    EXPECT_NE(e.Object->Kind, kind::Ranger) << "a type with no cards was dealt";
    if (e.Object->Kind == kind::Elf) ++threes;
  }
  EXPECT_EQ(threes, 4);
  // Catalogue order, copies together.
  EXPECT_EQ(g.Deck.Objects(3)->Kind, kind::Elf);
  // Kinds 0, 1 and 2 take places 0 to 2 with one card each, the Elf's four cards fill places 3 to
  // 6, and the Halfling follows at 7.
  EXPECT_EQ(g.Deck.Objects(6)->Kind, kind::Elf);
  EXPECT_EQ(g.Deck.Objects(7)->Kind, kind::Halfling);
}

// Checks the data that comes with the game, not generated lines. Code that names a kind or
// position relies on these facts, so reordering or renaming types in the data shows up here.
TEST(ShippedCatalogue, FitsTheRulesThatNameKindsAndPositions) {
  GameFixture f;
  f.LoadShippedCatalogue();
  const Game& g = *f.game;
  // Ends the test on a wrong count, since the loops below look up all 36 positions.
  ASSERT_EQ(g.Catalogue.Count(), 36);
  // Kind and position must agree, which is what lets the later checks use a kind as a position.
  for (int p = 0; p < 36; ++p) EXPECT_EQ(CatalogueAt(g, p)->Kind, p) << "line " << p;
  // Every named kind is the line of the type it is named after.
  const std::pair<int, const char*> named[] = {
      {kind::Statue, "Statue"},
      {kind::Knight, "Knight"},
      {kind::Witch, "Witch"},
      {kind::Elf, "Elf"},
      {kind::Halfling, "Halfling"},
      {kind::Frog, "Frog"},
      {kind::BlackCat, "Black Cat"},
      {kind::Ranger, "Ranger"},
      {kind::Newt, "Newt"},
      {kind::Dwarf, "Dwarf"},
      {kind::Mongoose, "Mongoose"},
      {kind::Hermit, "Hermit"},
      {kind::GoldCoins, "Gold Coins"},
      {kind::Sorcerer, "Sorcerer"},
      {kind::ElixirOfLife, "Elixir of Life"},
      {kind::Dragon, "Dragon"},
      {kind::RuneBook, "Rune Book"},
      {kind::Specter, "Specter"},
      {kind::Jewels, "Jewels"},
      {kind::FlyingCarpet, "Flying Carpet"},
      {kind::ChangePotion, "Change Potion"},
      {kind::CharmedMail, "Charmed Mail"},
      {kind::Chest, "Chest"},
      {kind::SilverSword, "Silver Sword"},
      {kind::Crown, "Crown"},
      {kind::WandOfExile, "Wand of Exile"},
      {kind::Talisman, "Talisman"},
      {kind::Gargoyle, "Gargoyle"},
      {kind::DragonLance, "Dragon Lance"},
      {kind::Shield, "Shield"},
      {kind::CrystalBall, "Crystal Ball"},
      {kind::Thief, "Thief"},
      {kind::MagicLamp, "Magic Lamp"},
      {kind::HornOfWalls, "Horn of Walls"},
      {kind::Troll, "Troll"},
      {kind::Gauntlets, "Gauntlets"},
  };
  for (auto [p, name] : named) EXPECT_EQ(CatalogueAt(g, p)->Name, name) << "kind " << p;
  // With no cards the Sorcerer is never put into the deck, as the deck test shows for a type of 0
  // cards.
  EXPECT_EQ(CatalogueAt(g, position::Sorcerer)->Cards, 0);
  // Both ends of the pickable range are included.
  for (int p = kind::FirstPickable; p <= kind::LastPickable; ++p)
    EXPECT_TRUE(IsCreature(*CatalogueAt(g, p))) << "kind " << p;
  // What members carry, drop or use is a belonging.
  for (int p : {kind::GoldCoins, kind::ElixirOfLife, kind::RuneBook, kind::Jewels,
                kind::FlyingCarpet, kind::ChangePotion, kind::CharmedMail, kind::SilverSword,
                kind::Crown, kind::WandOfExile, kind::Talisman, kind::DragonLance, kind::Shield,
                kind::CrystalBall, kind::HornOfWalls, kind::Gauntlets})
    EXPECT_TRUE(IsBelonging(*CatalogueAt(g, p))) << "kind " << p;
  // The Troll's gift needs a valuable belonging of category 6 worth 10 points or more.
  bool gift = false;
  // A single type must meet both conditions; a valuable type of another category does not help.
  for (const auto& e : g.Catalogue)
    if (e.Object->Category == category::SmallBelongings && e.Object->Points >= 10) gift = true;
  EXPECT_TRUE(gift);
}

}  // namespace
}  // namespace ombrevald
