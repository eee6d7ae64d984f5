// SPDX-License-Identifier: GPL-3.0-or-later
// The game as the player starts it, ended as soon as the party picker has been painted.
#include <QApplication>
#include <cstdlib>

#include "bench/probe_kit.h"
#include "ui/app/program.h"

int main(int argc, char** argv) {
  ombrevald::PrepareProcess();  // as the program's main does
  QApplication app(argc, argv);
  ombrevald::bench::ExitOnDialogPaint probe("PickParty");
  // bench/run starts the game from a folder of its own, holding the program's data and no
  // cave.ini: a party remembered beside the build would put more on the first screen.
  const char* folder = std::getenv("OMBREVALD_PROBE_FOLDER");
  ombrevald::Program program(folder ? QString::fromLocal8Bit(folder)
                                    : ombrevald::ProgramDirectory());
  return program.Run();
}
