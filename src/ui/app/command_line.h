// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: read before any window exists, so that --help and
// --version work without a display and a mistake stops the program at once.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace ombrevald {

struct CommandLine {
  // Set when the program should end at once: print `output` (to stderr when the status
  // is not 0) and exit with `exitStatus`.
  bool finished = false;
  int exitStatus = 0;
  QString output;
  // --seed N: every draw of the run follows from N.
  std::optional<std::uint32_t> seed;
  // Hidden, for the install tests: start up, print where the data and cave.ini are, quit.
  bool quitAfterStart = false;
};

// arguments: the whole command line, the program's name first.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace ombrevald
