// SPDX-License-Identifier: GPL-3.0-or-later
// Small pieces the dialogs are built from: the game's colours and texts on Qt, labels,
// attribute icons and picture buttons at fixed places, and a list whose entries the
// player reorders by dragging them.
#pragma once

#include <QColor>
#include <QListWidget>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/art/icons.h"

class QAbstractButton;
class QDialog;
class QLabel;
class QMouseEvent;
class QPushButton;
class QWidget;

namespace ombrevald {

class TGallery;

// The game writes colours as $BBGGRR.
QColor FromBgr(std::uint32_t bgr);
QString ToQt(const std::string& text);

// A dialog of a fixed size with a title bar but no close box, no system menu and no
// minimise or maximise button.
void SetUpFixedDialog(QDialog* dialog, const char* name, const char* title, const QSize& size);

// Fills a widget's background with a colour of its own.
void SetBackground(QWidget* widget, const QColor& colour);

// The look of a tab set whose selected tab has the colour of the card above it.
QString TabSetStyle(const QColor& selected);

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& at,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// Sets a word-wrapped card text in the largest size from px down that fits its label, so
// that a long note is never cut off at the bottom. A label showing the text fitted from px
// already is left as it is.
void SetFittingText(QLabel* label, const QString& text, int px);
// Fits a one-line text into width: the font steps down from its own size to minPx until
// the text fits, and a text still too wide is cut with an ellipsis. Returns what to draw.
QString FitToWidth(QFont& font, const QString& text, int width, int minPx = 10);
// An attribute icon from the gallery, centred in its place.
QLabel* MakeIcon(const TGallery& gallery, QWidget* parent, const QString& name, Attribute a,
                 const QRect& at);
// What a card's five icons stand for (magic, strength, charisma, weight, points, in the
// order of the card): shown as their tooltips while button hints are on.
void ShowIconHints(const std::array<QLabel*, 5>& icons, bool on);
// A button with a picture from the gallery and an optional caption.
QPushButton* MakeButton(const TGallery& gallery, QWidget* parent, const char* name, Glyph g,
                        const QString& caption, const QRect& at);
// A control's hint: its tooltip while button hints are on. A screen reader hears it
// whatever the setting, as the name of a control that shows only a picture.
void ShowHint(QWidget* control, const QString& hint, bool on);

// Alt and a letter never type into this field: the chord presses a button whose letter it
// is, or does nothing.
void KeepAltChordsOut(QWidget* field);
// A button that Tab reaches but a click leaves without the focus, so that after a click
// Enter still presses the dialog's default button; once reached by Tab, Enter presses it.
void TabStopButton(QPushButton* button);
// Enables or disables a button. One that is disabled while it has the keys hands them to
// home rather than to the next button, which another Enter or Space would press unasked.
void SetEnabledKeepingKeys(QAbstractButton* button, bool on, QWidget* home);
// Tab walks the controls in this order and from the last back to the first (the controls
// left out must take no focus).
void SetTabChain(const std::vector<QWidget*>& chain);

// Once the mouse has moved far enough from where the left button went down (and is still
// held), runs a move drag from source and returns true.
bool DragWhenMoved(QWidget* source, const QMouseEvent* e, const QPoint& pressPos);

// Draws each list entry at the top left of a row of fixed height on white (the highlight
// colour when selected), in the list's font and a colour the owner may change per entry.
class EntryDelegate : public QStyledItemDelegate {
 public:
  using Look = std::function<void(int row, bool selected, const QPalette& palette, QFont& font,
                                  QColor& colour)>;
  EntryDelegate(int rowHeight, Look look, QObject* parent);
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int rowHeight_;
  Look look_;
};

// A list box whose entries move by drag and drop within the list. A press on an entry may
// begin a drag (the owner decides), which starts once the mouse has moved with the button
// held; the owner decides where a drop is accepted and what it does. Positions are in
// the viewport's coordinates. Ctrl+Up and Ctrl+Down move the selected entry one place
// up or down, as a drag onto its neighbour would.
class DragList : public QListWidget {
 public:
  explicit DragList(QWidget* parent);

  std::function<bool(Qt::MouseButton, const QPoint&)> mouseDown;
  std::function<bool(const QObject* source, const QPoint&)> dragOver;
  std::function<void(const QPoint&)> dragDrop;
  // Moves the entry at from to the position to, both within the list.
  std::function<void(int from, int to)> keyMove;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  bool Accepts(QDropEvent* e) const;
  QPoint pressPos_;
  bool dragPending_ = false;
};

}  // namespace ombrevald
