#pragma once

#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// The Gallery holds one card picture per denizen kind, numbered 0..35.
inline constexpr int kCardPictureCount = 36;

// Renders the 100 x 150 picture of a denizen kind (0..35) for a screen with the given
// device-pixel ratio. A kind outside 0..35 is a programming error (std::out_of_range).
// Like every picture of the game, it needs the QGuiApplication to exist.
QPixmap RenderCardPicture(int kind, qreal devicePixelRatio);
// The same picture as an image, for a thread other than the windows' to make.
QImage RenderCardImage(int kind, qreal devicePixelRatio);

// Draws a figure of the colour emoji font, fitted into box and centred in it. Returns false
// (and draws nothing) when that font is not installed or cannot show this emoji, so that the
// caller can draw a figure of its own instead.
bool DrawEmojiFigure(QPainter& painter, const QString& emoji, const QRectF& box);

// Frees the emoji images kept while pictures are made, and closes the emoji font; the next
// picture renders them again. Each thread that makes pictures has emoji images of its own.
void ReleaseEmojiImages();
