// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows as the player sees them: the main window out of the maximised
// state, the morale gauge's last pixels, questions that Escape does not answer, and the
// texts and pictures of every window shown whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <map>
#include <set>

#include "game/cave/map_view.h"
#include "game/game.h"
#include "game/pick/rename.h"
#include "ui/app/about_box.h"
#include "ui/app/program.h"
#include "ui/cave/mother_window.h"
#include "ui/combat/fight_dialog.h"
#include "ui/encounter/encounter_dialog.h"
#include "ui/kit/fonts.h"
#include "ui/kit/help_viewer.h"
#include "ui/kit/widget_kit.h"
#include "ui/pick/name_dialog.h"
#include "ui/pick/pick_party_dialog.h"
#include "ui/scores/prefs_dialog.h"
#include "ui/scores/score_box.h"
#include "ui/ui_helpers.h"

namespace ombrevald {
namespace {

QString Bin() {
  return QString(OMBREVALD_BIN) + "/";
}

// The controls of a window whose text or picture does not fit inside them, or that stand
// closer than 4 pixels to the window's border.
QStringList ClippedControls(QWidget& window) {
  QStringList clipped;
  const auto name = [&window](const QWidget* w) {
    return window.objectName() + "/" +
           (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName());
  };
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    bool fits = true;
    if (auto* b = qobject_cast<QPushButton*>(w)) {
      // The picture and the caption inside the button's bevel.
      QStyleOptionButton opt;
      opt.initFrom(b);
      const QRect inside = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
      const QString caption = QString(b->text()).remove('&');
      int need = QFontMetrics(b->font()).horizontalAdvance(caption);
      if (!b->icon().isNull()) need += b->iconSize().width() + (caption.isEmpty() ? 0 : 4);
      fits = need <= inside.width() - 4;
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
      fits = c->sizeHint().width() <= c->width();
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      const QRect inside = l->contentsRect();
      if (!l->pixmap().isNull())
        fits =
            inside.size().expandedTo(l->pixmap().deviceIndependentSize().toSize()) == inside.size();
      else if (l->text().isEmpty())
        continue;
      else if (l->wordWrap())
        fits = l->heightForWidth(l->width()) <= l->height();
      else
        fits = l->sizeHint().width() <= l->width() && l->sizeHint().height() <= l->height();
    } else {
      continue;
    }
    if (!fits) clipped << name(w) + " cuts its text or picture";
    const QRect at(w->mapTo(&window, QPoint(0, 0)), w->size());
    if (!window.rect().adjusted(4, 4, -4, -4).contains(at))
      clipped << name(w) + " touches the border";
  }
  return clipped;
}

// A note takes the largest size from its own down that fits its label, whichever label it
// was fitted to before.
TEST(CardNotes, FitTheirLabelAtTheLargestSizeThatFits) {
  const QString note =
      "A long note that wraps over many lines of a narrow card, so that a short label cannot "
      "hold it at the size a tall one can, however the words fall.";
  QWidget card;
  QLabel tall(&card), shorter(&card), shortest(&card);
  tall.setGeometry(0, 0, 112, 400);
  shorter.setGeometry(0, 0, 112, 90);
  shortest.setGeometry(0, 0, 112, 10);
  for (QLabel* label : {&tall, &shorter, &tall, &shortest}) {
    label->setWordWrap(true);
    label->setFont(SerifFont(13));
    SetFittingText(label, note, 13);
  }
  EXPECT_EQ(tall.font().pixelSize(), 13);
  EXPECT_EQ(shortest.font().pixelSize(), 9) << "the least size when nothing fits";
  const int px = shorter.font().pixelSize();
  ASSERT_LT(px, 13);
  auto height = [&](int size) {
    QFont font = shorter.font();
    font.setPixelSize(size);
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, 112, 10000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                      note)
        .height();
  };
  EXPECT_LE(height(px), 90);
  EXPECT_GT(height(px + 1), 90) << "a larger size would have fitted";
  EXPECT_EQ(shorter.text(), note);
}

