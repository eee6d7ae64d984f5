// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QRectF>
#include <QString>

#include "emoji_figures.h"

class QPainter;

// The Gallery holds one card picture per denizen kind, numbered 0..35.
inline constexpr int kCardPictureCount = 36;

// Renders the 100 x 150 picture of a denizen kind (0..35) for a screen with the given
// device-pixel ratio. A kind outside 0..35 is a programming error (std::out_of_range).
// Like every picture of the game, it needs the QGuiApplication to exist.
QPixmap RenderCardPicture(int kind, qreal devicePixelRatio);
// The same picture as an image, for a thread other than the windows' to make.
QImage RenderCardImage(int kind, qreal devicePixelRatio);
