// SPDX-License-Identifier: GPL-3.0-or-later
// Every window with the keyboard alone: Tab walks each dialog's controls in reading order
// and comes back to the first, mnemonics reach their buttons, Ctrl and an arrow reorder
// the party where a drag would, and every control that shows only a picture has a name
// that a screen reader can say, whether button hints are shown or not.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "game/combat/fight.h"
#include "game/game.h"
#include "ui/app/about_box.h"
#include "ui/app/program.h"
#include "ui/cave/mother_window.h"
#include "ui/combat/fight_dialog.h"
#include "ui/encounter/encounter_dialog.h"
#include "ui/pick/name_dialog.h"
#include "ui/pick/pick_party_dialog.h"
#include "ui/scores/prefs_dialog.h"
#include "ui/scores/score_box.h"
#include "ui/ui_helpers.h"

namespace ombrevald {
namespace {

using testing::Child;

// The program with every window, on a copy of the catalogue so that nothing it writes
// stays behind.
struct Windows {
  Windows()
      : program(
            (QFile::copy(QString(OMBREVALD_BIN) + "/denizens.dat", dir.path() + "/denizens.dat"),
             dir.path())) {
    EXPECT_TRUE(program.Start());
  }
  Game& g() { return program.game(); }
  QTemporaryDir dir;
  Program program;
};

// Every control shown and enabled: a remembered party member, a card on each side of the
// exchange with two tabs, a fight under way and a name to type in the high scores.
void EverythingEnabled(Game& g) {
  g.Ini.WriteString("StartNames", "0", "Slippy");
  g.Ini.WriteString("StartTypes", "0", "8");  // a Newt leaves enough for a Knight
  ExchangeModel& x = g.Exchange;
  x.pmCardStackVisible = x.dnCardStackVisible = true;
  x.pmTabs = {"Knight", "Silver Sword"};
  x.dnTabs = {"Troll", "Crown"};
  for (bool ExchangeModel::*on : {&ExchangeModel::BackupBtnEnabled, &ExchangeModel::GreetBtnEnabled,
                                  &ExchangeModel::FightBtnEnabled, &ExchangeModel::UseBtnEnabled,
                                  &ExchangeModel::DropSBEnabled, &ExchangeModel::TakeSBEnabled,
                                  &ExchangeModel::DoneBtnEnabled})
    x.*on = true;
  g.Fight.FightBtnEnabled = g.Fight.ReformBtnEnabled = g.Fight.ExitBtnEnabled = true;
  g.PartyPosition = Square{-1, 0, 0};  // home with a score that enters the table
  g.ScoreBonus = 70;
}

// Runs a window of the program modally through its own Execute; `inside` plays in it.
using Inside = std::function<void(QDialog&)>;
using Runner = std::function<void(Windows&, const Inside&)>;

template <typename Dialog>
Runner Modal(std::function<Dialog*(Windows&)> find) {
  return [find](Windows& w, const Inside& inside) {
    Dialog* d = find(w);
    ASSERT_NE(d, nullptr);
    testing::RunModal(*d, [d, inside] {
      d->activateWindow();  // focus moves between controls only in the active window
      EXPECT_TRUE(QTest::qWaitForWindowActive(d));
      inside(*d);
      d->CloseWith(mrCancel);
    });
  };
}

struct DialogCase {
  const char* name;
  Runner run;
  QStringList chain;  // the reading order of the controls Tab reaches
};

std::vector<DialogCase> Dialogs() {
  return {
      {"party picker",
       Modal<TPickParty>([](Windows& w) { return w.program.PickParty(); }),
       {"CritterTS", "PickListB", "TakeSB", "DeleteBtn", "EditBtn", "DoneBtn", "RestoreBtn",
        "PickHelpBtn"}},
      {"rename",
       Modal<TNameDlg>([](Windows& w) { return w.program.NameDlg(); }),
       {"NameEd", "OKBtn", "CancelBtn"}},
      {"exchange",
       Modal<TEncounter>([](Windows& w) { return w.program.Encounter(); }),
       {"pmTabSet", "BackupBtn", "GreetBtn", "FightBtn", "UseBtn", "EditBtn", "DropSB", "TakeSB",
        "dnTabSet", "PartyListB", "DoneBtn", "ExchangeHelpBtn"}},
      {"fight",
       Modal<TFight>([](Windows& w) { return w.program.Fight(); }),
       {"FightGrid", "BitBtn1", "ExitBtn", "ReformBtn", "FightBtn"}},
      {"high scores",
       Modal<TScoreBox>([](Windows& w) { return w.program.ScoreBox(); }),
       {"ScoreGrid", "ClearBtn", "ScoreHelpBtn", "OKButton"}},
      {"preferences",
       Modal<TPrefsDlg>([](Windows& w) { return w.program.Prefs(); }),
       {"HeightEd", "WidthEd", "StairsEd", "MoraleEd", "RestoreBtn", "HintsCB", "PrefHelpBtn",
        "OKBtn"}},
  };
}

// The name of a control as the chain knows it: a spin box's or a table's editor stands
// for its owner.
QString ChainName(QWidget* w, const QStringList& chain) {
  for (QWidget* at = w; at; at = at->parentWidget())
    if (chain.contains(at->objectName())) return at->objectName();
  return w ? (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName())
           : "nothing";
}

// What the player works in the dialog: buttons, lists, tabs, edits and the fight board.
QSet<QString> Operable(QDialog& d, const QStringList& chain) {
  QSet<QString> names;
  for (QWidget* w : d.findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled()) continue;
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QListWidget*>(w) ||
        qobject_cast<QTabBar*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
        qobject_cast<QLineEdit*>(w) || qobject_cast<FightGridView*>(w))
      names << ChainName(w, chain);
  }
  return names;
}

