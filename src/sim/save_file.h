// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game a session writes and reads back while it saves and restores through a
// file, and the temporary file written beside it: a session removes both when it ends,
// and a simulator stopped by SIGINT or SIGTERM removes them too, instead of leaving them
// in the folder of temporary files.
#pragma once

#include <string>

namespace ombrevald::sim {

// The file a stop now would leave behind, and the temporary one written beside it;
// the names are prepared here, so that a stop has nothing to build. A path too long to
// note is not noted.
void NoteSaveFile(const std::string& path);
// The session has removed its file: a stop leaves nothing of it.
void ForgetSaveFile();
// From now on SIGINT and SIGTERM remove the file noted, then end the program as the
// signal would have.
void RemoveSaveFileOnStop();

}  // namespace ombrevald::sim
