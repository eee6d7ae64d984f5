// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pick/pick_party_dialog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "game/game.h"
#include "game/pick/pick_party.h"
#include "game/pick/rename.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gallery.h"
#include "ui/kit/widget_kit.h"

namespace ombrevald {

namespace {

// Shows the party picking window and passes what the player does to the pick_party functions,
// which work on the game's Picker model. The constructor lays out the widgets, runs FormCreate,
// fills the type list and then loads the view. After that, a handler calls its pick_party function
// and LoadView copies the model back into the widgets, so the widgets hold no state of their own
// that counts. While loading_ is set, the row signals caused by that copying are ignored. Play and
// Restore close the window when their function returns true.
constexpr int kItemHeight = 20;  // a row of the party list
constexpr int kTypeHeight = 24;  // a row of the type list
constexpr int kMargin = 8;
// QRect's right() and bottom() are the last pixels inside, 257 and 250 here, so the code adds 1 to
// get the edges 258 and 251. Ten type rows take 240 pixels and so start at 251 - 240 = 11.
constexpr QRect kCard(8, 8, 250, 243);
constexpr int kTypeListWidth = 92;
constexpr int kButton = 36;  // the square picture buttons

// The types stand beside the card as a column of index tabs: the selected one has the
// card's colour and joins the card, the others are grey.
QString TypeListStyle(const QColor& selected) {
  return QString(
             "QListWidget { background: transparent; border: none; }"
             "QListWidget::item { background: #909090; color: black; padding-left: 5px;"
             " border: 1px solid #606060; border-left: none; }"
             "QListWidget::item:selected { background: %1; color: black; }"
             "QListWidget::item:selected:focus { border: 2px dotted black; border-left: none; }")
      .arg(selected.name());
}

// Left and Right step through the types as Up and Down do, as they did along a tab row.
class TypeList : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key() == Qt::Key_Left    ? Qt::Key_Up
                    : event->key() == Qt::Key_Right ? Qt::Key_Down
                                                    : 0;
    if (key == 0) {
      QListWidget::keyPressEvent(event);
      return;
    }
    // The base list sees an ordinary Up or Down key with the same modifiers, so its own rules for
    // stepping and for the ends of the list apply.
    QKeyEvent step(event->type(), key, event->modifiers());
    QListWidget::keyPressEvent(&step);
    // Qt offers a key that was not accepted to the parent widget, so the outcome of the replaced
    // event is carried back to the real one.
    event->setAccepted(step.isAccepted());
  }
};

}  // namespace

