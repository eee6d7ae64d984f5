// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cave/mother_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QtMath>
#include <algorithm>

#include "game/cave/life_cycle.h"
#include "game/cave/map_view.h"
#include "game/cave/movement.h"
#include "game/data/saved_game.h"
#include "game/game.h"
#include "game/scores/preferences.h"
#include "ui/art/map_pictures.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gallery.h"

namespace ombrevald {

namespace {

const QColor kWorkspace(0x80, 0x80, 0x80);
const QColor kSilver(0xC0, 0xC0, 0xC0);
// What a window manager's frame may take around the window: borders and a title bar.
const QSize kFrameRoom(8, 40);

// The dotted white frame round the party's cell, a device pixel wide and inside the cell,
// drawn for the cell's size in device pixels so that it is sharp at every zoom.
void PaintPartyFrame(QPainter& p, int cell, qreal dpr) {
  static QImage frame;
  const int pixels = qCeil(cell * dpr);
  if (frame.width() != pixels || frame.devicePixelRatio() != dpr) {
    frame = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter f(&frame);
    QPen pen(Qt::white);
    pen.setStyle(Qt::DotLine);
    f.setPen(pen);
    f.setBrush(Qt::NoBrush);
    f.drawRect(QRect(0, 0, pixels, pixels).adjusted(0, 0, -1, -1));
    f.end();
    frame.setDevicePixelRatio(dpr);
  }
  p.drawImage(QPoint(0, 0), frame);
}

// Draws the pictures of a cell's look in order into a cell of `cell` pixels at (0, 0), each
// picture made for its size there.
void PaintLook(QPainter& p, int cell, qreal dpr, const std::vector<CellPicture>& look,
               const TGallery& gallery) {
  const MapPictures& pictures = gallery.Map(cell, dpr);
  for (const CellPicture& pic : look) {
    if (pic.Picture == MapPicture::PartyFrame) {
      PaintPartyFrame(p, cell, dpr);
      continue;
    }
    const PicturePlace at = PlaceInCell(pic, cell);
    p.drawPixmap(at.X, at.Y, pictures.Of(pic.Picture));
  }
}

// The options a scroll bar's picture follows; the style draws nothing else.
bool SameLook(const QStyleOptionSlider& a, const QStyleOptionSlider& b) {
  return a.rect == b.rect && a.state == b.state && a.direction == b.direction &&
         a.minimum == b.minimum && a.maximum == b.maximum && a.sliderPosition == b.sliderPosition &&
         a.sliderValue == b.sliderValue && a.singleStep == b.singleStep &&
         a.pageStep == b.pageStep && a.upsideDown == b.upsideDown &&
         a.orientation == b.orientation && a.subControls == b.subControls &&
         a.activeSubControls == b.activeSubControls && a.palette == b.palette;
}

// Positions kept per scroll bar: a map has at most 31 of them in each state of the window.
constexpr std::size_t kKeptScrollPictures = 96;
// Looks kept: an explored level shows far fewer; past this they are made again.
constexpr std::size_t kKeptLooks = 512;

}  // namespace

// ---- the map's scroll bars ----

MapScrollBar::MapScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

void MapScrollBar::paintEvent(QPaintEvent* event) {
  // Hovered or pressed parts are lit by state only the bar itself knows.
  if (underMouse() || isSliderDown() || QApplication::mouseButtons() != Qt::NoButton) {
    QScrollBar::paintEvent(event);
    return;
  }
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  const qreal dpr = devicePixelRatio();
  auto kept = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) {
    return k.dpr == dpr && SameLook(k.option, option);
  });
  if (kept == kept_.end()) {
    if (kept_.size() >= kKeptScrollPictures) kept_.clear();
    QPixmap picture(qCeil(width() * dpr), qCeil(height() * dpr));
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    // What a painter on the widget starts with.
    p.setPen(palette().color(foregroundRole()));
    p.setBrush(palette().brush(backgroundRole()));
    p.setFont(font());
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &p, this);
    p.end();
    kept_.push_back({option, dpr, picture});
    kept = kept_.end() - 1;
  }
  QPainter p(this);
  p.drawPixmap(0, 0, kept->picture);
}

// ---- the map grid ----

