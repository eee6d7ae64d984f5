// SPDX-License-Identifier: GPL-3.0-or-later
// The file that keeps the expedition in progress, in the folder of cave.ini. A running copy
// of the program holds its file by a lock beside it for the whole run; a copy started
// while another holds "expedition.cav" takes "expedition-2.cav" and so on, so that two
// copies played at once each keep their own, and the next start offers what either left.
// Files are written on a thread of their own, so that a step never waits for the disk;
// of several expeditions handed over while one is being written, only the last is. The
// journal of the expedition is kept beside its file ("expedition.journal") and written,
// read and removed with it.
#pragma once

#include <QLockFile>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/base/frontend.h"

namespace ombrevald {

class ExpeditionKeeper {
 public:
  // folder: where cave.ini lives (made if it is missing).
  explicit ExpeditionKeeper(const QString& folder);
  // Writes or removes what is still to be, then lets the file go.
  ~ExpeditionKeeper();
  ExpeditionKeeper(const ExpeditionKeeper&) = delete;
  ExpeditionKeeper& operator=(const ExpeditionKeeper&) = delete;

  // The file this copy holds; empty when it holds none.
  QString Path() const { return path_; }
  // What a last run left in the file held, if anything.
  std::optional<KeptFile> Find() const;
  // The journal kept beside the file: the same name, ending in ".journal".
  QString JournalPath() const;
  // The frontend's calls (see Frontend).
  void KeepJournal(const std::string& text);
  std::optional<KeepFailure> Keep(const std::vector<std::uint8_t>& bytes, bool wait);
  void Forget();
  std::optional<std::string> SetAside();
  // Until every write and removal handed over is done.
  void Wait();

 private:
  enum class Job : std::uint8_t { None, Write, Remove };
  void Hand(Job job, const std::vector<std::uint8_t>* bytes);
  void Run();
  std::optional<KeepFailure> Do(Job job, const std::vector<std::uint8_t>& bytes,
                                const std::string& journal) const;
  std::optional<KeepFailure> TakeFailure();

  QString path_;
  std::unique_ptr<QLockFile> lock_;
  // Why nothing can be kept this run (no file held, or one that could not be read stands
  // in its place); told by the first keep.
  std::optional<KeepFailure> unusable_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  Job pending_ = Job::None;
  std::vector<std::uint8_t> bytes_;
  std::string journal_;      // written with bytes_
  std::string nextJournal_;  // handed over for the next write
  bool busy_ = false;
  bool stop_ = false;
  std::optional<KeepFailure> failure_;  // the last failure the game has not heard of
  std::thread thread_;                  // started with the first job
};

}  // namespace ombrevald
