// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/qt_settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <system_error>
#include <utility>

#include "ui/kit/whole_file.h"

namespace ombrevald {

namespace {

// How long a change waits for another copy to finish its own. A copy holds the lock for
// the few milliseconds of a write; one that holds it longer has stopped, and the change
// goes on without it (the file itself is still replaced whole, never half written).
constexpr int kLockWaitMs = 3000;

// Keys that stand in no section are QSettings' section General.
constexpr const char* kGeneral = "General";

std::string SystemReason(int error) {
  return std::generic_category().message(error);
}

bool IsHexDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void AppendHex(QByteArray& out, unsigned char c) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += '\\';
  out += 'x';
  out += kDigits[c >> 4];
  out += kDigits[c & 0xF];
}

// A section's or a key's name as QSettings writes it: letters, digits, '_', '-' and '.'
// as they are, '/' as '\', anything else as %XX (or %UXXXX beyond Latin-1).
QByteArray EscapedName(const std::string& name) {
  QByteArray out;
  for (const QChar qc : QString::fromStdString(name)) {
    const char16_t ch = qc.unicode();
    if (ch == '/') {
      out += '\\';
    } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
               ch == '_' || ch == '-' || ch == '.') {
      out += static_cast<char>(ch);
    } else if (ch <= 0xFF) {
      out += '%' + QByteArray::number(ch, 16).rightJustified(2, '0').toUpper();
    } else {
      out += "%U" + QByteArray::number(ch, 16).rightJustified(4, '0').toUpper();
    }
  }
  return out;
}

// A value as QSettings writes a text: a leading '@' doubled (one alone would start a
// typed value), quotes and backslashes escaped, control characters as escapes, and the
// whole quoted when it holds ',' (a list), ';' or '=', or starts or ends with a blank.
QByteArray EscapedValue(const std::string& value) {
  QByteArray out;
  bool quote = false;
  bool escapeHexDigit = false;  // a \x escape would swallow a hex digit after it
  const std::string text = !value.empty() && value[0] == '@' ? "@" + value : value;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == ';' || c == ',' || c == '=') quote = true;
    if (escapeHexDigit && IsHexDigit(u)) {
      AppendHex(out, u);
      continue;
    }
    escapeHexDigit = false;
    switch (c) {
      case '\a':
        out += "\\a";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\v':
        out += "\\v";
        break;
      case '"':
      case '\\':
        out += '\\';
        out += c;
        break;
      default:
        if (u < 0x20 || u == 0x7F) {
          AppendHex(out, u);
          escapeHexDigit = true;
        } else {
          out += c;  // UTF-8 as it is
        }
    }
  }
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) quote = true;
  return quote ? '"' + out + '"' : out;
}

}  // namespace

QtSettings::QtSettings(const QString& path) : QtSettings(path, WriteWholeFile) {}

QtSettings::QtSettings(const QString& path, FileWriter writer)
    : path_(path), lockName_(path + ".change.lock"), writer_(std::move(writer)) {
  // The process, its program's name and the machine, as a QLockFile writes them: a copy that
  // locks through one waits while this process lives, and takes the lock of a dead one.
  lockText_ = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
              QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
              QSysInfo::machineHostName().toUtf8() + '\n';
  ReadFile();
}

QtSettings::~QtSettings() {
  Unlock();
}

bool QtSettings::Lock(int waitMs) {
  const QByteArray name = QFile::encodeName(lockName_);
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The holder before removed the file as it let go: the lock is on the file that
      // stands, or it is taken again.
      struct stat held {};
      struct stat named {};
      if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 &&
          held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        if (::ftruncate(fd, 0) == 0) (void)!::write(fd, lockText_.constData(), lockText_.size());
        lock_ = fd;
        return true;
      }
      ::close(fd);
      continue;
    }
    ::close(fd);
    if (waited.elapsed() >= waitMs) return false;
    QThread::msleep(1);
  }
}