TPickParty::TPickParty(Game& game, const TGallery& gallery, QWidget* parent)
    : GameDialog(parent, Escape::Ignored), game_(game), gallery_(gallery) {
  // Places are worked out from left to right, each from the one before: card, types, party list,
  // buttons. The window's size can be set only once the right edge is known.
  setFont(SansFont(13));

  // The card on the left, the types beside it as index tabs.
  TopCard = new QFrame(this);
  TopCard->setObjectName("TopCard");
  TopCard->setGeometry(kCard);
  TopCard->setFrameStyle(QFrame::Panel | QFrame::Raised);
  TopCard->setAutoFillBackground(true);
  TopCard->setFont(SerifFont(17, true));

  // The icons stand 45 pixels apart, in the card's own coordinates, with their figures below them.
  MagicIcon = MakeIcon(gallery_, TopCard, "MagicIcon", Attribute::Magic, {24, 10, 28, 30});
  StrengthIcon = MakeIcon(gallery_, TopCard, "StrengthIcon", Attribute::Strength, {69, 10, 28, 30});
  CharismaIcon =
      MakeIcon(gallery_, TopCard, "CharismaIcon", Attribute::Charisma, {114, 10, 28, 30});
  WeightIcon = MakeIcon(gallery_, TopCard, "WeightIcon", Attribute::Capacity, {159, 10, 28, 30});
  PointIcon = MakeIcon(gallery_, TopCard, "PointIcon", Attribute::Points, {204, 10, 28, 30});
  const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
  MagicLb = MakeLabel(TopCard, "MagicLb", "", {22, 46, 32, 20}, centred);
  StrengthLb = MakeLabel(TopCard, "StrengthLb", "", {67, 46, 32, 20}, centred);
  CharismaLb = MakeLabel(TopCard, "CharismaLb", "", {112, 46, 32, 20}, centred);
  WeightLb = MakeLabel(TopCard, "WeightLb", "", {157, 46, 34, 20}, centred);
  PointLb = MakeLabel(TopCard, "PointLb", "", {200, 46, 33, 20}, centred);

  NoteLb = MakeLabel(TopCard, "NoteLb", "", {13, 78, 112, 155}, Qt::AlignLeft | Qt::AlignTop);
  NoteLb->setWordWrap(true);
  // Without a font of its own the note would take over the card's bold 17. LoadView fits the note
  // from 13 down and keeps this family.
  NoteLb->setFont(SerifFont(13));

  ImagePnl = new QFrame(TopCard);
  ImagePnl->setObjectName("ImagePnl");
  ImagePnl->setGeometry(132, 73, 112, 162);
  ImagePnl->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ImagePnl->setLineWidth(3);
  ImagePnl->setAutoFillBackground(true);
  {
    // The panel sets its own background because it would otherwise inherit the card's, which
    // LoadView changes with the model's colour.
    QPalette pal = ImagePnl->palette();
    pal.setColor(QPalette::Window, FromBgr(PickPartyModel::kSilver));
    ImagePnl->setPalette(pal);
  }
  pmImage = new QLabel(ImagePnl);
  pmImage->setObjectName("pmImage");
  pmImage->setGeometry(6, 6, 100, 150);

  CritterTS = new TypeList(this);
  CritterTS->setObjectName("CritterTS");
  // Ten tabs stand from just below the card's top to its bottom.
  CritterTS->setGeometry(kCard.right() + 1, kCard.bottom() + 1 - 10 * kTypeHeight, kTypeListWidth,
                         10 * kTypeHeight);
  CritterTS->setFont(SansFont(13));
  CritterTS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CritterTS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CritterTS->setSelectionMode(QAbstractItemView::SingleSelection);
  CritterTS->setUniformItemSizes(true);
  connect(CritterTS, &QListWidget::currentRowChanged, this, &TPickParty::CritterTSClick);

  // The party on the right: the list holds the longest name the rename dialog allows.
  const int left = CritterTS->geometry().right() + 1 + 10;
  auto* pickList = new DragList(this);
  const int nameWidth = QFontMetrics(SansFont(17)).horizontalAdvance(QString(kNameChars, 'W'));
  // Room for the widest name, the 3 pixels EntryDelegate keeps free beside the text, both frame
  // edges, a scroll bar and 2 to spare. The font measured must be the one given to the list below,
  // or long names would be shrunk.
  const int listWidth = nameWidth + 3 + 2 * pickList->frameWidth() +
                        pickList->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
  const int buttons = left + listWidth + kMargin;
  const int right = buttons + kButton;  // the right edge of the party's controls
  // This replaces the window flags, so the close box is added after it, at the end of the layout.
  SetUpFixedDialog(this, "PickParty", "Pick Exploring Party",
                   {right + kMargin, kCard.bottom() + 1 + kMargin});

  Label1 = MakeLabel(this, "Label1", "Your party:", {left, 8, 160, 17});
  // Each entry: its name at the top left of a 20-pixel row, black on white.
  pickList->setItemDelegate(new EntryDelegate(
      kItemHeight,
      [](int, bool selected, const QPalette& pal, QFont&, QColor& colour) {
        colour = selected ? pal.color(QPalette::HighlightedText) : QColor(Qt::black);
      },
      pickList));
  // The answer tells DragList whether this press may turn into a drag.
  pickList->mouseDown = [this](Qt::MouseButton b, const QPoint& pos) {
    return PickListBMouseDown(b, pos);
  };
  pickList->dragOver = [this](const QObject* source, const QPoint& pos) {
    return PickListBDragOver(source, pos);
  };
  pickList->dragDrop = [this](const QPoint& pos) { PickListBDragDrop(pos); };
  // Ctrl+Up and Ctrl+Down reorder the party as dragging does.
  pickList->keyMove = [this](int from, int to) {
    // A key move is played to the model as a left press on the old row followed by a drop on the
    // new one, so both ways of moving go through the same two functions.
    pick_party::PickListBMouseDown(game_, from, true);
    pick_party::PickListBDragDrop(game_, to);
    LoadView();
  };
  PickListB = pickList;
  PickListB->setObjectName("PickListB");
  // Seven rows of 20 pixels plus the frame above and below.
  PickListB->setGeometry(left, 27, listWidth, 7 * kItemHeight + 2 * pickList->frameWidth());
  PickListB->setFont(SansFont(17));
  connect(PickListB, &QListWidget::currentRowChanged, this, &TPickParty::PickListBClick);

  TakeSB = MakeButton(gallery_, this, "TakeSB", Glyph::Add, "", {buttons, 27, kButton, kButton});
  DeleteBtn =
      MakeButton(gallery_, this, "DeleteBtn", Glyph::Remove, "", {buttons, 69, kButton, kButton});
  EditBtn =
      MakeButton(gallery_, this, "EditBtn", Glyph::Rename, "", {buttons, 111, kButton, kButton});
  connect(TakeSB, &QPushButton::clicked, this, &TPickParty::TakeSBClick);
  connect(DeleteBtn, &QPushButton::clicked, this, &TPickParty::DeleteBtnClick);
  connect(EditBtn, &QPushButton::clicked, this, &TPickParty::EditBtnClick);
  for (QPushButton* b : {TakeSB, DeleteBtn, EditBtn}) TabStopButton(b);

  const int labels = PickListB->geometry().bottom() + 1 + 5;
  // The figures form a column 40 pixels wide that ends at the list's right edge.
  const int figures = left + listWidth - 40;
  CurrentLb = MakeLabel(this, "CurrentLb", "", {left, labels, figures - left, 18});
  CharPtLb =
      MakeLabel(this, "CharPtLb", "", {figures, labels, 40, 18}, Qt::AlignRight | Qt::AlignVCenter);
  Label2 = MakeLabel(this, "Label2", "Points remaining:", {left, labels + 20, figures - left, 18});
  RemainLb = MakeLabel(this, "RemainLb", "", {figures, labels + 20, 40, 18},
                       Qt::AlignRight | Qt::AlignVCenter);
  RemainLb->setFont(SansFont(13, true));
  RemainIcon =
      MakeIcon(gallery_, this, "RemainIcon", Attribute::Points, {buttons + 4, labels + 4, 28, 30});

  // Play, Restore... and Help share the row under the party.
  const int bottom = kCard.bottom() + 1;
  const int gap = 6;
  // The division rounds down and Restore takes what is left over: for 301 pixels, (301 - 12) / 3
  // gives 96 for Play and Help, and Restore gets 301 - 2 * 102 = 97.
  const int width = (right - left - 2 * gap) / 3;
  DoneBtn =
      MakeButton(gallery_, this, "DoneBtn", Glyph::Ok, "&Play", {left, bottom - 32, width, 32});
  // Play is the default button, so Enter presses it unless a button reached by Tab has the focus.
  DoneBtn->setDefault(true);
  connect(DoneBtn, &QPushButton::clicked, this, &TPickParty::DoneBtnClick);
  RestoreBtn = MakeButton(gallery_, this, "RestoreBtn", Glyph::Defaults, "&Restore...",
                          {left + width + gap, bottom - 32, right - left - 2 * (width + gap), 32});
  TabStopButton(RestoreBtn);
  connect(RestoreBtn, &QPushButton::clicked, this, &TPickParty::RestoreBtnClick);
  PickHelpBtn = MakeButton(gallery_, this, "PickHelpBtn", Glyph::Help, "&Help",
                           {right - width, bottom - 32, width, 32});
  TabStopButton(PickHelpBtn);
  connect(PickHelpBtn, &QPushButton::clicked, this, &TPickParty::PickHelpBtnClick);
  SetTabChain({CritterTS, PickListB, TakeSB, DeleteBtn, EditBtn, DoneBtn, RestoreBtn, PickHelpBtn});
  // A close box: the player may leave the game from its first window.
  setWindowFlag(Qt::WindowCloseButtonHint, true);

  pick_party::FormCreate(game_);
  // A row change while the types are being added must not reach the model as a click.
  loading_ = true;
  for (const std::string& name : game_.Picker.CritterTSTabs) {
    auto* item = new QListWidgetItem(ToQt(name), CritterTS);
    item->setSizeHint(QSize(kTypeListWidth, kTypeHeight));
  }
  loading_ = false;
  LoadView();
}

