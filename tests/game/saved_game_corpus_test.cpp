// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzzers' seed corpus and the damaged files beside it, replayed through the reader:
// every real save restores, every damaged file and every real save cut short is refused
// with its message and changes nothing of the game in progress. A save cut right after a
// member record is the one cut that cannot be told: it reads as a smaller party's.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/saved_game.h"
#include "support/game_snapshot.h"
#include "support/played_game.h"
#include "support/saved_game_files.h"

namespace ombrevald {
namespace {

using testing::FilesIn;
using testing::GameSnapshot;
using testing::PlayedGame;
using testing::ReadBytes;
using Bytes = std::vector<std::uint8_t>;

const std::filesystem::path kFuzz = OMBREVALD_FUZZ_DIR;

struct Boundaries {
  std::vector<std::size_t> Inside;   // where a field of the header or a record ends
  std::vector<std::size_t> Members;  // where a member record ends, the file's own end last
};

Boundaries RecordEnds(const Bytes& b) {
  Boundaries out;
  std::vector<std::size_t>& ends = out.Inside;
  ends = {5, 7, 9, 11, 13, 14, 16, 16 + 5766, 16 + 2 * 5766};
  for (std::size_t field : {2, 2, 2, 1, 2, 2, 2, 2, 2}) ends.push_back(ends.back() + field);
  std::size_t at = ends.back();
  const int rows = b[9] + 1, cols = b[11] + 1;
  for (int record = 0; record < 6 * rows * cols; ++record) {
    if (b.at(at++) == kPileMark)
      while (b.at(at++) != kPileMark) {
      }
    ends.push_back(at);
  }
  while (at < b.size()) {
    at += 16 + 1 + 2;
    while (b.at(at++) != kPileMark) {
    }
    out.Members.push_back(at);
  }
  EXPECT_EQ(out.Members.back(), b.size());
  return out;
}

void ExpectRefused(Game& g, testing::ScriptedFrontend& ui, const Bytes& bytes,
                   const GameSnapshot& before, const std::string& what) {
  ui.Log.clear();
  EXPECT_FALSE(RestoreSavedGame(g, bytes)) << what;
  const std::string message =
      bytes.size() < 5 ? "Not a valid saved-game file." : "Error reading file.";
  EXPECT_EQ(ui.Log.back(), "error: " + message) << what;
  const GameSnapshot after(g);
  EXPECT_TRUE(before == after) << what << ": " << Difference(before, after);
}

TEST(SavedGameCorpus, EverySeedIsARealGameThatRestores) {
  const auto seeds = FilesIn(kFuzz / "corpus");
  ASSERT_GE(seeds.size(), 3u);
  for (const auto& file : seeds) {
    PlayedGame f(10, 10, 20);
    const Bytes bytes = ReadBytes(file);
    const DecodedGame decoded = DecodeSavedGame(bytes, f.g.Catalogue);
    ASSERT_EQ(decoded.Fault, SavedGameFault::None) << file << ": " << decoded.Why;
    ASSERT_TRUE(RestoreSavedGame(f.g, bytes)) << file;
    EXPECT_EQ(f.g.LastRow, decoded.Saved.LastRow);
    EXPECT_EQ(f.g.Party.Count(), static_cast<int>(decoded.Saved.Members.size()));
  }
}

TEST(SavedGameCorpus, DamagedFilesAreRefusedAndChangeNothing) {
  const auto files = FilesIn(kFuzz / "damaged");
  ASSERT_GE(files.size(), 5u);
  PlayedGame f(10, 10, 20);
  for (const auto& file : files) {
    const GameSnapshot before(f.g);
    f.ui.Log.clear();
    f.ui.FileNames = {file.string()};
    OpenMIClick(f.g);
    const bool signature = file.filename().string().rfind("signature-", 0) == 0;
    // The message and the file, and what is wrong with a damaged one, a line each.
    const std::string shown = f.ui.Log.back();
    const std::string head = std::string("error: ") +
                             (signature ? "Not a valid saved-game file." : "Error reading file.") +
                             "\r" + file.string();
    EXPECT_EQ(shown.substr(0, head.size()), head);
    EXPECT_EQ(shown.size() > head.size() + 1 && shown[head.size()] == '\r', !signature) << shown;
    const GameSnapshot after(f.g);
    EXPECT_TRUE(before == after) << file << ": " << Difference(before, after);
  }
}

TEST(SavedGameCorpus, EverySeedCutShortIsRefusedAndChangesNothing) {
  PlayedGame f(10, 10, 20);
  const GameSnapshot before(f.g);
  for (const auto& file : FilesIn(kFuzz / "corpus")) {
    const Bytes bytes = ReadBytes(file);
    const std::string name = file.filename().string();
    const Boundaries ends = RecordEnds(bytes);
    // Through the whole restore at every boundary of the header and the piles...
    for (std::size_t end : ends.Inside)
      ExpectRefused(f.g, f.ui, Bytes(bytes.begin(), bytes.begin() + static_cast<long>(end)), before,
                    name + " cut at " + std::to_string(end));
    // ...and through the reader at every other byte.
    std::size_t members = 0;
    auto inside = ends.Inside.begin();
    for (std::size_t end = 0; end < bytes.size(); ++end) {
      if (inside != ends.Inside.end() && *inside == end) {
        ++inside;
        continue;
      }
      const DecodedGame d = DecodeSavedGame(std::span(bytes).first(end), f.g.Catalogue);
      // The file has no member count: cut after a member record, it is a smaller party's.
      if (end == ends.Members[members]) {
        ++members;
        EXPECT_EQ(d.Fault, SavedGameFault::None) << name << " cut at " << end;
        EXPECT_EQ(d.Saved.Members.size(), members);
        continue;
      }
      ASSERT_EQ(d.Fault, end < 5 ? SavedGameFault::NotASavedGame : SavedGameFault::Damaged)
          << name << " cut at " << end;
    }
  }
}

}  // namespace
}  // namespace ombrevald