MapGridView::MapGridView(Game& game, const TGallery& gallery, QWidget* parent)
    : QAbstractScrollArea(parent), game_(game), gallery_(gallery) {
  setObjectName("MapGrid");
  setAccessibleName("Map");
  setFrameShape(QFrame::NoFrame);
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Window, Qt::black);
  viewport()->setPalette(pal);
  // The paint event covers every pixel itself, filling black only where no floor lies.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBar(new MapScrollBar(Qt::Horizontal, this));
  setVerticalScrollBar(new MapScrollBar(Qt::Vertical, this));
  horizontalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setSingleStep(1);
}

void MapGridView::SetCellCounts(int cols, int rows) {
  cols_ = cols;
  rows_ = rows;
  shown_.assign(static_cast<std::size_t>(cols_ * rows_), {});
  // A new cave: the looks of the last one go with it, or game after game would keep them all.
  lookPictures_.clear();
  UpdateScrollBars();
  viewport()->update();
}

void MapGridView::SetCellSize(int cell, int viewCols, int viewRows) {
  if (cell != cell_) {
    cell_ = cell;
    // Every cell shows anew at the new size.
    for (Shown& shown : shown_) shown.view = -1;
    viewport()->update();
  }
  SetScrollRanges(viewCols, viewRows);
}

int MapGridView::LeftCol() const {
  return horizontalScrollBar()->value();
}
int MapGridView::TopRow() const {
  return verticalScrollBar()->value();
}

int MapGridView::VisibleColCount() const {
  return std::max(1, std::min(cols_ - LeftCol(), viewport()->width() / cell_));
}
int MapGridView::VisibleRowCount() const {
  return std::max(1, std::min(rows_ - TopRow(), viewport()->height() / cell_));
}

void MapGridView::UpdateScrollBars() {
  SetScrollRanges(viewport()->width() / cell_, viewport()->height() / cell_);
}

void MapGridView::SetScrollRanges(int fullCols, int fullRows) {
  fullCols = std::max(1, fullCols);
  fullRows = std::max(1, fullRows);
  horizontalScrollBar()->setRange(0, std::max(0, cols_ - fullCols));
  horizontalScrollBar()->setPageStep(fullCols);
  verticalScrollBar()->setRange(0, std::max(0, rows_ - fullRows));
  verticalScrollBar()->setPageStep(fullRows);
}

void MapGridView::ScrollTo(int leftCol, int topRow) {
  horizontalScrollBar()->setValue(leftCol);
  verticalScrollBar()->setValue(topRow);
}

QRect MapGridView::CellRect(int row, int col) const {
  return QRect((col - LeftCol()) * cell_, (row - TopRow()) * cell_, cell_, cell_);
}

void MapGridView::RedrawCell(int row, int col) {
  viewport()->update(CellRect(row, col));
}

void MapGridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void MapGridView::RedrawChanged() {
  const int view = game_.Main.TabIndex;
  const QRect area = viewport()->rect();
  for (int row = TopRow(); row < rows_; ++row) {
    if (CellRect(row, 0).top() > area.bottom()) break;
    for (int col = LeftCol(); col < cols_; ++col) {
      const QRect cell = CellRect(row, col);
      if (cell.left() > area.right()) break;
      const Shown& shown = shown_[static_cast<std::size_t>(row * cols_ + col)];
      if (shown.view != view || shown.look != MapGridDrawCell(game_, view, row, col))
        viewport()->update(cell);
    }
  }
}

void MapGridView::scrollContentsBy(int, int) {
  // Every cell is one picture made once for its look: painting all the cells in view again
  // costs less than moving the pixels of those still in view, and far less at large cells.
  viewport()->update();
}

namespace {
// The raster engine hands a large picture's copy to a pool of threads, and waking them costs
// more than the copy: a large cell is drawn in bands each small enough to copy at once.
void DrawInBands(QPainter& p, QPoint at, const QPixmap& picture) {
  constexpr int kBandPixels = 16384;
  const int rows = std::max(1, kBandPixels / std::max(1, picture.width()));
  if (rows >= picture.height()) {
    p.drawPixmap(at, picture);
    return;
  }
  const qreal dpr = picture.devicePixelRatio();
  for (int y = 0; y < picture.height(); y += rows) {
    const int h = std::min(rows, picture.height() - y);
    p.drawPixmap(QRectF(at.x(), at.y() + y / dpr, picture.width() / dpr, h / dpr), picture,
                 QRectF(0, y, picture.width(), h));
  }
}

bool PaintsWhole(const QRegion& region, const QRect& cell) {
  for (const QRect& r : region)
    if (r.contains(cell)) return true;
  return false;
}
}  // namespace

