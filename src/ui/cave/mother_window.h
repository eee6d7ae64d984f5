// The main window: the map of one level, the level tabs, the score and the morale gauge.
#pragma once

#include <QMainWindow>

namespace ombrevald {

struct Game;

class TMotherWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMotherWindow(Game& game, QWidget* parent = nullptr);

  void MapSizeChanged();
  void RedrawCell(int level, int row, int column);
  void RedrawMap();
  int ShownLevel() const;
  void SelectLevelTab(int level);
  void CentreOnParty();
  void FollowParty(int row, int column);
  void ShowScore();
  void ShowMorale();
  void OpenHelp(const QString& topic);

 private:
  Game& game_;
  int shownLevel_ = 0;
};

}  // namespace ombrevald
