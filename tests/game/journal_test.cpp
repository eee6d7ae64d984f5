// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/journal.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/cave/expedition.h"
#include "game/cave/life_cycle.h"
#include "game/cave/movement.h"
#include "game/combat/fight.h"
#include "game/data/saved_game.h"
#include "game/encounter/encounter.h"
#include "game/encounter/exchange.h"
#include "support/encounter_fixture.h"
#include "support/played_game.h"
#include "support/saved_game_files.h"

namespace ombrevald {

// Plays short expeditions with dialog handlers in place of the player and compares the journal
// they leave, entry by entry, with what is expected. One scripted game feeds three of the tests:
// its journal is checked as told, then handed with the kept expedition to a second fixture, then
// damaged in various ways before a start reads it. A handler has to be in ui.Dialogs before the
// key press or click that opens its dialog, and scripted draws are queued in the order the game
// makes them. PrintTo stays outside the unnamed namespace so that GoogleTest finds it by
// argument-dependent lookup.
void PrintTo(const JournalEntry& e, std::ostream* os) {
  *os << "{" << e.Level << ", \"" << e.Text << "\"}";
}

namespace {

using testing::EncounterFixture;

// A Knight carrying the Crown and the Jewels walks east on level 2 into ghouls and a
// Thief, greets the Thief until it leaves with one of them, goes down to level 3 and
// fights a Troll for two rounds. Every draw is scripted.
struct ScriptedGame : EncounterFixture {
  ScriptedGame() {
    Member(kind::Knight, {kind::Crown, kind::Jewels});
    // Levels, rows and columns count from 0, so level 1 here is the "level 2" of the comment
    // above. One step east leads to column 2, where the Thief waits beside the way down.
    Place(1, 2, 1);
    g.Main.TabIndex = 1;
    Open(1, 2, 1, sfEast);
    Flags(1, 2, 2) |= sfExplored | sfDown;
    // The way down needs this way up on the square below it: without one the map shows a chute.
    Flags(2, 2, 2) |= sfExplored | sfUp;
    g.Map.EnsurePile(1, 2, 2).Add("Thief", &Type(kind::Thief));
    Detail(1, 2, 2) = sdWary;
    g.Map.EnsurePile(2, 2, 2).Add("Troll", &Type(kind::Troll));
    Detail(2, 2, 2) = sdAware;
  }

