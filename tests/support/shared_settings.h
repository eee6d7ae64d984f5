// SPDX-License-Identifier: GPL-3.0-or-later
// One settings file that several copies of the game hold at once, each through settings of
// its own that behave as the program's do: a copy reads what it last read of the file until
// it reads it again, a write changes only the keys it names, an erased section loses only
// the keys the copy knows of, and one copy at a time may be inside a change.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/base/settings.h"

namespace ombrevald::testing {

// The file on disk.
struct SharedIniFile {
  IniSections Sections;
  const void* ChangingCopy = nullptr;  // the copy inside a change, if any
  int Writes = 0;                      // times a copy wrote the file
};

// One copy's settings on the shared file.
class CopySettings : public Settings {
 public:
  explicit CopySettings(SharedIniFile& file) : file_(file), view_(file.Sections) {}

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) override;
  bool WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;
  bool EraseSection(const std::string& section) override;
  std::string FileName() const override { return "cave.ini"; }
  void Reread() override;
  // Throws when another copy is inside a change: the file's lock would make this copy wait
  // for it, which a test running both copies in turn can never see end.
  void BeginChange() override;
  bool EndChange() override;

 private:
  struct Edit {
    std::string Section, Key, Value;
    bool Erase = false;
  };
  SharedIniFile& file_;
  IniSections view_;  // what this copy last read, with its own edits since
  std::vector<Edit> edits_;
  int changes_ = 0;
};

}  // namespace ombrevald::testing
