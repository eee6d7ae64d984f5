// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/widget_kit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "ui/kit/gallery.h"

namespace ombrevald {

namespace {
// Builds the labels, icons and buttons that the dialogs share, and runs a list whose entries can
// be dragged. The Make functions create widgets as children of the given parent, which then owns
// them. DragList turns presses, keys and drops into calls on its callbacks and leaves the
// reordering to them: a press arms dragPending_, a move goes to DragWhenMoved, and the drop comes
// back through Accepts to dragDrop. EntryDelegate paints the rows, asking its own callback for
// font and colour before FitToWidth shrinks the text.
constexpr char kEntryMime[] = "application/x-ombrevald-entry";
}

QColor FromBgr(std::uint32_t bgr) {
  // The lowest byte is red: 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF. Bits above the
  // lower 24 are ignored.
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

QString ToQt(const std::string& text) {
  return QString::fromStdString(text);
}

void SetUpFixedDialog(QDialog* dialog, const char* name, const char* title, const QSize& size) {
  dialog->setObjectName(name);
  dialog->setWindowTitle(title);
  // This replaces all window flags, so a dialog that wants a further one, such as a close box,
  // must add it after this call.
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint);
  dialog->setFixedSize(size);
}

void SetBackground(QWidget* widget, const QColor& colour) {
  QPalette pal = widget->palette();
  // Both tests are needed: the palette may already hold the colour while filling is still off, and
  // then the colour would not be painted.
  if (widget->autoFillBackground() && pal.color(QPalette::Window) == colour) return;
  pal.setColor(QPalette::Window, colour);
  widget->setPalette(pal);
  widget->setAutoFillBackground(true);
}

QString TabSetStyle(const QColor& selected) {
  return QString(
             "QTabBar::tab { background: #909090; color: black; "
             "padding: 2px 6px; border: 1px solid #606060; }"
             "QTabBar::tab:selected { background: %1; }"
             // Reached with Tab, the selected tab shows it has the keys.
             "QTabBar::tab:selected:focus { border: 2px dotted black; }")
      .arg(selected.name());
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& at,
                  Qt::Alignment align) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(at);
  l->setAlignment(align);
  return l;
}

QString FitToWidth(QFont& font, const QString& text, int width, int minPx) {
  // The caller's font is changed in place and must be used for the drawing. From 12 with minPx 10,
  // sizes 12 and 11 are measured; 10 is then set unmeasured, and elidedText returns the text whole
  // if it fits. A font sized in points has pixelSize() -1, so the loop is skipped.
  for (int px = font.pixelSize(); px > minPx; --px) {
    if (QFontMetrics(font).horizontalAdvance(text) <= width) return text;
    font.setPixelSize(px - 1);
  }
  return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

QLabel* MakeIcon(const TGallery& gallery, QWidget* parent, const QString& name, Attribute a,
                 const QRect& at) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setGeometry(at);
  l->setAlignment(Qt::AlignCenter);
  l->setPixmap(gallery.Icon(a));
  const char* said = "Points";
  switch (a) {
    case Attribute::Magic:
      said = "Magic";
      break;
    case Attribute::Strength:
      said = "Strength";
      break;
    case Attribute::Charisma:
      said = "Charisma";
      break;
    case Attribute::Capacity:
      said = "Weight";
      break;
    case Attribute::Points:
      break;
  }
  l->setAccessibleName(said);
  return l;
}

void ShowIconHints(const std::array<QLabel*, 5>& icons, bool on) {
  static const std::array<const char*, 5> kHints = {
      "Magic: counts in a fight wherever the member stands",
      "Strength: counts in the two front lines of a fight",
      "Charisma: the leader's counts when you greet",
      "Weight: what a creature can carry, or what an object weighs",
      "Points: what it adds to your score at the surface"};
  for (std::size_t i = 0; i < icons.size(); ++i) {
    icons[i]->setToolTip(on ? kHints[i] : "");
    icons[i]->setAccessibleDescription(kHints[i]);
  }
}

