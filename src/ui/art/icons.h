#pragma once

#include <QIcon>
#include <QPixmap>

// The five attribute icons of a card.
enum class Attribute { Strength, Magic, Charisma, Capacity, Points };

// Renders a 28 x 30 attribute icon for a screen with the given device-pixel ratio.
QPixmap RenderAttributeIcon(Attribute a, qreal dpr);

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

// The side of a button glyph, in logical pixels.
inline constexpr int kGlyphSide = 20;

// Renders a 20 x 20 button glyph for a screen with the given device-pixel ratio.
QPixmap RenderGlyph(Glyph g, qreal dpr);
// A button glyph as an icon with its pictures for device-pixel ratios 1, 2 and 3.
QIcon RenderGlyph(Glyph g);
