#include <QApplication>

#include "ui/app/program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ombrevald::Program program(ombrevald::ProgramDirectory());
  return program.Run();
}
