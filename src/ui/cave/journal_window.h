// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's window: what the game has told the player in this expedition, newest last,
// with the level of each. It stands beside the map without holding up the game and follows
// the journal while it is open; Escape, Ctrl+J, Close and its close box close it.
#pragma once

#include <QDialog>

class QTreeWidget;

namespace ombrevald {

struct Game;

class TJournalWindow : public QDialog {
  Q_OBJECT

 public:
  TJournalWindow(const Game& game, QWidget* parent);
  // Shows the window with the keys in its list, scrolled to the newest entry.
  void Open();
  // Shows the journal as it stands now, if the window is open.
  void Reload();
  QTreeWidget* List() const { return list_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void Fill();
  const Game& game_;
  QTreeWidget* list_;
  bool placed_ = false;  // moved to its first place yet
};

}  // namespace ombrevald