// Every dialog of the game opens over the middle of the screen.
TEST(Dialogs, EachOpensOverTheMiddleOfTheScreen) {
  for (const DialogCase& c : Dialogs()) {
    SCOPED_TRACE(c.name);
    Windows w;
    EverythingEnabled(w.g());
    c.run(w, [&](QDialog& d) {
      // Within the few pixels a window frame may take.
      const QPoint off = d.frameGeometry().center() - d.screen()->availableGeometry().center();
      EXPECT_LE(off.manhattanLength(), 4) << "off by " << off.x() << ", " << off.y();
    });
  }
}

// Tab visits every enabled control once, in reading order, then comes back to the first;
// Shift+Tab walks the same ring backwards.
TEST(Keyboard, TabWalksEveryDialogInReadingOrder) {
  for (const DialogCase& c : Dialogs()) {
    SCOPED_TRACE(c.name);
    Windows w;
    EverythingEnabled(w.g());
    c.run(w, [&](QDialog& d) {
      QWidget* first = d.findChild<QWidget*>(c.chain.front());
      ASSERT_NE(first, nullptr);
      first->setFocus(Qt::TabFocusReason);
      QStringList chain;  // Tab passes over what is disabled
      for (const QString& name : c.chain)
        if (QWidget* control = d.findChild<QWidget*>(name); control && control->isEnabled())
          chain << name;
      QStringList visited;
      for (int i = 0; i < chain.size(); ++i) {
        visited << ChainName(QApplication::focusWidget(), c.chain);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      }
      EXPECT_EQ(visited.join(" ").toStdString(), chain.join(" ").toStdString());
      EXPECT_EQ(ChainName(QApplication::focusWidget(), c.chain).toStdString(),
                c.chain.front().toStdString())
          << "Tab comes back to the first control";
      for (const QString& name : Operable(d, c.chain))
        EXPECT_TRUE(c.chain.contains(name)) << name.toStdString() << " is out of Tab's reach";
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
      EXPECT_EQ(ChainName(QApplication::focusWidget(), c.chain).toStdString(),
                chain.back().toStdString());
    });
  }
}

Runner RunnerOf(const char* dialog);

// A button that its own press disables hands the keys back to the party list, so that the
// next Space or Enter does not press the button after it (Remove, after the last Add).
TEST(Keyboard, AButtonItsPressDisablesHandsTheKeysBack) {
  Windows w;
  RunnerOf("party picker")(w, [](QDialog& d) {
    auto* add = Child<QPushButton>(d, "TakeSB");
    add->setFocus(Qt::TabFocusReason);
    QTest::keyClick(add, Qt::Key_Space);  // a Knight: 3 points left, too few for another
    ASSERT_FALSE(add->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(d, "PickListB"));
  });
}

Runner RunnerOf(const char* dialog) {
  for (const DialogCase& c : Dialogs())
    if (QString(c.name) == dialog) return c.run;
  ADD_FAILURE() << "no dialog " << dialog;
  return [](Windows&, const Inside&) {};
}

// Says No to every question a pressed button asks.
class NoSayer : public testing::ModalPlayer {
  void Play(QWidget& modal) override {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) box->button(QMessageBox::No)->click();
  }
};

// Alt and the underlined letter press the button wherever the focus is; the letter alone
// presses nothing (in the exchange it is a key of the game's own, or none).
TEST(Keyboard, AltAndTheUnderlinedLetterPressTheButton) {
  NoSayer no;
  const struct {
    const char* dialog;
    const char* button;
    Qt::Key letter;
  } cases[] = {
      {"party picker", "PickHelpBtn", Qt::Key_H}, {"exchange", "DoneBtn", Qt::Key_D},
      {"exchange", "ExchangeHelpBtn", Qt::Key_H}, {"fight", "BitBtn1", Qt::Key_H},
      {"high scores", "ClearBtn", Qt::Key_C},     {"preferences", "RestoreBtn", Qt::Key_R},
      {"preferences", "HintsCB", Qt::Key_B},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dialog) + " " + c.button);
    Windows w;
    EverythingEnabled(w.g());
    RunnerOf(c.dialog)(w, [&](QDialog& d) {
      auto* button = Child<QAbstractButton>(d, c.button);
      ASSERT_NE(button, nullptr);
      QSignalSpy pressed(button, &QAbstractButton::clicked);
      QTest::keyClick(QApplication::focusWidget(), c.letter);
      EXPECT_FALSE(pressed.wait(200)) << "the letter alone";
      QTest::keyClick(QApplication::focusWidget(), c.letter, Qt::AltModifier);
      EXPECT_TRUE(pressed.count() == 1 || pressed.wait(1000));
    });
  }
}

