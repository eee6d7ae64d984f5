// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/encounter/encounter_dialog.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <cmath>

#include "game/encounter/encounter.h"
#include "game/encounter/exchange.h"
#include "game/encounter/items.h"
#include "game/game.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gallery.h"
#include "ui/kit/widget_kit.h"

namespace ombrevald {

namespace {

constexpr int kItemHeight = 20;
const QColor kOlive(0x80, 0x80, 0x00);
const QColor kButtonFace(0xC0, 0xC0, 0xC0);

// The card's five attributes, left to right, by the names of their controls.
constexpr std::array<const char*, 5> kAttributeNames = {"Magic", "Strength", "Charisma", "Weight",
                                                        "Point"};
constexpr std::array<Attribute, 5> kAttributes = {Attribute::Magic, Attribute::Strength,
                                                  Attribute::Charisma, Attribute::Capacity,
                                                  Attribute::Points};

QPushButton* ActionButton(const TGallery& gallery, QWidget* parent, const char* name, Glyph g,
                          int y) {
  QPushButton* b = MakeButton(gallery, parent, name, g, "", {3, y, 36, 36});
  b->setIconSize(QSize(24, 24));
  return b;
}

}  // namespace

// Where the controls of one card stand; the two cards differ a little.
struct TEncounter::CardLayout {
  const char* prefix;  // "pm" or "dn"
  const char* hideName;
  const char* frameName;
  QRect stack;
  int tabY, tabWidth, tabHeight;
  std::array<int, 5> iconX, numberX, numberWidth;
  int noteHeight;
};

template <typename Action>
void TEncounter::Forward(Action action) {
  action();
  LoadView();
}

TEncounter::TEncounter(Game& game, const TGallery& gallery, QWidget* parent)
    : GameDialog(parent, Escape::Ignored), game_(game), gallery_(gallery) {
  // No close box and no system menu; a size of its own.
  SetUpFixedDialog(this, "Exchange", "Exchange", {590, 448});
  setFont(SansFont(17));
  SetBackground(this, kOlive);

  pm_ = MakeCardStack({"pm",
                       "pmHidePnl",
                       "Panel2",
                       {5, 5, 250, 263},
                       240,
                       251,
                       23,
                       {22, 67, 112, 157, 202},
                       {25, 69, 113, 156, 200},
                       {32, 32, 32, 34, 33},
                       121});
  dn_ = MakeCardStack({"dn",
                       "HidePnl",
                       "Panel1",
                       {320, 5, 250, 263},
                       239,
                       250,
                       24,
                       {14, 61, 108, 155, 202},
                       {17, 61, 106, 152, 194},
                       {32, 32, 32, 34, 39},
                       105});
  connect(pm_.TabSet, &QTabBar::currentChanged, this, [this](int tab) {
    if (!loading_) Forward([&] { exchange::pmTabSetClick(game_, tab); });
  });
  connect(dn_.TabSet, &QTabBar::currentChanged, this, [this](int tab) {
    if (!loading_) Forward([&] { exchange::dnTabSetClick(game_, tab); });
  });

  ButtonPnl = new QFrame(this);
  ButtonPnl->setObjectName("ButtonPnl");
  ButtonPnl->setGeometry(266, 9, 43, 285);
  ButtonPnl->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SetBackground(ButtonPnl, kButtonFace);
  BackupBtn = ActionButton(gallery_, ButtonPnl, "BackupBtn", Glyph::Withdraw, 5);
  GreetBtn = ActionButton(gallery_, ButtonPnl, "GreetBtn", Glyph::Greet, 45);
  FightBtn = ActionButton(gallery_, ButtonPnl, "FightBtn", Glyph::Fight, 84);
  UseBtn = ActionButton(gallery_, ButtonPnl, "UseBtn", Glyph::Use, 124);
  EditBtn = ActionButton(gallery_, ButtonPnl, "EditBtn", Glyph::Rename, 164);
  DropSB = ActionButton(gallery_, ButtonPnl, "DropSB", Glyph::Drop, 203);
  TakeSB = ActionButton(gallery_, ButtonPnl, "TakeSB", Glyph::Take, 243);
  const auto on = [this](QPushButton* b, void (*handler)(Game&)) {
    connect(b, &QPushButton::clicked, this, [this, handler] { Forward([&] { handler(game_); }); });
  };
  on(BackupBtn, &exchange::BackupBtnClick);
  on(GreetBtn, &exchange::GreetBtnClick);
  on(FightBtn, &exchange::FightBtnClick);
  on(UseBtn, &exchange::UseBtnClick);
  on(EditBtn, &exchange::EditBtnClick);
  on(DropSB, &exchange::DropSBClick);
  on(TakeSB, &exchange::TakeSBClick);

  PartyListB = new DragList(this);
  PartyListB->setObjectName("PartyListB");
  PartyListB->setGeometry(38, 273, 189, 160);
  PartyListB->setFont(SansFont(17));
  PartyListB->setFrameStyle(QFrame::Box | QFrame::Plain);
  {
    QPalette pal = PartyListB->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    PartyListB->setPalette(pal);
  }
  PartyListB->setItemDelegate(new EntryDelegate(
      kItemHeight,
      [this](int row, bool selected, const QPalette& pal, QFont& font, QColor& colour) {
        if (row < 0 || row >= game_.Party.Count()) return;
        const PartyEntryLook look = PartyListBDrawItem(game_, row);
        // Made once: a font made anew at each paint looks its glyphs up anew.
        static const QFont sans = SansFont(17), serif = SerifFont(17);
        font = look.Serif ? serif : sans;
        colour = PartyEntryColour(look.Full, selected, pal);
      },
      PartyListB));
  PartyListB->mouseDown = [this](Qt::MouseButton b, const QPoint& pos) {
    return PartyListBMouseDown(b, pos);
  };
  PartyListB->dragOver = [this](const QObject* source, const QPoint& pos) {
    return PartyListBDragOver(source, pos);
  };
  PartyListB->dragDrop = [this](const QPoint& pos) { PartyListBDragDrop(pos); };
  // Ctrl+Up and Ctrl+Down reorder the party as dragging does.
  PartyListB->keyMove = [this](int from, int to) {
    Forward([&] {
      exchange::PartyListBMouseDown(game_, from, true);
      exchange::PartyListBDragDrop(game_, to);
    });
  };
  connect(PartyListB, &QListWidget::currentRowChanged, this, [this](int row) {
    // A press on the empty space below the entries keeps the selection as it was.
    if (!loading_ && row >= 0) Forward([&] { exchange::PartyListBClick(game_, row); });
  });

  MessagePnl = MakeLabel(this, "MessagePnl", "", {360, 296, 185, 41}, Qt::AlignCenter);
  MessagePnl->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  MessagePnl->setFont(SansFont(17));
  SetBackground(MessagePnl, kButtonFace);

  DoneBtn = MakeButton(gallery_, this, "DoneBtn", Glyph::Done, "&Done", {265, 375, 112, 50});
  DoneBtn->setDefault(true);
  on(DoneBtn, &exchange::DoneBtnClick);
  ExchangeHelpBtn =
      MakeButton(gallery_, this, "ExchangeHelpBtn", Glyph::Help, "&Help", {432, 375, 112, 50});
  on(ExchangeHelpBtn, &exchange::ExchangeHelpBtnClick);

  // The party list has the focus when the dialog opens, and a click on a button or a tab
  // leaves it there, so that the keys the dialog does not use go to the list. Tab reaches
  // every control in reading order: the cards' tabs and the buttons between them, then
  // the party list, Done and Help.
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b != DoneBtn) TabStopButton(b);
  DoneBtn->setFocusPolicy(Qt::TabFocus);
  pm_.TabSet->setFocusPolicy(Qt::TabFocus);
  dn_.TabSet->setFocusPolicy(Qt::TabFocus);
  SetTabChain({pm_.TabSet, BackupBtn, GreetBtn, FightBtn, UseBtn, EditBtn, DropSB, TakeSB,
               dn_.TabSet, PartyListB, DoneBtn, ExchangeHelpBtn});

  installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  LoadView();
}

TEncounter::CardStack TEncounter::MakeCardStack(const CardLayout& at) {
  const QString prefix = at.prefix;
  CardStack c;
  c.Stack = new QWidget(this);
  c.Stack->setObjectName(prefix + "CardStack");
  c.Stack->setGeometry(at.stack);

  c.HidePnl = new QFrame(c.Stack);
  c.HidePnl->setObjectName(at.hideName);
  // It covers magic, strength and charisma: a belonging's card shows its weight and points.
  c.HidePnl->setGeometry(1, 1, 150, 68);

  c.TopCard = new QFrame(c.Stack);
  c.TopCard->setObjectName(prefix + "TopCard");
  c.TopCard->setGeometry(0, 0, 250, 243);
  c.TopCard->setFrameStyle(QFrame::Panel | QFrame::Raised);
  c.TopCard->setFont(SerifFont(17, true));
  SetBackground(c.TopCard, FromBgr(bgr::Yellow));

  const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
  for (std::size_t i = 0; i < kAttributes.size(); ++i) {
    const QString name = prefix + kAttributeNames[i];
    c.Icons[i] =
        MakeIcon(gallery_, c.TopCard, name + "Icon", kAttributes[i], {at.iconX[i], 12, 32, 32});
    c.Numbers[i] =
        MakeLabel(c.TopCard, "", "", {at.numberX[i], 50, at.numberWidth[i], 20}, centred);
    c.Numbers[i]->setObjectName(name + "Lb");
  }
  c.NoteLb =
      MakeLabel(c.TopCard, "", "", {13, 104, 108, at.noteHeight}, Qt::AlignLeft | Qt::AlignTop);
  c.NoteLb->setObjectName(prefix + "NoteLb");
  c.NoteLb->setWordWrap(true);
  c.NoteLb->setFont(SerifFont(13));

  c.ImageFrame = new QFrame(c.TopCard);
  c.ImageFrame->setObjectName(at.frameName);
  c.ImageFrame->setGeometry(132, 73, 112, 162);
  c.ImageFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  c.ImageFrame->setLineWidth(3);
  SetBackground(c.ImageFrame, FromBgr(bgr::Silver));
  c.Image = new QLabel(c.ImageFrame);
  c.Image->setObjectName(prefix + "Image");
  c.Image->setGeometry(6, 6, 100, 150);

  c.TabSet = new QTabBar(c.Stack);
  c.TabSet->setObjectName(prefix + "TabSet");
  c.TabSet->setGeometry(0, at.tabY, at.tabWidth, at.tabHeight);
  c.TabSet->setFont(SansFont(13));
  c.TabSet->setShape(QTabBar::RoundedSouth);
  c.TabSet->setDrawBase(false);
  c.TabSet->setExpanding(false);
  c.TabSet->setUsesScrollButtons(true);
  c.TabSet->setElideMode(Qt::ElideNone);
  return c;
}

