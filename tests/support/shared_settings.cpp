// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/shared_settings.h"

#include <stdexcept>

namespace ombrevald::testing {

// Lets several copies of the game share one settings file held in memory. Reads come from a copy's
// own view_; a write or erase changes view_ at once and queues edits, which the outermost
// EndChange applies to the file. Changes nest by a counter, so writes inside one outer change
// reach the file together.
std::string CopySettings::ReadString(const std::string& section, const std::string& key,
                                     const std::string& def) {
  return ValueIn(view_, section, key, def);
}

bool CopySettings::WriteString(const std::string& section, const std::string& key,
                               const std::string& value) {
  BeginChange();
  view_[section][key] = value;
  edits_.push_back({section, key, value});
  return EndChange();
}

bool CopySettings::EraseSection(const std::string& section) {
  BeginChange();
  // Only the keys this copy knows of are erased.
  if (auto s = view_.find(section); s != view_.end()) {
    for (const auto& [key, value] : s->second) edits_.push_back({section, key, "", true});
    view_.erase(s);
  }
  return EndChange();
}

void CopySettings::Reread() {
  // Inside a change view_ holds edits the file lacks, and rereading would lose them.
  if (changes_ == 0) view_ = file_.Sections;
}

void CopySettings::BeginChange() {
  if (changes_++ > 0) return;
  if (file_.ChangingCopy && file_.ChangingCopy != this)
    throw std::logic_error("two copies inside a change of cave.ini at once");
  file_.ChangingCopy = this;
  view_ = file_.Sections;
}

bool CopySettings::EndChange() {
  if (changes_ == 0) throw std::logic_error("a change of cave.ini ends that never began");
  if (--changes_ > 0) return true;
  // Edits are applied in the order made, so a key erased and then written again ends up with the
  // new value.
  for (const Edit& e : edits_) {
    if (!e.Erase) {
      file_.Sections[e.Section][e.Key] = e.Value;
      continue;
    }
    auto s = file_.Sections.find(e.Section);
    if (s == file_.Sections.end()) continue;
    s->second.erase(e.Key);
    if (s->second.empty()) file_.Sections.erase(s);
  }
  // A change without edits, such as erasing an unknown section, does not count as a write.
  if (!edits_.empty()) ++file_.Writes;
  edits_.clear();
  view_ = file_.Sections;
  file_.ChangingCopy = nullptr;
  return true;
}

}  // namespace ombrevald::testing
