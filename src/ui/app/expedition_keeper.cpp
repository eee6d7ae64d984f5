// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/expedition_keeper.h"

#include <QDir>
#include <QFile>

#include "game/data/saved_game.h"
#include "ui/kit/whole_file.h"

namespace ombrevald {

namespace {

constexpr int kFiles = 9;  // copies running at once that each keep an expedition

QString FileName(int i) {
  return i == 1 ? QString("expedition.cav") : QString("expedition-%1.cav").arg(i);
}

std::string Shown(const QString& path) {
  return QDir::toNativeSeparators(path).toStdString();
}

}  // namespace

ExpeditionKeeper::ExpeditionKeeper(const QString& folder) {
  QString dir = folder;
  if (!dir.endsWith('/')) dir += '/';
  QDir().mkpath(dir);
  // The first file that holds an expedition no other running copy holds; else the first
  // free one.
  std::unique_ptr<QLockFile> free;
  QString freePath;
  std::string why = "Other running copies of the game hold every file for it.";
  for (int i = 1; i <= kFiles && !lock_; ++i) {
    const QString path = dir + FileName(i);
    const bool holdsOne = QFile::exists(path);
    if (!holdsOne && free) continue;
    auto lock = std::make_unique<QLockFile>(path + ".lock");
    // A lock is stale only when the copy that took it is gone, however long it has run.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
      if (lock->error() == QLockFile::LockFailedError) continue;
      why = lock->error() == QLockFile::PermissionError ? "The folder cannot be written."
                                                        : "Its lock cannot be made.";
      break;
    }
    if (holdsOne) {
      lock_ = std::move(lock);
      path_ = path;
    } else {
      free = std::move(lock);
      freePath = path;
    }
  }
  if (!lock_ && free) {
    lock_ = std::move(free);
    path_ = freePath;
  }
  if (!lock_) unusable_ = KeepFailure{Shown(dir + FileName(1)), why};
}

ExpeditionKeeper::~ExpeditionKeeper() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

QString ExpeditionKeeper::JournalPath() const {
  if (path_.isEmpty()) return {};
  QString path = path_;
  path.chop(QString(".cav").size());
  return path + ".journal";
}

std::optional<KeptFile> ExpeditionKeeper::Find() const {
  if (path_.isEmpty() || !QFile::exists(path_)) return std::nullopt;
  KeptFile kept{Shown(path_), ReadSavedGameFile(path_.toStdString())};
  // A journal that cannot be read is no journal: the expedition goes on without it.
  constexpr qint64 kMaxJournalBytes = qint64{16} << 20;
  QFile journal(JournalPath());
  if (journal.open(QIODevice::ReadOnly) && journal.size() <= kMaxJournalBytes) {
    const QByteArray text = journal.readAll();
    if (journal.error() == QFileDevice::NoError) kept.Journal = text.toStdString();
  }
  return kept;
}

void ExpeditionKeeper::KeepJournal(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  nextJournal_ = text;
}

std::optional<KeepFailure> ExpeditionKeeper::Keep(const std::vector<std::uint8_t>& bytes,
                                                  bool wait) {
  if (unusable_) return unusable_;
  Hand(Job::Write, &bytes);
  if (wait) Wait();
  return TakeFailure();
}

void ExpeditionKeeper::Forget() {
  // Another copy's file, or one that could not be read and stays, is never removed.
  if (unusable_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!thread_.joinable() && !QFile::exists(path_)) return;
  }
  Hand(Job::Remove, nullptr);
}

std::optional<std::string> ExpeditionKeeper::SetAside() {
  if (path_.isEmpty()) return std::nullopt;
  Wait();
  for (int n = 0; n < 100; ++n) {
    const QString aside = n == 0 ? path_ + ".bad" : QString("%1.%2.bad").arg(path_).arg(n);
    if (QFile::exists(aside)) continue;
    if (QFile::rename(path_, aside)) return Shown(aside);
    break;
  }
  unusable_ = KeepFailure{Shown(path_), "An expedition that could not be read is in its place."};
  return std::nullopt;
}

void ExpeditionKeeper::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return pending_ == Job::None && !busy_; });
}

void ExpeditionKeeper::Hand(Job job, const std::vector<std::uint8_t>* bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only the last job counts: each replaces the file's whole content, or removes it.
  pending_ = job;
  if (bytes)
    bytes_ = *bytes;
  else
    bytes_.clear();
  journal_ = job == Job::Write ? nextJournal_ : std::string();
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  wake_.notify_one();
}

void ExpeditionKeeper::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || pending_ != Job::None; });
    if (pending_ == Job::None) return;  // told to stop, and nothing is left to do
    const Job job = pending_;
    const std::vector<std::uint8_t> bytes = std::move(bytes_);
    bytes_.clear();
    const std::string journal = std::move(journal_);
    journal_.clear();
    pending_ = Job::None;
    busy_ = true;
    lock.unlock();
    std::optional<KeepFailure> failure = Do(job, bytes, journal);
    lock.lock();
    busy_ = false;
    if (failure) failure_ = std::move(failure);
    idle_.notify_all();
  }
}

std::optional<KeepFailure> ExpeditionKeeper::Do(Job job, const std::vector<std::uint8_t>& bytes,
                                                const std::string& journal) const {
  // The journal first, written as the expedition is. Its failures are not told: the
  // journal names the expedition it was written with, so a stale one is never read as
  // this one's, and the expedition itself is what a failure to keep is about.
  if (job == Job::Write && !journal.empty()) {
    std::string ignored;
    WriteWholeFile(JournalPath(), std::vector<std::uint8_t>(journal.begin(), journal.end()),
                   ignored);
  } else {
    QFile::remove(JournalPath());
  }
  if (job == Job::Remove) {
    QFile file(path_);
    if (!file.exists() || file.remove()) return std::nullopt;
    return KeepFailure{Shown(path_), file.errorString().toStdString()};
  }
  // Beside the file first, on the disk, then renamed over it: a crash or a power cut
  // leaves the last expedition kept whole.
  std::string why;
  if (WriteWholeFile(path_, bytes, why)) return std::nullopt;
  return KeepFailure{Shown(path_), why};
}

std::optional<KeepFailure> ExpeditionKeeper::TakeFailure() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::optional<KeepFailure> failure = std::move(failure_);
  failure_.reset();
  return failure;
}

}  // namespace ombrevald
