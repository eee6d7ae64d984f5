// The settings file cave.ini on QSettings in INI format.
#pragma once

#include <QLockFile>
#include <QSettings>
#include <QString>

#include "game/app/settings.h"

namespace ombrevald {

class QtSettings : public Settings {
 public:
  explicit QtSettings(const QString& path);

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) override;
  bool WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;
  bool EraseSection(const std::string& section) override;
  std::string FileName() const override;
  void Reread() override;
  void BeginChange() override;
  bool EndChange() override;

  // The lock beside the file that a copy holds while it changes the file.
  QString LockFileName() const { return lockName_; }

 private:
  QSettings settings_;
  QString lockName_;
  QLockFile lock_;
  int changes_ = 0;  // changes open, nested
};

}  // namespace ombrevald
