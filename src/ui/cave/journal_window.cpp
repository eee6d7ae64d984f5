// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cave/journal_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "game/game.h"
#include "ui/kit/fonts.h"
#include "ui/kit/widget_kit.h"

namespace ombrevald {

namespace {

constexpr int kLevelColumn = 0;
constexpr int kTextColumn = 1;

}  // namespace

// The window keeps a reference to the game, so the game must outlive it. The list starts empty;
// Open() is what first fills it.
TJournalWindow::TJournalWindow(const Game& game, QWidget* parent) : QDialog(parent), game_(game) {
  setObjectName("JournalWindow");
  setWindowTitle("Journal");
  setModal(false);
  list_ = new QTreeWidget(this);
  list_->setObjectName("JournalList");
  list_->setAccessibleName("Journal");
  list_->setFont(SansFont(14));
  list_->setColumnCount(2);
  list_->setHeaderLabels({"Level", "What happened"});
  list_->setRootIsDecorated(false);
  list_->setItemsExpandable(false);
  list_->setAlternatingRowColors(true);
  list_->setWordWrap(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The level column is as wide as its contents, and the text takes the rest and wraps within it.
  list_->header()->setStretchLastSection(true);
  list_->header()->setSectionResizeMode(kLevelColumn, QHeaderView::ResizeToContents);
  list_->header()->setSectionsMovable(false);
  auto* close = new QPushButton("&Close", this);
  close->setObjectName("CloseBtn");
  // In a dialog a push button is auto-default, so Enter pressed in the list would otherwise close
  // the window.
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  // The key that opens the window closes it again.
  auto* again = new QShortcut(QKeySequence("Ctrl+J"), this);
  connect(again, &QShortcut::activated, this, &QDialog::close);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  setTabOrder(list_, close);
  resize(560, 440);
}

void TJournalWindow::Open() {
  if (!placed_) {
    // The first time, over the right of the map, clear of the score and the gauge, and
    // leaving most of the map in sight on a small screen.
    if (QWidget* host = parentWidget()) {
      const QRect area = host->window()->frameGeometry();
      // A host 1000 x 600 gives at most 500 x 400, so the 560 x 440 set at construction shrinks to
      // that; a host 1200 x 900 leaves it as it is. The size comes first because the move below
      // uses the new width.
      resize(std::min(width(), area.width() / 2), std::min(height(), area.height() * 2 / 3));
      move(area.right() - width() - 80, area.top() + 80);
    }
    placed_ = true;
  }
  // Filled before it is shown, since Reload() passes over a hidden window and the list may be
  // behind the journal.
  Fill();
  show();
  raise();
  activateWindow();
  list_->setFocus();
}

void TJournalWindow::Reload() {
  if (isVisible()) Fill();
}

// Rebuilds the whole list from the journal; clear() deletes the old items, so no pointer to one
// may be kept across a call.
void TJournalWindow::Fill() {
  list_->clear();
  const JournalEntries& journal = game_.Journal;
  if (journal.empty()) {
    auto* none = new QTreeWidgetItem(list_, {"", "Nothing has happened yet on this expedition."});
    // Without flags the line can't be selected as if it were an entry.
    none->setFlags(Qt::NoItemFlags);
    return;
  }
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(journal.size()));
  for (const JournalEntry& e : journal) {
    QString text = ToQt(e.Text);
    text.replace('\r', '\n');
    auto* item = new QTreeWidgetItem({ToQt(JournalLevel(e.Level)), text});
    // Aligned to the top, the level stands beside the first line of a text that wraps.
    item->setTextAlignment(kLevelColumn, Qt::AlignHCenter | Qt::AlignTop);
    item->setTextAlignment(kTextColumn, Qt::AlignLeft | Qt::AlignTop);
    items.push_back(item);
  }
  // The items have no parent until here, where the list takes ownership of them all at once.
  list_->addTopLevelItems(items);
  // The newest entry is the one to read.
  list_->setCurrentItem(items.back());
  list_->scrollToItem(items.back(), QAbstractItemView::PositionAtBottom);
}

void TJournalWindow::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Back on the map, its keys reach it again.
  if (QWidget* host = parentWidget()) host->window()->activateWindow();
}

}  // namespace ombrevald