// Plays every window that opens with the keyboard alone, and notes their captions.
class KeyPlayer : public testing::ModalPlayer {
 public:
  QStringList seen;

 private:
  void Play(QWidget& modal) override {
    seen << modal.windowTitle();
    if (seen.size() > 10) {  // the keys went astray: finish by the mouse
      if (seen.size() == 11) ADD_FAILURE() << seen.join(", ").toStdString();
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) box->button(QMessageBox::Yes)->click();
      for (const char* name : {"TakeSB", "DoneBtn"})
        if (auto* b = modal.findChild<QAbstractButton*>(name)) b->click();
      return;
    }
    QWidget* keys = modal.focusWidget() ? modal.focusWidget() : &modal;
    if (modal.objectName() == "PickParty") {
      // From the types over the party list to Add, whose Space adds a Knight; back in the
      // list, Enter plays.
      for (const auto key :
           {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Backtab, Qt::Key_Return}) {
        QTest::keyClick(keys, key);
        keys = modal.focusWidget();
      }
    } else {
      // "Go anyway?": Enter says Yes; the exchange: Escape is Done.
      QTest::keyClick(keys, qobject_cast<TEncounter*>(&modal) ? Qt::Key_Escape : Qt::Key_Return);
    }
  }
};

// A first game by the keyboard alone: the party picked, then Enter on the map opens the
// party's own square as a right click does, but not while another level is shown.
TEST(Keyboard, AGameStartsAndTheMapIsLookedAtWithoutTheMouse) {
  Windows w;
  KeyPlayer player;
  w.program.StartFirstGame();
  EXPECT_EQ(player.seen.join(", ").toStdString(), "Pick Exploring Party, Ombrevald");
  ASSERT_EQ(w.g().Party.Count(), 1);
  EXPECT_EQ(w.g().Party.Strings(0), "Knight");

  TMotherWindow* main = w.program.MotherWindow();
  main->activateWindow();  // Alt and a letter reach the active window only
  QTRY_COMPARE(QApplication::activeWindow(), main);
  QTest::keyClick(main, Qt::Key_2, Qt::AltModifier);
  EXPECT_EQ(main->MapTabs()->currentIndex(), 1) << "Alt+2 shows the second level";
  QTest::keyClick(main, Qt::Key_Return);
  EXPECT_EQ(player.seen.size(), 2) << "nothing to look at on another level";
  QTest::keyClick(main, Qt::Key_1, Qt::AltModifier);
  QTest::keyClick(main, Qt::Key_Return);
  EXPECT_EQ(player.seen.join(", ").toStdString(), "Pick Exploring Party, Ombrevald, Exchange");
}

// The controls that show only a picture: a button without a caption, a picture label.
QStringList Unnamed(QWidget& window) {
  QStringList unnamed;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    bool pictureOnly = false;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      pictureOnly = b->text().isEmpty() && !b->icon().isNull();
    else if (auto* l = qobject_cast<QLabel*>(w))
      pictureOnly = l->text().isEmpty() && !l->pixmap().isNull();
    if (pictureOnly && w->isVisibleTo(&window) && w->accessibleName().isEmpty())
      unnamed << window.objectName() + "/" + w->objectName();
  }
  return unnamed;
}

// Every picture-only control in every window has a name, whether hints are shown or not;
// hints off take the tooltips away but leave the names.
TEST(Keyboard, EveryPictureOnlyControlHasAName) {
  for (const bool hints : {true, false}) {
    SCOPED_TRACE(hints ? "hints on" : "hints off");
    Windows w;
    EverythingEnabled(w.g());
    w.g().Ini.WriteBool("Preferences", "Hints", hints);
    w.g().Prefs.Hints = hints;
    w.g().Picker.ShowHints = w.g().Exchange.ShowHints = w.g().Fight.ShowHints = hints;
    QStringList unnamed = Unnamed(*w.program.MotherWindow());
    for (const DialogCase& c : Dialogs()) c.run(w, [&](QDialog& d) { unnamed << Unnamed(d); });
    Modal<TAboutBox>([](Windows& w) { return w.program.About(); })(
        w, [&](QDialog& d) { unnamed << Unnamed(d); });
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join("\n").toStdString();

    Modal<TEncounter>([](Windows& w) { return w.program.Encounter(); })(w, [&](QDialog& d) {
      auto* greet = Child<QPushButton>(d, "GreetBtn");
      EXPECT_EQ(greet->accessibleName(), "Greet (Spacebar)");
      EXPECT_EQ(greet->toolTip(), hints ? "Greet (Spacebar)" : "");
      EXPECT_EQ(Child<QPushButton>(d, "DoneBtn")->accessibleName(), "")
          << "a caption names its button";
    });
  }
}

}  // namespace
}  // namespace ombrevald
