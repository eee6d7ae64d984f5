// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/save_file.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

#include "game/data/saved_game.h"

namespace ombrevald::sim {

namespace {

constexpr std::size_t kRoom = 4096;

// Two places for the names: a new one is written into the place a stop does not read,
// then made the one it reads, in a single store a signal cannot cut in two.
struct Names {
  char File[kRoom];
  char Part[kRoom];
};
Names names[2];
volatile std::sig_atomic_t noted = -1;  // the place a stop reads, -1: none

extern "C" void RemoveAndStop(int signal) {
  // Only calls a signal handler may make: unlink, signal and raise.
  const int i = noted;
  if (i >= 0) {
    ::unlink(names[i].File);
    ::unlink(names[i].Part);
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void NoteSaveFile(const std::string& path) {
  const int i = noted == 0 ? 1 : 0;
  if (path.size() + sizeof kTemporarySuffix > kRoom) return;
  std::memcpy(names[i].File, path.c_str(), path.size() + 1);
  std::memcpy(names[i].Part, path.data(), path.size());
  std::memcpy(names[i].Part + path.size(), kTemporarySuffix, sizeof kTemporarySuffix);
  noted = i;
}

void ForgetSaveFile() {
  noted = -1;
}

void RemoveSaveFileOnStop() {
  std::signal(SIGINT, RemoveAndStop);
  std::signal(SIGTERM, RemoveAndStop);
}

}  // namespace ombrevald::sim
