// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scores/score_box.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <functional>

#include "game/game.h"
#include "game/scores/high_scores.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gallery.h"
#include "ui/kit/widget_kit.h"

namespace ombrevald {

namespace {

const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kRed(0xFF, 0x00, 0x00);
constexpr int kAveragePixels = 17;

// The average's sentence wraps inside its label; where the platform's serif runs wider
// than the designed one, the font steps down until the sentence fits.
void FitWrappedText(QLabel* label, int designedPixels) {
  QFont f = label->font();
  for (int px = designedPixels; px >= 9; --px) {
    f.setPixelSize(px);
    const QRect need = QFontMetrics(f).boundingRect(
        QRect(0, 0, label->width(), 10000), Qt::TextWordWrap | Qt::AlignHCenter, label->text());
    if (need.height() <= label->height()) break;
  }
  label->setFont(f);
}

void SetTextColour(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, c);
  pal.setColor(QPalette::Text, c);
  w->setPalette(pal);
}

// Every cell is yellow with its text from the top-left corner; the entry row's editor is
// a plain line edit whose keys the dialog sees first.
class ScoreCellDelegate : public QStyledItemDelegate {
 public:
  ScoreCellDelegate(QObject* parent, std::function<void(QLineEdit*)> editorMade)
      : QStyledItemDelegate(parent), editorMade_(std::move(editorMade)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    painter->save();
    painter->fillRect(option.rect, kYellow);
    painter->setClipRect(option.rect);
    // A long name steps down in size to fit its cell.
    QFont font = option.font;
    const QString shown =
        FitToWidth(font, index.data(Qt::DisplayRole).toString(), option.rect.width());
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    painter->restore();
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex&) const override {
    auto* editor = new QLineEdit(parent);
    editor->setFont(option.font);
    editor->setFrame(false);
    editorMade_(editor);
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* e = static_cast<QLineEdit*>(editor);
    e->setText(index.data(Qt::DisplayRole).toString());
    e->selectAll();  // ready to be typed over
  }

  // The game holds the typed text; nothing goes back through the item model.
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

 protected:
  // The default handling would commit and close the editor on Enter, Tab and Escape;
  // the dialog decides about keys itself.
  bool eventFilter(QObject*, QEvent*) override { return false; }

 private:
  std::function<void(QLineEdit*)> editorMade_;
};

}  // namespace

