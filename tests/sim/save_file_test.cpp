// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/save_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/data/saved_game.h"

namespace ombrevald::sim {
namespace {

namespace fs = std::filesystem;

// A simulator stopped while a session holds its saved game, and its temporary one half
// written, leaves neither behind, and still ends as the signal ends a program; a file
// the session has already removed and forgotten is no longer its to remove.
TEST(SaveFile, AStopRemovesTheSavedGameAndItsTemporaryFile) {
  for (int signal : {SIGINT, SIGTERM}) {
    const fs::path file =
        fs::temp_directory_path() / ("ombrevald-sim-test-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(signal) + ".cav");
    const fs::path part = file.string() + kTemporarySuffix;
    for (const fs::path& p : {file, part}) std::ofstream(p) << "saved";
    EXPECT_EXIT(
        {
          RemoveSaveFileOnStop();
          NoteSaveFile(file.string());
          std::raise(signal);
        },
        ::testing::KilledBySignal(signal), "");
    EXPECT_FALSE(fs::exists(file)) << "signal " << signal;
    EXPECT_FALSE(fs::exists(part)) << "signal " << signal;

    std::ofstream(file) << "another's";
    EXPECT_EXIT(
        {
          RemoveSaveFileOnStop();
          NoteSaveFile(file.string());
          ForgetSaveFile();
          std::raise(signal);
        },
        ::testing::KilledBySignal(signal), "");
    EXPECT_TRUE(fs::exists(file)) << "signal " << signal;
    fs::remove(file);
  }
}

}  // namespace
}  // namespace ombrevald::sim
