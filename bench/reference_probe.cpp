// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the game's start-up: a plain Qt Widgets program of the same kinds of windows
// as the game's first screen, with nothing of the game's own. A maximised main window with
// three menus, and over it a dialog of the party picker's size and layout with two lists, labels
// and buttons, in the application's one font; ended as soon as the dialog has been painted. The
// game's start-up and peak memory are judged against it.
// Built again as reference_faces_probe with OMBREVALD_REFERENCE_IN_GAME_FACES, for scale only:
// the same windows with the game's faces and pixel sizes on their menus, labels and lists, to
// show what the game's fonts cost over the application's one.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include "bench/probe_kit.h"

#ifdef OMBREVALD_REFERENCE_IN_GAME_FACES
#include <QList>

#include "ui/kit/fonts.h"

namespace {

// The faces the game gives its first screen: the menus' sans 14, the picker's sans 13, its
// party's sans 17, the card's figures in bold serif 17 and its note in serif 13, the points
// remaining in bold sans 13, and the score's bold serif 13 on the captions, which the game
// draws as icons.
void InGameFaces(QMainWindow& window, QDialog& dialog) {
  using ombrevald::SansFont;
  using ombrevald::SerifFont;
  window.setFont(SansFont(14));
  dialog.setFont(SansFont(13));
  const QList<QListWidget*> lists = dialog.findChildren<QListWidget*>();
  lists.last()->setFont(SansFont(17));
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    const QString text = label->text();
    if (label->wordWrap())
      label->setFont(SerifFont(13));
    else if (text == "25")
      label->setFont(SansFont(13, true));
    else if (text.size() == 1 && text[0].isDigit())
      label->setFont(SerifFont(17, true));
    else if (label->y() == 10)
      label->setFont(SerifFont(13, true));
  }
}

}  // namespace
#endif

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
#ifdef OMBREVALD_REFERENCE_IN_GAME_FACES
  InGameFaces(window, dialog);
#endif
  return dialog.exec();
}
