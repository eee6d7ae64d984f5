// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file beside the program (sections of key = value). The game reads and
// writes it only through this interface; it never parses the file itself.
//
// Two copies of the game may run at once on the same file. Each reads what it last read of
// the file until it reads it again, and writes only the keys it changes; a value worked out
// from what was read (a count raised by one, a table with a new row) is read and written
// inside one change, so that another copy's record is never written over with an old one.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

namespace ombrevald {

class Settings {
 public:
  virtual ~Settings() = default;

  // The stored text, or `def` when the key is missing.
  virtual std::string ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) = 0;
  // Writes (the first write creates the file). False when the file could not be written.
  virtual bool WriteString(const std::string& section, const std::string& key,
                           const std::string& value) = 0;
  // Removes a whole section. False when the file could not be written.
  virtual bool EraseSection(const std::string& section) = 0;
  // The file's name, for the message of a failed write.
  virtual std::string FileName() const = 0;

  // What other copies of the game wrote since this one last read the file shows in the
  // next reads.
  virtual void Reread() {}
  // Opens a change: waits while another copy is changing the file, then reads it again.
  // Until the change ends no other copy changes the file, and the writes and erasures made
  // inside it reach the file together when it ends. Changes nest; the outermost one writes.
  // A write or erasure made outside any change is a change of its own.
  virtual void BeginChange() {}
  // Ends a change. False when the file could not be written.
  virtual bool EndChange() { return true; }
  // Why the last write failed, in the system's words ("No space left on device").
  virtual std::string WriteFailureReason() const { return "it cannot be written"; }

  // A stored value that is not a whole number reads as the default.
  int ReadInteger(const std::string& section, const std::string& key, int def);
  // True for "1" and "true", false for "0" and "false", otherwise the default.
  bool ReadBool(const std::string& section, const std::string& key, bool def);
  bool WriteInteger(const std::string& section, const std::string& key, int value);
  // Written as 1 and 0.
  bool WriteBool(const std::string& section, const std::string& key, bool value);

  // The message a failed write shows: the file and why. The game goes on without it.
  std::string WriteFailedMessage() const {
    return "Scores and preferences cannot be saved in " + FileName() + ": " + WriteFailureReason() +
           "; the game goes on.";
  }
  // What to tell the player after a change: a failed write is told once for each cause,
  // and told again only once a write has succeeded in between.
  std::optional<std::string> NewsOfWrite(bool written);

 protected:
  // The file was written: a cause of failure told before is told again when it returns.
  // A change that had nothing to write is no such success.
  void WriteSucceeded() { toldFailures_.clear(); }

 private:
  std::set<std::string> toldFailures_;
};

// One change of the settings file for as long as it lives (see Settings::BeginChange).
class SettingsChange {
 public:
  explicit SettingsChange(Settings& settings) : settings_(settings) { settings_.BeginChange(); }
  ~SettingsChange() {
    if (open_) settings_.EndChange();
  }
  SettingsChange(const SettingsChange&) = delete;
  SettingsChange& operator=(const SettingsChange&) = delete;
  // Writes what changed; false when the file could not be written.
  bool End() {
    open_ = false;
    return settings_.EndChange();
  }

 private:
  Settings& settings_;
  bool open_ = true;
};

// Sections of keys and their values, as a settings file holds them.
using IniSections = std::map<std::string, std::map<std::string, std::string>>;
// The value of a key, or `def` when the section or the key is missing.
std::string ValueIn(const IniSections& sections, const std::string& section, const std::string& key,
                    const std::string& def);

// Settings held in memory: for tests, and for a game that must not touch a file.
class MemorySettings : public Settings {
 public:
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) override;
  bool WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;
  bool EraseSection(const std::string& section) override;
  std::string FileName() const override { return "cave.ini"; }

  bool Has(const std::string& section, const std::string& key) const;
  bool HasSection(const std::string& section) const { return values_.count(section) > 0; }
  std::string WriteFailureReason() const override { return FailReason; }
  void BeginChange() override { ++changes_; }
  bool EndChange() override;

  // Makes every later write fail, as an unwritable file does, for this reason.
  bool FailWrites = false;
  std::string FailReason = "Permission denied";
  int Writes = 0;      // values written
  int FileWrites = 0;  // changes that reached the file: writes outside a change, and
                       // outermost changes that wrote something

 private:
  // A write outside a change is a change of its own.
  bool Wrote();
  IniSections values_;
  int changes_ = 0;
  bool changed_ = false;
};

}  // namespace ombrevald
