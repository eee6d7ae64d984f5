// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/pick/rename.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "support/game_fixture.h"

namespace ombrevald {
namespace {

using testing::GameFixture;

class RenameTest : public ::testing::Test {
 protected:
  RenameTest() {
    f.AddMember(kind::Elf, "Leader");
    f.AddMember(kind::Halfling, "Second");
    g.PartySelected = 1;
  }
  // Runs the rename dialog on the selected Party entry, typing `text` and closing with
  // `result`. Returns the old-name label the dialog showed.
  std::string Rename(const std::string& text, int result) {
    std::string shown;
    f.ui.Dialogs[DialogId::Rename] = [&] {
      shown = g.Renamer.OldnameLb;
      EXPECT_EQ(g.Renamer.NameEd, "") << "the edit starts empty";
      NameEdChange(g, text);
      return result;
    };
    RenameEntry(g, g.Party, g.PartySelected);
    return shown;
  }
  GameFixture f;
  Game& g = *f.game;
};

TEST_F(RenameTest, ConfirmedNameReplacesTheEntry) {
  struct Case {
    std::string typed, expected;
  };
  const std::string sixteen = "ABCDEFGHIJKLMNOP";
  std::string umlauts;  // seventeen two-byte letters
  for (int i = 0; i < 17; ++i) umlauts += "\xC3\x84";
  const Case cases[] = {
      {"Bob", "Bob"},
      {"Second", "Second"},  // duplicates and unchanged names are fine
      {"Leader", "Leader"},
      {"", "T4"},                        // nothing typed: the type's name comes back
      {sixteen, sixteen},                // a full-length name stays whole
      {sixteen + "QRS", sixteen},        // longer input is cut
      {umlauts, umlauts.substr(0, 32)},  // cut after the sixteenth letter, not byte
  };
  for (const Case& c : cases) {
    g.Renamer.NameEd = "left over";
    g.Party.SetString(1, "Second");
    EXPECT_EQ(Rename(c.typed, mrOk), "Second:");
    EXPECT_EQ(g.Party.Strings(1), c.expected) << "typed \"" << c.typed << "\"";
    EXPECT_EQ(g.PartySelected, 1);
    EXPECT_EQ(g.Party.Strings(0), "Leader");
  }
}

TEST_F(RenameTest, AFullNameRefusesTheSeventeenthCharacter) {
  const std::string sixteen = "ABCDEFGHIJKLMNOP";
  NameEdChange(g, sixteen);
  NameEdChange(g, "x" + sixteen);  // typed at the start
  EXPECT_EQ(g.Renamer.NameEd, sixteen) << "the last letter is not pushed out";
  NameEdChange(g, "Axyz" + sixteen.substr(2));  // "B" selected, "xyz" pasted over it
  EXPECT_EQ(g.Renamer.NameEd, "Ax" + sixteen.substr(2));
}

TEST_F(RenameTest, CancelKeepsTheOldNameWhateverWasTyped) {
  Rename("Typed but cancelled", mrCancel);
  EXPECT_EQ(g.Party.Strings(1), "Second");
  Rename("", mrCancel);
  EXPECT_EQ(g.Party.Strings(1), "Second") << "an empty cancelled name does not restore the type";
}

TEST_F(RenameTest, WorksOnAnyPartyList) {
  StringList<TPartyMember> list;
  list.Add("Only", g.Party.Objects(0));
  int selected = 0;
  f.ui.Dialogs[DialogId::Rename] = [&] {
    NameEdChange(g, "Renamed");
    return mrOk;
  };
  RenameEntry(g, list, selected);
  EXPECT_EQ(list.Strings(0), "Renamed");
  EXPECT_EQ(g.Party.Strings(0), "Leader") << "the Party itself is untouched";
  EXPECT_EQ(g.Renamer.OldnameLb, "Only:");
}

}  // namespace
}  // namespace ombrevald
