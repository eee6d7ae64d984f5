// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "game/data/catalogue.h"
#include "game/data/saved_game.h"
#include "game/game.h"
#include "game/pick/pick_party.h"
#include "game/pick/rename.h"
#include "support/scripted_frontend.h"
#include "ui/kit/gallery.h"
#include "ui/pick/name_dialog.h"
#include "ui/pick/pick_party_dialog.h"
#include "ui/ui_helpers.h"

namespace ombrevald {
namespace {

// Drives the party picker and its rename dialog through real Qt widgets, with a scripted front end
// in place of the player's answers, file choices and the rename dialog's launch. Each test builds
// a `PickUi`, then a gallery and a `TPickParty` on its game, and shows the picker either through
// `RunModal`, whose lambda acts while the dialog is open, or through `ShowNonModal`. Clicks and
// keys go in at the widgets, and the checks compare what the widgets show with the state in `game`
// and its `Picker`. Ini entries and preferences that a test relies on must be set before the
// picker is filled.
struct PickUi : testing::ShippedGame {
  // Shows the picker without a modal loop, as a new game would fill it.
  void ShowNonModal(TPickParty& d) {
    // The order matters: the game's picker state is prepared first, and only then does the dialog
    // load its view of it. A test may call this again on the same dialog to refill it after
    // changing a preference.
    PrepareNewParty(game);
    pick_party::FormShow(game);
    d.LoadView();
    d.show();
  }
};

using testing::Child;

// `visualItemRect` gives viewport coordinates, so the click goes to the viewport and not to the
// list widget itself. The row must exist and be scrolled into view, or the centre does not lie on
// a visible item.
void ClickRow(QListWidget* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(row)).center());
}

TEST(PickPartyUi, OpensWithItsControlsAndPlayHandsOverTheParty) {
  PickUi t;
  TGallery gallery;
  TPickParty d(t.game, gallery);
  // One answer is enough: the party below spends 5 of 8 points, so Play asks its question once.
  t.ui.Answers = {true};  // "Go anyway?"
  const int result = testing::RunModal(d, [&] {
    EXPECT_EQ(d.windowTitle(), "Pick Exploring Party");
    // The returned labels are dropped because the lookup by name and type is itself the point
    // here.
    for (const char* name :
         {"Label1", "MagicLb", "StrengthLb", "CharismaLb", "WeightLb", "PointLb", "NoteLb",
          "pmImage", "CurrentLb", "CharPtLb", "Label2", "RemainLb", "MagicIcon", "StrengthIcon",
          "CharismaIcon", "WeightIcon", "PointIcon"})
      Child<QLabel>(d, name);
    EXPECT_EQ(Child<QLabel>(d, "Label1")->text(), "Your party:");
    EXPECT_EQ(Child<QLabel>(d, "Label2")->text(), "Points remaining:");
    EXPECT_EQ(Child<QLabel>(d, "RemainLb")->text(), "8");
    EXPECT_EQ(Child<QLabel>(d, "CurrentLb")->text(), "Knight costs:");
    EXPECT_EQ(Child<QLabel>(d, "CharPtLb")->text(), "5");
    EXPECT_EQ(Child<QLabel>(d, "pmImage")->pixmap().size(), QSize(100, 150));
    QListWidget* types = Child<QListWidget>(d, "CritterTS");
    // A failed `ASSERT` returns from this lambda only, so the checks after `RunModal` still run.
    ASSERT_EQ(types->count(), 10);
    EXPECT_EQ(types->item(0)->text(), "Knight");
    EXPECT_EQ(types->item(9)->text(), "Mongoose");
    QPushButton* play = Child<QPushButton>(d, "DoneBtn");
    EXPECT_EQ(play->text(), "&Play");
    EXPECT_TRUE(play->isDefault());
    // Play is off while the party is empty; the same button is checked again once a Knight has
    // been taken.
    EXPECT_FALSE(play->isEnabled());
    Child<QPushButton>(d, "PickHelpBtn");
    Child<QPushButton>(d, "EditBtn");
    Child<QPushButton>(d, "DeleteBtn");

    // A `QDialog` closes on Escape by default, so this fails if the picker stops overriding that.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible()) << "there is no cancel";

    QTest::mouseClick(Child<QPushButton>(d, "TakeSB"), Qt::LeftButton);
    EXPECT_EQ(Child<QListWidget>(d, "PickListB")->count(), 1);
    // The Knight's cost of 5 comes off the 8 points, which leaves 3 and so triggers the question
    // when Play is clicked.
    EXPECT_EQ(Child<QLabel>(d, "RemainLb")->text(), "3");
    ASSERT_TRUE(play->isEnabled());
    QTest::mouseClick(play, Qt::LeftButton);
  });
  EXPECT_EQ(result, mrOk);
  ASSERT_EQ(t.game.Party.Count(), 1);
  EXPECT_EQ(t.game.Party.Strings(0), "Knight");
  EXPECT_EQ(t.ui.Log.front(), "confirm: You still have points remaining. Go anyway?");
}

