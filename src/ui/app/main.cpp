// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ui/app/command_line.h"
#include "ui/app/program.h"

namespace {

// What Qt says while the application connects to its display is held back: a fatal message
// then means there is no display, and the player is told so in one line, not in Qt's words.
struct HeldMessage {
  QtMsgType type;
  QString text;
};
std::vector<HeldMessage> held;

void HoldWhileConnecting(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtFatalMsg) {
    held.push_back({type, text});
    return;
  }
  std::fputs("ombrevald: no display to show the game on\n", stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // Before the application: --help, --version and mistakes need no display.
  const ombrevald::CommandLine line = ombrevald::ParseCommandLine(arguments);
  if (line.finished) {
    std::fputs(qPrintable(line.output), line.exitStatus == 0 ? stdout : stderr);
    return line.exitStatus;
  }
  // The font configuration is read while the application connects to its display.
  ombrevald::PrepareProcess();
  const QtMessageHandler previous = qInstallMessageHandler(HoldWhileConnecting);
  QApplication app(argc, argv);
  qInstallMessageHandler(previous);
  for (const HeldMessage& m : held) {
    if (previous)
      previous(m.type, QMessageLogContext(), m.text);
    else
      std::fprintf(stderr, "%s\n", qPrintable(m.text));
  }
  held.clear();
  ombrevald::Program program(ombrevald::ProgramDirectory(), line.seed);
  return line.quitAfterStart ? program.RunUntilStarted() : program.Run();
}
