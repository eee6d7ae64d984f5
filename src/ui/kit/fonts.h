// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts of the game's windows: the platform's sans-serif or serif at a size in pixels.
#pragma once

#include <QFont>

namespace ombrevald {

// The platform's sans-serif font ("Sans Serif", sans-serif style hint) of px pixels.
QFont SansFont(int px, bool bold = false);

// The platform's serif font ("Serif", serif style hint) of px pixels.
QFont SerifFont(int px, bool bold = false);

}  // namespace ombrevald
