// SPDX-License-Identifier: GPL-3.0-or-later
// A cave with every side of every square of level 0 open, on the real main window with the
// real frontend: for comparing what the map shows with a repaint of the whole map,
// and for timing its repaints.
#pragma once

#include <QImage>
#include <memory>

#include "game/base/random.h"
#include "game/base/settings.h"
#include "game/cave/map_view.h"
#include "game/cave/movement.h"
#include "game/game.h"
#include "ui/app/qt_frontend.h"
#include "ui/cave/mother_window.h"
#include "ui/kit/gallery.h"

namespace ombrevald::testing {

struct MapScene {
  // A size x size cave shown in a main window of width x height pixels; level 0 explored,
  // or all corridors yet to be explored. The map is zoomed to cells of `cell` pixels, or
  // fits the window when cell is 0.
  MapScene(int size, int width, int height, bool explored = true, int cell = kCellSize);
  ~MapScene();

  // The party stands on (row, col) of level 0, the view centred on it.
  void Place(int row, int col);
  // A member of the party carries the crystal ball.
  void CarryCrystalBall();
  // One arrow key on the main window, and the repaints it asks for.
  bool Step(MapKey key);
  // The map's pixels as the window shows them, and as a repaint of the whole map draws them.
  QImage Shown() const;
  QImage Repainted() const;

  QtFrontend ui;
  MemorySettings ini;
  SeededRandom random{7};
  std::unique_ptr<Game> game;
  TGallery gallery;
  std::unique_ptr<TMotherWindow> window;
};

}  // namespace ombrevald::testing
