// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program of this kind does: a maximised main window and a dialog over
// it, with no menu and no text, ended as soon as the dialog has been painted. For scale only:
// the game is judged against the reference program, which shows what the game's first screen
// shows.
#include <QApplication>
#include <QDialog>
#include <QMainWindow>

#include "bench/probe_kit.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ombrevald::bench::ExitOnDialogPaint probe;
  QMainWindow window;
  window.setWindowTitle("Bare");
  window.setWindowState(Qt::WindowMaximized);
  window.show();
  QDialog dialog(&window);
  dialog.setWindowTitle("Dialog");
  dialog.resize(480, 360);
  return dialog.exec();
}