void MapGridView::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  const QRegion& region = event->region();
  const qreal dpr = viewport()->devicePixelRatio();
  // Beyond the last column and row there are no cells.
  const QRect cells(CellRect(TopRow(), LeftCol()).topLeft(),
                    QSize((cols_ - LeftCol()) * cell_, (rows_ - TopRow()) * cell_));
  for (const QRect& r : region.subtracted(cells)) p.fillRect(r, Qt::black);
  const int view = game_.Main.TabIndex;
  const QRect bounds = region.boundingRect();
  for (int row = TopRow(); row < rows_; ++row) {
    if (CellRect(row, 0).top() > bounds.bottom()) break;
    for (int col = LeftCol(); col < cols_; ++col) {
      const QRect cell = CellRect(row, col);
      if (cell.left() > bounds.right()) break;
      if (!region.intersects(cell)) continue;
      std::vector<CellPicture> look = MapGridDrawCell(game_, view, row, col);
      if (look.empty())
        p.fillRect(cell, Qt::black);
      else
        DrawInBands(p, cell.topLeft(), LookPicture(look, dpr));
      Shown& shown = shown_[static_cast<std::size_t>(row * cols_ + col)];
      if (PaintsWhole(region, cell)) {
        shown.view = view;
        shown.look = std::move(look);
      } else {
        shown.view = -1;
      }
    }
  }
}

std::size_t MapGridView::LookHash::operator()(const std::vector<CellPicture>& look) const {
  std::size_t h = look.size();
  for (const CellPicture& pic : look)
    h = h * 1000003u ^
        (static_cast<std::size_t>(pic.Picture) << 16 | static_cast<std::size_t>(pic.X & 0xFF) << 8 |
         static_cast<std::size_t>(pic.Y & 0xFF));
  return h;
}

const QPixmap& MapGridView::LookPicture(const std::vector<CellPicture>& look, qreal dpr) {
  if (dpr != lookDpr_ || cell_ != lookCell_ || lookPictures_.size() >= kKeptLooks) {
    lookPictures_.clear();
    lookDpr_ = dpr;
    lookCell_ = cell_;
  }
  auto [it, made] = lookPictures_.try_emplace(look);
  if (made) {
    // Black wherever no floor covers the cell; a floor is a whole opaque cell.
    QImage image(qCeil(cell_ * dpr), qCeil(cell_ * dpr), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::black);
    QPainter p(&image);
    PaintLook(p, cell_, dpr, look, gallery_);
    p.end();
    it->second = QPixmap::fromImage(std::move(image));
  }
  return it->second;
}

void MapGridView::MakePicturesAhead(int cell) const {
  (void)gallery_.Map(cell, viewport()->devicePixelRatio());
}

void MapGridView::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const int col = LeftCol() + pos.x() / cell_;
  const int row = TopRow() + pos.y() / cell_;
  if (pos.x() < 0 || pos.y() < 0 || col >= cols_ || row >= rows_) return;
  const QRect cell = CellRect(row, col);
  MouseButton button = event->button() == Qt::LeftButton    ? MouseButton::Left
                       : event->button() == Qt::RightButton ? MouseButton::Right
                                                            : MouseButton::Other;
  // The rules know a cell at its actual size.
  MapGridMouseDown(game_, button, row, col, (pos.x() - cell.left()) * kCellSize / cell_,
                   (pos.y() - cell.top()) * kCellSize / cell_);
}

// ---- the morale gauge ----

MoraleGauge::MoraleGauge(Game& game, QWidget* parent) : QWidget(parent), game_(game) {
  setObjectName("Panel1");
}

void MoraleGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A lowered panel, 4 pixels of bevel.
  // Each ring of it: a grey top and left, then a white bottom and right over their corners.
  // Every edge is a rectangle one pixel thick, filled, which is far cheaper than a line.
  p.fillRect(rect(), kSilver);
  const QColor grey(0x80, 0x80, 0x80);
  const int w = width();
  const int h = height();
  for (int i = 0; i < 4; ++i) {
    p.fillRect(QRect(i, i, w - 2 * i, 1), grey);
    p.fillRect(QRect(i, i, 1, h - 2 * i), grey);
    p.fillRect(QRect(i, h - 1 - i, w - 2 * i, 1), Qt::white);
    p.fillRect(QRect(w - 1 - i, i, 1, h - 2 * i), Qt::white);
  }
  const MainWindowModel& m = game_.Main;
  const PixelRect bar = MoraleGaugeBar(m);
  if (bar.Height > 0)
    p.fillRect(QRect(bar.X, bar.Y, bar.Width, bar.Height),
               m.GaugeRed ? QColor(0xFF, 0, 0) : QColor(0, 0x80, 0));
}