TScoreBox::TScoreBox(Game& game, const TGallery& gallery, QWidget* parent)
    : GameDialog(parent, Escape::Cancels), game_(game), gallery_(gallery) {
  setObjectName("ScoreBox");
  setWindowTitle("High Scores");
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  setFont(SerifFont(20));
  setFixedSize(366, 320);

  scoreGrid_ = new QTableWidget(kScoreRows, 2, this);
  scoreGrid_->setObjectName("ScoreGrid");
  scoreGrid_->setGeometry(19, 9, 328, 150);
  scoreGrid_->setFont(SerifFont(23));
  scoreGrid_->setFrameShape(QFrame::NoFrame);
  scoreGrid_->setShowGrid(false);
  // The headings show only over an empty table, where they take the first row's place.
  scoreGrid_->setHorizontalHeaderLabels({kScoreHeadings[0], kScoreHeadings[1]});
  scoreGrid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  scoreGrid_->horizontalHeader()->setFixedHeight(30);
  scoreGrid_->horizontalHeader()->setFont(SerifFont(17));
  scoreGrid_->horizontalHeader()->setStyleSheet(
      "QHeaderView { background: #ffff00; border: none; border-bottom: 1px solid #800080; }"
      "QHeaderView::section { background: #ffff00; color: #800080; border: none;"
      " font-style: italic; padding-left: 2px; }");
  scoreGrid_->horizontalHeader()->hide();
  scoreGrid_->verticalHeader()->hide();
  scoreGrid_->verticalHeader()->setMinimumSectionSize(1);
  scoreGrid_->verticalHeader()->setDefaultSectionSize(30);
  scoreGrid_->horizontalHeader()->setDefaultSectionSize(64);
  scoreGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scoreGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scoreGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the name being typed for the buttons; the other cells take no focus.
  scoreGrid_->setTabKeyNavigation(false);
  scoreGrid_->setFocusPolicy(Qt::NoFocus);
  scoreGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  QPalette gridPal = scoreGrid_->palette();
  gridPal.setColor(QPalette::Base, kYellow);
  gridPal.setColor(QPalette::Window, kYellow);
  gridPal.setColor(QPalette::Text, Qt::black);
  scoreGrid_->setPalette(gridPal);
  scoreGrid_->setItemDelegate(new ScoreCellDelegate(scoreGrid_, [this](QLineEdit* editor) {
    editor_ = editor;
    editor->installEventFilter(this);
    KeepAltChordsOut(editor);
    connect(editor, &QLineEdit::textEdited, this, &TScoreBox::ScoreGridSetEditText);
  }));
  for (int row = 0; row < kScoreRows; ++row)
    for (int col = 0; col < 2; ++col) scoreGrid_->setItem(row, col, new QTableWidgetItem);

  scorePnl_ = new QLabel(this);
  scorePnl_->setObjectName("ScorePnl");
  scorePnl_->setGeometry(9, 168, 344, 26);
  scorePnl_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  scorePnl_->setAlignment(Qt::AlignCenter);
  scorePnl_->setFont(SerifFont(17));
  SetTextColour(scorePnl_, kRed);

  auto* averagePnl = new QFrame(this);
  averagePnl->setObjectName("AveragePnl");
  averagePnl->setGeometry(9, 202, 344, 55);
  averagePnl->setFrameStyle(QFrame::Panel | QFrame::Raised);
  averagePnl->setFont(SerifFont(13));

  averageLbl_ = new QLabel(averagePnl);
  averageLbl_->setObjectName("AverageLbl");
  averageLbl_->setGeometry(19, 6, 307, 43);
  averageLbl_->setAlignment(Qt::AlignCenter);
  averageLbl_->setWordWrap(true);
  averageLbl_->setFont(SerifFont(kAveragePixels));
  SetTextColour(averageLbl_, kPurple);

  okButton_ = new QPushButton(gallery_.GlyphIcon(Glyph::Ok), "&OK", this);
  okButton_->setObjectName("OKButton");
  okButton_->setGeometry(257, 272, 100, 40);
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, [this] { CloseWith(mrOk); });

  clearBtn_ = new QPushButton(gallery_.GlyphIcon(Glyph::Clear), "&Clear all", this);
  clearBtn_->setObjectName("ClearBtn");
  // Wide enough for its picture and caption in the platform's serif.
  clearBtn_->setGeometry(9, 272, 126, 40);
  connect(clearBtn_, &QPushButton::clicked, this, &TScoreBox::ClearBtnClick);

  helpBtn_ = new QPushButton(gallery_.GlyphIcon(Glyph::Help), "&Help", this);
  helpBtn_->setObjectName("ScoreHelpBtn");
  helpBtn_->setGeometry(142, 272, 100, 40);
  connect(helpBtn_, &QPushButton::clicked, this, [this] { ScoreHelpBtnClick(game_); });
  SetTabChain({scoreGrid_, clearBtn_, helpBtn_, okButton_});

  FormCreate();
}

void TScoreBox::FormCreate() {
  scoreGrid_->setColumnWidth(0, 250);
}

void TScoreBox::FormShow() {
  ScoreBoxFormShow(game_);
  ShowModel();
}

void TScoreBox::done(int result) {
  // End any editing first: the typed text is already the game's.
  scoreGrid_->setFocusProxy(nullptr);
  for (int row = 0; row < kScoreRows; ++row)
    if (QTableWidgetItem* item = scoreGrid_->item(row, 0); scoreGrid_->isPersistentEditorOpen(item))
      scoreGrid_->closePersistentEditor(item);
  ScoreBoxFormClose(game_);
  GameDialog::done(result);
}