// Counts the paints of one window's widgets, and how many there had been when a message box
// was first painted; answers every box.
class PaintsBeforeABox : public testing::ModalPlayer {
 public:
  explicit PaintsBeforeABox(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  int paints = 0;
  int beforeBox = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget->window() == window_) ++paints;
    if (event->type() == QEvent::Paint && qobject_cast<QMessageBox*>(widget) && beforeBox < 0)
      beforeBox = paints;
    return false;
  }
  void Play(QWidget& modal) override {
    // Answered once it has painted.
    if (auto* box = qobject_cast<QMessageBox*>(&modal); box && beforeBox >= 0) box->accept();
  }

 private:
  QWidget* window_;
};

// Before a message box opens, what waits to be painted behind it (a square a rule has just
// changed) is painted, and a window with nothing new is not painted again.
TEST(MainWindow, ABoxPaintsWhatWaitsBehindItAndNothingMore) {
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  TMotherWindow* w = program.MotherWindow();
  w->MapSizeChanged();
  QApplication::processEvents();
  PaintsBeforeABox counter(w);
  program.frontend().ShowMessage("Nothing has changed.");
  EXPECT_EQ(counter.beforeBox, 0) << "the main window painted again";
  counter.paints = 0;
  counter.beforeBox = -1;
  program.frontend().RedrawCell(0, 0, 0);
  program.frontend().ShowMessage("A square has changed.");
  EXPECT_GT(counter.beforeBox, 0) << "the changed square was not painted before the box";
}

TEST(MainWindow, LeavesTheMaximisedStateShowingTheMapAndKeepsTheGaugeAndTabsInView) {
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  TMotherWindow* w = program.MotherWindow();
  w->MapSizeChanged();  // the first game's 10 x 10 map
  w->showNormal();
  QApplication::processEvents();
  QWidget* client = w->centralWidget();
  // As much of a whole 10 x 10 map as this screen has room for.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(client->width(), std::min(10 * kCellSize + kIconPanelSpace, screen.width()));
  EXPECT_LE(w->height(), screen.height());
  EXPECT_GE(client->height(), 6 * kCellSize);
  // Where there is room for it, the map shows whole, without scroll bars.
  w->resize(10 * kCellSize + kIconPanelSpace,
            10 * kCellSize + kMapTabsHeight + w->menuBar()->height());
  QApplication::processEvents();
  MapGridView* grid = w->MapGrid();
  EXPECT_EQ(grid->viewport()->size(), QSize(10 * kCellSize, 10 * kCellSize));
  EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(grid->verticalScrollBar()->isVisible());

  // At its least, the tabs, the whole gauge and a cell still show.
  w->resize(w->minimumSizeHint());
  QApplication::processEvents();
  EXPECT_GT(client->minimumWidth(), 0);
  EXPECT_EQ(client->size(), client->minimumSize());
  QTabBar* tabs = w->MapTabs();
  for (int i = 0; i < tabs->count(); ++i)
    EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << "tab " << i + 1;
  EXPECT_TRUE(client->rect().contains(QRect(tabs->mapTo(client, QPoint()), tabs->size())));
  QWidget* gauge = w->MoraleGage();
  EXPECT_TRUE(client->rect().contains(QRect(gauge->mapTo(client, QPoint()), gauge->size())));
  EXPECT_GE(w->MapGrid()->viewport()->width(), kCellSize);
  EXPECT_GE(w->MapGrid()->viewport()->height(), kCellSize);
}

// A bar of one or two pixels shows at the bottom of the gauge, over the panel's bevel.
TEST(MainWindow, TheGaugeShowsItsLastPixels) {
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  Game& g = program.game();
  TMotherWindow* w = program.MotherWindow();
  const QColor red(0xFF, 0, 0);
  g.StartMorale = 350;
  g.Main.GaugeRed = true;
  for (int morale : {2, 4}) {
    g.Morale = static_cast<std::int16_t>(morale);
    UpdateMoraleGauge(g);
    const QImage gauge = w->MoraleGage()->grab().toImage();
    EXPECT_EQ(gauge.pixelColor(12, 204), red) << "morale " << morale;
    EXPECT_NE(gauge.pixelColor(12, 202), red) << "morale " << morale << ": above the bar";
    // Its tooltip says the same in numbers.
    EXPECT_EQ(w->MoraleGage()->toolTip(),
              QString("%1 / 350 \u2014 members may desert below 175").arg(morale));
  }
}

