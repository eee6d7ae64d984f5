#include "ui/app/qt_settings.h"

#include <QDir>
#include <QFileInfo>

namespace ombrevald {

namespace {

QString KeyOf(const std::string& section, const std::string& key) {
  return QString::fromStdString(section) + "/" + QString::fromStdString(key);
}

// How long a change waits for another copy to finish its own. A copy holds the lock for
// the few milliseconds of a write; one that holds it longer has stopped, and the change
// goes on without it (the file itself is still replaced whole, never half written).
constexpr int kLockWaitMs = 3000;

}  // namespace

// QSettings keeps its own lock file (the file's name + ".lock") for the moment it writes;
// a change lasts longer, from the read to the write, under a lock of its own.
QtSettings::QtSettings(const QString& path)
    : settings_(path, QSettings::IniFormat), lockName_(path + ".change.lock"), lock_(lockName_) {}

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
  BeginChange();
  settings_.setValue(KeyOf(section, key), QString::fromStdString(value));
  return EndChange();
}

bool QtSettings::EraseSection(const std::string& section) {
  // Inside the change the file has just been read again: the keys another copy wrote are
  // erased too.
  BeginChange();
  settings_.remove(QString::fromStdString(section));
  return EndChange();
}

std::string QtSettings::FileName() const {
  return settings_.fileName().toStdString();
}

void QtSettings::Reread() {
  // With nothing of its own to write, sync reads the file again if it changed on disk.
  if (changes_ == 0) settings_.sync();
}

void QtSettings::BeginChange() {
  if (changes_++ > 0) return;
  // The lock lies beside the file, whose folder the first write creates.
  const QString folder = QFileInfo(settings_.fileName()).absolutePath();
  if (!QDir(folder).exists()) QDir().mkpath(folder);
  lock_.tryLock(kLockWaitMs);
  settings_.sync();
}

bool QtSettings::EndChange() {
  if (changes_ == 0 || --changes_ > 0) return true;
  settings_.sync();
  lock_.unlock();
  return settings_.status() == QSettings::NoError;
}

}  // namespace ombrevald
