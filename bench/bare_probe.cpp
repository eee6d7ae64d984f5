// The least a Qt Widgets program of this kind does: a maximised main window and a dialog over
// it, ended as soon as the dialog has been painted. The game's start-up is measured against it.
// Built with OMBREVALD_PROBE_TEXT (the text probe), the dialog also shows a line of text and a
// button: what drawing any text at all costs (the font database, a face and its glyphs), for
// judging how much of the game's start-up is its own.
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#ifdef OMBREVALD_PROBE_TEXT
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#endif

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
#ifdef OMBREVALD_PROBE_TEXT
  auto* column = new QVBoxLayout(&dialog);
  column->addWidget(new QLabel("Pick your exploring party", &dialog));
  column->addWidget(new QPushButton("Play", &dialog));
#endif
  return dialog.exec();
}
