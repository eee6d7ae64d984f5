// SPDX-License-Identifier: GPL-3.0-or-later
// A file written whole or not at all: beside its target first, flushed, then renamed over
// it. The save of the File menu and the kept expedition both write so.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace ombrevald {

// False when any step failed, with the system's reason in why; the old file is as it was.
bool WriteWholeFile(const QString& path, const std::vector<std::uint8_t>& bytes, std::string& why);

}  // namespace ombrevald