// The gauge stands in a lowered panel: four rings, each grey on its top and left and white
// on its bottom and right, the white over both corners it shares with the grey.
TEST(MainWindow, TheGaugesPanelIsLoweredByFourRings) {
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  Game& g = program.game();
  g.Morale = 0;
  UpdateMoraleGauge(g);
  const QImage gauge = program.MotherWindow()->MoraleGage()->grab().toImage();
  const QColor grey(0x80, 0x80, 0x80), white(Qt::white), silver(0xC0, 0xC0, 0xC0);
  const int w = gauge.width(), h = gauge.height(), midX = w / 2, midY = h / 2;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(gauge.pixelColor(midX, i), grey) << "top, ring " << i;
    EXPECT_EQ(gauge.pixelColor(i, midY), grey) << "left, ring " << i;
    EXPECT_EQ(gauge.pixelColor(i, i), grey) << "top left, ring " << i;
    EXPECT_EQ(gauge.pixelColor(midX, h - 1 - i), white) << "bottom, ring " << i;
    EXPECT_EQ(gauge.pixelColor(w - 1 - i, midY), white) << "right, ring " << i;
    EXPECT_EQ(gauge.pixelColor(w - 1 - i, i), white) << "top right, ring " << i;
    EXPECT_EQ(gauge.pixelColor(i, h - 1 - i), white) << "bottom left, ring " << i;
    EXPECT_EQ(gauge.pixelColor(w - 1 - i, h - 1 - i), white) << "bottom right, ring " << i;
  }
  EXPECT_EQ(gauge.pixelColor(4, 4), silver);
  EXPECT_EQ(gauge.pixelColor(midX, midY), silver) << "no bar at no morale";
}

// Escape and the window's close leave a question open: only Yes or No answers it.
TEST(Questions, EscapeAndCloseDoNotAnswer) {
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  for (bool yes : {true, false}) {
    bool stillOpen = false;
    QTimer::singleShot(0, qApp, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      QTest::keyClick(box, Qt::Key_Escape);
      box->close();
      stillOpen = box->isVisible();
      box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    EXPECT_EQ(program.frontend().Confirm("Play again?"), yes);
    EXPECT_TRUE(stillOpen) << "answered " << (yes ? "Yes" : "No");
  }
}

// Enter gives the default answer: Yes, but No before what cannot be undone.
TEST(Questions, EnterGivesTheDefaultAnswer) {
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  QtFrontend& ui = program.frontend();
  const struct {
    std::function<bool()> ask;
    bool enterSays;
  } cases[] = {
      {[&] { return ui.Confirm("Play again?"); }, true},
      {[&] { return ui.ConfirmDefaultNo("Abandon this expedition?"); }, false},
  };
  // The second time, the box shown again starts on its default answer, even though the
  // player had moved the keys to the other answer the first time.
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      bool answered = false;
      QTimer::singleShot(0, qApp, [round, &answered] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QWidget* to = box;
        if (round == 0) {
          to =
              box->button(box->defaultButton() == box->button(QMessageBox::Yes) ? QMessageBox::No
                                                                                : QMessageBox::Yes);
          to->setFocus(Qt::TabFocusReason);
        }
        QTest::keyClick(to, Qt::Key_Return);
        answered = !box->isVisible();
        if (!answered) box->button(QMessageBox::No)->click();
      });
      EXPECT_EQ(c.ask(), round == 0 ? !c.enterSays : c.enterSays) << "round " << round;
      EXPECT_TRUE(answered) << "round " << round;
    }
  }
}