TEST(PickPartyUi, ButtonsAndTypesReachTheModel) {
  PickUi t;
  TGallery gallery;
  TPickParty d(t.game, gallery);
  t.ShowNonModal(d);
  auto* list = Child<QListWidget>(d, "PickListB");
  // Row 7 is the Newt. Two of them take the points from 8 to 6, so each costs 1, and removing one
  // below gives 1 back for 7.
  ClickRow(Child<QListWidget>(d, "CritterTS"), 7);
  EXPECT_EQ(t.game.Picker.CritterTSIndex, 7);
  EXPECT_EQ(Child<QLabel>(d, "CurrentLb")->text(), "Newt costs:");
  QPushButton* take = Child<QPushButton>(d, "TakeSB");
  QTest::mouseClick(take, Qt::LeftButton);
  QTest::mouseClick(take, Qt::LeftButton);
  EXPECT_EQ(list->count(), 2);
  EXPECT_EQ(t.game.PointsLeft, 6);
  // The entry just added becomes the current row, which is why Delete can follow without a click
  // in the list.
  EXPECT_EQ(list->currentRow(), 1);

  QTest::mouseClick(Child<QPushButton>(d, "DeleteBtn"), Qt::LeftButton);
  EXPECT_EQ(list->count(), 1);
  EXPECT_EQ(t.game.PointsLeft, 7);
  // One member is still in the party, yet Delete and Play are both off after the removal. Clicking
  // the remaining row is what turns Play on again.
  EXPECT_FALSE(Child<QPushButton>(d, "DeleteBtn")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(d, "DoneBtn")->isEnabled());

  ClickRow(list, 0);
  EXPECT_EQ(t.game.Picker.PickListBIndex, 0);
  EXPECT_TRUE(Child<QPushButton>(d, "DoneBtn")->isEnabled());

  QTest::mouseClick(Child<QPushButton>(d, "PickHelpBtn"), Qt::LeftButton);
  EXPECT_EQ(t.ui.Log.back(), "help: CHOOSING");
}

// Every type the player may buy is in view at once, and after a click on one the arrow
// keys go on stepping through them.
TEST(PickPartyUi, AllTypesInViewAndTheKeysStepThroughThemAfterAClick) {
  PickUi t;
  TGallery gallery;
  TPickParty d(t.game, gallery);
  t.ShowNonModal(d);
  QListWidget* types = Child<QListWidget>(d, "CritterTS");
  ASSERT_EQ(types->count(), 10);
  // Item rectangles and this one share viewport coordinates, so `contains` fails for a row that is
  // even partly scrolled out.
  const QRect view = types->viewport()->rect();
  const QFontMetrics fm(types->font());
  for (int i = 0; i < types->count(); ++i) {
    const QRect at = types->visualItemRect(types->item(i));
    EXPECT_TRUE(view.contains(at)) << types->item(i)->text().toStdString() << " is cut off";
    EXPECT_LE(fm.horizontalAdvance(types->item(i)->text()) + 5, at.width())
        << types->item(i)->text().toStdString();
  }
  EXPECT_FALSE(types->verticalScrollBar()->isVisible());

  // Qt gives keyboard focus only within the active window; without this wait `focusWidget()` could
  // be null further down.
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  // Focus starts on the other list so that the `hasFocus` check proves the click moved it.
  Child<QListWidget>(d, "PickListB")->setFocus();  // the keys were elsewhere
  ClickRow(types, 3);                              // Halfling
  ASSERT_TRUE(types->hasFocus()) << "the click leaves the keys with the types";
  // The steps form one chain, each starting where the last ended: from row 3 to 4, 5, back to 4
  // and 3, then 9 and 0. Reordering them changes the expected labels.
  const std::pair<Qt::Key, const char*> steps[] = {
      {Qt::Key_Down, "Frog costs:"},    {Qt::Key_Right, "Black Cat costs:"},
      {Qt::Key_Up, "Frog costs:"},      {Qt::Key_Left, "Halfling costs:"},
      {Qt::Key_End, "Mongoose costs:"}, {Qt::Key_Home, "Knight costs:"},
  };
  for (auto [key, shown] : steps) {
    // The key goes to whichever widget has focus, as a real one would, so a step that lost the
    // focus shows up as a wrong label.
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(Child<QLabel>(d, "CurrentLb")->text(), shown) << "after key " << key;
  }
}

