// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

// The five attribute icons of a card.
enum class Attribute { Strength, Magic, Charisma, Capacity, Points };

// Renders a 28 x 30 attribute icon for a screen with the given device-pixel ratio.
QPixmap RenderAttributeIcon(Attribute a, qreal dpr);
// The same icon as an image, for a thread other than the windows' to make.
QImage RenderAttributeImage(Attribute a, qreal dpr);

// The pictures of the dialogs' buttons.
enum class Glyph {
  Ok,
  Cancel,
  Help,
  Add,
  Remove,
  Rename,
  Clear,
  Defaults,
  Greet,
  Fight,
  Take,
  Drop,
  Use,
  Withdraw,
  Done,
  Go,
  FormUp,
  Exit
};
inline constexpr int kGlyphCount = int(Glyph::Exit) + 1;

// The side of a button glyph as it is drawn, in logical pixels.
inline constexpr int kGlyphSide = 20;

// A button glyph, drawn for 20 x 20 and rendered at whatever size and device-pixel ratio
// it is shown at.
QIcon RenderGlyph(Glyph g);

// The glyph drawn side x side pixels, as a button shows it before a disabled one greys it.
QImage RenderGlyphImage(Glyph g, int side);
// Stroking a glyph's curves asks the system's maths library for sines, arc tangents and
// hypotenuses, whose code and tables then stay in memory: the glyphs are also rendered when
// the game is built, at the sides a button shows them at on a screen of ratio 1 and 2, into
// files of the pictures' folder that a button reads instead. A glyph drawn from the emoji font
// is drawn from the player's own fonts, and has no such file.
inline constexpr int kBuiltGlyphSides[] = {kGlyphSide, 2 * kGlyphSide};
// The name of the glyph's file for that side ("glyph-help-20.argb": premultiplied ARGB, a
// little-endian 32-bit word for each pixel, row after row), or an empty name when there is none.
QString BuiltGlyphFile(Glyph g, int side);