// A box of each kind over each window is made once and shown again with its new text when
// that window is on top again: the same window, with its own icon and buttons, closed once
// answered, a child of the window it stands over.
TEST(Questions, EachKindOfBoxIsTheSameWindowShownAgain) {
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  QtFrontend& ui = program.frontend();
  const struct {
    const char* kind;
    std::function<void(const std::string&)> show;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
  } kinds[] = {
      {"message", [&](const std::string& t) { ui.ShowMessage(t); }, QMessageBox::NoIcon,
       QMessageBox::Ok},
      {"error", [&](const std::string& t) { ui.ShowError(t); }, QMessageBox::Critical,
       QMessageBox::Ok},
      {"question", [&](const std::string& t) { ui.Confirm(t); }, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No},
      {"question, No first", [&](const std::string& t) { ui.ConfirmDefaultNo(t); },
       QMessageBox::Question, QMessageBox::Yes | QMessageBox::No},
  };
  QDialog over(program.MotherWindow());
  std::set<QMessageBox*> all;
  for (const auto& k : kinds) {
    // The box over each window, and its window, as first shown.
    std::map<QWidget*, std::pair<QMessageBox*, WId>> first;
    // Over the main window, then over another window, each twice in turn, the text changing.
    const struct {
      bool overDialog;
      const char* text;
    } shows[] = {{false, "The Chest is empty."},
                 {true, "A second, longer text\ron two lines."},
                 {false, "A second, longer text\ron two lines."},
                 {true, "The Chest is empty."}};
    for (const auto& s : shows) {
      QWidget* under = s.overDialog ? static_cast<QWidget*>(&over) : program.MotherWindow();
      QMessageBox* box = nullptr;
      QString shown;
      QTimer::singleShot(0, qApp, [&] {
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        EXPECT_EQ(box->icon(), k.icon) << k.kind;
        EXPECT_EQ(box->standardButtons(), k.buttons) << k.kind;
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == box; }, 1000))
            << k.kind << ": shown without the keys";
        first.try_emplace(under, box, box->winId());
        box->button(k.buttons & QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::No)->click();
      });
      if (s.overDialog) over.open();
      k.show(s.text);
      over.hide();
      ASSERT_NE(box, nullptr) << k.kind;
      EXPECT_EQ(shown, MessageText(s.text)) << k.kind;
      EXPECT_FALSE(box->isVisible()) << k.kind;
      EXPECT_EQ(box->parentWidget(), under) << k.kind;
      EXPECT_EQ(box, first[under].first) << k.kind << ": made anew";
      EXPECT_EQ(box->winId(), first[under].second) << k.kind << ": its window made anew";
      all.insert(box);
    }
  }
  EXPECT_EQ(all.size(), 2 * std::size(kinds)) << "each kind has a box of its own over each window";
}

// However short its text, a box is wide enough for its title and the frame's buttons.
TEST(Questions, EveryBoxShowsItsTitleWhole) {
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  QtFrontend& ui = program.frontend();
  const std::function<void()> boxes[] = {
      [&] { ui.ShowMessage("Hm."); },
      [&] { ui.ShowError("Hm."); },
      [&] { ui.Confirm("Hm?"); },
      [&] { ui.ConfirmDefaultNo("Hm?"); },
  };
  for (const auto& show : boxes) {
    int width = 0, title = 0;
    QTimer::singleShot(0, qApp, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      QFont bold = box->font();
      bold.setBold(true);
      title = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
      width = box->width();
      box->button(box->button(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No)->click();
    });
    show();
    EXPECT_GE(width, title + 3 * 24) << "the title and three buttons of the frame";
  }
}

// A plain message has no icon, and no empty room for one: its text stands in the middle.
TEST(Questions, AMessageWithoutAnIconIsCentred) {
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  int left = -1, right = -1;
  Qt::Alignment alignment;
  QTimer::singleShot(0, qApp, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    left = label->geometry().left();
    right = box->width() - 1 - label->geometry().right();
    alignment = label->alignment();
    box->button(QMessageBox::Ok)->click();
  });
  program.frontend().ShowMessage("The Chest is empty.");
  EXPECT_NEAR(left, right, 2) << "as far from the left edge as from the right";
  EXPECT_TRUE(alignment & Qt::AlignHCenter);
}