// The longest name the rename dialog allows shows whole in the party list, which never
// scrolls sideways.
TEST(PickPartyUi, TheLongestNameFitsTheList) {
  PickUi t;
  // W is among the widest letters in a proportional font, so a name made only of it is close to
  // the worst case for width.
  const QString longest(static_cast<qsizetype>(kNameChars), 'W');
  for (int i = 0; i < 8; ++i) {  // more than the list shows at once: its scroll bar shows
    t.ini.WriteString("StartNames", std::to_string(i), longest.toStdString());
    t.ini.WriteString("StartTypes", std::to_string(i), "8");
  }
  TGallery gallery;
  TPickParty d(t.game, gallery);
  t.ShowNonModal(d);
  auto* list = Child<QListWidget>(d, "PickListB");
  ASSERT_EQ(list->count(), 8);
  // The vertical bar takes width from the viewport, so the name is measured against the narrower
  // layout.
  EXPECT_TRUE(list->verticalScrollBar()->isVisible());
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
  const int need = QFontMetrics(list->font()).horizontalAdvance(longest) + 3;
  EXPECT_LE(need, list->viewport()->width());
  EXPECT_LE(need, list->visualItemRect(list->item(0)).width());
}

TEST(PickPartyUi, DragMovesAnEntry) {
  PickUi t;
  const char* names[] = {"Nim", "Fred", "Tom"};
  const char* kinds[] = {"8", "5", "6"};
  for (int i = 0; i < 3; ++i) {
    t.ini.WriteString("StartNames", std::to_string(i), names[i]);
    t.ini.WriteString("StartTypes", std::to_string(i), kinds[i]);
  }
  TGallery gallery;
  TPickParty d(t.game, gallery);
  t.ShowNonModal(d);
  auto* list = Child<QListWidget>(d, "PickListB");
  ASSERT_EQ(list->count(), 3);
  const QPoint third = list->visualItemRect(list->item(2)).center();
  const QPoint first = list->visualItemRect(list->item(0)).center();
  // Press and release on the third row only record the drag's source in `DragIndex`. The drag
  // handlers are then called directly, since a real drag would run its own event loop.
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, third);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, third);
  EXPECT_EQ(t.game.DragIndex, 2);

  EXPECT_TRUE(d.PickListBDragOver(list, first));
  EXPECT_FALSE(d.PickListBDragOver(&d, first)) << "only the list's own entries";
  // Entry 2 dropped on the first row turns Nim, Fred, Tom into Tom, Nim, Fred, and the selection
  // follows the moved entry.
  d.PickListBDragDrop(first);
  EXPECT_EQ(list->item(0)->text(), "Tom");
  EXPECT_EQ(list->item(1)->text(), "Nim");
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(t.game.Picker.PickListB.Strings(0), "Tom");

  // Below the last entry: to the end.
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, first);
  // `first` is a point and not an item, so it now picks up Tom, who sits in the top row.
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, first);
  d.PickListBDragDrop(QPoint(5, list->viewport()->height() - 3));
  EXPECT_EQ(list->item(2)->text(), "Tom");
  EXPECT_EQ(list->currentRow(), 2);

  // Ctrl and an arrow move the selected member a place; at the top it stays.
  for (int i = 0; i < 3; ++i) QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
  // Tom starts at row 2, so three presses go 2, 1, 0 and then 0 again; the third must neither wrap
  // nor lose the selection.
  EXPECT_EQ(t.game.Picker.PickListB.Strings(0), "Tom");
  EXPECT_EQ(list->item(0)->text(), "Tom");
  EXPECT_EQ(list->currentRow(), 0);
  QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(t.game.Picker.PickListB.Strings(1), "Tom");
  // Tom is at row 1 here; the plain arrow takes the selection on to row 2 and leaves him behind.
  QTest::keyClick(list, Qt::Key_Down);  // without Ctrl only the selection moves
  EXPECT_EQ(t.game.Picker.PickListB.Strings(1), "Tom");
  EXPECT_EQ(t.game.Picker.PickListBIndex, 2);
}

