#include "ui/app/qt_settings.h"

#include <QFileInfo>

namespace ombrevald {

namespace {
QString KeyOf(const std::string& section, const std::string& key) {
  return QString::fromStdString(section) + "/" + QString::fromStdString(key);
}
}  // namespace

QtSettings::QtSettings(const QString& path) : settings_(path, QSettings::IniFormat) {}

std::string QtSettings::ReadString(const std::string& section, const std::string& key,
                                   const std::string& def) {
  // Every value is read as text and converted by the game, never by QVariant.
  QVariant v = settings_.value(KeyOf(section, key));
  if (!v.isValid()) return def;
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(",").toStdString();
  return v.toString().toStdString();
}

bool QtSettings::WriteString(const std::string& section, const std::string& key,
                             const std::string& value) {
  settings_.setValue(KeyOf(section, key), QString::fromStdString(value));
  return Flush();
}

bool QtSettings::EraseSection(const std::string& section) {
  settings_.remove(QString::fromStdString(section));
  return Flush();
}

std::string QtSettings::FileName() const {
  return settings_.fileName().toStdString();
}

bool QtSettings::Flush() {
  settings_.sync();
  return settings_.status() == QSettings::NoError;
}

}  // namespace ombrevald