void QtSettings::Unlock() {
  if (lock_ < 0) return;
  // Removed while still held: the next copy locks a file of its own.
  ::unlink(QFile::encodeName(lockName_).constData());
  ::close(lock_);
  lock_ = -1;
}

QByteArray QtSettings::IniText(const IniSections& sections) {
  QByteArray text;
  for (const auto& [section, keys] : sections) {
    if (keys.empty()) continue;
    if (!text.isEmpty()) text += '\n';
    text += '[' + EscapedName(section) + "]\n";
    for (const auto& [key, value] : keys)
      text += EscapedName(key) + '=' + EscapedValue(value) + '\n';
  }
  return text;
}

void QtSettings::ReadFile() {
  values_.clear();
  read_.clear();
  readable_ = true;
  const QFileInfo info(path_);
  // No file yet reads as an empty one; so does a folder in its place, which no write can
  // replace.
  if (!info.exists() || info.isDir()) return;
  QFile file(path_);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    // A file this copy cannot read is never written over.
    readable_ = false;
    failure_ = errno != 0 ? SystemReason(errno) : file.errorString().toStdString();
    return;
  }
  read_ = file.readAll();
  // Every value is read as text and converted by the game, never by QVariant.
  const QSettings ini(path_, QSettings::IniFormat);
  for (const QString& name : ini.allKeys()) {
    const qsizetype slash = name.indexOf('/');
    const QString section = slash < 0 ? QString(kGeneral) : name.left(slash);
    const QString key = slash < 0 ? name : name.mid(slash + 1);
    const QVariant v = ini.value(name);
    const QString text =
        v.typeId() == QMetaType::QStringList ? v.toStringList().join(",") : v.toString();
    values_[section.toStdString()][key.toStdString()] = text.toStdString();
  }
}

std::string QtSettings::ReadString(const std::string& section, const std::string& key,
                                   const std::string& def) {
  return ValueIn(values_, section, key, def);
}

bool QtSettings::WriteString(const std::string& section, const std::string& key,
                             const std::string& value) {
  BeginChange();
  values_[section][key] = value;
  changed_ = true;
  return EndChange();
}

bool QtSettings::EraseSection(const std::string& section) {
  // Inside the change the file has just been read again: the keys another copy wrote are
  // erased too.
  BeginChange();
  changed_ = values_.erase(section) > 0 || changed_;
  return EndChange();
}

std::string QtSettings::FileName() const {
  return path_.toStdString();
}

void QtSettings::Reread() {
  // Inside a change the file is this copy's until the change ends.
  if (changes_ == 0) ReadFile();
}

void QtSettings::BeginChange() {
  if (changes_++ > 0) return;
  // The lock lies beside the file, whose folder the first write creates.
  const QString folder = QFileInfo(path_).absolutePath();
  if (!QDir(folder).exists()) QDir().mkpath(folder);
  // A folder that takes no lock (read-only, full) takes no file either: the write says so.
  Lock(kLockWaitMs);
  ReadFile();
  changed_ = false;
}

bool QtSettings::EndChange() {
  if (changes_ == 0 || --changes_ > 0) return true;
  bool written = true;
  const QByteArray text = changed_ ? IniText(values_) : read_;
  // A change that leaves the file as it is writes nothing.
  if (text != read_) {
    const QFileInfo info(path_);
    std::string why;
    if (!readable_) {
      written = false;  // failure_ holds why it could not be read
    } else if (info.isDir()) {
      // Said in the system's words; a read-only file the writer refuses itself so.
      written = false;
      failure_ = SystemReason(EISDIR);
    } else if (!writer_(path_, std::vector<std::uint8_t>(text.begin(), text.end()), why)) {
      written = false;
      failure_ = why;
    }
    // A change that could not be written is given up: the next one starts afresh from the
    // file as it is.
    if (written) {
      read_ = text;
      WriteSucceeded();
    } else {
      ReadFile();
    }
  }
  changed_ = false;
  Unlock();
  return written;
}

}  // namespace ombrevald