TEST(PickPartyUi, TooltipsOnlyWithHints) {
  PickUi t;
  TGallery gallery;
  TPickParty d(t.game, gallery);
  t.game.Prefs.Hints = false;
  t.ShowNonModal(d);
  EXPECT_EQ(Child<QPushButton>(d, "TakeSB")->toolTip(), "");
  // Without hints the picture buttons still say what they do to a screen reader.
  EXPECT_EQ(Child<QPushButton>(d, "TakeSB")->accessibleName(), "Add to party");
  EXPECT_EQ(Child<QPushButton>(d, "DeleteBtn")->accessibleName(), "Remove from party");
  EXPECT_EQ(Child<QPushButton>(d, "EditBtn")->accessibleName(), "Rename party member");
  const char* icons[] = {"MagicIcon", "StrengthIcon", "CharismaIcon", "WeightIcon", "PointIcon"};
  for (const char* icon : icons) EXPECT_EQ(Child<QLabel>(d, icon)->toolTip(), "") << icon;
  // The same dialog is filled a second time, so tooltips have to follow the preference on each
  // fill and not just at construction.
  t.game.Prefs.Hints = true;
  t.ShowNonModal(d);
  // The card's icons say what they stand for.
  const char* meanings[] = {"Magic", "Strength", "Charisma", "Weight", "Points"};
  // `icons` and `meanings` are paired by index and must stay the same length and order.
  for (std::size_t i = 0; i < std::size(icons); ++i)
    EXPECT_TRUE(Child<QLabel>(d, icons[i])->toolTip().startsWith(meanings[i])) << icons[i];
  EXPECT_EQ(Child<QPushButton>(d, "TakeSB")->toolTip(), "Add to party");
  EXPECT_EQ(Child<QPushButton>(d, "DeleteBtn")->toolTip(), "Remove from party");
  EXPECT_EQ(Child<QPushButton>(d, "EditBtn")->toolTip(), "Rename party member");
  EXPECT_EQ(Child<QPushButton>(d, "DoneBtn")->toolTip(), "Close");
}

// The picker can be left: its close box closes it without a party, and Restore... with
// the saved game chosen in the file dialog.
TEST(PickPartyUi, TheCloseBoxAndRestoreLeaveThePicker) {
  PickUi t;
  TGallery gallery;
  TPickParty d(t.game, gallery);
  EXPECT_TRUE(d.windowFlags() & Qt::WindowCloseButtonHint);
  // Closing the window ends the modal run with `mrCancel`, and the game's party must still be
  // empty afterwards.
  EXPECT_EQ(testing::RunModal(d, [&] { d.close(); }), mrCancel);
  EXPECT_TRUE(t.game.Party.Empty());

  QTemporaryDir dir;
  const std::string path = (dir.path() + "/game.cav").toStdString();
  TPartyMember* knight = t.game.NewMember();
  SetUpMember(t.game, kind::Knight, kLoyal, *knight);
  t.game.Party.Add("Knight", knight);
  // A game as one is saved: the party on an explored square with a way on, here out.
  const Square& at = t.game.PartyPosition;
  t.game.Map.SquareFlags(at) = sfExplored | sfUp;
  ASSERT_TRUE(WriteFileViaTemporary(path, EncodeSavedGame(CaptureSavedGame(t.game))));
  // With the live party emptied, the Knight found at the end can only come from the file.
  t.game.Party.Clear();
  t.ui.FileNames = {path};
  auto* restore = Child<QPushButton>(d, "RestoreBtn");
  EXPECT_EQ(restore->text(), "&Restore...");
  EXPECT_EQ(testing::RunModal(d, [&] { restore->click(); }), mrRestored);
  // The picker does not put the loaded game into play itself: it leaves it in `Picker.Restored`
  // and reports `mrRestored`. The assertion guards the dereference that follows.
  ASSERT_TRUE(t.game.Picker.Restored.has_value());
  EXPECT_EQ(t.game.Picker.Restored->Members.at(0).Name, "Knight");
}

