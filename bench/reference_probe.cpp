// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the game's start-up: a plain Qt Widgets program of the same kinds of windows
// as the game's first screen, with nothing of the game's own. A maximised main window with
// three menus, and over it a dialog of the party picker's size and layout with two lists, labels
// and buttons, in the application's one font; ended as soon as the dialog has been painted. The
// game's start-up and peak memory are judged against it.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include "bench/probe_kit.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ombrevald::bench::ExitOnDialogPaint probe;
  QMainWindow window;
  window.setWindowTitle("Reference");
  QMenu* file = window.menuBar()->addMenu("&File");
  file->addAction("&New game");
  file->addSeparator();
  file->addAction("&Restore from...");
  file->addAction("&Save as...");
  file->addSeparator();
  file->addAction("E&xit");
  QMenu* view = window.menuBar()->addMenu("&View");
  view->addAction("Find &party")->setShortcut(QKeySequence("Ctrl+P"));
  view->addSeparator();
  view->addAction("High &scores...");
  view->addAction("P&references...");
  QMenu* help = window.menuBar()->addMenu("&Help");
  help->addAction("&Contents...")->setShortcut(QKeySequence(Qt::Key_F1));
  help->addSeparator();
  help->addAction("&About...");
  window.setCentralWidget(new QWidget(&window));
  window.setWindowState(Qt::WindowMaximized);
  window.show();

  QDialog dialog(&window);
  dialog.setWindowTitle("Pick Exploring Party");
  dialog.setFixedSize(702, 259);
  auto* types = new QListWidget(&dialog);
  types->setGeometry(258, 11, 92, 240);
  for (const char* name : {"Knight", "Wizard", "Dwarf", "Halfling", "Elf", "Hermit", "Cleric",
                           "Thief", "Ranger", "Bard"})
    types->addItem(name);
  types->setCurrentRow(0);
  auto* party = new QListWidget(&dialog);
  party->setGeometry(360, 27, 290, 144);
  const char* captions[] = {"Magic", "Strength", "Charisma", "Weight", "Points"};
  for (int i = 0; i < 5; ++i) {
    (new QLabel(captions[i], &dialog))->setGeometry(16 + 45 * i, 10, 44, 20);
    (new QLabel(QString::number(i + 1), &dialog))->setGeometry(22 + 45 * i, 46, 32, 20);
  }
  auto* note =
      new QLabel("A stout fighter in heavy armour, slow to anger and hard to turn back.", &dialog);
  note->setWordWrap(true);
  note->setGeometry(13, 78, 112, 155);
  (new QLabel("Your party:", &dialog))->setGeometry(360, 8, 160, 17);
  (new QLabel("Knight", &dialog))->setGeometry(360, 176, 250, 18);
  (new QLabel("Points remaining:", &dialog))->setGeometry(360, 196, 250, 18);
  (new QLabel("25", &dialog))->setGeometry(610, 196, 40, 18);
  int y = 27;
  for (const char* caption : {"+", "-", "..."}) {
    (new QPushButton(caption, &dialog))->setGeometry(658, y, 36, 36);
    y += 42;
  }
  auto* play = new QPushButton("&Play", &dialog);
  play->setGeometry(360, 219, 107, 32);
  play->setDefault(true);
  (new QPushButton("&Restore...", &dialog))->setGeometry(473, 219, 108, 32);
  (new QPushButton("&Help", &dialog))->setGeometry(587, 219, 107, 32);
  return dialog.exec();
}
