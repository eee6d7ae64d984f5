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

#include "game/app/game.h"
#include "game/cave/life_cycle.h"
#include "game/cave/map_view.h"
#include "game/cave/movement.h"
#include "game/data/saved_game.h"
#include "game/scores/preferences.h"
#include "ui/app/fonts.h"
#include "ui/app/gallery.h"

namespace ombrevald {

namespace {

const QColor kWorkspace(0x80, 0x80, 0x80);
const QColor kSilver(0xC0, 0xC0, 0xC0);
// What a window manager's frame may take around the window: borders and a title bar.
const QSize kFrameRoom(8, 40);

// The dotted white frame round the party's cell: drawn once a pixel to a device pixel and
// then enlarged pixel by pixel, so that at any device-pixel ratio it is the same frame,
// sharp and inside the cell.
void PaintPartyFrame(QPainter& p, const QRect& cell) {
  static const QImage frame = [] {
    QImage image(kCellSize, kCellSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter f(&image);
    QPen pen(Qt::white);
    pen.setStyle(Qt::DotLine);
    f.setPen(pen);
    f.setBrush(Qt::NoBrush);
    f.drawRect(QRect(0, 0, kCellSize, kCellSize).adjusted(0, 0, -1, -1));
    return image;
  }();
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(cell, frame);
  p.restore();
}

// Draws the pictures of a cell's look in order into the cell's rectangle.
void PaintLook(QPainter& p, const QRect& cell, const std::vector<CellPicture>& look,
               const TGallery& gallery) {
  for (const CellPicture& pic : look) {
    if (pic.Picture == MapPicture::PartyFrame)
      PaintPartyFrame(p, cell);
    else
      p.drawPixmap(cell.left() + pic.X, cell.top() + pic.Y, gallery.Map().Of(pic.Picture));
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
  UpdateScrollBars();
  viewport()->update();
}

int MapGridView::LeftCol() const {
  return horizontalScrollBar()->value();
}
int MapGridView::TopRow() const {
  return verticalScrollBar()->value();
}

int MapGridView::VisibleColCount() const {
  return std::max(1, std::min(cols_ - LeftCol(), viewport()->width() / kCellSize));
}
int MapGridView::VisibleRowCount() const {
  return std::max(1, std::min(rows_ - TopRow(), viewport()->height() / kCellSize));
}

void MapGridView::UpdateScrollBars() {
  const int fullCols = std::max(1, viewport()->width() / kCellSize);
  const int fullRows = std::max(1, viewport()->height() / kCellSize);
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
  return QRect((col - LeftCol()) * kCellSize, (row - TopRow()) * kCellSize, kCellSize, kCellSize);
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

void MapGridView::scrollContentsBy(int dx, int dy) {
  // The cells still in view move with their pixels; only the uncovered ones are painted.
  viewport()->scroll(dx * kCellSize, dy * kCellSize);
}

namespace {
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
                    QSize((cols_ - LeftCol()) * kCellSize, (rows_ - TopRow()) * kCellSize));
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
        p.drawPixmap(cell.topLeft(), LookPicture(look, dpr));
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
  if (dpr != lookDpr_ || lookPictures_.size() >= kKeptLooks) {
    lookPictures_.clear();
    lookDpr_ = dpr;
  }
  auto [it, made] = lookPictures_.try_emplace(look);
  if (made) {
    // Black wherever no floor covers the cell; a floor is a whole opaque cell.
    QImage image(qCeil(kCellSize * dpr), qCeil(kCellSize * dpr), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::black);
    QPainter p(&image);
    PaintLook(p, QRect(0, 0, kCellSize, kCellSize), look, gallery_);
    p.end();
    it->second = QPixmap::fromImage(std::move(image));
  }
  return it->second;
}

void MapGridView::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const int col = LeftCol() + pos.x() / kCellSize;
  const int row = TopRow() + pos.y() / kCellSize;
  if (pos.x() < 0 || pos.y() < 0 || col >= cols_ || row >= rows_) return;
  const QRect cell = CellRect(row, col);
  MouseButton button = event->button() == Qt::LeftButton    ? MouseButton::Left
                       : event->button() == Qt::RightButton ? MouseButton::Right
                                                            : MouseButton::Other;
  MapGridMouseDown(game_, button, row, col, pos.x() - cell.left(), pos.y() - cell.top());
}

// ---- the morale gauge ----

MoraleGauge::MoraleGauge(Game& game, QWidget* parent) : QWidget(parent), game_(game) {
  setObjectName("Panel1");
}

void MoraleGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A lowered panel, 4 pixels of bevel.
  p.fillRect(rect(), kSilver);
  for (int i = 0; i < 4; ++i) {
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(i, i, width() - 1 - i, i);
    p.drawLine(i, i, i, height() - 1 - i);
    p.setPen(Qt::white);
    p.drawLine(i, height() - 1 - i, width() - 1 - i, height() - 1 - i);
    p.drawLine(width() - 1 - i, i, width() - 1 - i, height() - 1 - i);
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

  mapPnl_ = new QWidget(client);
  mapPnl_->setObjectName("MapPnl");
  QPalette silver = mapPnl_->palette();
  silver.setColor(QPalette::Window, kSilver);
  mapPnl_->setPalette(silver);
  mapPnl_->setAutoFillBackground(true);
  mapGrid_ = new MapGridView(game_, gallery_, mapPnl_);
  mapTabs_ = new QTabBar(mapPnl_);
  mapTabs_->setObjectName("MapTabs");
  mapTabs_->setShape(QTabBar::RoundedSouth);
  mapTabs_->setFont(SansFont(13, true));
  // The arrow keys walk the party; Alt and a level's number show that level.
  mapTabs_->setFocusPolicy(Qt::NoFocus);
  mapTabs_->setAccessibleName("Levels");
  mapTabs_->setDrawBase(false);
  for (int i = 1; i <= kLevels; ++i) mapTabs_->addTab(QString("   &%1   ").arg(i));
  mapTabs_->setStyleSheet(
      "QTabBar { background: #808080; }"
      "QTabBar::tab { background: #808080; color: black; padding: 2px 0px; margin-left: 0px; }"
      "QTabBar::tab:first { margin-left: 10px; }"
      "QTabBar::tab:selected { background: #C0C0C0; }");
  connect(mapTabs_, &QTabBar::currentChanged, this, [this](int index) {
    // The player chose another level: show it.
    if (index >= 0 && index != game_.Main.TabIndex) {
      game_.Main.TabIndex = index;
      mapGrid_->viewport()->update();
    }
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
  // The grid fills the window but for the icon panel, and ends where its cells end.
  int h = client->height() - kMapTabsHeight;
  int w = client->width() - kIconPanelSpace;
  const int cellsH = mapGrid_->RowCount() * kCellSize;
  const int cellsW = mapGrid_->ColCount() * kCellSize;
  const int barH = mapGrid_->horizontalScrollBar()->sizeHint().height();
  const int barW = mapGrid_->verticalScrollBar()->sizeHint().width();
  // A scroll bar only where the cells go on beyond the window; one bar may call for the
  // other by the room it takes.
  bool needH = cellsW > w;
  bool needV = cellsH > h;
  if (needH && !needV) needV = cellsH > h - barH;
  if (needV && !needH) needH = cellsW > w - barW;
  if (cellsH + (needH ? barH : 0) < h) h = cellsH + (needH ? barH : 0);
  if (cellsW + (needV ? barW : 0) < w) w = cellsW + (needV ? barW : 0);
  h = std::max(h, kCellSize);
  w = std::max(w, kCellSize);
  mapGrid_->setHorizontalScrollBarPolicy(needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  mapGrid_->setVerticalScrollBarPolicy(needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  mapGrid_->setGeometry(0, 0, w, h);
  mapTabs_->setGeometry(0, h, w, kMapTabsHeight);
  mapPnl_->setGeometry(0, 0, w, h + kMapTabsHeight);
  iconPnl_->setGeometry(client->width() - kIconPanelWidth, 0, kIconPanelWidth, client->height());
}

void TMotherWindow::MapSizeChanged() {
  mapGrid_->SetCellCounts(game_.LastCol + 1, game_.LastRow + 1);
  FormResize();
}

void TMotherWindow::RedrawCell(int level, int row, int column) {
  if (level == game_.Main.TabIndex) mapGrid_->RedrawCell(row, column);
}

void TMotherWindow::RedrawMap() {
  mapGrid_->RedrawChanged();
}

void TMotherWindow::SelectLevelTab(int level) {
  if (mapTabs_->currentIndex() != level) mapTabs_->setCurrentIndex(level);
}

void TMotherWindow::CentreOnParty() {
  const Square& p = game_.PartyPosition;
  ScrollPos s = CentreScroll(p.Row, p.Col, std::max(1, mapGrid_->viewport()->width() / kCellSize),
                             std::max(1, mapGrid_->viewport()->height() / kCellSize),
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
      default:
        break;
    }
    if (k != MapKey::Other && FormKeyDown(game_, k)) return true;
    // Enter looks at what lies on the party's own square, as a right click on it does.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        game_.Main.TabIndex == game_.PartyPosition.Level) {
      const Square& p = game_.PartyPosition;
      MapGridMouseDown(game_, MouseButton::Right, p.Row, p.Col, 0, 0);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMotherWindow::closeEvent(QCloseEvent* event) {
  // The window's close and Alt+F4 leave as File, Exit does.
  event->accept();
  Exit1Click(game_);
}

}  // namespace ombrevald