// Back walks the pages read since the help window opened, never those of an earlier opening.
TEST(Help, BackStartsAfreshAtEveryOpening) {
  HelpViewer help(QString(OMBREVALD_ASSETS) + "/help/", nullptr);
  auto* browser = help.findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  help.OpenTopic("COMBAT");
  EXPECT_FALSE(browser->isBackwardAvailable());
  help.OpenTopic("CONTENTS");  // the Contents button, with the window open
  EXPECT_TRUE(browser->isBackwardAvailable());
  help.close();
  help.OpenTopic("SCORING");
  EXPECT_FALSE(browser->isBackwardAvailable()) << "a new opening";
  EXPECT_TRUE(browser->source().toString().endsWith("scoring.html"));
}

// Every picture a help page shows is found beside it; the map's page shows its markers.
TEST(Help, EveryPageFindsItsPictures) {
  HelpViewer help(QString(OMBREVALD_ASSETS) + "/help/", nullptr);
  auto* browser = help.findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  for (const char* topic :
       {"CONTENTS", "CHOOSING", "EXCHANGE", "COMBAT", "SCORING", "PREFERENCES"}) {
    help.OpenTopic(topic);
    QStringList shown;
    QTextDocument* page = browser->document();
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next())
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
        if (!image.isValid()) continue;
        shown << image.name();
        const QVariant picture = page->resource(QTextDocument::ImageResource, QUrl(image.name()));
        EXPECT_FALSE(picture.value<QImage>().isNull() && picture.value<QPixmap>().isNull())
            << topic << ": " << image.name().toStdString();
      }
    if (std::string(topic) == "CONTENTS") {
      EXPECT_EQ(shown.filter("legend_").size(), 9) << shown.join(", ").toStdString();
    }
  }
  help.close();
}

TEST(FitToWidth, ALongTextStepsDownThenEndsInAnEllipsis) {
  const QString longest(16, 'W');
  const struct {
    QString text;
    int width;
    bool smaller, elided;
  } cases[] = {
      {"Knight", 150, false, false},
      {longest, 190, true, false},
      {longest, 120, true, true},
  };
  for (const auto& c : cases) {
    QFont font = SansFont(17);
    const QString shown = FitToWidth(font, c.text, c.width);
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(shown), c.width) << c.width;
    EXPECT_EQ(font.pixelSize() < 17, c.smaller) << c.width;
    EXPECT_GE(font.pixelSize(), 10) << c.width;
    EXPECT_EQ(shown != c.text, c.elided) << shown.toStdString();
  }
}

