// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/whole_file.h"

#include <QSaveFile>
#include <cerrno>
#include <system_error>

namespace ombrevald {

bool WriteWholeFile(const QString& path, const std::vector<std::uint8_t>& bytes, std::string& why) {
  QSaveFile file(path);
  // The system's own words: a failed flush leaves the file with a code but no text.
  auto failed = [&file, &why] {
    const int error = errno;
    why = error != 0 ? std::generic_category().message(error) : file.errorString().toStdString();
    return false;
  };
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) return failed();
  const auto size = static_cast<qint64>(bytes.size());
  errno = 0;
  // Flushed by hand first: commit() alone renames a file whose last buffered write failed
  // (a full disk) over the old one and still reports success.
  if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.flush() ||
      file.error() != QFileDevice::NoError) {
    failed();
    file.cancelWriting();
    return false;
  }
  errno = 0;
  return file.commit() || failed();
}

}  // namespace ombrevald
