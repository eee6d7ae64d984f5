// SPDX-License-Identifier: GPL-3.0-or-later
// The universal container of the game: an ordered list of (text, object) pairs.
// The text is what a player sees; entries are found by their object, never by text.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ombrevald {

template <typename T>
class StringList {
 public:
  struct Entry {
    std::string Text;
    T* Object = nullptr;
  };

  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }

  const std::string& Strings(int i) const { return At(i).Text; }
  T* Objects(int i) const { return At(i).Object; }
  void SetString(int i, std::string text) { At(i).Text = std::move(text); }

  int Add(std::string text, T* object) {
    entries_.push_back(Entry{std::move(text), object});
    return Count() - 1;
  }
  void Insert(int i, std::string text, T* object) {
    if (i < 0 || i > Count()) Fail("insert", i);
    entries_.insert(entries_.begin() + i, Entry{std::move(text), object});
  }
  void Delete(int i) {
    At(i);
    entries_.erase(entries_.begin() + i);
  }
  void Clear() { entries_.clear(); }

  // First position holding this object, or -1.
  int IndexOfObject(const T* object) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].Object == object) return static_cast<int>(i);
    return -1;
  }
  void Exchange(int i, int j) { std::swap(At(i), At(j)); }
  // Takes the entry at `from` out and puts it back so that it stands at `to`.
  void Move(int from, int to) {
    Entry e = At(from);
    entries_.erase(entries_.begin() + from);
    if (to < 0 || to > Count()) Fail("move", to);
    entries_.insert(entries_.begin() + to, std::move(e));
  }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  [[noreturn]] static void Fail(const char* what, int i) {
    throw std::logic_error(std::string("StringList ") + what + ": index " + std::to_string(i) +
                           " out of range");
  }
  Entry& At(int i) {
    if (i < 0 || i >= Count()) Fail("access", i);
    return entries_[static_cast<std::size_t>(i)];
  }
  const Entry& At(int i) const {
    if (i < 0 || i >= Count()) Fail("access", i);
    return entries_[static_cast<std::size_t>(i)];
  }

  std::vector<Entry> entries_;
};

}  // namespace ombrevald
