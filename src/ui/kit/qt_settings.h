// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file cave.ini, in the INI format QSettings reads. It is read through
// QSettings, and written whole: a temporary file beside it, then renamed over it, so that
// the file is always either as it was or as it should be.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/base/settings.h"

namespace ombrevald {

class QtSettings : public Settings {
 public:
  // Writes the whole file; false with the system's reason in why, the old file unchanged.
  using FileWriter = std::function<bool(const QString& path, const std::vector<std::uint8_t>& bytes,
                                        std::string& why)>;
  explicit QtSettings(const QString& path);
  // The same, with the files written through writer (tests break it).
  QtSettings(const QString& path, FileWriter writer);
  QtSettings(const QtSettings&) = delete;
  QtSettings& operator=(const QtSettings&) = delete;
  ~QtSettings() override;

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) override;
  bool WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;
  bool EraseSection(const std::string& section) override;
  std::string FileName() const override;
  void Reread() override;
  void BeginChange() override;
  bool EndChange() override;
  std::string WriteFailureReason() const override { return failure_; }

  // The lock beside the file that a copy holds while it changes the file: a file that stands
  // only while a change is under way, with a kernel lock on it, which the system lets go of
  // however the copy ends. A copy that locks it as a QLockFile is kept out as well.
  QString LockFileName() const { return lockName_; }
  // The text written for these sections; QSettings reads it back as the same values.
  static QByteArray IniText(const IniSections& sections);

 private:
  void ReadFile();
  // Waits for the lock up to waitMs; false when it could not be had.
  bool Lock(int waitMs);
  void Unlock();

  QString path_;
  QString lockName_;
  QByteArray lockText_;  // who holds the lock, as a QLockFile tells it
  int lock_ = -1;        // the lock file, open while this copy holds it
  FileWriter writer_;
  IniSections values_;  // the file as last read, with this copy's changes since
  QByteArray read_;     // the file's bytes as last read
  bool readable_ = true;
  int changes_ = 0;  // changes open, nested
  bool changed_ = false;
  std::string failure_;
};

}  // namespace ombrevald
