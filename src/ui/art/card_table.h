// SPDX-License-Identifier: GPL-3.0-or-later
// The table that says how each kind's card picture is made: over a backdrop, its figure (a
// figure of the emoji font with a picture of our own to stand in for it, or a picture of our
// own) and its props, inside a frame of the kind's colour. The pictures are SVG files under
// assets/pictures, rendered to PNGs beside the program when the game is built; the table
// names them without their ending.
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "emoji_figures.h"

namespace ombrevald {

// The folder of the pictures rendered when the game was built, with its final separator:
// beside the program, or in the installed data beside its bin/ folder, as denizens.dat is;
// never the current folder.
const QString& PicturesFolder();

struct CardLayer {
  enum class Role { kBack, kFigure, kProp };
  Role role = Role::kProp;
  // A picture covering the whole card; for an emoji, the picture drawn when the font cannot
  // show it (none for a prop, which is then left out).
  QString picture;
  QString emoji;  // empty: the layer is the picture
  QRectF box;     // where the emoji stands, fitted into it
  Qt::Alignment align = Qt::AlignHCenter | Qt::AlignBottom;
  EmojiLook look = EmojiLook::kNatural;
  qreal angle = 0;
  std::optional<QRectF> clip;
  bool withEmoji = false;  // a picture drawn only when the figure came from the font
};

struct CardRecipe {
  int kind = -1;
  QString name;                   // the kind's name in the catalogue
  QColor frame;                   // the metal of the frame
  std::vector<CardLayer> layers;  // in drawing order, the backdrop first
};

// Reads the table's text; every kind at most once, in increasing order. A row it cannot read
// throws std::runtime_error naming fileName and the row's line: "cards.txt:12: ...". With
// onlyKind, the card rows are checked but only that kind's card is read, its layers and all:
// the layers of the other cards are passed over.
std::vector<CardRecipe> ReadCardTable(const QString& text, const QString& fileName,
                                      std::optional<int> onlyKind = std::nullopt);

// The table beside the program (or installed with its data), read whole once. A fault in it
// ends the program.
const std::vector<CardRecipe>& CardTable();

// The recipe of a kind in the table beside the program, or nullptr. Each kind's card is read
// from the table the first time it is asked for, so that a window showing one card holds no
// other; a fault in the table ends the program. Safe to call from any thread.
const CardRecipe* FindCardRecipe(int kind);

// The rendered picture of that name for a device-pixel ratio: the PNG made for the smallest
// ratio at or above it (the largest there is beyond), or a null image when there is none.
QImage CardLayerPicture(const QString& name, qreal devicePixelRatio);

}  // namespace ombrevald
