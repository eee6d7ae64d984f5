// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/command_line.h"

#include <QCommandLineParser>
#include <algorithm>

namespace ombrevald {

namespace {

// Turns the argument list into a CommandLine without printing or exiting itself. Finish builds the
// results that end the program, and Mistake wraps it with status 2 and a hint at --help.
// ParseCommandLine tests in a fixed order: parse errors, help, version, stray arguments, then the
// seed. So --help with a stray argument still gives the help and status 0, while an unknown option
// beside it is a mistake.
CommandLine Finish(int status, const QString& output) {
  CommandLine line;
  line.finished = true;
  line.exitStatus = status;
  line.output = output;
  return line;
}

CommandLine Mistake(const QString& message) {
  return Finish(2, "ombrevald: " + message + "\nTry 'ombrevald --help' for more information.\n");
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // In this mode -seed 7 is read as --seed 7, not as a cluster of one-letter options.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      "Ombrevald, a fantasy cave-exploration game: pick a party, walk the six levels of the\n"
      "cave and bring your party back to the surface with its treasure.");
  const QCommandLineOption help({"h", "help"}, "Show this help and quit.");
  const QCommandLineOption version({"v", "version"}, "Show the version and quit.");
  const QCommandLineOption seed(
      "seed",
      "Draw the first cave and every chance of the run from the number N (0 to 4294967295), "
      "to play the same cave again or to report a fault.",
      "N");
  QCommandLineOption quitAfterStart("quit-after-start");
  quitAfterStart.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOptions({help, version, seed, quitAfterStart});

  if (!parser.parse(arguments)) {
    // An unknown option is named as the player typed it, dashes and all.
    const QStringList unknown = parser.unknownOptionNames();
    for (const QString& argument : arguments.mid(1)) {
      if (unknown.isEmpty() || argument == "--") break;
      // For --colour=red, typed is --colour, and the loop below strips name to colour, the form
      // the parser reports.
      const QString typed = argument.section('=', 0, 0);
      QString name = typed;
      while (name.startsWith('-')) name.remove(0, 1);
      if (typed.startsWith('-') && name == unknown.first())
        return Mistake("Unknown option '" + typed + "'.");
    }
    // Reached for other errors, such as --seed with no value after it.
    QString error = parser.errorText();
    if (!error.endsWith('.')) error += '.';
    return Mistake(error);
  }
  if (parser.isSet(help)) {
    // Qt's usage line names whatever path started the program; the game's name reads better.
    const QString text = parser.helpText();
    return Finish(0, "Usage: ombrevald [options]" + text.mid(text.indexOf('\n')));
  }
  if (parser.isSet(version)) return Finish(0, "ombrevald " OMBREVALD_VERSION "\n");
  if (!parser.positionalArguments().isEmpty())
    return Mistake("Unexpected argument '" + parser.positionalArguments().first() + "'.");

  CommandLine line;
  if (parser.isSet(seed)) {
    const QString text = parser.value(seed);
    bool ok = false;
    // Digits only: toUInt would also take "+7" or " 7".
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
      return c >= '0' && c <= '9';
    });
    // Text that fails the digit test leaves ok false, and so does toUInt for a number too large,
    // such as 4294967296; both end in the mistake below.
    const std::uint32_t value = digits ? text.toUInt(&ok) : 0;
    if (!ok)
      return Mistake("--seed needs a whole number from 0 to 4294967295, not '" + text + "'.");
    line.seed = value;
  }
  line.quitAfterStart = parser.isSet(quitAfterStart);
  return line;
}

}  // namespace ombrevald