namespace {

class AltChordFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      // Returning true below keeps the key press from the field. A chord without text, such as Alt
      // with an arrow key, is let through.
      const auto* key = static_cast<QKeyEvent*>(event);
      // A button's letter was taken as its shortcut before the field saw the key.
      if ((key->modifiers() & Qt::AltModifier) && !key->text().isEmpty()) return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void KeepAltChordsOut(QWidget* field) {
  // The field is the filter's parent, so the filter is deleted along with it.
  field->installEventFilter(new AltChordFilter(field));
}

void ShowHint(QWidget* control, const QString& hint, bool on) {
  control->setToolTip(on ? hint : QString());
  const auto* button = qobject_cast<QAbstractButton*>(control);
  if (button && button->text().isEmpty())
    control->setAccessibleName(hint);
  else
    control->setAccessibleDescription(hint);
}

void TabStopButton(QPushButton* button) {
  button->setFocusPolicy(Qt::TabFocus);
  button->setAutoDefault(true);
}

void SetEnabledKeepingKeys(QAbstractButton* button, bool on, QWidget* home) {
  // The focus has to move before the button is disabled, because Qt passes the focus of a disabled
  // widget on to the next one. Asking the window for its focus widget also works while the window
  // is not active.
  if (!on && button->window()->focusWidget() == button) home->setFocus(Qt::OtherFocusReason);
  button->setEnabled(on);
}

void SetTabChain(const std::vector<QWidget*>& chain) {
  // The pairs are linked from front to back, since each call places the second widget right after
  // the first. A chain of none or one does nothing.
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QPushButton* MakeButton(const TGallery& gallery, QWidget* parent, const char* name, Glyph g,
                        const QString& caption, const QRect& at) {
  auto* b = new QPushButton(gallery.GlyphIcon(g), caption, parent);
  b->setObjectName(name);
  b->setGeometry(at);
  b->setIconSize(QSize(20, 20));
  return b;
}

bool DragWhenMoved(QWidget* source, const QMouseEvent* e, const QPoint& pressPos) {
  if (!(e->buttons() & Qt::LeftButton) ||
      (e->position().toPoint() - pressPos).manhattanLength() < QApplication::startDragDistance())
    return false;
  // The distance is the sum of both axes: with a start distance of 10, a move from (5, 5) to (9,
  // 12) gives 4 + 7 = 11 and starts the drag.
  auto* drag = new QDrag(source);
  auto* data = new QMimeData;
  data->setData(kEntryMime, QByteArray());
  drag->setMimeData(data);
  // The call returns when the drag is over, so a drop on a list in this program has already been
  // handled by then.
  drag->exec(Qt::MoveAction);
  return true;
}

EntryDelegate::EntryDelegate(int rowHeight, Look look, QObject* parent)
    : QStyledItemDelegate(parent), rowHeight_(rowHeight), look_(std::move(look)) {}

void EntryDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette& pal = option.palette;
  QFont font = option.font;
  QColor colour = pal.color(QPalette::Text);
  // The callback works on copies of the option's font and colour, and runs before the text is
  // measured so that a font it changes is the one fitted.
  if (look_) look_(index.row(), selected, pal, font, colour);
  p->save();
  p->fillRect(option.rect, selected ? pal.color(QPalette::Highlight) : QColor(Qt::white));
  // A long name is shown smaller rather than cut off at the list's edge.
  const QRect text = option.rect.adjusted(2, 0, -1, 0);
  const QString shown = FitToWidth(font, index.data(Qt::DisplayRole).toString(), text.width());
  p->setFont(font);
  p->setPen(colour);
  p->drawText(text, Qt::AlignLeft | Qt::AlignTop, shown);
  // The entry the keys work on, while the list has them, is framed.
  if (option.state & QStyle::State_HasFocus) {
    p->setPen(
        QPen(selected ? pal.color(QPalette::HighlightedText) : QColor(Qt::black), 1, Qt::DotLine));
    p->setBrush(Qt::NoBrush);
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the frame inside the
    // row: in a row 20 high the path runs from 0.5 to 19.5.
    p->drawRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5));
  }
  p->restore();
}

