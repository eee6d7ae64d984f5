// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/encounter/exchange.h"

#include <gtest/gtest.h>

#include "game/encounter/encounter.h"
#include "support/encounter_fixture.h"

namespace ombrevald {
namespace {

using testing::EncounterFixture;

// These tests check the exchange dialog through its model: which buttons are enabled, how cards
// and party entries look, what dragging and keys do, and what closing leaves behind. f.Meet fills
// the model for a pile, the handlers for tabs, list, buttons and keys then change it, and the
// tests read it again along with the log of dialogs and messages. In the first table the early
// columns describe a situation and the last five give the state expected of each button.
struct AvailabilityCase {
  const char* name;
  bool here, creatures;
  std::uint8_t attitude, arrival;
  bool cornered;
  bool attack, greet, withdraw, done, take;
};

TEST(Availability, ActionButtons) {
  // With wakeful creatures here, a known arrival side allows withdrawing and shuts Done. Without
  // one, Done opens unless the party is cornered. Statues, a pile of objects or a look from afar
  // leave Done open even to a cornered party.
  const AvailabilityCase cases[] = {
      {"walked in", true, true, sdUnaware, sfWest, false, true, true, true, false, false},
      {"after a reply", true, true, sdUnaware, 0, false, true, true, false, true, false},
      {"forced in", true, true, sdUnaware, 0, true, true, true, false, false, false},
      {"hostile", true, true, sdHostile, sfWest, false, true, false, true, false, false},
      {"statues", true, true, sdMedusa, sfWest, true, false, true, false, true, false},
      {"stone", true, true, sdStoneMedusa, 0, false, false, true, false, true, false},
      {"only objects", true, false, sdUnaware, sfWest, true, false, false, false, true, true},
      {"from afar", false, true, sdUnaware, sfWest, true, false, false, false, true, false},
      {"objects from afar", false, false, sdUnaware, 0, false, false, false, false, true, false},
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Member(kind::Knight, {kind::Jewels});
    if (c.creatures)
      f.Meet({kind::Troll, kind::GoldCoins}, c.attitude);
    else
      f.Meet({kind::GoldCoins}, c.attitude);
    f.g.ArrivalSide = c.arrival;
    f.g.Cornered = c.cornered;
    // Only the party is moved; the exchange still shows the pile it met, which makes this a look
    // from afar.
    if (!c.here) f.g.PartyPosition = Square{1, 0, 0};
    // Besides choosing the Jewels, this click works the buttons out again. The arrival side,
    // Cornered and the position were changed after Meet, so without it the checks would see the
    // earlier state.
    exchange::pmTabSetClick(f.g, 1);  // the Jewels on the party card
    const ExchangeModel& x = f.g.Exchange;
    EXPECT_EQ(x.FightBtnEnabled, c.attack) << c.name;
    EXPECT_EQ(x.GreetBtnEnabled, c.greet) << c.name;
    EXPECT_EQ(x.BackupBtnEnabled, c.withdraw) << c.name;
    EXPECT_EQ(x.DoneBtnEnabled, c.done) << c.name;
    EXPECT_EQ(x.TakeSBEnabled, c.take) << c.name;
    EXPECT_EQ(x.DropSBEnabled, c.here) << c.name << ": things are put down only where one stands";
  }
}

TEST(ExchangeCards, ColourAndIconRowFollowTheCategory) {
  EncounterFixture f;
  f.Member(kind::Knight, {kind::DragonLance, kind::Statue});
  f.Meet({kind::Troll, kind::GoldCoins, kind::DragonLance, kind::Chest});
  // This is a reference to the live model, so each later click shows through it.
  const ExchangeModel& x = f.g.Exchange;
  struct Look {
    int tab;
    std::uint32_t color;
    bool hidden;
  };
  // A chest (category 4) has a yellow card whose weight shows.
  const Look looks[] = {{0, bgr::Silver, false},
                        {1, bgr::Aqua, true},
                        {2, bgr::Teal, true},
                        {3, bgr::Yellow, false},
                        {0, bgr::Silver, false}};
  for (const auto& l : looks) {
    // The Troll's tab comes first and last, so its card must also shed what the chest's card left.
    // The loop ends there, and the two checks after it read the Troll.
    exchange::dnTabSetClick(f.g, l.tab);
    EXPECT_EQ(x.dnView.Color, l.color) << "tab " << l.tab;
    EXPECT_EQ(x.dnView.HideInFront, l.hidden) << "tab " << l.tab;
  }
  EXPECT_EQ(x.dnView.StrengthLb, "5");
  EXPECT_EQ(x.dnView.ImageKind, kind::Troll);
  // The party side: the Knight's own card, then what it carries; only a belonging may be
  // put down again, not a statue.
  EXPECT_EQ(x.pmTabs, (std::vector<std::string>{"Knight", "Statue", "Dragon Lance"}));
  // Tab 0 is the Knight's own card, which cannot be put down.
  EXPECT_FALSE(x.DropSBEnabled);
  exchange::pmTabSetClick(f.g, 2);
  EXPECT_EQ(x.pmView.Color, bgr::Teal);
  EXPECT_TRUE(x.DropSBEnabled);
  exchange::pmTabSetClick(f.g, 1);
  EXPECT_EQ(x.pmView.Color, bgr::Yellow);
  EXPECT_FALSE(x.DropSBEnabled);
}

TEST(ExchangeClose, TheLeaderIsSelectedAgainAndTheMapRepainted) {
  EncounterFixture f;
  f.Member(kind::Knight);
  f.Member(kind::Ranger, {kind::Jewels});
  f.Meet({kind::GoldCoins});
  // The dialog is left with the Ranger and his Jewels selected, so that closing has a selection to
  // undo.
  f.ui.Dialogs[DialogId::Exchange] = [&f] {
    exchange::PartyListBClick(f.g, 1);
    exchange::pmTabSetClick(f.g, 1);
    exchange::DoneBtnClick(f.g);
    return mrCancel;
  };
  MeetSquare(f.g, {1, 2, 2});
  EXPECT_EQ(f.g.PartySelected, 0);
  EXPECT_EQ(f.g.Exchange.pmTabIndex, 0);
  // The next line looks two entries back from the end, which needs at least two in the log.
  ASSERT_GE(f.ui.Log.size(), 2u);
  EXPECT_EQ(f.ui.Log.end()[-2], "map") << "the map shows what is left on the square";
  EXPECT_EQ(f.ui.Log.back(), "keep") << "and what the exchange changed is kept";
}

TEST(ExchangeCards, AnEmptySquareHidesTheDenizenCards) {
  EncounterFixture f;
  f.Member(kind::Knight);
  f.Meet({});
  EXPECT_FALSE(f.g.Exchange.dnCardStackVisible);
  EXPECT_TRUE(f.g.Exchange.pmCardStackVisible);
  EXPECT_FALSE(f.g.Exchange.MessageVisible);
  EXPECT_TRUE(f.g.Exchange.DoneBtnEnabled);
}

TEST(PartyList, FaceAndColourOfEachEntry) {
  EncounterFixture f;
  f.Member(kind::Elf);                                // the Leader
  TPartyMember* recruit = f.Member(kind::Knight);     // joined by greeting
  TPartyMember* mongoose = f.Member(kind::Mongoose);  // never deserts
  TPartyMember* loaded =
      f.Member(kind::Halfling, {kind::CharmedMail});  // a Halfling carrying all it can (3 of 3)
  // All three are given the same loyalty, so the Mongoose's serif face comes from its kind, not
  // from how it joined.
  recruit->Loyalty = kJoined;
  mongoose->Loyalty = kJoined;
  loaded->Loyalty = kJoined;
  // Serif marks those who will not desert, here the Leader and the Mongoose; the other recruits
  // are drawn without it.
  EXPECT_TRUE(PartyListBDrawItem(f.g, 0).Serif);
  EXPECT_FALSE(PartyListBDrawItem(f.g, 1).Serif);
  EXPECT_TRUE(PartyListBDrawItem(f.g, 2).Serif);
  EXPECT_FALSE(PartyListBDrawItem(f.g, 3).Serif);
  EXPECT_TRUE(PartyListBDrawItem(f.g, 3).Full);
  EXPECT_FALSE(PartyListBDrawItem(f.g, 1).Full);
  GiveItem(&f.Type(kind::GoldCoins), *loaded);  // over the capacity is not "full"
  EXPECT_FALSE(PartyListBDrawItem(f.g, 3).Full);
}

TEST(PartyList, DraggingAMemberToTheTopMakesItTheLeader) {
  EncounterFixture f;
  f.Member(kind::Elf);
  f.Member(kind::Dwarf);
  TPartyMember* recruit = f.Member(kind::Knight);
  recruit->Loyalty = kJoined;
  f.Meet({kind::GoldCoins});
  exchange::PartyListBClick(f.g, 2);
  // The press remembers which entry is dragged, and the drop is told only the target, so the press
  // must come first. Its result says whether a drag has begun.
  ASSERT_TRUE(exchange::PartyListBMouseDown(f.g, 2, true));
  exchange::PartyListBDragDrop(f.g, 0);
  EXPECT_EQ(f.g.Leader(), recruit);
  EXPECT_EQ(f.g.PartySelected, 0);
  EXPECT_TRUE(PartyListBDrawItem(f.g, 0).Serif);
  EXPECT_EQ(f.g.Exchange.pmTabs.front(), "Knight");
  // Below the last entry counts as the last; a right press starts nothing.
  ASSERT_TRUE(exchange::PartyListBMouseDown(f.g, 0, true));
  // The recruit was moved to the top above, so a target of -1 takes it from entry 0 to entry 2,
  // the last of three.
  exchange::PartyListBDragDrop(f.g, -1);
  EXPECT_EQ(f.g.Party.Objects(2), recruit);
  EXPECT_FALSE(exchange::PartyListBMouseDown(f.g, 1, false));
  // Entry 7 is past the end of the list, so there is nothing to drag.
  EXPECT_FALSE(exchange::PartyListBMouseDown(f.g, 7, true));
}

TEST(ExchangeKeys, EachKeyActsOnlyWhileItsButtonIsEnabled) {
  EncounterFixture f;
  f.Member(kind::Knight);
  f.Meet({kind::Troll});
  ASSERT_FALSE(f.g.Exchange.DoneBtnEnabled);
  // True means the key was dealt with, not that it did something: Done is disabled, so these keys
  // are taken and the dialog stays open. A key the exchange has no use for returns false.
  EXPECT_TRUE(exchange::FormKeyDown(f.g, ExchangeKey::Escape));
  EXPECT_TRUE(exchange::FormKeyDown(f.g, ExchangeKey::AltF4));
  EXPECT_TRUE(exchange::FormKeyDown(f.g, ExchangeKey::Left));
  EXPECT_EQ(f.Count("close: Exchange 2"), 0);
  EXPECT_FALSE(exchange::FormKeyDown(f.g, ExchangeKey::Other));

  // Withdraw is enabled because the party walked in, so Backspace closes with result 3. The
  // fixture only logs the closing, and the test can go on with the same exchange.
  EXPECT_TRUE(exchange::FormKeyDown(f.g, ExchangeKey::Backspace));
  EXPECT_EQ(f.Count("close: Exchange 3"), 1);

  f.Type(kind::Troll).HostileLimit = 0;
  f.Type(kind::Troll).JoinLimit = 99;
  f.rnd.Expect(12, 6);  // the greeting's roll: neutral whatever it is
  // Space greets. The neutral reply opens Done, and so the same Escape that did nothing before now
  // closes with result 2.
  exchange::FormKeyDown(f.g, ExchangeKey::Space);
  EXPECT_EQ(f.g.Exchange.Message, "\"Go in peace.\"");
  ASSERT_TRUE(f.g.Exchange.DoneBtnEnabled);
  exchange::FormKeyDown(f.g, ExchangeKey::Escape);
  EXPECT_EQ(f.Count("close: Exchange 2"), 1);
  // The score is the entry just before the last one in the log.
  EXPECT_EQ(f.ui.Log[f.ui.Log.size() - 2], "score 5") << "Done shows the score";
}

}  // namespace
}  // namespace ombrevald