void TPickParty::FormShow() {
  // The model is prepared first, since LoadView shows whatever it holds at that moment.
  pick_party::FormShow(game_);
  LoadView();
  // The arrow keys browse the types from the start.
  CritterTS->setFocus();
}

void TPickParty::closeEvent(QCloseEvent* event) {
  event->accept();
  // The close box reports mrCancel, which the caller can tell from the results of Play and
  // Restore.
  CloseWith(mrCancel);
}

void TPickParty::LoadView() {
  const PickPartyModel& m = game_.Picker;
  // Clearing the list or setting a current row emits currentRowChanged. Unguarded, that would run
  // the click handlers, which change the model and call LoadView again from inside itself.
  loading_ = true;

  // The list keeps its rows where it can, so that a press in progress is not disturbed.
  if (PickListB->count() != m.PickListB.Count()) {
    // A different count means an entry came or went. Clearing also loses the current row, which is
    // set again from the model below.
    PickListB->clear();
    for (const auto& e : m.PickListB) PickListB->addItem(ToQt(e.Text));
  } else {
    // After a reorder the rows stay and their texts change: moving the first of A, B, C to the end
    // rewrites them as B, C, A.
    for (int i = 0; i < m.PickListB.Count(); ++i)
      if (PickListB->item(i)->text() != ToQt(m.PickListB.Strings(i)))
        PickListB->item(i)->setText(ToQt(m.PickListB.Strings(i)));
  }
  if (m.PickListBIndex < 0) {
    // The current row and the selection are separate in Qt, and EntryDelegate paints the highlight
    // from the selection, so both are cleared.
    PickListB->setCurrentRow(-1);
    PickListB->clearSelection();
  } else if (PickListB->currentRow() != m.PickListBIndex) {
    PickListB->setCurrentRow(m.PickListBIndex);
  }

  // The row is set only when it differs, which it does not after a click on a type that the model
  // took over.
  if (CritterTS->currentRow() != m.CritterTSIndex) CritterTS->setCurrentRow(m.CritterTSIndex);
  const QColor card = FromBgr(m.TopCardColor);
  QPalette pal = TopCard->palette();
  pal.setColor(QPalette::Window, card);
  TopCard->setPalette(pal);
  const QString tabStyle = TypeListStyle(FromBgr(m.SelectedTabColor));
  // A new style sheet lays the list out afresh; only a new colour needs one.
  if (CritterTS->styleSheet() != tabStyle) CritterTS->setStyleSheet(tabStyle);

  MagicLb->setText(ToQt(m.MagicLb));
  StrengthLb->setText(ToQt(m.StrengthLb));
  CharismaLb->setText(ToQt(m.CharismaLb));
  WeightLb->setText(ToQt(m.WeightLb));
  PointLb->setText(ToQt(m.PointLb));
  // The start size must stay the same from call to call, as SetFittingText skips a note already
  // fitted from that size.
  SetFittingText(NoteLb, ToQt(m.NoteLb), 13);
  // A kind outside the gallery's range shows no picture instead of being used as an index.
  if (m.pmImageKind >= 0 && m.pmImageKind < kCardPictureCount)
    pmImage->setPixmap(gallery_.Picture(m.pmImageKind));
  else
    pmImage->clear();
  // ShownType may be null, and then the picture has no name to be read out.
  pmImage->setAccessibleName(m.ShownType ? ToQt(m.ShownType->Name) : QString());
  CurrentLb->setText(ToQt(m.CurrentLb));
  CharPtLb->setText(ToQt(m.CharPtLb));
  RemainLb->setText(ToQt(m.RemainLb));

  // A button that loses its use while it has the focus, such as one just pressed with Enter, hands
  // the focus to the party list.
  SetEnabledKeepingKeys(EditBtn, m.EditBtnEnabled, PickListB);
  SetEnabledKeepingKeys(DeleteBtn, m.DeleteBtnEnabled, PickListB);
  SetEnabledKeepingKeys(DoneBtn, m.DoneBtnEnabled, PickListB);
  SetEnabledKeepingKeys(TakeSB, m.TakeSBEnabled, PickListB);
  ShowHints(m.ShowHints);
  loading_ = false;
}

