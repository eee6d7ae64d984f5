// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the colour emoji font for the pictures: a figure fitted into a box, recoloured
// for its scene where it asks. The images of the figures are kept while pictures are being
// made and freed once they are made.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <Qt>
#include <optional>

class QPainter;

namespace ombrevald {

// How an emoji figure is recoloured for its scene.
enum class EmojiLook {
  kNatural,
  kStone,      // grey carved stone (statues, gargoyles)
  kSteel,      // polished steel (gauntlets)
  kEmber,      // greens turned orange (a newt rather than a lizard)
  kEarthRobe,  // blue robes turned to a hermit's brown
  kRuby,       // blues and purples turned red
  kEmerald,    // blues turned green
};

// The figure of text cropped to what it covers, recoloured; a null image when the font is
// missing or cannot show text as one figure.
QImage EmojiImage(const QString& text, EmojiLook look);

// Draws the figure of text as large as fits into box, placed in it by align, turned by angle
// degrees round its centre and cut to clip when given. False (and nothing drawn) when the
// font cannot show it.
bool DrawEmoji(QPainter& p, const QString& text, const QRectF& box, Qt::Alignment align,
               EmojiLook look, qreal angle, const std::optional<QRectF>& clip = std::nullopt);

}  // namespace ombrevald

// Draws a figure of the colour emoji font, fitted into box and centred in it. Returns false
// (and draws nothing) when that font is not installed or cannot show this emoji, so that the
// caller can draw a figure of its own instead.
bool DrawEmojiFigure(QPainter& painter, const QString& emoji, const QRectF& box);

// Frees the emoji images kept while pictures are made, and closes the emoji font; the next
// picture renders them again. Each thread that makes pictures has emoji images of its own.
void ReleaseEmojiImages();
