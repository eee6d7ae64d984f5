// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/saved_game_files.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace ombrevald::testing {

// Gives a test its own folder under the system's temporary directory, with binary reads and writes
// of whole files. The name joins the process id and a counter, so neither parallel test programs
// nor two folders of one process collide. Leftovers under the same name are removed first.
TempFolder::TempFolder() {
  static int made = 0;
  dir_ = std::filesystem::temp_directory_path() /
         ("ombrevald-test-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
}

TempFolder::~TempFolder() {
  // With an error_code a failed removal does not throw; an exception leaving a destructor would
  // end the program.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::string TempFolder::Write(const std::string& name,
                              const std::vector<std::uint8_t>& bytes) const {
  std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return Path(name);
}

std::vector<std::uint8_t> TempFolder::Read(const std::string& name) const {
  return ReadBytes(dir_ / name);
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.is_regular_file()) out.push_back(e.path());
  // The iterator promises no order, so the paths are sorted to give each run the same list.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty vector, just as an empty file does.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace ombrevald::testing
