// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "game/game.h"
#include "game/scores/high_scores.h"
#include "game/scores/preferences.h"
#include "support/scripted_frontend.h"
#include "ui/kit/gallery.h"
#include "ui/scores/prefs_dialog.h"
#include "ui/scores/score_box.h"

namespace ombrevald {
namespace {

// A game with an empty party, a scripted frontend and settings in memory; the dialogs run
// through the scripted frontend as the program runs them.
struct ScoresUi {
  // The game opens its dialogs by id through the frontend; these entries make it run the real Qt
  // dialogs and get their results. The lambdas hold this, so the object must stay where it was
  // built.
  ScoresUi() {
    ui.Dialogs[DialogId::HighScores] = [this] { return scoreBox.Execute(); };
    ui.Dialogs[DialogId::Preferences] = [this] { return prefsDlg.Execute(); };
  }
  // `inside` runs once `dialog` shows; a dialog still open after five seconds is closed,
  // so a broken test fails instead of hanging.
  template <typename Dialog>
  void WhenShown(Dialog& dialog, std::function<void()> inside) {
    // The timer fires once an event loop runs, normally the one the dialog starts, so WhenShown
    // has to be called before the call that opens the dialog. inside is copied, because WhenShown
    // has returned by then, and naming the dialog as context drops the call if the dialog is
    // destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, inside] {
      ASSERT_TRUE(dialog.isVisible());
      dialog.activateWindow();  // focus moves between controls only in the active window
      EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
      inside();
    });
    // This timer is not stopped when the dialog closes in time; it then finds the dialog hidden
    // and returns.
    QTimer::singleShot(5000, &dialog, [&dialog] {
      if (!dialog.isVisible()) return;
      ADD_FAILURE() << dialog.windowTitle().toStdString() << " did not close";
      dialog.CloseWith(mrCancel);
    });
  }
  // Stores N1 with 100 down to N5 with 20. Tests count on the gaps of 20, and the array must have
  // an entry for each of the kScoreRows rows.
  void StoreTable() {
    const char* scores[] = {"100", "80", "60", "40", "20"};
    for (int i = 0; i < kScoreRows; ++i) {
      const std::string key = std::to_string(i + 1);
      ini.WriteString("HighNames", key, "N" + key);
      ini.WriteString("HighScores", key, scores[i]);
    }
  }
  // The default tells a key that is absent from one stored as an empty string.
  std::string Stored(const char* section, const char* key) {
    return ini.ReadString(section, key, "<missing>");
  }

  // Members are built in this order: the game needs ui, random and ini, and the dialogs need the
  // game and the gallery, so what is used must stand before its user.
  testing::ScriptedFrontend ui;
  MemorySettings ini;
  SeededRandom random{1};
  Game game{ui, random, ini};
  TGallery gallery;
  TScoreBox scoreBox{game, gallery};
  TPrefsDlg prefsDlg{game, gallery};
};

