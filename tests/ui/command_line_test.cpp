// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/command_line.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace ombrevald {
namespace {

// The first argument stands for the program's own name. The line is cut at each single space, so a
// value with a space in it cannot be written here. An empty line adds nothing, because splitting
// it would give one empty argument.
CommandLine Parse(const QString& line) {
  QStringList arguments{"ombrevald"};
  if (!line.isEmpty()) arguments << line.split(' ');
  return ParseCommandLine(arguments);
}

TEST(CommandLine, MistakesEndWithStatusTwoAndSayWhatWasWrong) {
  // The numbers go just past the range: 4294967296 is one more than 32 bits hold. A seed with
  // nothing after the equals sign has an empty value, which is a different mistake from a seed
  // with no value at all.
  const struct {
    const char* line;
    const char* says;
  } cases[] = {
      {"--bogus", "ombrevald: Unknown option '--bogus'.\n"},
      {"--bogus=3", "ombrevald: Unknown option '--bogus'.\n"},
      {"-x", "ombrevald: Unknown option '-x'.\n"},
      {"--seed 1 --bogus", "ombrevald: Unknown option '--bogus'.\n"},
      {"--seed", "ombrevald: Missing value after '--seed'.\n"},
      {"--seed abc", "ombrevald: --seed needs a whole number from 0 to 4294967295, not 'abc'.\n"},
      {"--seed -1", "not '-1'.\n"},
      {"--seed +7", "not '+7'.\n"},
      {"--seed 7x", "not '7x'.\n"},
      {"--seed 4294967296", "not '4294967296'.\n"},
      {"--seed=", "not ''.\n"},
      {"extra", "ombrevald: Unexpected argument 'extra'.\n"},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.line);
    EXPECT_TRUE(line.finished) << c.line;
    EXPECT_EQ(line.exitStatus, 2) << c.line;
    // Checked apart from the text of the case, since several cases give only the tail of the
    // message.
    EXPECT_TRUE(line.output.startsWith("ombrevald: ")) << line.output.toStdString();
    EXPECT_TRUE(line.output.contains(c.says)) << c.line << ": " << line.output.toStdString();
    EXPECT_TRUE(line.output.contains("ombrevald --help")) << c.line;
  }
}

TEST(CommandLine, SeedsCoverTheWholeUnsignedRange) {
  const struct {
    const char* line;
    std::uint32_t seed;
  } cases[] = {
      {"--seed 0", 0}, {"--seed 7", 7}, {"--seed=42", 42}, {"--seed 4294967295", 4294967295u}};
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.line);
    EXPECT_FALSE(line.finished) << c.line << ": " << line.output.toStdString();
    // Asserted because the next line dereferences the seed.
    ASSERT_TRUE(line.seed.has_value()) << c.line;
    EXPECT_EQ(*line.seed, c.seed) << c.line;
  }
  // Without the option the seed stays unset, so a player who asks for seed 0 can be told from one
  // who asks for none.
  EXPECT_FALSE(Parse("").seed.has_value());
  EXPECT_FALSE(Parse("").finished);
}

TEST(CommandLine, HelpAndVersionAnswerAndQuit) {
  const CommandLine version = Parse("--version");
  EXPECT_TRUE(version.finished);
  EXPECT_EQ(version.exitStatus, 0);
  // The literals are joined when compiling, so the macro has to expand to a string literal.
  EXPECT_EQ(version.output, "ombrevald " OMBREVALD_VERSION "\n");
  EXPECT_EQ(Parse("-v").output, version.output);

  const CommandLine help = Parse("--help");
  EXPECT_TRUE(help.finished);
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_TRUE(help.output.startsWith("Usage: ombrevald [options]")) << help.output.toStdString();
  EXPECT_TRUE(help.output.contains("--seed <N>"));
  EXPECT_FALSE(help.output.contains("quit-after-start")) << "a test's switch is not for players";
  // A mistake anywhere on the line is reported, even beside --help.
  EXPECT_EQ(Parse("--help --bogus").exitStatus, 2);
}

TEST(CommandLine, QuitAfterStartIsAcceptedButHidden) {
  const CommandLine line = Parse("--quit-after-start --seed 3");
  EXPECT_FALSE(line.finished);
  EXPECT_TRUE(line.quitAfterStart);
  // Compared as an optional, so an unset seed fails here without a check of its own.
  EXPECT_EQ(line.seed, std::optional<std::uint32_t>(3));
}

// Started where there is no display, the program says so in one line and ends with status
// 1; asking for help or the version needs no display at all.
TEST(CommandLine, WithoutADisplayTheProgramSaysSo) {
  // The rest of the environment is kept for the child. Both display variables go, and the platform
  // is set outright, so that a setting such as offscreen in the test run cannot let the program
  // start after all.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.insert("QT_QPA_PLATFORM", "xcb");
  // In a build with the address sanitizer, a leak report at exit would add to the error output and
  // change the status, and both are compared exactly below.
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  const struct {
    QStringList arguments;
    int status;
    const char* says;  // on its error output, or on its output for status 0
  } cases[] = {
      {{}, 1, "ombrevald: no display to show the game on\n"},
      {{"--version"}, 0, "ombrevald " OMBREVALD_VERSION "\n"},
  };
  for (const auto& c : cases) {
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QString(OMBREVALD_BIN) + "/ombrevald", c.arguments);
    // Also false when the program could not be started, in which case its exit code would mean
    // nothing.
    ASSERT_TRUE(program.waitForFinished(60000)) << c.says;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.says;
    EXPECT_EQ(program.exitCode(), c.status) << c.says;
    const QByteArray said =
        c.status == 0 ? program.readAllStandardOutput() : program.readAllStandardError();
    EXPECT_EQ(said.toStdString(), c.says) << "nothing but the one line";
  }
}

}  // namespace
}  // namespace ombrevald