QColor TEncounter::PartyEntryColour(bool full, bool selected, const QPalette& palette) {
  if (!full) return palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
  // A dark grey on the list's white. On the selection bar, where silver was unreadable,
  // whichever of a near black and a pale gold contrasts more with the bar's colour.
  if (!selected) return {0x60, 0x60, 0x60};
  const auto luminance = [](const QColor& c) {
    const auto linear = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double bar = luminance(palette.color(QPalette::Highlight));
  const QColor dark(0x10, 0x10, 0x10), pale(0xFF, 0xE8, 0x8A);
  const double onDark = (bar + 0.05) / (luminance(dark) + 0.05);
  const double onPale = (luminance(pale) + 0.05) / (bar + 0.05);
  return onDark >= onPale ? dark : pale;
}

void TEncounter::FormShow() {
  LoadView();
  PartyListB->setFocus();
}

void TEncounter::LoadView() {
  const ExchangeModel& m = game_.Exchange;
  loading_ = true;

  // The list keeps its rows where it can, so that a press in progress is not disturbed.
  const int count = game_.Party.Count();
  if (PartyListB->count() != count) {
    PartyListB->clear();
    for (int i = 0; i < count; ++i) PartyListB->addItem(ToQt(game_.Party.Strings(i)));
  } else {
    for (int i = 0; i < count; ++i)
      if (PartyListB->item(i)->text() != ToQt(game_.Party.Strings(i)))
        PartyListB->item(i)->setText(ToQt(game_.Party.Strings(i)));
  }
  if (game_.PartySelected < 0 || game_.PartySelected >= count) {
    PartyListB->setCurrentRow(-1);
    PartyListB->clearSelection();
  } else if (PartyListB->currentRow() != game_.PartySelected) {
    PartyListB->setCurrentRow(game_.PartySelected);
  }
  // An entry's face and colour follow its member, whose name may be the same as before.
  std::vector<std::pair<bool, bool>> looks;
  for (int i = 0; i < count; ++i) {
    const PartyEntryLook look = PartyListBDrawItem(game_, i);
    looks.emplace_back(look.Serif, look.Full);
  }
  if (looks != entryLooks_) {
    entryLooks_ = std::move(looks);
    PartyListB->viewport()->update();
  }

  pm_.Stack->setVisible(m.pmCardStackVisible);
  dn_.Stack->setVisible(m.dnCardStackVisible);
  ShowTabs(pm_.TabSet, m.pmTabs, m.pmTabIndex);
  ShowTabs(dn_.TabSet, m.dnTabs, m.dnTabIndex);
  ShowCard(pm_, m.pmView);
  ShowCard(dn_, m.dnView);

  const std::pair<QPushButton*, bool> enabled[] = {
      {BackupBtn, m.BackupBtnEnabled}, {GreetBtn, m.GreetBtnEnabled}, {FightBtn, m.FightBtnEnabled},
      {UseBtn, m.UseBtnEnabled},       {DropSB, m.DropSBEnabled},     {TakeSB, m.TakeSBEnabled},
      {DoneBtn, m.DoneBtnEnabled}};
  for (auto [button, on] : enabled) SetEnabledKeepingKeys(button, on, PartyListB);

  MessagePnl->setVisible(m.MessageVisible);
  MessagePnl->setText(ToQt(m.Message));
  ShowHints(m.ShowHints);
  loading_ = false;
}

void TEncounter::ShowTabs(QTabBar* tabs, const std::vector<std::string>& names, int index) {
  bool same = tabs->count() == static_cast<int>(names.size());
  for (int i = 0; same && i < tabs->count(); ++i)
    same = tabs->tabText(i) == ToQt(names[static_cast<std::size_t>(i)]);
  if (!same) {
    while (tabs->count() > 0) tabs->removeTab(tabs->count() - 1);
    for (const std::string& name : names) tabs->addTab(ToQt(name));
  }
  // The bar scrolls by itself so that the selected tab is shown.
  if (index >= 0 && index < tabs->count() && tabs->currentIndex() != index)
    tabs->setCurrentIndex(index);
}

void TEncounter::ShowCard(CardStack& card, const CardView& view) {
  const std::array<const std::string*, 5> numbers = {
      &view.MagicLb, &view.StrengthLb, &view.CharismaLb, &view.WeightLb, &view.PointLb};
  for (std::size_t i = 0; i < numbers.size(); ++i) card.Numbers[i]->setText(ToQt(*numbers[i]));
  SetFittingText(card.NoteLb, ToQt(view.NoteLb), 13);
  // A picture set again is painted again, even the one shown.
  if (view.ImageKind < 0 || view.ImageKind >= kCardPictureCount)
    card.Image->clear();
  else if (const QPixmap& picture = gallery_.Picture(view.ImageKind);
           card.Image->pixmap().cacheKey() != picture.cacheKey())
    card.Image->setPixmap(picture);
  card.Image->setAccessibleName(view.Type ? ToQt(view.Type->Name) : QString());

  const QColor colour = FromBgr(view.Color);
  SetBackground(card.TopCard, colour);
  SetBackground(card.HidePnl, colour);
  // Belongings have no icon row: the hide panel comes in front of the card.
  if (view.HideInFront)
    card.HidePnl->raise();
  else
    card.HidePnl->stackUnder(card.TopCard);
  const QString tabStyle = TabSetStyle(colour);
  // A new style sheet lays the tabs out afresh; only a new colour needs one.
  if (card.TabSet->styleSheet() != tabStyle) card.TabSet->setStyleSheet(tabStyle);
}

void TEncounter::ShowHints(bool on) {
  // The hints change only with the setting and the Take button's hint.
  if (hintsShown_ && hintsShown_->first == on && hintsShown_->second == game_.Exchange.TakeHint)
    return;
  hintsShown_.emplace(on, game_.Exchange.TakeHint);
  ShowIconHints(pm_.Icons, on);
  ShowIconHints(dn_.Icons, on);
  ShowHint(BackupBtn, "Withdraw (Backspace)", on);
  ShowHint(GreetBtn, "Greet (Spacebar)", on);
  ShowHint(FightBtn, "Attack (A)", on);
  ShowHint(UseBtn, "Use artifact", on);
  ShowHint(EditBtn, "Rename", on);
  ShowHint(DropSB, "Drop", on);
  ShowHint(TakeSB, ToQt(game_.Exchange.TakeHint), on);
  ShowHint(DoneBtn, "Close", on);
}

bool TEncounter::KeyDown(QKeyEvent* key) {
  ExchangeKey k = ExchangeKey::Other;
  switch (key->key()) {
    case Qt::Key_Backspace:
      k = ExchangeKey::Backspace;
      break;
    case Qt::Key_Space:
      k = ExchangeKey::Space;
      break;
    case Qt::Key_A:
      k = ExchangeKey::A;
      break;
    case Qt::Key_Left:
      k = ExchangeKey::Left;
      break;
    case Qt::Key_Right:
      k = ExchangeKey::Right;
      break;
    case Qt::Key_Escape:
      k = ExchangeKey::Escape;
      break;
    case Qt::Key_F4:
      if (key->modifiers() & Qt::AltModifier) k = ExchangeKey::AltF4;
      break;
    default:
      break;
  }
  if (k == ExchangeKey::Other) return false;
  bool consumed = false;
  Forward([&] { consumed = exchange::FormKeyDown(game_, k); });
  return consumed;
}

bool TEncounter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease) {
    previewed_ = nullptr;
    return false;
  }
  if (event->type() != QEvent::KeyPress) return GameDialog::eventFilter(watched, event);
  // A key a control has let pass travels on to the dialog: the game has seen it already.
  if (event == previewed_) {
    if (watched == this) previewed_ = nullptr;
    return false;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  if (KeyDown(key)) return true;
  // Left and Right take and drop, so the cards' tabs step with Up and Down.
  if (auto* tabs = qobject_cast<QTabBar*>(watched);
      tabs && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
    const int next = tabs->currentIndex() + (key->key() == Qt::Key_Up ? -1 : 1);
    if (next >= 0 && next < tabs->count()) tabs->setCurrentIndex(next);
    return true;
  }
  if (watched != this) previewed_ = event;
  return false;
}

bool TEncounter::PartyListBMouseDown(Qt::MouseButton button, const QPoint& pos) {
  const QModelIndex at = PartyListB->indexAt(pos);
  bool drag = false;
  Forward([&] {
    drag = exchange::PartyListBMouseDown(game_, at.isValid() ? at.row() : -1,
                                         button == Qt::LeftButton);
  });
  return drag;
}

bool TEncounter::PartyListBDragOver(const QObject* source, const QPoint& pos) const {
  return exchange::PartyListBDragOver(source == PartyListB,
                                      PartyListB->viewport()->rect().contains(pos));
}

void TEncounter::PartyListBDragDrop(const QPoint& pos) {
  const QModelIndex at = PartyListB->indexAt(pos);
  Forward([&] { exchange::PartyListBDragDrop(game_, at.isValid() ? at.row() : -1); });
}

}  // namespace ombrevald
