#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "game/app/game.h"
#include "game/data/catalogue.h"
#include "game/encounter/exchange_model.h"
#include "support/scripted_frontend.h"
#include "ui/app/program.h"
#include "ui/combat/fight_dialog.h"
#include "ui/encounter/encounter_dialog.h"
#include "ui/ui_helpers.h"

namespace ombrevald {
namespace {

// A party of a Knight (the Leader) and an Elf who joined on the way.
struct ExchangeUi : testing::ShippedGame {
  ExchangeUi() {
    Join(1, kLoyal, "Arthur");
    Join(3, kJoined, "Elwyn");
    game.PartySelected = 0;
  }
};

using testing::Child;
using testing::RunModal;

// A card as a rule would fill it.
CardView Card(const char* magic, const char* note, int kind, std::uint32_t colour, bool hide) {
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

TEST(ExchangeUi, OpensWithItsLayoutAndClosesOnlyWhenTheGameSays) {
  ExchangeUi t;
  TEncounter d(t.game);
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
        {"pmHidePnl", {1, 1, 200, 68}},
        {"HidePnl", {1, 1, 200, 68}},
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
    for (const auto& p : places)
      if (QWidget* w = Child<QWidget>(d, p.name)) {
        EXPECT_EQ(w->geometry(), p.at) << p.name;
      }
    for (const char* name :
         {"pmStrengthLb", "pmCharismaLb", "pmPointLb", "dnMagicLb", "dnStrengthLb", "dnCharismaLb",
          "dnWeightLb", "pmStrengthIcon", "pmCharismaIcon", "pmWeightIcon", "pmPointIcon",
          "dnMagicIcon", "dnStrengthIcon", "dnCharismaIcon", "dnWeightIcon"})
      Child<QLabel>(d, name);
    QPushButton* done = Child<QPushButton>(d, "DoneBtn");
    EXPECT_EQ(done->text(), "&Done");
    EXPECT_TRUE(done->isDefault());
    EXPECT_EQ(Child<QPushButton>(d, "ExchangeHelpBtn")->text(), "&Help");
    for (QPushButton* b : d.findChildren<QPushButton*>())
      EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString() << " has a picture";
    EXPECT_EQ(Child<QLabel>(d, "pmMagicIcon")->pixmap().isNull(), false);
    EXPECT_EQ(d.focusWidget(), Child<QListWidget>(d, "PartyListB"));

    // Neither the window's close nor Alt+F4 closes it.
    EXPECT_FALSE(d.close());
    QTest::keyClick(&d, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(d.isVisible());
    d.CloseWith(mrWithdraw);
  });
  EXPECT_EQ(result, mrWithdraw);
  d.CloseWith(mrOk);  // a closed dialog stays closed
  EXPECT_FALSE(d.isVisible());
}

TEST(ExchangeUi, DrawsTheModel) {
  ExchangeUi t;
  TEncounter d(t.game);
  ExchangeModel& m = t.game.Exchange;
  m.pmCardStackVisible = true;
  m.dnCardStackVisible = true;
  m.pmTabs = {"Knight", "Silver Sword", "Jewels"};
  m.pmTabIndex = 1;
  m.dnTabs = {"Troll", "Crown"};
  m.dnTabIndex = 0;
  m.pmView = Card("0", "More strength for any fighter", 23, bgr::Aqua, true);
  m.dnView = Card("3", "Big, dim and greedy.", 34, bgr::Silver, false);
  m.MessageVisible = true;
  m.Message = "(Wary)";
  t.game.PartySelected = 1;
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
  EXPECT_EQ(colour("pmTopCard"), QColor(0x00, 0xFF, 0xFF)) << "aqua, from $FFFF00";
  EXPECT_EQ(colour("pmHidePnl"), QColor(0x00, 0xFF, 0xFF));
  EXPECT_EQ(colour("dnTopCard"), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_TRUE(pmTabs->styleSheet().contains("#00ffff")) << "the selected tab in the card's colour";

  // Over the icon row a belonging shows its hide panel, a creature its icons.
  auto* pmStack = Child<QWidget>(d, "pmCardStack");
  auto* dnStack = Child<QWidget>(d, "dnCardStack");
  EXPECT_EQ(pmStack->childAt(30, 20), Child<QWidget>(d, "pmHidePnl"));
  EXPECT_EQ(dnStack->childAt(30, 20), Child<QWidget>(d, "dnMagicIcon"));
  EXPECT_EQ(pmStack->childAt(215, 20), Child<QWidget>(d, "pmPointIcon")) << "points stay clear";

  auto* message = Child<QLabel>(d, "MessagePnl");
  EXPECT_TRUE(message->isVisible());
  EXPECT_EQ(message->text(), "(Wary)");

  // Every flag of the model, one at a time.
  const struct {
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
    for (const auto& other : buttons) m.*other.flag = false;
    m.*b.flag = true;
    d.LoadView();
    for (const auto& other : buttons)
      EXPECT_EQ(Child<QPushButton>(d, other.button)->isEnabled(), other.button == b.button)
          << other.button << " while only " << b.button << " is enabled";
  }
  EXPECT_TRUE(Child<QPushButton>(d, "EditBtn")->isEnabled()) << "rename is always offered";

  // The other side of each switch.
  m.pmCardStackVisible = false;
  m.dnCardStackVisible = false;
  m.MessageVisible = false;
  m.dnView = Card("3", "", 12, bgr::Teal, true);
  m.dnCardStackVisible = true;
  d.LoadView();
  EXPECT_FALSE(pmStack->isVisible());
  EXPECT_TRUE(dnStack->isVisible());
  EXPECT_FALSE(message->isVisible());
  EXPECT_EQ(dnStack->childAt(30, 20), Child<QWidget>(d, "HidePnl"));
  EXPECT_EQ(colour("HidePnl"), QColor(0x00, 0x80, 0x80)) << "teal, from $808000";
}

TEST(ExchangeUi, HintsOnlyWhileTheGameShowsThem) {
  ExchangeUi t;
  TEncounter d(t.game);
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
  t.game.Exchange.ShowHints = true;
  d.LoadView();
  for (const auto& h : hints) EXPECT_EQ(Child<QPushButton>(d, h.button)->toolTip(), h.hint);
  t.game.Exchange.ShowHints = false;
  d.LoadView();
  for (const auto& h : hints) EXPECT_EQ(Child<QPushButton>(d, h.button)->toolTip(), "");
}

TEST(ExchangeUi, EnterPressesDoneOnlyWhileItIsEnabled) {
  ExchangeUi t;
  TEncounter d(t.game);
  QSignalSpy pressed(Child<QPushButton>(d, "DoneBtn"), &QPushButton::clicked);
  RunModal(d, [&] {
    auto* list = Child<QListWidget>(d, "PartyListB");
    t.game.Exchange.DoneBtnEnabled = false;
    d.LoadView();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 0);
    t.game.Exchange.DoneBtnEnabled = true;
    d.LoadView();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
    d.CloseWith(mrCancel);
  });
}

// The program runs both dialogs for the game, the fight inside the exchange as an attack
// would, and a message box that opens over them finds both showing the game's state.
TEST(ExchangeUi, TheProgramRunsBothDialogsAndRedrawsThemBeforeABox) {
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
  const auto inFight = [&] {
    EXPECT_TRUE(ui.DialogVisible(DialogId::Fight));
    g.Exchange.MessageVisible = true;
    g.Exchange.Message = "\"Goodbye.\"";
    g.Fight.EnemyTotal[2] = 9;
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
  const int result = RunModal(
      *exchange, [&] { return ui.RunDialog(DialogId::Exchange); },
      [&] {
        EXPECT_TRUE(ui.DialogVisible(DialogId::Exchange));
        EXPECT_FALSE(ui.DialogVisible(DialogId::Fight));
        QTimer::singleShot(0, fight, inFight);
        fightResult = ui.RunDialog(DialogId::Fight);
        ui.CloseDialog(DialogId::Exchange, mrWithdraw);
      });
  EXPECT_EQ(fightResult, mrCancel);
  EXPECT_EQ(result, mrWithdraw);
  EXPECT_EQ(behindTheBox, "\"Goodbye.\"");
  EXPECT_EQ(totalBehindTheBox, "9");
  EXPECT_FALSE(ui.DialogVisible(DialogId::Exchange));
}

}  // namespace
}  // namespace ombrevald