void TPickParty::ShowHints(bool on) {
  // The order must match the hint texts in ShowIconHints, which pairs them by position.
  ShowIconHints({MagicIcon, StrengthIcon, CharismaIcon, WeightIcon, PointIcon}, on);
  ShowHint(EditBtn, "Rename party member", on);
  ShowHint(DeleteBtn, "Remove from party", on);
  ShowHint(TakeSB, "Add to party", on);
  // Play and Restore have captions, so their hints become descriptions; for the three picture
  // buttons above, the hint is the accessible name.
  ShowHint(DoneBtn, "Close", on);
  ShowHint(RestoreBtn, "Go on with a saved game", on);
}

bool TPickParty::PickListBMouseDown(Qt::MouseButton button, const QPoint& pos) {
  const QModelIndex at = PickListB->indexAt(pos);
  // A press below the last entry is passed on as row -1, and the model decides whether a drag may
  // begin.
  return pick_party::PickListBMouseDown(game_, at.isValid() ? at.row() : -1,
                                        button == Qt::LeftButton);
}

bool TPickParty::PickListBDragOver(const QObject* source, const QPoint& pos) const {
  // DragList asks this on entering, on moving and again at the drop. The model learns whether the
  // drag began in this list and whether the mouse is over its visible area.
  return pick_party::PickListBDragOver(source == PickListB,
                                       PickListB->viewport()->rect().contains(pos));
}