// A missing child is reported by name and comes back as null, so a caller can fetch several and
// then assert on them together.
template <typename T>
T* Child(QWidget& parent, const char* name) {
  T* w = parent.findChild<T*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

TEST(ScoreBoxUi, ANameTypedAtTheEndOfAGameReachesTheTable) {
  ScoresUi t;
  t.StoreTable();
  // With -1 as its first number the position counts as a finished game, which opens a row for the
  // name; the tests of a running game use 0 there.
  t.game.PartyPosition = Square{-1, 0, 0};
  // 70 ranks third, below 100 and 80. The rows with 60 and 40 move down one place and the 20 falls
  // off the table.
  t.game.ScoreBonus = 70;
  TScoreBox& box = t.scoreBox;
  t.WhenShown(box, [&] {
    EXPECT_EQ(box.windowTitle(), "High Scores");
    EXPECT_EQ(box.size(), QSize(366, 320));
    for (const char* name : {"OKButton", "ClearBtn", "ScoreHelpBtn"}) Child<QPushButton>(box, name);
    auto* grid = Child<QTableWidget>(box, "ScoreGrid");
    auto* scorePnl = Child<QLabel>(box, "ScorePnl");
    auto* averageLbl = Child<QLabel>(box, "AverageLbl");
    ASSERT_TRUE(grid && scorePnl && averageLbl);
    EXPECT_EQ(grid->columnWidth(0), 250);
    EXPECT_EQ(grid->rowHeight(4), 30);
    EXPECT_TRUE(scorePnl->isVisible());
    EXPECT_EQ(scorePnl->text(), "Score this game: 70");
    EXPECT_EQ(averageLbl->text(),
              "Average: 70 over 1 game. Your exploits will be compared to those of ORPHEUS.");
    // Grid rows count from 0 and stored keys from 1, so the new row 2 is key "3", and N3 now
    // stands in row 3.
    EXPECT_EQ(grid->item(2, 1)->text(), "70");
    EXPECT_EQ(grid->item(3, 0)->text(), "N3");

    QLineEdit* editor = box.Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(editor->text(), "Player");
    EXPECT_EQ(editor->selectedText(), "Player") << "ready to be typed over";
    QTest::keyClicks(editor, "Zo");
    // The letter is sent as an event that carries its text, without a key code of its own.
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString::fromUtf8("\u00eb"),
                        Qt::NoModifier);
    // "Zoë" has 3 characters, " the" makes 7, " Bold" 12 and " and" 16, so " Brave" is refused.
    // Characters count here, not bytes: in UTF-8 this name takes 17.
    QTest::keyClicks(editor, " the Bold and Brave");
    EXPECT_EQ(editor->text(), QString::fromUtf8("Zo\u00eb the Bold and"))
        << "16 characters at most";
    QTest::keyClick(editor, Qt::Key_Backspace);
    // The backspace left 15 characters, so "D" is the sixteenth and "!" is refused.
    QTest::keyClicks(editor, "D!");
    EXPECT_EQ(editor->text(), QString::fromUtf8("Zo\u00eb the Bold anD"));
    editor->setSelection(0, 3);
    // "C" replaces the three selected characters, leaving 14; "h" and "l" fill the name to 16 and
    // the "o" no longer fits.
    QTest::keyClicks(editor, "Chlo");  // over the selection, then into a full name again
    EXPECT_EQ(editor->text(), "Chl the Bold anD");
    QTest::keyClick(editor, Qt::Key_Return);
  });
  // Does not return until the dialog has closed, so the checks inside the lambda run during this
  // call and the table is stored by the time it ends.
  RecordAndShowScores(t.game);
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(t.Stored("HighNames", "3"), "Chl the Bold anD");
  EXPECT_EQ(t.Stored("HighScores", "3"), "70");
  EXPECT_EQ(t.Stored("HighNames", "5"), "N4");
}

TEST(ScoreBoxUi, DuringAGameTheTableIsOnlyShown) {
  ScoresUi t;
  t.StoreTable();
  t.game.PartyPosition = Square{0, 1, 1};
  TScoreBox& box = t.scoreBox;
  t.WhenShown(box, [&] {
    EXPECT_FALSE(Child<QLabel>(box, "ScorePnl")->isVisible());
    EXPECT_EQ(box.Editor(), nullptr);
    auto* grid = Child<QTableWidget>(box, "ScoreGrid");
    // An item view takes its mouse events in its viewport, and visualItemRect answers in the
    // viewport's coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(1, 0)).center());
    EXPECT_EQ(grid->currentItem(), nullptr) << "no cell can be selected";
    QTest::mouseClick(Child<QPushButton>(box, "ScoreHelpBtn"), Qt::LeftButton);
    box.close();  // the window's close box
  });
  Highscores1Click(t.game);
  EXPECT_EQ(t.ui.Log.back(), "help: SCORING");
  EXPECT_EQ(t.Stored("HighNames", "2"), "N2") << "written back unchanged";
  EXPECT_EQ(t.Stored("HighScores", "5"), "20");
  EXPECT_FALSE(t.ini.HasSection("Average")) << "looking records no game";
}

TEST(ScoreBoxUi, ClearAllAsksThenClosesWithAnEmptyTable) {
  ScoresUi t;
  t.StoreTable();
  // Creates the Average section, so that its absence at the end is the work of the clearing.
  RecordGame(t.game, 50);
  // Used up in order: the first click on ClearBtn is answered No, the second Yes.
  t.ui.Answers = {false, true};
  t.WhenShown(t.scoreBox, [&] {
    Child<QPushButton>(t.scoreBox, "ClearBtn")->click();
    EXPECT_TRUE(t.scoreBox.isVisible()) << "No keeps the table";
    EXPECT_EQ(t.Stored("HighScores", "1"), "100");
    Child<QPushButton>(t.scoreBox, "ClearBtn")->click();
  });
  EXPECT_EQ(t.scoreBox.Execute(), mrOk);
  EXPECT_FALSE(t.ini.HasSection("Average"));
  // The value is empty and not "<missing>": clearing keeps the keys and blanks what they hold.
  EXPECT_EQ(t.Stored("HighNames", "1"), "");
  EXPECT_EQ(t.Stored("HighScores", "1"), "");
}