// ---- the window ----

TMotherWindow::TMotherWindow(Game& game, const TGallery& gallery, QWidget* parent)
    : QMainWindow(parent), game_(game), gallery_(gallery) {
  setObjectName("MotherWindow");
  setWindowTitle("Ombrevald");
  setFont(SansFont(14));
  QWidget* client = new QWidget(this);
  QPalette pal = client->palette();
  pal.setColor(QPalette::Window, kWorkspace);
  client->setPalette(pal);
  client->setAutoFillBackground(true);
  setCentralWidget(client);
  client->installEventFilter(this);

  ReadMapZoom(game_.Main, game_.Ini);
  mapPnl_ = new QWidget(client);
  mapPnl_->setObjectName("MapPnl");
  // The panel is as wide as the tabs under a narrow map: the workspace shows beside the map.
  mapPnl_->setAutoFillBackground(false);
  mapGrid_ = new MapGridView(game_, gallery_, mapPnl_);
  mapTabs_ = new QTabBar(mapPnl_);
  mapTabs_->setObjectName("MapTabs");
  mapTabs_->setShape(QTabBar::RoundedSouth);
  mapTabs_->setFont(SansFont(13, true));
  // The arrow keys walk the party; Alt and a level's number show that level.
  mapTabs_->setFocusPolicy(Qt::NoFocus);
  mapTabs_->setAccessibleName("Levels");
  mapTabs_->setDrawBase(false);
  // The tabs keep the width of their captions however wide the map is.
  mapTabs_->setExpanding(false);
  for (int i = 1; i <= kLevels; ++i) mapTabs_->addTab(QString("   &%1   ").arg(i));
  // The other levels' tabs stand out from the workspace by a lighter grey and a dark
  // edge; the level shown is silver, joined to the map above it.
  mapTabs_->setStyleSheet(
      "QTabBar { background: #808080; }"
      "QTabBar::tab { background: #A4A4A4; color: black; padding: 2px 0px; margin-left: 2px;"
      " border: 1px solid #404040; border-top: none;"
      " border-bottom-left-radius: 3px; border-bottom-right-radius: 3px; }"
      "QTabBar::tab:first { margin-left: 10px; }"
      "QTabBar::tab:hover { background: #B4B4B4; }"
      "QTabBar::tab:selected { background: #C0C0C0; border-color: #202020; }");
  const PictureSize party = SizeOf(MapPicture::PartyBM);
  mapTabs_->setIconSize(QSize(party.Width, party.Height));
  connect(mapTabs_, &QTabBar::currentChanged, this, [this](int index) {
    // The player chose another level: show it.
    if (index >= 0 && index != game_.Main.TabIndex) MapTabsClick(game_, index);
  });

  iconPnl_ = new QWidget(client);
  iconPnl_->setObjectName("IconPnl");
  QPalette iconPal = iconPnl_->palette();
  iconPal.setColor(QPalette::Window, kSilver);
  iconPnl_->setPalette(iconPal);
  iconPnl_->setAutoFillBackground(true);
  iconPnl_->setFixedWidth(kIconPanelWidth);
  scoreLb_ = new QLabel("0000", iconPnl_);
  scoreLb_->setObjectName("ScoreLb");
  // A little wider than the panel's grid, so that four bold digits are never cut.
  scoreLb_->setGeometry(1, 6, 37, 16);
  scoreLb_->setAlignment(Qt::AlignCenter);
  scoreLb_->setFont(SerifFont(13, true));
  scoreLb_->setToolTip("Score");
  auto* image1 = new QLabel(iconPnl_);
  image1->setObjectName("Image1");
  image1->setGeometry(6, 25, 28, 30);
  image1->setPixmap(gallery_.Icon(Attribute::Points));
  image1->setToolTip("Score");
  image1->setAccessibleName("Score");
  gauge_ = new MoraleGauge(game_, iconPnl_);
  gauge_->setGeometry(kGaugePanel.X, kGaugePanel.Y, kGaugePanel.Width, kGaugePanel.Height);
  gauge_->setToolTip("Morale");
  gauge_->setAccessibleName("Morale");

  BuildMenus();
  qApp->installEventFilter(this);
  // Shown maximised, the window does not ask the menu bar its height, which would lay the
  // bar out before its first paint does: the height is added when it is first restored.
  SetNormalSize(false);
  setWindowState(Qt::WindowMaximized);
}

void TMotherWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The first time the window leaves the maximised state it takes its normal size, now
  // with the menu bar's height.
  if (event->type() == QEvent::WindowStateChange && !sizedWithMenu_ &&
      !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
    SetNormalSize(true);
}

void TMotherWindow::SetNormalSize(bool withMenu) {
  // Out of the maximised state the window shows a whole map of the default size, as far
  // as the screen allows, and never less than one cell, the tabs and the gauge.
  const ClientSize least = LeastClientSize(mapTabs_->sizeHint().width());
  centralWidget()->setMinimumSize(least.Width, least.Height);
  sizedWithMenu_ = withMenu;
  const int menu = withMenu ? menuBar()->sizeHint().height() : 0;
  QRect screen(0, 0, 1024, 768);
  if (const QScreen* s = QGuiApplication::primaryScreen()) screen = s->availableGeometry();
  // Room for the window manager's title bar and borders.
  const QRect room = screen.adjusted(0, 0, -kFrameRoom.width(), -kFrameRoom.height() - menu);
  const ClientSize size =
      NormalClientSize(BoundsOf(PrefsVar::Width).Default, BoundsOf(PrefsVar::Height).Default,
                       {room.width(), room.height()}, least);
  resize(size.Width, size.Height + menu);
  move(room.center() - QPoint(size.Width / 2, (size.Height + menu) / 2));
}

void TMotherWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("File1");
  QAction* newGame = file->addAction("&New game");
  newGame->setObjectName("NewGameMI");
  connect(newGame, &QAction::triggered, this, [this] { NewGameMIClick(game_); });
  file->addSeparator();
  QAction* open = file->addAction("&Restore from...");
  open->setObjectName("OpenMI");
  connect(open, &QAction::triggered, this, [this] { OpenMIClick(game_); });
  QAction* save = file->addAction("&Save as...");
  save->setObjectName("SaveMI");
  connect(save, &QAction::triggered, this, [this] { SaveMIClick(game_); });
  file->addSeparator();
  QAction* exitAction = file->addAction("E&xit");
  exitAction->setObjectName("Exit1");
  connect(exitAction, &QAction::triggered, this, [this] { Exit1Click(game_); });

  QMenu* view = menuBar()->addMenu("&View");
  view->setObjectName("View1");
  QAction* find = view->addAction("Find &party");
  find->setObjectName("Findparty1");
  find->setShortcut(QKeySequence("Ctrl+P"));
  connect(find, &QAction::triggered, this, [this] { FindParty1Click(game_); });
  view->addSeparator();
  struct ZoomEntry {
    const char* name;
    const char* text;
    QList<QKeySequence> keys;
    void (*click)(Game&);
  };
  // Ctrl+= as well as Ctrl++: on most keyboards + is = with Shift.
  const ZoomEntry zooms[] = {
      {"ZoomIn1", "Zoom &in", {QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")}, ZoomIn1Click},
      {"ZoomOut1", "Zoom &out", {QKeySequence("Ctrl+-")}, ZoomOut1Click},
      {"ActualSize1", "&Actual size", {QKeySequence("Ctrl+0")}, ActualSize1Click},
      {"FitToWindow1", "&Fit to window", {}, FitToWindow1Click},
  };
  for (const ZoomEntry& z : zooms) {
    QAction* action = view->addAction(z.text);
    action->setObjectName(z.name);
    action->setShortcuts(z.keys);
    connect(action, &QAction::triggered, this, [this, click = z.click] { Zoom(click); });
  }
  view->addSeparator();
  QAction* scores = view->addAction("High &scores...");
  scores->setObjectName("Highscores1");
  connect(scores, &QAction::triggered, this, [this] {
    if (highScoresCommand) highScoresCommand();
  });
  QAction* prefs = view->addAction("P&references...");
  prefs->setObjectName("PrefsMI");
  connect(prefs, &QAction::triggered, this, [this] {
    if (preferencesCommand) preferencesCommand();
  });

  // The journal of the expedition, in a window of its own.
  view->addSeparator();
  QAction* journal = view->addAction("&Journal");
  journal->setObjectName("JournalMI");
  journal->setShortcut(QKeySequence("Ctrl+J"));
  connect(journal, &QAction::triggered, this, [this] {
    if (journalCommand) journalCommand();
  });

  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("Help1");
  QAction* contents = help->addAction("&Contents...");
  contents->setObjectName("Contents1");
  contents->setShortcut(QKeySequence(Qt::Key_F1));
  connect(contents, &QAction::triggered, this, [this] { Contents1Click(game_); });
  help->addSeparator();
  QAction* about = help->addAction("&About...");
  about->setObjectName("About1");
  connect(about, &QAction::triggered, this, [this] { About1Click(game_); });
}

void TMotherWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TMotherWindow::FormResize() {
  QWidget* client = centralWidget();
  if (!client || !mapGrid_) return;
  const int barH = mapGrid_->horizontalScrollBar()->sizeHint().height();
  const int barW = mapGrid_->verticalScrollBar()->sizeHint().width();
  const MapLayout at =
      LayOutMap(game_.Main, {client->width(), client->height()}, mapGrid_->ColCount(),
                mapGrid_->RowCount(), mapTabs_->sizeHint().width(), barW, barH);
  game_.Main.CellSize = at.CellSize;
  const auto rect = [](const PixelRect& r) { return QRect(r.X, r.Y, r.Width, r.Height); };
  mapGrid_->setHorizontalScrollBarPolicy(at.ScrollAcross ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAlwaysOff);
  mapGrid_->setVerticalScrollBarPolicy(at.ScrollDown ? Qt::ScrollBarAlwaysOn
                                                     : Qt::ScrollBarAlwaysOff);
  mapPnl_->setGeometry(rect(at.Panel));
  mapGrid_->setGeometry(rect(at.Grid));
  mapTabs_->setGeometry(rect(at.Tabs));
  iconPnl_->setGeometry(client->width() - kIconPanelWidth, 0, kIconPanelWidth, client->height());
  // The whole cells the grid shows, worked out here: a hidden window's viewport takes its
  // new size only once shown.
  const int viewCols = (at.Grid.Width - (at.ScrollDown ? barW : 0)) / at.CellSize;
  const int viewRows = (at.Grid.Height - (at.ScrollAcross ? barH : 0)) / at.CellSize;
  mapGrid_->SetCellSize(at.CellSize, viewCols, viewRows);
  // The party's square stays in sight.
  const Square& p = game_.PartyPosition;
  if (PartyLevelTab(game_) < 0) return;
  const ScrollPos s =
      KeepInSight(p.Row, p.Col, {mapGrid_->LeftCol(), mapGrid_->TopRow()}, std::max(1, viewCols),
                  std::max(1, viewRows), mapGrid_->ColCount(), mapGrid_->RowCount());
  mapGrid_->ScrollTo(s.FirstCol, s.FirstRow);
}

void TMotherWindow::Zoom(void (*click)(Game&)) {
  click(game_);
  FormResize();
  CentreOnParty();
}

void TMotherWindow::MakeMapPicturesAhead() {
  const QWidget* client = centralWidget();
  const MapLayout next = LayOutMap(
      game_.Main, {client->width(), client->height()}, game_.Prefs.Width, game_.Prefs.Height,
      mapTabs_->sizeHint().width(), mapGrid_->verticalScrollBar()->sizeHint().width(),
      mapGrid_->horizontalScrollBar()->sizeHint().height());
  mapGrid_->MakePicturesAhead(next.CellSize);
  if (mapGrid_->CellSize() != next.CellSize) mapGrid_->MakePicturesAhead(mapGrid_->CellSize());
}

void TMotherWindow::MarkPartyLevel() {
  const int level = PartyLevelTab(game_);
  if (level == markedLevel_) return;
  markedLevel_ = level;
  // Every tab has an icon, the others a clear one, so that no tab moves when the party
  // changes level. The party's picture alone: the first game's tabs show before any square.
  const PictureSize size = SizeOf(MapPicture::PartyBM);
  const qreal dpr = mapTabs_->devicePixelRatio();
  if (partyIcon_.isNull() || partyIcon_.devicePixelRatio() != dpr) {
    partyIcon_ = RenderMapPicture(MapPicture::PartyBM, QSize(size.Width, size.Height), dpr);
    QPixmap clear(partyIcon_.size());
    clear.setDevicePixelRatio(dpr);
    clear.fill(Qt::transparent);
    // Made once: the pictures drawn of an icon are kept by its key, so icons made anew at
    // each change of level would pile up game after game.
    partyTabIcon_ = QIcon(partyIcon_);
    clearTabIcon_ = QIcon(clear);
  }
  for (int i = 0; i < mapTabs_->count(); ++i) {
    mapTabs_->setTabIcon(i, i == level ? partyTabIcon_ : clearTabIcon_);
    mapTabs_->setTabToolTip(i, i == level ? "The party is on this level" : QString());
  }
}

void TMotherWindow::MapSizeChanged() {
  mapGrid_->SetCellCounts(game_.LastCol + 1, game_.LastRow + 1);
  FormResize();
}

void TMotherWindow::RedrawCell(int level, int row, int column) {
  MarkPartyLevel();
  if (level == game_.Main.TabIndex) mapGrid_->RedrawCell(row, column);
}

void TMotherWindow::RedrawMap() {
  MarkPartyLevel();
  mapGrid_->RedrawChanged();
}

void TMotherWindow::SelectLevelTab(int level) {
  MarkPartyLevel();
  if (mapTabs_->currentIndex() != level) mapTabs_->setCurrentIndex(level);
}

void TMotherWindow::CentreOnParty() {
  const Square& p = game_.PartyPosition;
  const int cell = mapGrid_->CellSize();
  ScrollPos s = CentreScroll(p.Row, p.Col, std::max(1, mapGrid_->viewport()->width() / cell),
                             std::max(1, mapGrid_->viewport()->height() / cell),
                             mapGrid_->ColCount(), mapGrid_->RowCount());
  mapGrid_->ScrollTo(s.FirstCol, s.FirstRow);
}

void TMotherWindow::FollowParty(int row, int column) {
  const Square& p = game_.PartyPosition;
  if (row != p.Row || column != p.Col) return;
  ScrollPos s = FollowScroll(row, column, {mapGrid_->LeftCol(), mapGrid_->TopRow()},
                             mapGrid_->VisibleColCount(), mapGrid_->VisibleRowCount(),
                             mapGrid_->ColCount(), mapGrid_->RowCount());
  mapGrid_->ScrollTo(s.FirstCol, s.FirstRow);
}

void TMotherWindow::ShowScore(int score) {
  game_.Main.ScoreShown = score;
  scoreLb_->setText(QString::number(score));
}

void TMotherWindow::ShowMorale() {
  // The gauge says in numbers what its height shows.
  const QString text = QString::fromStdString(MoraleGaugeText(game_));
  gauge_->setToolTip(text);
  gauge_->setAccessibleDescription(text);
  gauge_->update();
}

void TMotherWindow::OpenHelp(const QString& topic) {
  if (helpOpener) helpOpener(topic);
}

bool TMotherWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::Resize) FormResize();
  // The window sees its keys before any of its controls do, but for the menu bar while
  // Alt has given it the keys.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this && !qobject_cast<QMenuBar*>(watched) &&
      QApplication::activeModalWidget() == nullptr) {
    auto* key = static_cast<QKeyEvent*>(event);
    MapKey k = MapKey::Other;
    switch (key->key()) {
      case Qt::Key_PageUp:
        k = MapKey::PageUp;
        break;
      case Qt::Key_PageDown:
        k = MapKey::PageDown;
        break;
      case Qt::Key_Left:
        k = MapKey::Left;
        break;
      case Qt::Key_Up:
        k = MapKey::Up;
        break;
      case Qt::Key_Right:
        k = MapKey::Right;
        break;
      case Qt::Key_Down:
        k = MapKey::Down;
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        k = MapKey::Enter;
        break;
      default:
        break;
    }
    if (k != MapKey::Other && FormKeyDown(game_, k)) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMotherWindow::closeEvent(QCloseEvent* event) {
  // The window's close and Alt+F4 leave as File, Exit does.
  event->accept();
  Exit1Click(game_);
}

}  // namespace ombrevald
