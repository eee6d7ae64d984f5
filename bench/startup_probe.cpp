// SPDX-License-Identifier: GPL-3.0-or-later
// The game as the player starts it, ended as soon as the party picker has been painted.
#include <QApplication>

#include "bench/probe_kit.h"
#include "ui/app/program.h"

int main(int argc, char** argv) {
  ombrevald::PrepareProcess();  // as the program's main does
  QApplication app(argc, argv);
  ombrevald::bench::ExitOnDialogPaint probe("PickParty");
  ombrevald::Program program(ombrevald::ProgramDirectory());
  return program.Run();
}
