// SPDX-License-Identifier: GPL-3.0-or-later
// A run of one player: games from consecutive seeds, each in a session of its own, added
// to the player's report as they end.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "sim/report.h"
#include "sim/session.h"

namespace ombrevald::sim {

// Game i plays from seed + i. A game that fails a check, or has not ended within the
// bound of actions, is told to `findings` with its seed and how to replay it, and the run
// goes on. Throws CatalogueError when the catalogue cannot be read.
PolicyReport PlayRun(const Options& options, const std::string& policy, std::uint32_t seed,
                     long long games, std::ostream& findings);

}  // namespace ombrevald::sim
