// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/game_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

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

void GameDialog::reject() {
  if (escape_ == Escape::Cancels) CloseWith(mrCancel);
}

void GameDialog::closeEvent(QCloseEvent* event) {
  if (escape_ == Escape::Ignored)
    event->ignore();
  else
    QDialog::closeEvent(event);
}

}  // namespace ombrevald
