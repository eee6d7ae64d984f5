// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up probes: each ends its program as soon as the dialog it waits for has been
// painted once, printing the peak memory of the process (VmHWM, kB).
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace ombrevald::bench {

inline long PeakMemoryKb() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// Copies a file that reports no size (as /proc's files do).
inline void CopyFile(const char* from, const char* to) {
  QFile in(from), out(to);
  if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) out.write(in.readAll());
}

// Ends the program once a dialog has been painted.
class ExitOnDialogPaint : public QObject {
 public:
  explicit ExitOnDialogPaint(const char* objectName = nullptr) : name_(objectName) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      QWidget* w = static_cast<QWidget*>(watched)->window();
      // A question or a message before the dialog waited for (an expedition kept in the
      // folder, a damaged file) would wait for an answer no one gives: say what it asks.
      if (auto* box = qobject_cast<QMessageBox*>(w); box && name_ && w->objectName() != name_) {
        std::fprintf(stderr, "probe: \"%s\" showed before the %s dialog\n",
                     box->text().toLocal8Bit().constData(), name_);
        std::_Exit(2);
      }
      if (qobject_cast<QDialog*>(w) && (!name_ || w->objectName() == name_)) {
        QTimer::singleShot(0, [] {
          std::printf("VmHWM %ld\n", PeakMemoryKb());
          // For a closer look at what the pages are: a copy of the process's mappings.
          if (const char* to = std::getenv("OMBREVALD_PROBE_SMAPS"))
            CopyFile("/proc/self/smaps", to);
          std::fflush(stdout);
          std::_Exit(0);
        });
      }
    }
    return false;
  }

 private:
  const char* name_;
};

}  // namespace ombrevald::bench
