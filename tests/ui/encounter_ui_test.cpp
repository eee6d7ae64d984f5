// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

#include "game/encounter/exchange.h"
#include "game/encounter/exchange_model.h"
#include "game/game.h"
#include "support/encounter_fixture.h"
#include "ui/app/program.h"
#include "ui/combat/fight_dialog.h"
#include "ui/encounter/encounter_dialog.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gallery.h"
#include "ui/ui_helpers.h"

namespace ombrevald {
namespace {

// A party of a Knight (the Leader) and an Elf who joined on the way, on square (1, 2, 2)
// which it entered from the west.
struct ExchangeUi : testing::EncounterFixture {
  // The order of joining gives the places the tests rely on: Arthur is member 0 and Elwyn member
  // 1.
  ExchangeUi() {
    Member(kind::Knight, {}, "Arthur");
    Member(kind::Elf, {}, "Elwyn")->Loyalty = kJoined;
    g.PartySelected = 0;
  }
  // The dialog shown, without a modal loop, for an encounter the rules opened.
  void Show(TEncounter& d) {
    // The view is filled before the window appears, so its first painting already has the game's
    // state. Unlike a modal run, show() returns at once and the test goes on.
    d.LoadView();
    d.show();
  }
};

using testing::Child;
using testing::PaintCounter;
using testing::RunModal;

// A card as a rule would fill it.
CardView Card(const char* magic, const char* note, int kind, std::uint32_t colour, bool hide) {
  // Only the magic, the note, the kind, the colour and the hide flag vary. The other numbers are
  // fixed, and tests compare against them, such as the 5 for points.
  CardView v;
  v.MagicLb = magic;
  v.StrengthLb = "4";
  v.CharismaLb = "1";
  v.WeightLb = "8";
  v.PointLb = "5";
  v.NoteLb = note;
  v.ImageKind = kind;
  v.Color = colour;
  v.HideInFront = hide;
  return v;
}

// Both cards up: a belonging on the party's side, a creature on the other.
void TwoCards(ExchangeModel& m) {
  // This changes the model alone. The dialog shows none of it until its next LoadView.
  m.pmCardStackVisible = true;
  m.dnCardStackVisible = true;
  m.pmTabs = {"Knight", "Silver Sword", "Jewels"};
  m.pmTabIndex = 1;
  m.dnTabs = {"Troll", "Crown"};
  m.dnTabIndex = 0;
  m.pmView = Card("0", "More strength for any fighter", 23, bgr::Aqua, true);
  m.dnView = Card("3", "Big, dim and greedy.", 34, bgr::Silver, false);
}

TEST(ExchangeUi, OpensWithItsLayoutAndClosesOnlyWhenTheGameSays) {
  ExchangeUi t;
  TGallery gallery;
  TEncounter d(t.g, gallery);
  // The checks run while the dialog is in its modal loop, and the value handed to CloseWith comes
  // back as the result.
  const int result = RunModal(d, [&] {
    EXPECT_EQ(d.windowTitle(), "Exchange");
    EXPECT_EQ(d.size(), QSize(590, 448));
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    const struct {
      const char* name;
      QRect at;
    } places[] = {
        {"pmCardStack", {5, 5, 250, 263}},
        {"dnCardStack", {320, 5, 250, 263}},
        {"ButtonPnl", {266, 9, 43, 285}},
        {"PartyListB", {38, 273, 189, 160}},
        {"MessagePnl", {360, 296, 185, 41}},
        {"DoneBtn", {265, 375, 112, 50}},
        {"ExchangeHelpBtn", {432, 375, 112, 50}},
        {"BackupBtn", {3, 5, 36, 36}},
        {"GreetBtn", {3, 45, 36, 36}},
        {"FightBtn", {3, 84, 36, 36}},
        {"UseBtn", {3, 124, 36, 36}},
        {"EditBtn", {3, 164, 36, 36}},
        {"DropSB", {3, 203, 36, 36}},
        {"TakeSB", {3, 243, 36, 36}},
        {"pmTopCard", {0, 0, 250, 243}},
        {"dnTopCard", {0, 0, 250, 243}},
        {"pmHidePnl", {1, 1, 150, 68}},
        {"HidePnl", {1, 1, 150, 68}},
        {"pmTabSet", {0, 240, 251, 23}},
        {"dnTabSet", {0, 239, 250, 24}},
        {"Panel2", {132, 73, 112, 162}},
        {"Panel1", {132, 73, 112, 162}},
        {"pmImage", {6, 6, 100, 150}},
        {"dnImage", {6, 6, 100, 150}},
        {"pmMagicIcon", {22, 12, 32, 32}},
        {"dnPointIcon", {202, 12, 32, 32}},
        {"pmWeightLb", {156, 50, 34, 20}},
        {"dnPointLb", {194, 50, 39, 20}},
        {"pmNoteLb", {13, 104, 108, 121}},
        {"dnNoteLb", {13, 104, 108, 105}},
    };
    // A geometry is relative to the widget's parent, which is why both top cards sit at 0, 0
    // although their stacks stand 315 pixels apart. A widget that is not found is passed over
    // instead of dereferenced.
    for (const auto& p : places)
      if (QWidget* w = Child<QWidget>(d, p.name)) {
        EXPECT_EQ(w->geometry(), p.at) << p.name;
      }
    // Looked up by name and type only; their places are not pinned.
    for (const char* name :
         {"pmStrengthLb", "pmCharismaLb", "pmPointLb", "dnMagicLb", "dnStrengthLb", "dnCharismaLb",
          "dnWeightLb", "pmStrengthIcon", "pmCharismaIcon", "pmWeightIcon", "pmPointIcon",
          "dnMagicIcon", "dnStrengthIcon", "dnCharismaIcon", "dnWeightIcon"})
      Child<QLabel>(d, name);
    QPushButton* done = Child<QPushButton>(d, "DoneBtn");
    EXPECT_EQ(done->text(), "&Done");
    EXPECT_TRUE(done->isDefault());
    EXPECT_EQ(Child<QPushButton>(d, "ExchangeHelpBtn")->text(), "&Help");
    // The search goes through all descendants, so a button added later without a picture fails
    // here too.
    for (QPushButton* b : d.findChildren<QPushButton*>())
      EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString() << " has a picture";
    EXPECT_EQ(Child<QLabel>(d, "pmMagicIcon")->pixmap().isNull(), false);
    // Keys typed by the player arrive at the party list first, and the key tests below send theirs
    // to it for that reason.
    EXPECT_EQ(d.focusWidget(), Child<QListWidget>(d, "PartyListB"));

    // Neither the window's close nor Alt+F4 closes it.
    EXPECT_FALSE(d.close());
    // The key is delivered straight to the dialog, with no window manager taking part, so this
    // tests the dialog's own handling.
    QTest::keyClick(&d, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(d.isVisible());
    // The refused attempts above leave the loop running; this call is what ends it.
    d.CloseWith(mrWithdraw);
  });
  EXPECT_EQ(result, mrWithdraw);
  d.CloseWith(mrOk);  // a closed dialog stays closed
  EXPECT_FALSE(d.isVisible());
}

TEST(ExchangeUi, DrawsTheModel) {
  ExchangeUi t;
  TGallery gallery;
  TEncounter d(t.g, gallery);
  // A reference into the game, not a copy: what the test writes through it is what the next
  // LoadView reads.
  ExchangeModel& m = t.g.Exchange;
  TwoCards(m);
  m.MessageVisible = true;
  m.Message = "(Wary)";
  t.g.PartySelected = 1;
  d.LoadView();
  d.show();

  auto* list = Child<QListWidget>(d, "PartyListB");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "Arthur");
  EXPECT_EQ(list->item(1)->text(), "Elwyn");
  EXPECT_EQ(list->currentRow(), 1);

  QTabBar* pmTabs = Child<QTabBar>(d, "pmTabSet");
  ASSERT_EQ(pmTabs->count(), 3);
  EXPECT_EQ(pmTabs->tabText(2), "Jewels");
  EXPECT_EQ(pmTabs->currentIndex(), 1);
  EXPECT_EQ(Child<QTabBar>(d, "dnTabSet")->tabText(1), "Crown");

  EXPECT_EQ(Child<QLabel>(d, "pmMagicLb")->text(), "0");
  EXPECT_EQ(Child<QLabel>(d, "dnMagicLb")->text(), "3");
  EXPECT_EQ(Child<QLabel>(d, "dnPointLb")->text(), "5");
  EXPECT_EQ(Child<QLabel>(d, "dnNoteLb")->text(), "Big, dim and greedy.");
  EXPECT_EQ(Child<QLabel>(d, "dnImage")->pixmap().size(), QSize(100, 150));
  const auto colour = [&](const char* name) {
    return Child<QWidget>(d, name)->palette().color(QPalette::Window);
  };
  // The model's colours hold blue in the high byte and red in the low one. In $FFFF00 blue and
  // green are FF and red is 00, which QColor takes as 00, FF, FF.
  EXPECT_EQ(colour("pmTopCard"), QColor(0x00, 0xFF, 0xFF)) << "aqua, from $FFFF00";
  EXPECT_EQ(colour("pmHidePnl"), QColor(0x00, 0xFF, 0xFF));
  EXPECT_EQ(colour("dnTopCard"), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_TRUE(pmTabs->styleSheet().contains("#00ffff")) << "the selected tab in the card's colour";

  // Over the icon row a belonging shows its hide panel, a creature its icons.
  auto* pmStack = Child<QWidget>(d, "pmCardStack");
  auto* dnStack = Child<QWidget>(d, "dnCardStack");
  // childAt gives the widget on top at that point. The point 30, 20 lies inside the magic icon,
  // which spans 22 to 53 across, and also under the hide panel, which spans 1 to 150. What comes
  // back tells which of the two is in front. The weight and point icons lie to the right of the
  // panel, so they are reachable either way.
  EXPECT_EQ(pmStack->childAt(30, 20), Child<QWidget>(d, "pmHidePnl"));
  EXPECT_EQ(dnStack->childAt(30, 20), Child<QWidget>(d, "dnMagicIcon"));
  EXPECT_EQ(pmStack->childAt(215, 20), Child<QWidget>(d, "pmPointIcon")) << "points stay clear";
  EXPECT_EQ(pmStack->childAt(170, 20), Child<QWidget>(d, "pmWeightIcon"))
      << "and so does the weight";

  auto* message = Child<QLabel>(d, "MessagePnl");
  EXPECT_TRUE(message->isVisible());
  EXPECT_EQ(message->text(), "(Wary)");

  // Every flag of the model, one at a time.
  const struct {
    // Each button is paired with a pointer to its flag in the model, so one loop can set any of
    // them.
    const char* button;
    bool ExchangeModel::*flag;
  } buttons[] = {{"BackupBtn", &ExchangeModel::BackupBtnEnabled},
                 {"GreetBtn", &ExchangeModel::GreetBtnEnabled},
                 {"FightBtn", &ExchangeModel::FightBtnEnabled},
                 {"UseBtn", &ExchangeModel::UseBtnEnabled},
                 {"DropSB", &ExchangeModel::DropSBEnabled},
                 {"TakeSB", &ExchangeModel::TakeSBEnabled},
                 {"DoneBtn", &ExchangeModel::DoneBtnEnabled}};
  for (const auto& b : buttons) {
    // All seven flags are cleared before one is set, and then all seven buttons are looked at, 49
    // checks in all. A button wired to another's flag shows up as one enabled wrongly and one
    // missing.
    for (const auto& other : buttons) m.*other.flag = false;
    m.*b.flag = true;
    d.LoadView();
    for (const auto& other : buttons)
      EXPECT_EQ(Child<QPushButton>(d, other.button)->isEnabled(), other.button == b.button)
          << other.button << " while only " << b.button << " is enabled";
  }
  // This button has no flag in the table above, and the last pass left nothing but Done switched
  // on.
  EXPECT_TRUE(Child<QPushButton>(d, "EditBtn")->isEnabled()) << "rename is always offered";

  // The other side of each switch.
  m.pmCardStackVisible = false;
  m.dnCardStackVisible = false;
  m.MessageVisible = false;
  // The same side showed its icons before. With the hide flag now set, the point 30, 20 must find
  // the panel instead.
  m.dnView = Card("3", "", 12, bgr::Teal, true);
  m.dnCardStackVisible = true;
  d.LoadView();
  EXPECT_FALSE(pmStack->isVisible());
  EXPECT_TRUE(dnStack->isVisible());
  EXPECT_FALSE(message->isVisible());
  EXPECT_EQ(dnStack->childAt(30, 20), Child<QWidget>(d, "HidePnl"));
  EXPECT_EQ(colour("HidePnl"), QColor(0x00, 0x80, 0x80)) << "teal, from $808000";
}

// A refresh that changes nothing on a card or in the party list paints nothing of it again;
// a new number paints its card again, a member's new face the list.
TEST(ExchangeUi, ARefreshPaintsOnlyWhatChanged) {
  ExchangeUi t;
  TGallery gallery;
  TEncounter d(t.g, gallery);
  ExchangeModel& m = t.g.Exchange;
  TwoCards(m);
  t.Show(d);
  // The first painting happens when the window is exposed. It has to be over before the counters
  // start, or it would be counted as a repaint.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  QApplication::processEvents();
  // The search is recursive, so labels nested inside the cards are counted as well. Both cards
  // share one counter, which therefore cannot say which of them was painted.
  PaintCounter cards(Child<QWidget>(d, "pmCardStack")->findChildren<QWidget*>() +
                     Child<QWidget>(d, "dnCardStack")->findChildren<QWidget*>());
  // A list paints its entries on its viewport, not on the list widget itself, so that is what has
  // to be watched.
  PaintCounter party({Child<QListWidget>(d, "PartyListB")->viewport()});
  for (int i = 0; i < 2; ++i) d.LoadView();
  // Qt delivers update requests through the event loop. Without this the counts would be zero even
  // if LoadView had asked for a repaint.
  QApplication::processEvents();
  EXPECT_EQ(cards.paints, 0);
  EXPECT_EQ(party.paints, 0);
  m.dnView.StrengthLb = "9";
  d.LoadView();
  QApplication::processEvents();
  EXPECT_GT(cards.paints, 0);
  EXPECT_EQ(party.paints, 0);
  // A member who no longer may desert is drawn in the other face, under the same name.
  t.g.Party.Objects(1)->Loyalty = kLoyal;
  // The name's text is unchanged, so comparing texts alone would miss this; the face has to count
  // as a change too.
  d.LoadView();
  QApplication::processEvents();
  EXPECT_GT(party.paints, 0);
}

// A member carrying all it can stands out, and its name reads (a contrast of 4.5 or more)
// on the list's white and on the selection bar.
TEST(ExchangeUi, AFullMemberReadsOnWhiteAndOnTheSelection) {
  ExchangeUi t;
  TGallery gallery;
  TEncounter d(t.g, gallery);
  const QPalette pal = Child<QListWidget>(d, "PartyListB")->palette();
  // Relative luminance: each channel is turned from its stored value into linear light, then
  // weighted by how bright it looks. Black gives 0 and white gives 1.
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  // The brighter colour goes on top, so the order of the arguments does not matter. Black on white
  // gives 1.05 / 0.05, which is 21, and two equal colours give 1.
  const auto contrast = [&](const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  };
  for (const bool selected : {false, true}) {
    const QColor back = pal.color(selected ? QPalette::Highlight : QPalette::Base);
    // The first argument says that the member is full. The colour comes from a static function, so
    // no member, row or shown window is needed to ask for it.
    const QColor full = TEncounter::PartyEntryColour(true, selected, pal);
    EXPECT_GE(contrast(full, back), 4.5) << "selected " << selected;
    EXPECT_NE(full, TEncounter::PartyEntryColour(false, selected, pal)) << "it stands out";
  }
}

TEST(ExchangeUi, HintsOnlyWhileTheGameShowsThem) {
  ExchangeUi t;
  TGallery gallery;
  TEncounter d(t.g, gallery);
  const struct {
    const char* button;
    const char* hint;
  } hints[] = {{"BackupBtn", "Withdraw (Backspace)"},
               {"GreetBtn", "Greet (Spacebar)"},
               {"FightBtn", "Attack (A)"},
               {"UseBtn", "Use artifact"},
               {"EditBtn", "Rename"},
               {"DropSB", "Drop"},
               {"TakeSB", "Take"},
               {"DoneBtn", "Close"}};
  // Both cards' icons say what they stand for.
  const char* icons[] = {"Magic", "Strength", "Charisma", "Weight", "Point"};
  t.g.Exchange.ShowHints = true;
  d.LoadView();
  for (const auto& h : hints) EXPECT_EQ(Child<QPushButton>(d, h.button)->toolTip(), h.hint);
  for (const char* side : {"pm", "dn"})
    for (const char* icon : icons) {
      // The names are put together from side, icon and a suffix, such as pmMagicIcon, ten in all.
      // Only the start of each hint is compared, so the rest of its wording may change.
      const QString name = QString(side) + icon + "Icon";
      const QString hint = Child<QLabel>(d, name.toUtf8())->toolTip();
      EXPECT_TRUE(hint.startsWith(icon)) << name.toStdString() << ": " << hint.toStdString();
    }
  t.g.Exchange.ShowHints = false;
  d.LoadView();
  for (const auto& h : hints) EXPECT_EQ(Child<QPushButton>(d, h.button)->toolTip(), "");
  // Matches every label whose name ends in Icon, so the icons are found without being listed
  // again.
  for (QLabel* icon : d.findChildren<QLabel*>(QRegularExpression("Icon$")))
    EXPECT_EQ(icon->toolTip(), "") << icon->objectName().toStdString();
}

TEST(ExchangeUi, EnterPressesDoneOnlyWhileItIsEnabled) {
  ExchangeUi t;
  TGallery gallery;
  TEncounter d(t.g, gallery);
  // Counts the clicks the button really emits, whichever way they were caused.
  QSignalSpy pressed(Child<QPushButton>(d, "DoneBtn"), &QPushButton::clicked);
  RunModal(d, [&] {
    auto* list = Child<QListWidget>(d, "PartyListB");
    t.g.Exchange.DoneBtnEnabled = false;
    d.LoadView();
    // Sent to the list and not to the button, as it would be for a player whose focus is on the
    // party.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 0);
    t.g.Exchange.DoneBtnEnabled = true;
    d.LoadView();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
    d.CloseWith(mrCancel);
  });
}

QListWidget* PartyList(TEncounter& d) {
  return Child<QListWidget>(d, "PartyListB");
}

void Press(TEncounter& d, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  // Keys go where the focus is: the party list.
  QTest::keyClick(PartyList(d), key, modifiers);
}

// Each action reaches its rule from its button and from its key, and the dialog then
// shows what the rule did.
TEST(ExchangeUi, ButtonsAndKeysReachTheirRules) {
  // One action and its outcome. The meet function prepares the game after the dialog is built but
  // before it is shown, and check runs after the button or key.
  struct Case {
    const char* name;
    const char* button;
    Qt::Key key;  // Qt::Key_unknown: the button only
    std::function<void(ExchangeUi&)> meet;
    std::function<void(ExchangeUi&, TEncounter&)> check;
  };
  // Makes a meet function for an encounter with a single card. The kind is captured by value
  // because the inner function is run long after this call has returned.
  const auto creature = [](int kind) { return [kind](ExchangeUi& t) { t.Meet({kind}); }; };
  const Case cases[] = {
      {"withdraw", "BackupBtn", Qt::Key_Backspace, creature(34),
       [](ExchangeUi& t, TEncounter&) { EXPECT_EQ(t.Count("close: Exchange 3"), 1); }},
      {"done", "DoneBtn", Qt::Key_Escape, [](ExchangeUi& t) { t.Meet({kind::GoldCoins}); },
       [](ExchangeUi& t, TEncounter&) { EXPECT_EQ(t.Count("close: Exchange 2"), 1); }},
      {"greet: a roll of 12 and the Troll joins", "GreetBtn", Qt::Key_Space,
       [](ExchangeUi& t) {
         // The troll is met and the dice are scripted before the greeting, so the outcome does not
         // hang on chance.
         t.Meet({kind::Troll});
         t.rnd.Expect(12, 11);
       },
       [](ExchangeUi&, TEncounter& d) {
         // The newcomer goes after the two members of the fixture, hence three entries with the
         // Troll at index 2.
         ASSERT_EQ(PartyList(d)->count(), 3);
         EXPECT_EQ(PartyList(d)->item(2)->text(), "Troll");
         EXPECT_EQ(Child<QLabel>(d, "MessagePnl")->text(), "\"Let's join forces.\"");
         EXPECT_FALSE(Child<QWidget>(d, "dnCardStack")->isVisible());
       }},
      {"attack: a Dragon stands and fights", "FightBtn", Qt::Key_A,
       [](ExchangeUi& t) {
         // The attack opens the fight from within the key press, so the fight's answer must be
         // arranged beforehand.
         t.Meet({kind::Dragon});
         t.FightCloses(mrCancel);
       },
       [](ExchangeUi& t, TEncounter&) { EXPECT_EQ(t.Count("dialog: Fight"), 1); }},
      {"take", "TakeSB", Qt::Key_Left, [](ExchangeUi& t) { t.Meet({kind::GoldCoins}); },
       [](ExchangeUi&, TEncounter& d) {
         // Tab 0 is the member's own card and its belongings follow, so the first thing taken
         // becomes tab 1.
         QTabBar* tabs = Child<QTabBar>(d, "pmTabSet");
         ASSERT_EQ(tabs->count(), 2);
         EXPECT_EQ(tabs->tabText(1), "Gold Coins");
         EXPECT_FALSE(Child<QWidget>(d, "dnCardStack")->isVisible());
       }},
      {"drop", "DropSB", Qt::Key_Right,
       [](ExchangeUi& t) {
         // Arthur must own the coins before the encounter opens. Tab 1 is then selected, because
         // tab 0 is Arthur himself and dropping concerns the selected card.
         GiveItem(&t.Type(kind::GoldCoins), *t.g.Party.Objects(0));
         t.Meet({});
         exchange::SelectPmTab(t.g, 1);
       },
       [](ExchangeUi&, TEncounter& d) {
         EXPECT_EQ(Child<QTabBar>(d, "pmTabSet")->count(), 1);
         QTabBar* tabs = Child<QTabBar>(d, "dnTabSet");
         ASSERT_EQ(tabs->count(), 1);
         EXPECT_EQ(tabs->tabText(0), "Gold Coins");
       }},
      {"use the horn", "UseBtn", Qt::Key_unknown,
       [](ExchangeUi& t) {
         GiveItem(&t.Type(kind::HornOfWalls), *t.g.Party.Objects(0));
         t.Meet({});
         exchange::SelectPmTab(t.g, 1);
       },
       [](ExchangeUi& t, TEncounter& d) {
         EXPECT_TRUE(t.g.Party.Objects(0)->Items.Empty()) << "the horn is used up";
         EXPECT_EQ(Child<QTabBar>(d, "pmTabSet")->count(), 1);
       }},
      {"rename", "EditBtn", Qt::Key_unknown, creature(34),
       [](ExchangeUi& t, TEncounter&) { EXPECT_EQ(t.Count("dialog: Rename"), 1); }},
      {"help", "ExchangeHelpBtn", Qt::Key_unknown, creature(34),
       [](ExchangeUi& t, TEncounter&) { EXPECT_EQ(t.Count("help: EXCHANGE"), 1); }},
  };
  for (const Case& c : cases) {
    // The nine cases run by button and, for the six that have a key, by key as well: 15 passes.
    // Each gets a fresh game and dialog, since most actions change the party or the pile.
    for (const bool byKey : {false, true}) {
      if (byKey && c.key == Qt::Key_unknown) continue;
      SCOPED_TRACE(std::string(c.name) + (byKey ? " by its key" : " by its button"));
      ExchangeUi t;
      // The rename dialog is answered with cancel, so that case only shows that the dialog was
      // asked for.
      t.ui.Dialogs[DialogId::Rename] = [] { return mrCancel; };
      TGallery gallery;
      TEncounter d(t.g, gallery);
      c.meet(t);
      t.Show(d);
      QPushButton* button = Child<QPushButton>(d, c.button);
      // A click on a disabled button does nothing, and the check below would then fail with a
      // misleading message.
      ASSERT_TRUE(button->isEnabled());
      if (byKey)
        Press(d, c.key);
      else
        QTest::mouseClick(button, Qt::LeftButton);
      // No LoadView is called between the action and this check, so the dialog must have refreshed
      // itself.
      c.check(t, d);
    }
  }
}

TEST(ExchangeUi, KeysOfDisabledActionsAndTheCloseKeyDoNothing) {
  ExchangeUi t;
  TGallery gallery;
  TEncounter d(t.g, gallery);
  t.Meet({kind::Troll});  // walked in on a Troll: withdraw, greet or fight, but not Done
  t.Show(d);
  ASSERT_FALSE(Child<QPushButton>(d, "DoneBtn")->isEnabled());
  ASSERT_FALSE(Child<QPushButton>(d, "TakeSB")->isEnabled());
  // Taken after the meeting, so that whatever opening the encounter logged is not held against the
  // keys.
  const std::size_t before = t.ui.Log.size();
  // Escape and Return both stand for Done, Left for take and Right for drop. Their buttons are
  // disabled in this encounter, so a key must respect the same state as its button.
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Left, Qt::Key_Right})
    Press(d, key);
  Press(d, Qt::Key_F4, Qt::AltModifier);
  EXPECT_EQ(t.ui.Log.size(), before) << "nothing reached the game";
  EXPECT_TRUE(d.isVisible());
  // No random number was drawn either, so the keys cannot have started a greeting or changed the
  // later course of the game.
  EXPECT_EQ(t.rnd.DrawsMade(), 0);
  EXPECT_EQ(t.PileKinds(), std::vector<int>{kind::Troll});
}

// The party list: a click selects a member, the tab sets show its cards, and a drag
// reorders the party.
TEST(ExchangeUi, PartyListAndTabsReachTheirRules) {
  ExchangeUi t;
  GiveItem(&t.Type(kind::Crown), *t.g.Party.Objects(1));  // the Elf carries a Crown
  TGallery gallery;
  TEncounter d(t.g, gallery);
  t.Meet({kind::Troll, kind::GoldCoins});
  t.Show(d);
  QListWidget* list = PartyList(d);
  // An item view gets its mouse events on the viewport, and visualItemRect answers in the
  // viewport's coordinates, so the two go together.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(t.g.PartySelected, 1);
  QTabBar* pmTabs = Child<QTabBar>(d, "pmTabSet");
  ASSERT_EQ(pmTabs->count(), 2);
  EXPECT_EQ(pmTabs->tabText(0), "Elf");

  // Setting the index emits the same change signal as a click on the tab, which carries the choice
  // to the game.
  pmTabs->setCurrentIndex(1);
  EXPECT_EQ(t.g.Exchange.pmTabIndex, 1);
  // Reached by Tab, the tabs step with Up and Down, for Left and Right take and drop.
  for (auto [key, tab] : {std::pair{Qt::Key_Up, 0}, {Qt::Key_Down, 1}, {Qt::Key_Down, 1}}) {
    // From tab 1, Up goes to 0 and Down back to 1. The second Down stays on 1, as there are two
    // tabs and the last does not wrap round to the first.
    QTest::keyClick(pmTabs, key);
    EXPECT_EQ(t.g.Exchange.pmTabIndex, tab) << "after key " << key;
  }
  EXPECT_EQ(Child<QLabel>(d, "pmNoteLb")->text(),
            QString::fromStdString(t.Type(kind::Crown).Notes));
  EXPECT_EQ(Child<QWidget>(d, "pmCardStack")->childAt(30, 20), Child<QWidget>(d, "pmHidePnl"));
  Child<QTabBar>(d, "dnTabSet")->setCurrentIndex(1);
  // Compared by address: the card on the other side is the catalogue's own entry for the coins.
  EXPECT_EQ(t.g.dnCard, &t.Type(kind::GoldCoins));
  EXPECT_EQ(Child<QLabel>(d, "dnNoteLb")->text(),
            QString::fromStdString(t.Type(kind::GoldCoins).Notes));

  // The Elf dragged to the top becomes the Leader.
  const QPoint elf = list->visualItemRect(list->item(1)).center();
  // A real drag would run an event loop of its own, so it is played in steps. The press on the
  // viewport picks the entry, the release leaves no button held down, and the drop handler is then
  // called directly.
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, elf);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, elf);
  EXPECT_TRUE(d.PartyListBDragOver(list, list->visualItemRect(list->item(0)).center()));
  EXPECT_FALSE(d.PartyListBDragOver(&d, elf)) << "only the list's own entries";
  d.PartyListBDragDrop(list->visualItemRect(list->item(0)).center());
  // The order is checked in the game and in the list, since the drop has to change the first and
  // redraw the second.
  EXPECT_EQ(t.g.Party.Strings(0), "Elwyn");
  EXPECT_EQ(list->item(0)->text(), "Elwyn");
  // The selection goes with the dragged member, from row 1 to row 0, instead of staying on the
  // row.
  EXPECT_EQ(list->currentRow(), 0);

  // Below the last entry: to the end.
  const QPoint top = list->visualItemRect(list->item(0)).center();
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, top);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, top);
  // Three pixels above the bottom edge of the viewport there is no entry, as two names do not fill
  // the list.
  d.PartyListBDragDrop(QPoint(5, list->viewport()->height() - 3));
  EXPECT_EQ(list->item(1)->text(), "Elwyn");
  EXPECT_EQ(list->currentRow(), 1);

  // Ctrl+Up moves the selected member up a place, as a drag onto the entry above would.
  Press(d, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(t.g.Party.Strings(0), "Elwyn");
  EXPECT_EQ(list->item(0)->text(), "Elwyn");
  EXPECT_EQ(t.g.PartySelected, 0);
  // The opposite move, from row 0 back to row 1, with the selection again following the member.
  Press(d, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(t.g.Party.Strings(1), "Elwyn");
  EXPECT_EQ(t.g.PartySelected, 1);
}

// The pixels of one row of the party list that differ from its background.
struct Ink {
  QImage mask;        // white where the row is not its background
  int darkest = 255;  // the darkest grey level of any pixel
};
// The bottom right pixel is taken as the background, so a name must not reach that corner. Because
// the colour comes from the row itself, this works on the selection bar as well as on white. The
// row must hold at least one pixel.
Ink RowInk(const QImage& row) {
  Ink ink{QImage(row.size(), QImage::Format_Grayscale8), 255};
  const QRgb background = row.pixel(row.width() - 1, row.height() - 1);
  for (int y = 0; y < row.height(); ++y)
    for (int x = 0; x < row.width(); ++x) {
      const QRgb p = row.pixel(x, y);
      // Any difference from the background counts as full ink, so the soft edges of the letters
      // are in the mask too. Each pixel is written, which matters because a new QImage has
      // undefined contents.
      ink.mask.setPixel(x, y, p == background ? 0 : 255);
      ink.darkest = std::min(ink.darkest, qGray(p));
    }
  return ink;
}
// How many pixels of a row's ink differ from the text drawn in a font at the row's top left.
int Mismatch(const QImage& row, const QString& text, const QFont& font) {
  QImage drawn(row.size(), QImage::Format_RGB32);
  // A new QImage is not cleared, so without the fill the background would be arbitrary.
  drawn.fill(Qt::white);
  QPainter p(&drawn);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRect(QPoint(2, 0), row.size()), Qt::AlignLeft | Qt::AlignTop, text);
  // Painting has to be finished before the image is read.
  p.end();
  // Masks are compared instead of colours, so a grey name on the list can still match the same
  // name drawn here in black.
  const QImage a = RowInk(row).mask, b = RowInk(drawn).mask;
  int n = 0;
  // The count is only useful beside another for the same row: the font with fewer differing pixels
  // is the closer one. It need not reach zero.
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixelColor(x, y) != b.pixelColor(x, y);
  return n;
}

