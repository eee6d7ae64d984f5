// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scores/preferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "support/game_fixture.h"

namespace ombrevald {
namespace {

using testing::GameFixture;

// In-memory settings that keep the order of the writes and erasures.
class RecordingSettings : public MemorySettings {
 public:
  // The fixture writes booleans and integers through WriteBool and WriteInteger, and these arrive
  // here as strings, so a false is logged as "Preferences/Hints=0". A write the base class turns
  // down is not logged, so the list holds only what was really stored.
  bool WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override {
    bool ok = MemorySettings::WriteString(section, key, value);
    if (ok) Written.push_back(section + "/" + key + "=" + value);
    return ok;
  }
  // Erasures go into the same list as writes, so one comparison can show that a section was erased
  // before its keys were written again.
  bool EraseSection(const std::string& section) override {
    bool ok = MemorySettings::EraseSection(section);
    if (ok) Written.push_back("erase " + section);
    return ok;
  }
  std::vector<std::string> Written;
};

class PreferencesTest : public ::testing::Test {
 protected:
  GameFixture f;
  RecordingSettings ini;
  // Built from references to the two members above, so it must stay declared after them.
  Game g{f.ui, *f.random, ini};

  // Fills the settings only, not g.Prefs: a test must call PrefsFormCreate to load the values. The
  // log is emptied at the end, so later checks see only what the code under test writes.
  void Store(bool hints, int height, int width, int stairs, int morale) {
    ini.WriteBool("Preferences", "Hints", hints);
    ini.WriteInteger("Variables", "Height", height);
    ini.WriteInteger("Variables", "Width", width);
    ini.WriteInteger("Variables", "Stairs", stairs);
    ini.WriteInteger("Variables", "Morale", morale);
    ini.Written.clear();
  }
  void ExpectPrefs(bool hints, int height, int width, int stairs, int morale) {
    EXPECT_EQ(g.Prefs.Hints, hints);
    EXPECT_EQ(g.Prefs.Height, height);
    EXPECT_EQ(g.Prefs.Width, width);
    EXPECT_EQ(g.Prefs.Stairs, stairs);
    EXPECT_EQ(g.Prefs.Morale, morale);
  }
};

TEST_F(PreferencesTest, WithoutCaveIniTheDefaultsShow) {
  // Each value differs from its default, so a field that PrefsFormCreate failed to set would show.
  g.Prefs = PrefsModel{false, 20, 20, 2, 500};
  PrefsFormCreate(g);
  ExpectPrefs(true, 10, 10, 6, 350);
  EXPECT_TRUE(ini.Written.empty()) << "starting writes nothing";
}

TEST_F(PreferencesTest, StoredValuesComeBackWithinTheirBounds) {
  Store(false, 20, 7, 3, 505);
  PrefsFormCreate(g);
  ExpectPrefs(false, 20, 7, 3, 505);

  ini.WriteString("Preferences", "Hints", "no");  // not a Boolean: the default
  ini.WriteString("Variables", "Height", "45");
  ini.WriteString("Variables", "Width", "abc");  // not a number: the default
  ini.WriteString("Variables", "Stairs", "0");
  ini.WriteString("Variables", "Morale", "5000");
  PrefsFormCreate(g);
  // A number out of bounds goes to the nearer bound (45 to 30, 0 to 1, 5000 to 999), while
  // unreadable text gives the default: Width becomes 10, neither the 7 loaded before nor the lower
  // bound 5.
  ExpectPrefs(true, 30, 10, 1, 999);
}

TEST_F(PreferencesTest, SpinEditClamping) {
  struct Case {
    PrefsVar var;
    const char* text;
    int value;
  };
  // Typed text differs from stored text here: with no number in it, it gives the lower bound, not
  // the default. So "ab" as a height gives 5, where an unreadable stored height would give 10.
  const Case cases[] = {
      {PrefsVar::Height, "45", 30},   {PrefsVar::Height, "", 5},
      {PrefsVar::Height, "ab", 5},    {PrefsVar::Height, "4", 5},
      {PrefsVar::Height, "20", 20},   {PrefsVar::Height, "-9", 5},
      {PrefsVar::Width, "30", 30},    {PrefsVar::Width, "31", 30},
      {PrefsVar::Width, "5", 5},      {PrefsVar::Stairs, "0", 1},
      {PrefsVar::Stairs, "11", 10},   {PrefsVar::Stairs, "", 1},
      {PrefsVar::Morale, "99", 100},  {PrefsVar::Morale, "1000", 999},
      {PrefsVar::Morale, "355", 355}, {PrefsVar::Morale, "x", 100},
  };
  for (const auto& c : cases) {
    PrefsEdChange(g, c.var, c.text);
    EXPECT_EQ(PrefsValue(g.Prefs, c.var), c.value)
        << BoundsOf(c.var).Key << " typed \"" << c.text << "\"";
  }
}

TEST_F(PreferencesTest, OkWritesTheFiveKeysInOrderAndKeepsTheValues) {
  PrefsFormCreate(g);
  // Plays the user: PrefsMIClick runs it as the dialog, and the returned value is the button that
  // closed it. It must be set before the click.
  f.ui.Dialogs[DialogId::Preferences] = [&] {
    HintsCBClick(g, false);
    PrefsEdChange(g, PrefsVar::Height, "45");
    PrefsEdChange(g, PrefsVar::Width, "");
    PrefsEdChange(g, PrefsVar::Stairs, "2");
    PrefsEdChange(g, PrefsVar::Morale, "500");
    return mrOk;
  };
  PrefsMIClick(g);
  // The values are stored as clamped, not as typed: "45" is written as 30 and the empty width as
  // 5.
  EXPECT_EQ(ini.Written, (std::vector<std::string>{"Preferences/Hints=0", "Variables/Height=30",
                                                   "Variables/Width=5", "Variables/Stairs=2",
                                                   "Variables/Morale=500"}));
  ExpectPrefs(false, 30, 5, 2, 500);

  // The next start of the program reads them back.
  g.Prefs = PrefsModel{};
  PrefsFormCreate(g);
  ExpectPrefs(false, 30, 5, 2, 500);
}

TEST_F(PreferencesTest, CancelReturnsToTheStoredValues) {
  Store(false, 20, 12, 4, 400);
  PrefsFormCreate(g);
  // Any edit changes g.Prefs at once, so leaving without OK has to put the stored values back. The
  // result 0 must act like a cancel, and the second round starts from what the first one put back.
  for (int result : {mrCancel, 0}) {
    f.ui.Dialogs[DialogId::Preferences] = [&] {
      HintsCBClick(g, true);
      PrefsEdChange(g, PrefsVar::Morale, "900");
      PrefsEdChange(g, PrefsVar::Height, "6");
      return result;
    };
    PrefsMIClick(g);
    ExpectPrefs(false, 20, 12, 4, 400);
    EXPECT_TRUE(ini.Written.empty()) << "result " << result;
  }
}

TEST_F(PreferencesTest, RestoreDefaultsOnlyShowsTheDefaultsUntilOk) {
  Store(false, 20, 12, 4, 400);
  ini.WriteString("Variables", "Old", "1");  // a key no dialog writes
  // The extra key was logged after Store had emptied the list.
  ini.Written.clear();
  PrefsFormCreate(g);

  // Restore defaults, then a cancel: cave.ini and the values of this run stay as stored.
  f.ui.Dialogs[DialogId::Preferences] = [&] {
    HintsCBClick(g, true);
    RestoreBtnClick(g);
    // Hints were just set to true, which is also their default, so false here can only be the
    // stored value.
    ExpectPrefs(false, 10, 10, 6, 350);  // the hints as stored
    return mrCancel;
  };
  PrefsMIClick(g);
  EXPECT_TRUE(ini.Written.empty());
  // The fallback of 0 would come back if the section had been erased despite the cancel.
  EXPECT_EQ(ini.ReadInteger("Variables", "Height", 0), 20);
  ExpectPrefs(false, 20, 12, 4, 400);
  g.Prefs = PrefsModel{};
  PrefsFormCreate(g);  // the next start of the program
  ExpectPrefs(false, 20, 12, 4, 400);

  // Restore defaults, then OK: the section starts afresh with the defaults.
  f.ui.Dialogs[DialogId::Preferences] = [&] {
    RestoreBtnClick(g);
    return mrOk;
  };
  PrefsMIClick(g);
  // The erasure has to come first, or it would take the new values with it. Only "Variables" is
  // erased; "Preferences" is just overwritten.
  EXPECT_EQ(ini.Written, (std::vector<std::string>{"erase Variables", "Preferences/Hints=0",
                                                   "Variables/Height=10", "Variables/Width=10",
                                                   "Variables/Stairs=6", "Variables/Morale=350"}));
  EXPECT_FALSE(ini.Has("Variables", "Old"));

  // A Restore defaults confirmed or cancelled is done with: the next OK erases nothing.
  for (int result : {mrOk, mrCancel}) {
    f.ui.Dialogs[DialogId::Preferences] = [&] {
      RestoreBtnClick(g);
      return result;
    };
    PrefsMIClick(g);
    // Drops what the first dialog logged, its own erasure after mrOk included, so that only the
    // plain OK below is judged.
    ini.Written.clear();
    f.ui.Dialogs[DialogId::Preferences] = [] { return mrOk; };
    PrefsMIClick(g);
    // Stops the test here if nothing was written, since front() on an empty vector is undefined. A
    // restore still pending would put "erase Variables" first.
    ASSERT_FALSE(ini.Written.empty());
    EXPECT_EQ(ini.Written.front(), "Preferences/Hints=0") << "after result " << result;
  }
}

TEST_F(PreferencesTest, FailedWritesAreReported) {
  ini.FailWrites = true;
  for (bool restore : {false, true}) {
    // A cause of its own each time: a cause already told is not told again.
    ini.FailReason = restore ? "Read-only file system" : "Permission denied";
    f.ui.Messages.clear();
    f.ui.Dialogs[DialogId::Preferences] = [&] {
      if (restore) RestoreBtnClick(g);
      EXPECT_TRUE(f.ui.Messages.empty()) << "Restore defaults writes nothing";
      return mrOk;
    };
    PrefsMIClick(g);
    const std::string told =
        "Scores and preferences cannot be saved in cave.ini: " + ini.FailReason +
        "; the game goes on.";
    // One OK saves five keys, yet a failure is told in a single message, with or without a restore
    // before it.
    EXPECT_EQ(f.ui.Messages, std::vector<std::string>{told});
    EXPECT_EQ(f.ui.Log.back(), "error: " + told);
  }
}

TEST_F(PreferencesTest, HelpOpensItsTopic) {
  PrefHelpBtnClick(g);
  EXPECT_EQ(f.ui.Log, std::vector<std::string>{"help: PREFERENCES"});
}

}  // namespace
}  // namespace ombrevald