TEST(ScoreBoxUi, AnEmptyTableShowsItsHeadingsAndAFilledOneItsFirstRow) {
  ScoresUi t;
  t.game.PartyPosition = Square{0, 1, 1};
  TScoreBox& box = t.scoreBox;
  // An empty list stands for a hidden header. A child of a closed window never counts as visible,
  // so this has to run while the box is open; seen keeps the result for afterwards.
  auto headings = [&] {
    auto* grid = Child<QTableWidget>(box, "ScoreGrid");
    QStringList shown;
    if (grid && grid->horizontalHeader()->isVisible())
      for (int col = 0; col < 2; ++col) shown << grid->horizontalHeaderItem(col)->text();
    return shown;
  };
  QStringList seen;
  t.WhenShown(box, [&] {
    seen = headings();
    box.CloseWith(mrOk);
  });
  Highscores1Click(t.game);
  EXPECT_EQ(seen, QStringList({"Name", "Score"}));

  t.StoreTable();
  // The same box is shown a second time, so the headings must be decided at each showing and not
  // once when it is built.
  t.WhenShown(box, [&] {
    seen = headings();
    auto* grid = Child<QTableWidget>(box, "ScoreGrid");
    EXPECT_EQ(grid->visualItemRect(grid->item(0, 0)).top(), 0) << "the first row at the top";
    box.CloseWith(mrOk);
  });
  Highscores1Click(t.game);
  EXPECT_EQ(seen, QStringList()) << "the headings go once a row is filled";
}

TEST(PrefsDlgUi, OpensWithItsControlsAsDesigned) {
  ScoresUi t;
  TPrefsDlg& d = t.prefsDlg;
  t.WhenShown(d, [&] {
    EXPECT_EQ(d.windowTitle(), "Preferences");
    EXPECT_EQ(d.size(), QSize(363, 318));
    EXPECT_EQ(Child<QGroupBox>(d, "DimensionsGB")->title(), "Variables");
    EXPECT_TRUE(Child<QCheckBox>(d, "HintsCB")->isChecked());
    auto* ok = Child<QPushButton>(d, "OKBtn");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_TRUE(ok->font().bold());
    EXPECT_TRUE(ok->hasFocus());
    // The captions as designed, with a letter for Alt.
    EXPECT_EQ(Child<QPushButton>(d, "RestoreBtn")->text(), "&Restore defaults");
    EXPECT_EQ(Child<QCheckBox>(d, "HintsCB")->text(), "&Button hints");
    // Bounds, step, the most characters the field takes, and the value it starts with.
    struct Spin {
      const char* name;
      int min, max, step, chars, value;
    };
    for (const Spin& s :
         {Spin{"HeightEd", 5, 30, 1, 2, 10}, Spin{"WidthEd", 5, 30, 1, 2, 10},
          Spin{"StairsEd", 1, 10, 1, 2, 6}, Spin{"MoraleEd", 100, 999, 10, 3, 350}}) {
      auto* ed = Child<QSpinBox>(d, s.name);
      if (!ed) continue;
      // Compared as one vector, so a mismatch prints all four numbers of the field together.
      EXPECT_EQ(std::vector<int>({ed->minimum(), ed->maximum(), ed->singleStep(), ed->value()}),
                std::vector<int>({s.min, s.max, s.step, s.value}))
          << s.name;
      // A spin box keeps its text in a QLineEdit child, which is found here by its type.
      EXPECT_EQ(ed->findChild<QLineEdit*>()->maxLength(), s.chars) << s.name;
    }
    for (const char* label : {"Label1", "Label2", "Label4", "Label5"}) Child<QLabel>(d, label);
    QTest::mouseClick(Child<QPushButton>(d, "PrefHelpBtn"), Qt::LeftButton);
    d.close();
  });
  // Closing the window by its close box counts as a cancel.
  EXPECT_EQ(d.Execute(), mrCancel);
  EXPECT_EQ(t.ui.Log.back(), "help: PREFERENCES");
}