QSize EntryDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // As wide as the list: the text fits itself to the row.
  return {1, rowHeight_};
}

DragList::DragList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Every entry fits the list's width, so the list never scrolls sideways.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setDragDropMode(QAbstractItemView::NoDragDrop);
  // Setting the drag mode above also turns drops off, so accepting them has to come after it.
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setUniformItemSizes(true);
}

void DragList::keyPressEvent(QKeyEvent* e) {
  const int step = e->key() == Qt::Key_Up ? -1 : e->key() == Qt::Key_Down ? 1 : 0;
  if (step == 0 || !(e->modifiers() & Qt::ControlModifier) || !keyMove) {
    QListWidget::keyPressEvent(e);
    return;
  }
  const int from = currentRow();
  // A move past either end is dropped: with three entries, row 2 and Down would give 3. The key
  // still counts as used, so the list does not act on it.
  if (from >= 0 && from + step >= 0 && from + step < count()) keyMove(from, from + step);
  e->accept();
}

void DragList::mousePressEvent(QMouseEvent* e) {
  // The base class goes first, so the pressed row is already current, and its change signalled,
  // when mouseDown is asked.
  QListWidget::mousePressEvent(e);
  pressPos_ = e->position().toPoint();
  dragPending_ = mouseDown && mouseDown(e->button(), pressPos_);
}

void DragList::mouseMoveEvent(QMouseEvent* e) {
  if (!dragPending_) {
    QListWidget::mouseMoveEvent(e);
    return;
  }
  // The drag starts once the mouse has moved; until then nothing else happens.
  if (DragWhenMoved(this, e, pressPos_)) dragPending_ = false;
}

void DragList::mouseReleaseEvent(QMouseEvent* e) {
  dragPending_ = false;
  QListWidget::mouseReleaseEvent(e);
}

bool DragList::Accepts(QDropEvent* e) const {
  return dragOver && dragOver(e->source(), e->position().toPoint());
}

void DragList::dragEnterEvent(QDragEnterEvent* e) {
  dragMoveEvent(e);
}

void DragList::dragMoveEvent(QDragMoveEvent* e) {
  if (Accepts(e)) {
    e->setDropAction(Qt::MoveAction);
    e->accept();
  } else {
    e->ignore();
  }
}

void DragList::dropEvent(QDropEvent* e) {
  // The place is tested again because the drop is decided by where the button was released.
  if (!Accepts(e)) {
    e->ignore();
    return;
  }
  e->setDropAction(Qt::MoveAction);
  e->accept();
  if (dragDrop) dragDrop(e->position().toPoint());
}

void SetFittingText(QLabel* label, const QString& text, int px) {
  // The same note fitted from the same size again fits as it did.
  static constexpr char kFittedFrom[] = "ombrevaldFittedFrom";
  if (label->text() == text && label->property(kFittedFrom).toInt() == px) return;
  label->setProperty(kFittedFrom, px);
  QFont font = label->font();
  // The label may still hold a smaller fitted size from its last text. Going back to px first
  // makes the cache key and the search start from the same size.
  font.setPixelSize(px);
  // The size a note fits at is worked out once for each note, font and label: the same
  // cards come back again and again, and laying out a note at every size to find it costs
  // more than a frame can spare.
  static QHash<QString, int> fitted;
  const QString key =
      QString("%1|%2x%3|%4").arg(font.key()).arg(label->width()).arg(label->height()).arg(text);
  auto it = fitted.constFind(key);
  if (it == fitted.constEnd()) {
    int size = px;
    // From 13 the sizes 13, 12, 11 and 10 are tried; if none fits, 9 is taken without measuring.
    // The rectangle's height of 10000 leaves the wrapped text room to show its full height.
    for (; size > 9; --size) {
      font.setPixelSize(size);
      const QRect need =
          QFontMetrics(font).boundingRect(QRect(0, 0, label->width(), 10000),
                                          Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
      if (need.height() <= label->height()) break;
    }
    it = fitted.insert(key, size);
  }
  font.setPixelSize(*it);
  label->setFont(font);
  label->setText(text);
}

}  // namespace ombrevald