// Runs a dialog through its own Execute and notes the controls it cuts off.
template <typename Dialog>
QStringList ClippedWhenRun(Dialog* dialog) {
  QStringList clipped;
  EXPECT_NE(dialog, nullptr);
  if (!dialog) return clipped;
  testing::RunModal(*dialog, [&] {
    clipped = ClippedControls(*dialog);
    // A dialog of a fixed size offers neither minimise nor maximise.
    if (dialog->minimumSize() != dialog->maximumSize() ||
        dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
      clipped << dialog->objectName() + " can be resized, minimised or maximised";
    dialog->CloseWith(mrOk);
  });
  return clipped;
}

// Every dialog of the game with the longest texts it shows: nothing is cut off, nothing
// touches a border, and no dialog of a fixed size can be resized.
TEST(EveryWindow, ShowsItsTextsAndPicturesWhole) {
  QTemporaryDir dir;
  QFile::copy(Bin() + "denizens.dat", dir.path() + "/denizens.dat");
  Program program(dir.path());
  ASSERT_TRUE(program.Start());
  Game& g = program.game();
  const std::string longest(kNameChars, 'W');
  g.Ini.WriteString("StartNames", "0", longest);
  g.Ini.WriteString("StartTypes", "0", "6");  // the Black Cat
  g.Renamer.OldnameLb = longest + ":";
  g.Exchange.MessageVisible = true;
  g.Exchange.Message = "\"Let's join forces.\"";
  g.Fight.EnemyTotal = {88, 88, 88, 88};
  g.Fight.FriendTotal = {88, 88, 88, 88};

  QStringList clipped = ClippedWhenRun(program.PickParty());
  clipped << ClippedWhenRun(program.NameDlg());
  clipped << ClippedWhenRun(program.Prefs());
  clipped << ClippedWhenRun(program.ScoreBox());
  clipped << ClippedWhenRun(program.About());
  clipped << ClippedWhenRun(program.Encounter());
  clipped << ClippedWhenRun(program.Fight());
  EXPECT_TRUE(clipped.isEmpty()) << clipped.join("\n").toStdString();
}

// What a player finds in a dialog opened again: its window is the one kept from the last
// opening, and it has the keys, the focus, its place and its texts as a new one would have,
// whatever the player left it with last time.
struct Opening {
  WId window = 0;
  bool active = false;
  QString focus;
  QPoint at;
  QSize size;
};

template <typename Dialog>
Opening OpenAndLeave(Dialog& dialog, const std::function<void()>& inside = {}) {
  Opening seen;
  testing::RunModal(dialog, [&] {
    seen.window = dialog.winId();
    seen.active = QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, 1000);
    seen.focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "";
    seen.at = dialog.pos();
    seen.size = dialog.size();
    if (inside) inside();
    // The player leaves the keys elsewhere and the dialog out of its place.
    if (QWidget* w = QApplication::focusWidget()) QTest::keyClick(w, Qt::Key_Tab);
    dialog.move(dialog.pos() + QPoint(31, 17));
    dialog.CloseWith(mrOk);
  });
  EXPECT_FALSE(dialog.isVisible()) << dialog.objectName().toStdString();
  return seen;
}

TEST(EveryDialog, OpenedAgainIsTheSameWindowWithTheKeysWhereANewOneHasThem) {
  QTemporaryDir dir;
  QFile::copy(Bin() + "denizens.dat", dir.path() + "/denizens.dat");
  Program program(dir.path());
  ASSERT_TRUE(program.Start());
  Game& g = program.game();
  const auto check = [](auto* dialog, const char* focus) {
    ASSERT_NE(dialog, nullptr);
    const std::string name = dialog->objectName().toStdString();
    const Opening first = OpenAndLeave(*dialog);
    const Opening again = OpenAndLeave(*dialog);
    EXPECT_EQ(again.window, first.window) << name << ": its window made anew";
    EXPECT_TRUE(first.active) << name;
    EXPECT_TRUE(again.active) << name << ": shown again without the keys";
    EXPECT_EQ(first.focus, focus) << name;
    EXPECT_EQ(again.focus, focus) << name;
    EXPECT_EQ(again.at, first.at) << name;
    EXPECT_EQ(again.size, first.size) << name;
  };
  check(program.PickParty(), "CritterTS");
  check(program.Encounter(), "PartyListB");
  check(program.Fight(), "FightGrid");
  check(program.ScoreBox(), "OKButton");

  // The exchange opened on another square shows that square's cards, never the last ones.
  TEncounter* exchange = program.Encounter();
  g.Exchange.dnCardStackVisible = true;
  g.Exchange.dnTabs = {"Troll", "Crown"};
  g.Exchange.dnTabIndex = 1;
  QStringList tabs;
  OpenAndLeave(*exchange, [&] {
    auto* bar = testing::Child<QTabBar>(*exchange, "dnTabSet");
    for (int i = 0; i < bar->count(); ++i) tabs << bar->tabText(i);
    tabs << QString::number(bar->currentIndex());
  });
  EXPECT_EQ(tabs, QStringList({"Troll", "Crown", "1"}));
}

}  // namespace
}  // namespace ombrevald