TEST(PrefsDlgUi, TypedValuesAreClampedAndOkStoresThem) {
  ScoresUi t;
  TPrefsDlg& d = t.prefsDlg;
  t.WhenShown(d, [&] {
    auto* height = Child<QSpinBox>(d, "HeightEd");
    auto* width = Child<QSpinBox>(d, "WidthEd");
    auto* morale = Child<QSpinBox>(d, "MoraleEd");
    height->setFocus();
    height->selectAll();
    QTest::keyClicks(height, "45");
    // The preferences follow the typing at once, already clamped: 45 counts as 30 before the focus
    // has left the field.
    EXPECT_EQ(t.game.Prefs.Height, 30);
    width->setFocus();  // the height loses the focus: its text shows its value
    EXPECT_EQ(height->text(), "30");
    width->selectAll();
    QTest::keyClick(width, Qt::Key_Backspace);
    EXPECT_EQ(t.game.Prefs.Width, 5) << "an empty text counts as the lower bound";
    morale->setFocus();
    // One step up from 350 is 10 more, hence the 360 expected below.
    QTest::keyClick(morale, Qt::Key_Up);
    EXPECT_EQ(t.game.Prefs.Morale, 360);
    Child<QCheckBox>(d, "HintsCB")->click();
    // Letters are refused, and Alt with a letter never reaches the field.
    auto* stairs = Child<QSpinBox>(d, "StairsEd");
    stairs->setFocus();
    QTest::keyClicks(stairs, "x");
    QTest::keyClick(stairs, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(stairs->text(), "6");
    QTest::keyClick(stairs, Qt::Key_O, Qt::AltModifier);  // OK
  });
  PrefsMIClick(t.game);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(t.Stored("Preferences", "Hints"), "0");
  EXPECT_EQ(t.Stored("Variables", "Height"), "30");
  EXPECT_EQ(t.Stored("Variables", "Width"), "5");
  EXPECT_EQ(t.Stored("Variables", "Stairs"), "6");
  EXPECT_EQ(t.Stored("Variables", "Morale"), "360");
  // Width was left with an empty text; the field now shows the 5 that it counted as.
  EXPECT_EQ(Child<QSpinBox>(d, "WidthEd")->text(), "5");
}

TEST(PrefsDlgUi, CancelKeepsTheStoredValuesEvenAfterRestoreDefaults) {
  ScoresUi t;
  t.ini.WriteInteger("Variables", "Height", 20);
  t.ini.WriteBool("Preferences", "Hints", false);
  // Loads the preferences from the settings once more, because the game was built before these two
  // values were stored.
  PrefsFormCreate(t.game);
  TPrefsDlg& d = t.prefsDlg;
  // One dialog object serves all three showings, so these pointers stay good throughout the test.
  auto* height = Child<QSpinBox>(d, "HeightEd");
  auto* hints = Child<QCheckBox>(d, "HintsCB");

  t.WhenShown(d, [&] {
    EXPECT_EQ(height->value(), 20);
    EXPECT_FALSE(hints->isChecked());
    height->setValue(25);
    hints->click();
    d.close();
  });
  PrefsMIClick(t.game);
  EXPECT_EQ(t.game.Prefs.Height, 20) << "a cancel returns to the stored value";
  EXPECT_FALSE(t.game.Prefs.Hints);

  // Restore defaults shows them; Escape cancels, and cave.ini keeps what it held.
  t.WhenShown(d, [&] {
    EXPECT_EQ(height->value(), 20);
    EXPECT_FALSE(hints->isChecked());
    Child<QPushButton>(d, "RestoreBtn")->click();
    // Restoring fills the fields only: the height goes from 20 back to its default 10, while the
    // settings still hold 20 until OK.
    EXPECT_EQ(height->value(), 10);
    EXPECT_FALSE(hints->isChecked()) << "the hints as stored";
    EXPECT_EQ(t.Stored("Variables", "Height"), "20") << "nothing stored before OK";
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  PrefsMIClick(t.game);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(t.Stored("Variables", "Height"), "20");
  EXPECT_EQ(t.game.Prefs.Height, 20);

  t.WhenShown(d, [&] {
    // The restore cancelled before has left nothing in the field, which starts from the stored 20
    // again.
    EXPECT_EQ(height->value(), 20);
    Child<QPushButton>(d, "RestoreBtn")->click();
    QTest::mouseClick(Child<QPushButton>(d, "OKBtn"), Qt::LeftButton);
  });
  PrefsMIClick(t.game);
  EXPECT_EQ(t.Stored("Variables", "Height"), "10");
  // The test itself stored no morale; after OK the whole group must be there, not only the height
  // that changed.
  EXPECT_EQ(t.Stored("Variables", "Morale"), "350");
}

}  // namespace
}  // namespace ombrevald
