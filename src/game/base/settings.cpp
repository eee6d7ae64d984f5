// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/base/settings.h"

#include "game/base/convert.h"

namespace ombrevald {

// Turns numbers and flags into the text a store holds, and keeps one such store in memory. The
// typed reads and writes go through the virtual ReadString and WriteString, so they work on
// whatever store a subclass keeps. In MemorySettings a write alters the values at once, while
// Wrote and EndChange decide when it counts as a file write.
int Settings::ReadInteger(const std::string& section, const std::string& key, int def) {
  auto value = StrToInt(ReadString(section, key, ""));
  return value ? *value : def;
}

bool Settings::ReadBool(const std::string& section, const std::string& key, bool def) {
  std::string text = ReadString(section, key, "");
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (text == "1" || text == "true") return true;
  if (text == "0" || text == "false") return false;
  return def;
}

bool Settings::WriteInteger(const std::string& section, const std::string& key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool Settings::WriteBool(const std::string& section, const std::string& key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

std::string ValueIn(const IniSections& sections, const std::string& section, const std::string& key,
                    const std::string& def) {
  auto s = sections.find(section);
  if (s == sections.end()) return def;
  auto k = s->second.find(key);
  return k == s->second.end() ? def : k->second;
}

std::string MemorySettings::ReadString(const std::string& section, const std::string& key,
                                       const std::string& def) {
  return ValueIn(values_, section, key, def);
}

std::optional<std::string> Settings::NewsOfWrite(bool written) {
  if (written) return std::nullopt;
  // A reason already in the set is not inserted again, so its repeat stays silent until
  // WriteSucceeded empties the set.
  if (!toldFailures_.insert(WriteFailureReason()).second) return std::nullopt;
  return WriteFailedMessage();
}

bool MemorySettings::WriteString(const std::string& section, const std::string& key,
                                 const std::string& value) {
  if (FailWrites) return false;
  ++Writes;
  values_[section][key] = value;
  return Wrote();
}

bool MemorySettings::EraseSection(const std::string& section) {
  if (FailWrites) return false;
  // Erasing a section that is not there still counts as a change.
  values_.erase(section);
  return Wrote();
}

bool MemorySettings::Wrote() {
  changed_ = true;
  // Inside an open change only changed_ is set; the outermost EndChange does the counting.
  if (changes_ > 0) return true;
  ++FileWrites;
  changed_ = false;
  WriteSucceeded();
  return true;
}

bool MemorySettings::EndChange() {
  // With no change open the count stays at 0. Of two nested changes, the first end takes it from 2
  // to 1 and returns; the second reaches 0 and goes on.
  if (changes_ == 0 || --changes_ > 0) return true;
  if (changed_) {
    ++FileWrites;
    WriteSucceeded();
  }
  changed_ = false;
  return true;  // a write that failed said so itself
}

bool MemorySettings::Has(const std::string& section, const std::string& key) const {
  auto s = values_.find(section);
  return s != values_.end() && s->second.count(key) > 0;
}

}  // namespace ombrevald
