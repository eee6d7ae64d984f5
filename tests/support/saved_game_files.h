// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of its own for a test's files, removed with everything in it at the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ombrevald::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Writes a file and returns its path.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  std::vector<std::uint8_t> Read(const std::string& name) const;

 private:
  std::filesystem::path dir_;
};

// Every file of a folder, by name.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);

}  // namespace ombrevald::testing