TEST(PickPartyUi, RenameButtonOpensTheNameDialog) {
  PickUi t;
  TGallery gallery;
  TPickParty d(t.game, gallery);
  TNameDlg names(t.game, gallery);
  std::function<void()> typing;
  // `typing` is captured by reference and read when the dialog opens, so each part of the test
  // assigns its own script before clicking Edit. An empty `std::function` would throw if called.
  t.ui.Dialogs[DialogId::Rename] = [&] { return testing::RunModal(names, typing); };
  t.ShowNonModal(d);
  QTest::mouseClick(Child<QPushButton>(d, "TakeSB"), Qt::LeftButton);

  typing = [&] {
    EXPECT_EQ(names.windowTitle(), "Change name");
    EXPECT_EQ(Child<QLabel>(names, "Label1")->text(), "New name for");
    EXPECT_EQ(Child<QLabel>(names, "OldnameLb")->text(), "Knight:");
    QLineEdit* ed = Child<QLineEdit>(names, "NameEd");
    EXPECT_EQ(ed->text(), "");
    // The text has 24 characters; the first 16 end with the space after "of", and the remaining 8
    // are refused.
    QTest::keyClicks(ed, "Sir Percival of the Lake");
    EXPECT_EQ(ed->text(), "Sir Percival of ") << "the edit keeps 16 characters";
    QTest::keyClick(ed, Qt::Key_Home);
    // The cursor is at the start, so an edit that pushed the last character out would show an X
    // here.
    QTest::keyClicks(ed, "X");
    EXPECT_EQ(ed->text(), "Sir Percival of ") << "a full name refuses the key";
    EXPECT_EQ(ed->cursorPosition(), 0);
    // Replacing "Sir" frees three places: L, o and r fill them, and the d meets a full name again.
    ed->setSelection(0, 3);
    QTest::keyClicks(ed, "Lord");  // over the selection, then into a full name again
    EXPECT_EQ(ed->text(), "Lor Percival of ");
    EXPECT_EQ(ed->cursorPosition(), 3);
    // The selection gives a typed letter room, so a Q let through would replace "Lor". Without it
    // the full name would refuse the key anyway and the check would prove nothing.
    ed->setSelection(0, 3);
    QTest::keyClick(ed, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(ed->text(), "Lor Percival of ") << "Alt and a letter types nothing";
    names.activateWindow();  // a button's letter works in the active window
    EXPECT_TRUE(QTest::qWaitForWindowActive(&names));
    QTest::keyClick(ed, Qt::Key_O, Qt::AltModifier);  // OK
  };
  // The click returns only after the rename dialog has closed, so the list can be checked straight
  // away.
  QTest::mouseClick(Child<QPushButton>(d, "EditBtn"), Qt::LeftButton);
  auto* list = Child<QListWidget>(d, "PickListB");
  EXPECT_EQ(list->item(0)->text(), "Lor Percival of ");

  typing = [&] {
    // Text is typed before Escape so that a cancel which still applied the name would show in the
    // list.
    QTest::keyClicks(Child<QLineEdit>(names, "NameEd"), "Bors");
    QTest::keyClick(&names, Qt::Key_Escape);
  };
  QTest::mouseClick(Child<QPushButton>(d, "EditBtn"), Qt::LeftButton);
  EXPECT_EQ(list->item(0)->text(), "Lor Percival of ") << "cancelled";
  EXPECT_FALSE(names.isVisible());
}

}  // namespace
}  // namespace ombrevald
