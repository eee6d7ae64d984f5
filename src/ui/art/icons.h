// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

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

// The side of a button glyph as it is drawn, in logical pixels.
inline constexpr int kGlyphSide = 20;

// A button glyph, drawn for 20 x 20 and rendered at whatever size and device-pixel ratio
// it is shown at.
QIcon RenderGlyph(Glyph g);