// Members who may desert are written in the sans-serif face, the others in the serif;
// a member carrying exactly its capacity is grey.
TEST(ExchangeUi, PartyListDrawsEachMemberAsTheGameSays) {
  // The fixture's Arthur and Elwyn take rows 0 and 1, so the Newt is row 2. Its one coin item
  // fills its capacity exactly, which is the edge at which a member counts as full.
  ExchangeUi t;
  TPartyMember* newt =
      t.Member(kind::Newt, {kind::GoldCoins}, "Nibbles");  // a Newt carries 1, the coins weigh 1
  newt->Loyalty = kJoined;
  t.g.PartySelected = 0;
  TGallery gallery;
  TEncounter d(t.g, gallery);
  t.Show(d);
  QListWidget* list = PartyList(d);
  // A still picture of the list as it is now. Later changes do not show in it, so the end of the
  // test has to grab again.
  const QImage shot = list->viewport()->grab().toImage();
  const auto row = [&](int i) { return shot.copy(list->visualItemRect(list->item(i))); };
  // Arthur leads and is expected in the serif face; the other two have joined on the way and may
  // desert.
  const struct {
    int row;
    bool serif;
  } faces[] = {{0, true}, {1, false}, {2, false}};
  for (const auto& f : faces) {
    const QString name = list->item(f.row)->text();
    const int serif = Mismatch(row(f.row), name, SerifFont(17));
    const int sans = Mismatch(row(f.row), name, SansFont(17));
    // The two mismatches are compared with each other and not with a fixed limit, so small
    // differences in how the list places or smooths its text do not decide the result.
    EXPECT_EQ(serif < sans, f.serif)
        << name.toStdString() << ": serif " << serif << ", sans " << sans;
  }
  // The darkest pixel stands for the colour of the letters, since smoothed edges on white can only
  // be lighter. Below 0x40 passes as black, while the Newt's must lie between 88 and 104, around
  // 0x60.
  EXPECT_LT(RowInk(row(1)).darkest, 0x40) << "black";
  EXPECT_NEAR(RowInk(row(2)).darkest, 0x60, 8) << "grey, the Newt is full";

  // The Elf dragged to the top leads, and never deserts while it does.
  QTest::mousePress(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
  d.PartyListBDragDrop(list->visualItemRect(list->item(0)).center());
  ASSERT_EQ(list->item(0)->text(), "Elwyn");
  const QImage after = list->viewport()->grab().toImage().copy(list->visualItemRect(list->item(0)));
  // Elwyn's loyalty was not touched. The move to row 0 alone has to change the face from
  // sans-serif to serif.
  EXPECT_LT(Mismatch(after, "Elwyn", SerifFont(17)), Mismatch(after, "Elwyn", SansFont(17)));
}

// The program runs both dialogs for the game, the fight inside the exchange as an attack
// would, and a message box that opens over them finds both showing the game's state.
TEST(ExchangeUi, TheProgramRunsBothDialogsAndRedrawsThemBeforeABox) {
  // The program gets a folder of its own with a copy of the game's data. Declared before the
  // program, the folder is also removed after it.
  QTemporaryDir dir;
  QFile::copy(QString(OMBREVALD_BIN) + "/denizens.dat", dir.path() + "/denizens.dat");
  Program program(dir.path());
  ASSERT_TRUE(program.Start());
  Frontend& ui = program.frontend();
  Game& g = program.game();
  TEncounter* exchange = program.Encounter();
  TFight* fight = program.Fight();

  int fightResult = 0;
  QString behindTheBox, totalBehindTheBox;
  // Runs inside the fight's loop. It changes the models without telling either dialog, so the new
  // texts can appear only if opening the message box refreshes both.
  const auto inFight = [&] {
    EXPECT_TRUE(ui.DialogVisible(DialogId::Fight));
    g.Exchange.MessageVisible = true;
    g.Exchange.Message = "\"Goodbye.\"";
    g.Fight.EnemyTotal[2] = 9;
    // Posted before ShowMessage, which does not return until the box is closed. The timer fires in
    // the box's own loop, reads both labels while the box is up, and then accepts it.
    QTimer::singleShot(0, qApp, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      behindTheBox = exchange->findChild<QLabel*>("MessagePnl")->text();
      totalBehindTheBox = fight->findChild<QLabel*>("e2")->text();
      box->accept();
    });
    ui.ShowMessage("Ran away.");
    ui.CloseDialog(DialogId::Fight, mrCancel);
  };
  // The dialog is started here through the front end, as the game does it. Three loops end up
  // nested, the exchange, the fight and the box, and they end in the reverse order.
  const int result = RunModal(
      *exchange, [&] { return ui.RunDialog(DialogId::Exchange); },
      [&] {
        EXPECT_TRUE(ui.DialogVisible(DialogId::Exchange));
        EXPECT_FALSE(ui.DialogVisible(DialogId::Fight));
        // Must be posted before the fight starts, as the next line blocks until inFight closes it.
        QTimer::singleShot(0, fight, inFight);
        fightResult = ui.RunDialog(DialogId::Fight);
        // Reached only when the fight has returned, so the exchange is the last to close.
        ui.CloseDialog(DialogId::Exchange, mrWithdraw);
      });
  // Each RunDialog hands back the code its own dialog was closed with; the inner cancel must not
  // leak into the outer withdraw.
  EXPECT_EQ(fightResult, mrCancel);
  EXPECT_EQ(result, mrWithdraw);
  EXPECT_EQ(behindTheBox, "\"Goodbye.\"");
  EXPECT_EQ(totalBehindTheBox, "9");
  EXPECT_FALSE(ui.DialogVisible(DialogId::Exchange));
}

}  // namespace
}  // namespace ombrevald
