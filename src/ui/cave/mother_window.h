// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the map of one level, the level tabs, the score and the morale gauge.
#pragma once

#include <QAbstractScrollArea>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <functional>
#include <unordered_map>
#include <vector>

#include "game/cave/map_view.h"

namespace ombrevald {

class TGallery;

struct Game;
class TMotherWindow;

// A scroll bar that keeps the picture of every position it has shown at rest: a step that
// scrolls the map moves its slider, and the style's gradients over the bar's whole length
// cost more than the map's new cells. Under the mouse or pressed it paints as any other.
class MapScrollBar : public QScrollBar {
 public:
  MapScrollBar(Qt::Orientation orientation, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Kept {
    QStyleOptionSlider option;
    qreal dpr;
    QPixmap picture;
  };
  std::vector<Kept> kept_;
};

// The map: one square cell a square of the level shown, at the zoom's cell size, scrolled a
// whole cell at a time.
class MapGridView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  MapGridView(Game& game, const TGallery& gallery, QWidget* parent);
  void SetCellCounts(int cols, int rows);
  // The cells' size, and the whole cells the map's room shows at it (the viewport may not
  // have been resized yet).
  void SetCellSize(int cell, int viewCols, int viewRows);
  int CellSize() const { return cell_; }
  int ColCount() const { return cols_; }
  int RowCount() const { return rows_; }
  int LeftCol() const;
  int TopRow() const;
  // Fully visible columns and rows.
  int VisibleColCount() const;
  int VisibleRowCount() const;
  void ScrollTo(int leftCol, int topRow);
  // The cell's rectangle in the viewport.
  QRect CellRect(int row, int col) const;
  void RedrawCell(int row, int col);
  // Repaints every visible cell whose look differs from what it shows: the same picture as
  // a repaint of the whole map.
  void RedrawChanged();
  // How many looks are kept drawn.
  std::size_t KeptLookCount() const { return lookPictures_.size(); }
  // Makes the map's pictures for cells of that size on this screen, which the first paint
  // at that size would otherwise make.
  void MakePicturesAhead(int cell) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void UpdateScrollBars();
  void SetScrollRanges(int fullCols, int fullRows);
  // The cell's pictures drawn in order over black, made once for each look.
  const QPixmap& LookPicture(const std::vector<CellPicture>& look, qreal dpr);
  struct LookHash {
    std::size_t operator()(const std::vector<CellPicture>& look) const;
  };
  Game& game_;
  int cell_ = kCellSize;
  const TGallery& gallery_;
  int cols_ = 1;
  int rows_ = 1;
  // What each cell of the map last painted whole shows, by row and column.
  struct Shown {
    int view = -1;  // -1: not known
    std::vector<CellPicture> look;
  };
  std::vector<Shown> shown_ = std::vector<Shown>(1);
  // The looks made at one cell size and device-pixel ratio.
  std::unordered_map<std::vector<CellPicture>, QPixmap, LookHash> lookPictures_;
  qreal lookDpr_ = 0;
  int lookCell_ = 0;
};

// The morale gauge in its lowered panel.
class MoraleGauge : public QWidget {
  Q_OBJECT

 public:
  MoraleGauge(Game& game, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Game& game_;
};

class TMotherWindow : public QMainWindow {
  Q_OBJECT

 public:
  TMotherWindow(Game& game, const TGallery& gallery, QWidget* parent = nullptr);

  void MapSizeChanged();
  void RedrawCell(int level, int row, int column);
  void RedrawMap();
  void SelectLevelTab(int level);
  void CentreOnParty();
  void FollowParty(int row, int column);
  void ShowScore(int score);
  void ShowMorale();
  void OpenHelp(const QString& topic);
  void FormResize();
  // View > Zoom in, Zoom out, Actual size, Fit to window: the new zoom, centred on the party.
  void Zoom(void (*click)(Game&));
  // Makes the map's pictures at the cell size the map shows now and at the one a new cave
  // of the preferred size would show in the window as it stands.
  void MakeMapPicturesAhead();

  MapGridView* MapGrid() const { return mapGrid_; }
  QTabBar* MapTabs() const { return mapTabs_; }
  QLabel* ScoreLb() const { return scoreLb_; }
  MoraleGauge* MoraleGage() const { return gauge_; }

  // Hooks the program sets: the help window and the dialogs the menu opens.
  std::function<void(const QString&)> helpOpener;
  std::function<void()> preferencesCommand;
  std::function<void()> highScoresCommand;
  std::function<void()> journalCommand;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenus();
  // withMenu: the menu bar's height is known and counted.
  void SetNormalSize(bool withMenu);
  // The party's level tab carries the party's picture.
  void MarkPartyLevel();
  Game& game_;
  const TGallery& gallery_;
  QWidget* mapPnl_ = nullptr;
  MapGridView* mapGrid_ = nullptr;
  QTabBar* mapTabs_ = nullptr;
  QWidget* iconPnl_ = nullptr;
  QLabel* scoreLb_ = nullptr;
  MoraleGauge* gauge_ = nullptr;
  int markedLevel_ = -2;  // the tab marked as the party's level; -2: none marked yet
  QPixmap partyIcon_;     // its mark
  QIcon partyTabIcon_;    // the marked tab's icon, and the others'
  QIcon clearTabIcon_;
  bool sizedWithMenu_ = false;  // the normal size counts the menu bar's height
};

}  // namespace ombrevald
