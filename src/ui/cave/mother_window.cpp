#include "ui/cave/mother_window.h"

#include "game/app/game.h"

namespace ombrevald {

TMotherWindow::TMotherWindow(Game& game, QWidget* parent) : QMainWindow(parent), game_(game) {
  setObjectName("MotherWindow");
  setWindowTitle("Ombrevald");
  setWindowState(Qt::WindowMaximized);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));  // the workspace grey
  setPalette(pal);
  setAutoFillBackground(true);
}

void TMotherWindow::MapSizeChanged() {}
void TMotherWindow::RedrawCell(int, int, int) {}
void TMotherWindow::RedrawMap() { update(); }
int TMotherWindow::ShownLevel() const { return shownLevel_; }
void TMotherWindow::SelectLevelTab(int level) { shownLevel_ = level; }
void TMotherWindow::CentreOnParty() {}
void TMotherWindow::FollowParty(int, int) {}
void TMotherWindow::ShowScore() {}
void TMotherWindow::ShowMorale() {}
void TMotherWindow::OpenHelp(const QString&) {}

}  // namespace ombrevald