  void Play() {
    rnd.Expect(50, 0);  // ghouls
    rnd.Expect(6, 5);   // the Knight's defence
    rnd.Expect(6, 0);   // the ghouls' attack: a party of one loses no one anyway
    // The handler runs inside FormKeyDown, after the ghouls' draws, so the exchange's own draws
    // are queued here, just before the click that makes them.
    ui.Dialogs[DialogId::Exchange] = [this] {
      rnd.Expect(12, 5);  // 6, less 1 for the Knight's charisma: neither attack nor join
      rnd.Expect(2, 1);   // the Thief takes the second thing the Knight carries
      exchange::GreetBtnClick(g);
      return mrCancel;
    };
    FormKeyDown(g, MapKey::Right);

    rnd.Expect(50, 1);  // no ghouls below
    ui.Dialogs[DialogId::Fight] = [this] {
      rnd.Expect(6, 2);  // Knight 4 + 2
      rnd.Expect(6, 1);  // Troll 5 + 1
      fight::FightBtnClick(g);
      // Knight 4 + 5 = 9 against Troll 5 + 0 = 5, so the Troll falls. The round before was 6
      // against 6, and equal totals fell no one.
      rnd.Expect(6, 5);
      rnd.Expect(6, 0);
      fight::FightBtnClick(g);
      fight::ExitBtnClick(g);
      return mrCancel;
    };
    // Replaces the greeting handler, which has already run. FightBtnClick opens the Fight dialog
    // from inside this one, so both handlers must be set before the key press below.
    ui.Dialogs[DialogId::Exchange] = [this] {
      exchange::FightBtnClick(g);
      return mrCancel;
    };
    FormKeyDown(g, MapKey::PageDown);
  }
};

const JournalEntries kScriptedJournal = {
    {1, "Ghouls attack! They kill: no one."},
    {1, "Thief: \"Goodbye.\""},
    {1, "Thief stole your Crown!"},
    {2, "Knight 6 \u2014 Troll 6: no one falls"},
    {2, "Knight 9 \u2014 Troll 5: the Troll falls"},
};

TEST(Journal, TellsAScriptedGameInOrderWithTheLevelOfEach) {
  ScriptedGame f;
  f.Play();
  EXPECT_EQ(f.g.PartyPosition, (Square{2, 2, 2}));
  // Two of these five entries had a message box as well; the Thief's goodbye and the two rounds
  // are told in the journal alone.
  EXPECT_EQ(f.g.Journal, kScriptedJournal);
  // Each message box of it was shown as the journal tells it.
  EXPECT_EQ(f.ui.Messages, (std::vector<std::string>{"Ghouls attack! They kill: no one.",
                                                     "Thief stole your Crown!"}));
}

TEST(Journal, IsKeptWithTheExpeditionAndReadBackWithIt) {
  ScriptedGame f;
  f.Play();
  ASSERT_TRUE(f.ui.Kept && f.ui.KeptJournal) << "the fight's end keeps both";
  // Decoding takes the expedition too, because a journal is accepted only beside the expedition it
  // was encoded with.
  EXPECT_EQ(DecodeJournal(*f.ui.KeptJournal, *f.ui.Kept), kScriptedJournal);

  // Stands for the next start of the program: it gets nothing from the first game but the two kept
  // values.
  EncounterFixture later;
  later.ui.Kept = f.ui.Kept;
  later.ui.KeptJournal = f.ui.KeptJournal;
  later.ui.Answers = {true};  // continue the expedition left
  StartFirstGame(later.g);
  EXPECT_EQ(later.g.PartyPosition, (Square{2, 2, 2}));
  EXPECT_EQ(later.g.Journal, kScriptedJournal);
  // What happens next is told after what went before.
  later.g.Morale = 1;
  later.ui.Answers = {false};  // play again? No
  // Spends the last point, 1 to 0, which ends the game and adds exactly one entry, on the level
  // where the party stood. The question comes up inside this call, so its answer is queued first.
  SpendMorale(later.g);
  ASSERT_EQ(later.g.Journal.size(), kScriptedJournal.size() + 1);
  EXPECT_EQ(later.g.Journal.back(),
            (JournalEntry{2,
                          "Overcome by exhaustion, you are easy prey\rfor the ghouls who swarm "
                          "over you."}));
}

TEST(Journal, ANewGameClearsItAndARestoreStartsItAfreshWithWhereFrom) {
  testing::PlayedGame f(testing::Outing{.Height = 10, .Width = 10, .Seed = 4, .Fight = true});
  f.Walk(40);
  ASSERT_FALSE(f.g.Journal.empty()) << "the walk met something worth telling";
  ASSERT_TRUE(f.ui.KeptJournal);

  testing::TempFolder folder;
  const std::string path = folder.Write("saved.cav", f.Save());
  f.ui.FileNames = {path};
  OpenMIClick(f.g);
  ASSERT_FALSE(f.g.Journal.empty());
  // The entry about the restore is the first one, so nothing the walk told is left before it.
  EXPECT_EQ(f.g.Journal.front(),
            (JournalEntry{f.g.PartyPosition.Level, "Restored from " + path + "."}));

  f.ui.Answers = {true};  // give the expedition up
  NewGameMIClick(f.g);
  EXPECT_TRUE(f.g.Journal.empty());
  EXPECT_FALSE(f.ui.KeptJournal) << "forgotten with the expedition";
}

TEST(Journal, ADamagedOrStrayJournalNeverStopsTheExpeditionItIsKeptWith) {
  ScriptedGame played;
  played.Play();
  const std::vector<std::uint8_t> kept = *played.ui.Kept;
  const std::string good = *played.ui.KeptJournal;
  // Holds the lowest and the deepest level a journal accepts, -1 and 5, an empty text, and the
  // characters that would break the format if written bare: a tab parts level from text and a line
  // break ends an entry.
  const JournalEntries odd = {{-1, "a \\ back\tslash,\ra tab\nand breaks"}, {5, ""}};
  const std::vector<std::uint8_t> other = {4, 'O', 'V', '1', '0'};
  // A journal that can't be read is replaced by this single notice, on the level where the kept
  // party stands.
  const JournalEntries unread = {{2, kJournalUnread}};
  struct Case {
    const char* what;
    std::optional<std::string> file;
    JournalEntries expected;
  };
  // A missing journal gives an empty one without the notice. Reading is all or nothing: in the
  // last case the entry "x" is well formed, yet it is dropped along with the bad line after it.
  const Case cases[] = {
      {"its own", good, kScriptedJournal},
      {"every character written back as it was", EncodeJournal(odd, kept), odd},
      {"none: kept before there were journals", std::nullopt, {}},
      {"not a journal", std::string("\x89PNG\r\n"), unread},
      {"another expedition's", EncodeJournal(kScriptedJournal, other), unread},
      {"cut short", good.substr(0, good.size() - 1), unread},
      {"a level off the map", EncodeJournal({{6, "deep"}}, kept), unread},
      {"an unknown escape", EncodeJournal({{0, "x"}}, kept) + "1\t\\q\n", unread},
  };
  for (const Case& c : cases) {
    EncounterFixture f;
    f.ui.Kept = kept;
    f.ui.KeptJournal = c.file;
    f.ui.Answers = {true};
    StartFirstGame(f.g);
    EXPECT_TRUE(ExpeditionUnderWay(f.g)) << c.what;
    EXPECT_EQ(f.g.Journal, c.expected) << c.what;
    EXPECT_EQ(f.ui.Messages, std::vector<std::string>{}) << c.what << ": nothing to say in a box";
    // Kept again at once, whole, so that the next start reads it.
    ASSERT_TRUE(f.ui.KeptJournal) << c.what;
    // For the unreadable cases the notice has itself become the kept journal, and it reads back
    // like any other entry.
    EXPECT_EQ(DecodeJournal(*f.ui.KeptJournal, *f.ui.Kept), c.expected) << c.what;
  }
}

TEST(Journal, TellsTheDenizensRepliesAndTheSorcerersFate) {
  struct Case {
    bool spared;
    const char* fate;
  };
  for (const Case c : {Case{true, "You have defeated the Sorcerer, and spared his life."},
                       Case{false, "You have defeated the Sorcerer, and slain him."}}) {
    EncounterFixture f;
    f.Member(kind::Knight);
    f.Meet({kind::Sorcerer});
    // No rounds are fought: the handler only sets the flag that FightBtnClick finds once the
    // dialog has closed.
    f.ui.Dialogs[DialogId::Fight] = [&f] {
      f.g.SorcererBeaten = 1;
      return mrCancel;
    };
    f.ui.Dialogs[DialogId::HighScores] = [] { return mrOk; };
    f.ui.Answers = {c.spared};
    // Sparing him ends the game at the surface, so a second question needs an answer; after
    // slaying him no such answer is queued.
    if (c.spared) f.ui.Answers.push_back(false);  // play again? No
    exchange::FightBtnClick(f.g);
    ASSERT_GE(f.g.Journal.size(), 1u);
    EXPECT_EQ(f.g.Journal[0], (JournalEntry{1, c.fate}));
    if (c.spared) {
      EXPECT_EQ(f.g.Journal.back().Level, -1);
      EXPECT_EQ(JournalLevel(f.g.Journal.back().Level), "Surface");
      // rfind from position 0 tests for a prefix only; the rest of the text is left open.
      EXPECT_EQ(f.g.Journal.back().Text.rfind("The party reaches the surface", 0), 0u);
    }
  }

  EncounterFixture f;
  f.Member(kind::Knight);
  f.Meet({kind::Troll, kind::Troll}, sdAware);
  f.rnd.Expect(12, 11);  // a 12 stands: the Trolls join
  exchange::GreetBtnClick(f.g);
  // Two Trolls join, but their reply is told once.
  EXPECT_EQ(f.g.Journal, (JournalEntries{{1, "Troll: \"Let's join forces.\""}}));
}

}  // namespace
}  // namespace ombrevald
