// The settings file cave.ini on QSettings in INI format.
#pragma once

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

 private:
  bool Flush();
  QSettings settings_;
};

}  // namespace ombrevald
