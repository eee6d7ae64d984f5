// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

#include "game/cave/map_view.h"

// The pictures the cave map is drawn from, each at its own logical size (w x h) in a cell of
// 64 x 64, and scaled with the cell when the map is zoomed. The map is black.
struct MapPictures {
  QPixmap ChamberBM;      // 64 x 64: floor of a chamber, walled round its edges
  QPixmap CorridorBM;     // 64 x 64: floor of a corridor, a rougher and darker tunnel
  QPixmap ThroneBM;       // 64 x 64: the landmark below the entrance, seen in darkness
  QPixmap TrapBM;         // 64 x 64: a sprung trapdoor, transparent round the hole
  QPixmap Door_nsBM;      // 15 x 25: opening in the north or south wall
  QPixmap Door_ewBM;      // 25 x 15: opening in the east or west wall
  QPixmap Yellow_doorBM;  // 10 x 15: way up (or out)
  QPixmap Red_doorBM;     // 10 x 15: way down with a way up below it
  QPixmap ChuteBM;        // 10 x 15: one-way chute down
  QPixmap TreasureBM;     // 15 x 15: the square holds something
  QPixmap CrysviewBM;     // 15 x 15: seen by crystal view only; translucent
  QPixmap MedusaBM;       // 22 x 24: Medusa's lair
  QPixmap ViperBM;        // 22 x 24: viper pit
  QPixmap PartyBM;        // 10 x 15: the party

  // The picture a cell's look names (the party's frame: the party's picture).
  const QPixmap& Of(ombrevald::MapPicture picture) const;
};

// Renders one map picture at a logical size for a screen with the given device-pixel ratio.
QPixmap RenderMapPicture(ombrevald::MapPicture picture, QSize size, qreal dpr);
// Renders every map picture for a cell of `cell` pixels, each at its size there.
MapPictures RenderMapPictures(int cell, qreal dpr);
