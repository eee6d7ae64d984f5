// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/game_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QShowEvent>

#include "game/base/frontend.h"

namespace ombrevald {

GameDialog::GameDialog(QWidget* parent, Escape escape, Place place)
    : QDialog(parent), escape_(escape), place_(place) {}

int GameDialog::Execute() {
  FormShow();
  if (place_ == Place::ScreenCentre)
    if (QScreen* s = QGuiApplication::primaryScreen())
      move(s->availableGeometry().center() - rect().center());
  return exec();
}

void GameDialog::CloseWith(int result) {
  if (isVisible()) done(result);
}

void GameDialog::done(int result) {
  // Hidden, not closed: a closed dialog's window goes, and the window system makes and
  // maps it anew at the next opening, which costs nearly a frame.
  setResult(result);
  hide();
  if (result == Accepted) emit accepted();
  if (result == Rejected) emit rejected();
  emit finished(result);
}

void GameDialog::reject() {
  if (escape_ == Escape::Cancels) CloseWith(mrCancel);
}

void TakeTheKeys(QWidget& window) {
  // A window hidden and shown again before the window system gave the keys to another one
  // never lost them there, and Qt hears of no window taking them: it is made the active one
  // as a new window is once the window system gives it the keys.
  if (window.windowHandle() && QGuiApplication::focusWindow() == window.windowHandle() &&
      QApplication::activeWindow() != &window) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(&window);
    QT_WARNING_POP
  }
}

void GameDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) TakeTheKeys(*this);
}

void GameDialog::closeEvent(QCloseEvent* event) {
  if (escape_ == Escape::Ignored)
    event->ignore();
  else
    QDialog::closeEvent(event);
}

}  // namespace ombrevald