void TPickParty::PickListBDragDrop(const QPoint& pos) {
  const QModelIndex at = PickListB->indexAt(pos);
  // A drop below the last entry has no row and goes to the model as -1. The new order then appears
  // through LoadView.
  pick_party::PickListBDragDrop(game_, at.isValid() ? at.row() : -1);
  LoadView();
}

void TPickParty::PickListBClick(int row) {
  if (loading_) return;
  // A press on the empty space below the entries keeps the selection as it was.
  if (row >= 0) pick_party::PickListBClick(game_, row);
  // This runs for row -1 too, which puts the model's row back as the current one.
  LoadView();
}

void TPickParty::CritterTSClick(int tab) {
  // LoadView sets the current type itself, and that must not count as a choice by the player.
  if (loading_) return;
  pick_party::CritterTSClick(game_, tab);
  LoadView();
}

void TPickParty::TakeSBClick() {
  pick_party::TakeSBClick(game_);
  LoadView();
}

void TPickParty::DeleteBtnClick() {
  pick_party::DeleteBtnClick(game_);
  LoadView();
}

void TPickParty::EditBtnClick() {
  pick_party::EditBtnClick(game_);
  LoadView();
}

void TPickParty::DoneBtnClick() {
  // On false the window stays open and shows what the model now holds.
  if (pick_party::DoneBtnClick(game_))
    CloseWith(mrOk);
  else
    LoadView();
}

void TPickParty::RestoreBtnClick() {
  // A result of its own lets the caller tell a restored game from a newly picked party.
  if (pick_party::RestoreBtnClick(game_))
    CloseWith(mrRestored);
  else
    LoadView();
}

void TPickParty::PickHelpBtnClick() {
  pick_party::PickHelpBtnClick(game_);
}

}  // namespace ombrevald
