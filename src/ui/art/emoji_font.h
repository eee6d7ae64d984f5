// SPDX-License-Identifier: GPL-3.0-or-later
// The colour figures of the emoji font read straight from its file, for single characters.
// The file is opened for the pictures being made and closed with them, so that a run which
// has made the pictures it shows keeps none of the font's pages or tables: the figures of the
// first window cost no memory once they are drawn.
#pragma once

#include <QImage>

namespace ombrevald {

// The colour bitmap of one character in the font of the family given, scaled to pixelSize as
// Qt's own font engine scales a bitmap font (the same pixels the painter would draw), in
// premultiplied ARGB. A null image when the font is not installed, is not a font of one
// colour bitmap size, or has no figure for the character: the caller then asks Qt.
QImage EmojiBitmap(const char* family, char32_t character, int pixelSize);

// Starts reading the system's font configuration (fontconfig's, which every text and figure
// needs first) on a worker thread, once in a run: started before the application connects to
// its display, it is read while the program connects and reads its files.
void ReadFontConfigurationAhead();
// Waits until the font configuration is read, starting to read it if nothing has.
void WaitForFontConfiguration();

// Closes the font file this thread has open, until a figure is asked for again.
void CloseEmojiFont();

}  // namespace ombrevald
