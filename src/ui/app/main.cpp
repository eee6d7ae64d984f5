#include <QApplication>
#include <cstdio>

#include "ui/app/command_line.h"
#include "ui/app/program.h"

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // Before the application: --help, --version and mistakes need no display.
  const ombrevald::CommandLine line = ombrevald::ParseCommandLine(arguments);
  if (line.finished) {
    std::fputs(qPrintable(line.output), line.exitStatus == 0 ? stdout : stderr);
    return line.exitStatus;
  }
  QApplication app(argc, argv);
  ombrevald::Program program(ombrevald::ProgramDirectory(), line.seed);
  return line.quitAfterStart ? program.RunUntilStarted() : program.Run();
}
