// SPDX-License-Identifier: GPL-3.0-or-later
// What the UI tests share: finding a named control and running a dialog modally while the
// test plays the player's part inside it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QFile>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "game/data/catalogue.h"
#include "game/game.h"
#include "support/scripted_frontend.h"

namespace ombrevald::testing {

// A game on the shipped catalogue with a scripted frontend and settings in memory.
struct ShippedGame {
  ShippedGame() { LoadCatalogueFile(game, std::string(OMBREVALD_BIN) + "/denizens.dat"); }

  ScriptedFrontend ui;
  MemorySettings ini;
  SeededRandom random{1};
  Game game{ui, random, ini};
};

// Plays the player's part in whatever modal window is open, from the event loop, until
// it is destroyed.
class ModalPlayer : public QObject {
 public:
  ModalPlayer() { Next(); }

 protected:
  // The window on top; called again and again while it stays open.
  virtual void Play(QWidget& modal) = 0;

 private:
  // A fresh timer each time: a timer whose handler is still running (a button that
  // opened a nested modal box) would not fire again inside that box.
  void Next() {
    QTimer::singleShot(10, this, [this] {
      Next();
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal->isVisible()) Play(*modal);
    });
  }
};

// Counts the paints of the widgets it watches.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(const QList<QWidget*>& widgets) {
    for (QWidget* w : widgets) w->installEventFilter(this);
  }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

template <typename T>
T* Child(QWidget& parent, const char* name) {
  T* w = parent.findChild<T*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Runs `inside` once `dialog` is running modally through `run`; a dialog still open after
// five seconds is closed so that the test fails instead of hanging.
template <typename Dialog>
int RunModal(Dialog& dialog, const std::function<int()>& run, const std::function<void()>& inside) {
  QTimer::singleShot(0, &dialog, [&dialog, inside] {
    EXPECT_TRUE(dialog.isVisible());
    inside();
  });
  QTimer::singleShot(5000, &dialog, [&dialog] {
    if (dialog.isVisible()) {
      ADD_FAILURE() << "the dialog did not close";
      dialog.CloseWith(mrCancel);
    }
  });
  return run();
}

// The same through the dialog's own Execute.
template <typename Dialog>
int RunModal(Dialog& dialog, const std::function<void()>& inside) {
  return RunModal(
      dialog, [&dialog] { return dialog.Execute(); }, inside);
}

// The whole content of a file; empty when it cannot be read.
inline QByteArray FileText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace ombrevald::testing
