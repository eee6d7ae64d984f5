// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM and SIGHUP, which a system sends a program it wants gone, reach the program
// through its event loop like any other event: their handler only writes a byte, which a
// socket notifier reads on the main thread.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace ombrevald {

// A file that grows past the size limit (ulimit -f) fails its write, which the game reports
// with the reason, instead of the signal ending the program and the game with it.
void IgnoreFileSizeLimit();

class EndSignals {
 public:
  // ended runs on the main thread, once for each signal received.
  explicit EndSignals(std::function<void()> ended);
  // The signals do what they did before.
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  std::function<void()> ended_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace ombrevald