QLineEdit* TScoreBox::Editor() const {
  const ScoreBoxModel& m = game_.Scores;
  if (!m.Editing || m.EntryRow < 0) return nullptr;
  return editor_.data();
}

void TScoreBox::ShowModel() {
  const ScoreBoxModel& m = game_.Scores;
  scoreGrid_->setFocusProxy(nullptr);  // the editor goes
  for (int row = 0; row < kScoreRows; ++row) {
    for (int col = 0; col < 2; ++col) {
      QTableWidgetItem* item = scoreGrid_->item(row, col);
      if (scoreGrid_->isPersistentEditorOpen(item)) scoreGrid_->closePersistentEditor(item);
      const std::string& text = col == 0 ? m.Names[row] : m.Scores[row];
      item->setText(QString::fromStdString(text));
      // Only the cell of the name being typed can become the current cell.
      item->setFlags(ScoreGridSelectCell(game_, col, row)
                         ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                         : Qt::NoItemFlags);
    }
  }
  if (m.Editing && m.EntryRow >= 0) {
    QTableWidgetItem* entry = scoreGrid_->item(m.EntryRow, 0);
    scoreGrid_->setCurrentItem(entry);
    scoreGrid_->openPersistentEditor(entry);
    if (QLineEdit* editor = Editor()) {
      editor->setAccessibleName("Your name");
      // Tab goes on from the name to the buttons and comes back to it.
      scoreGrid_->setFocusPolicy(Qt::StrongFocus);
      scoreGrid_->setFocusProxy(editor);
      SetTabChain({editor, clearBtn_, helpBtn_, okButton_});
      editor->setFocus();
    }
  } else {
    scoreGrid_->setCurrentItem(nullptr);
    scoreGrid_->clearSelection();
    scoreGrid_->setFocusPolicy(Qt::NoFocus);
    okButton_->setFocus();
  }
  scoreGrid_->horizontalHeader()->setVisible(ScoreGridHeadingsShown(game_));
  scorePnl_->setVisible(m.ScoreShown);
  scorePnl_->setText(QString::fromStdString(m.ScoreText));
  averageLbl_->setText(QString::fromStdString(m.AverageText));
  FitWrappedText(averageLbl_, kAveragePixels);
}

void TScoreBox::ClearBtnClick() {
  const int result = ombrevald::ClearBtnClick(game_);
  if (result == mrNone) return;  // the player kept the table
  ShowModel();
  CloseWith(result);
}

void TScoreBox::ScoreGridSetEditText(const QString& text) {
  QLineEdit* editor = Editor();
  if (!editor) return;
  const int row = game_.Scores.EntryRow;
  const QString kept =
      QString::fromStdString(ombrevald::ScoreGridSetEditText(game_, 0, row, text.toStdString()));
  // The editor covers the cell; the cell's own text is shown again at the next showing.
  if (kept != text) {
    // What the cell refused never reached it: the cursor stays after what was kept.
    const auto cursor = editor->cursorPosition() - (text.size() - kept.size());
    editor->setText(kept);
    editor->setCursorPosition(static_cast<int>(std::clamp<qsizetype>(cursor, 0, kept.size())));
  }
}

bool TScoreBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || watched != Editor())
    return GameDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  char32_t typed = 0;
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
    typed = U'\r';
  else if (key->key() == Qt::Key_Backspace)
    typed = U'\b';
  else if (const QList<uint> text = key->text().toUcs4();
           !text.isEmpty() && text[0] >= 0x20 && text[0] != 0x7F)
    typed = text[0];
  if (typed == 0) return false;  // moving the cursor, deleting ahead: the editor's own
  const auto selected = static_cast<std::size_t>(Editor()->selectedText().toUcs4().size());
  switch (ScoreGridKeyPress(game_, typed, selected)) {
    case ScoreKey::Close:
      CloseWith(mrOk);
      return true;
    case ScoreKey::Discard:
      return true;
    case ScoreKey::Accept:
      return false;
  }
  return false;
}

}  // namespace ombrevald
