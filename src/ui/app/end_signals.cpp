// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/end_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace ombrevald {

namespace {

// Carries signals into the event loop over a socket pair: Handler writes to end 0, and the
// notifier watches end 1 and runs ended_. The pair and the saved actions are shared by the whole
// file, so only one EndSignals may live at a time.
int pipe_[2] = {-1, -1};  // written by the handler, read on the main thread
struct sigaction before_[2];
constexpr int kSignals[2] = {SIGTERM, SIGHUP};

void Handler(int) {
  // write may change errno, which the interrupted code may be about to read.
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(pipe_[0], &byte, 1);
  errno = saved;
}

}  // namespace

void IgnoreFileSizeLimit() {
  std::signal(SIGXFSZ, SIG_IGN);
}

EndSignals::EndSignals(std::function<void()> ended) : ended_(std::move(ended)) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pipe_) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[1], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
    char byte = 0;
    if (::read(pipe_[1], &byte, 1) == 1 && ended_) ended_();
  });
  struct sigaction action {};
  action.sa_handler = Handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &action, &before_[i]);
}

EndSignals::~EndSignals() {
  if (!notifier_) return;
  // The old actions come back first, so that Handler cannot write to a closed descriptor.
  for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &before_[i], nullptr);
  notifier_.reset();
  ::close(pipe_[0]);
  ::close(pipe_[1]);
  pipe_[0] = pipe_[1] = -1;
}

}  // namespace ombrevald
