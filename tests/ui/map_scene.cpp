// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/map_scene.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include "game/cave/generation.h"
#include "game/data/catalogue.h"
#include "game/data/party.h"
#include "support/game_fixture.h"

namespace ombrevald::testing {

// Builds a playable scene in a fixed order: catalogue types first, since the cave and the Knight
// are made from them, then the cave, a party of one, and last the window that shows them. The
// window starts with the party in the middle, at (10, 10) for a size of 20.
MapScene::MapScene(int size, int width, int height, bool explored, int cell) {
  // The zoom a window reads from cave.ini as it is made.
  ini.WriteString("Ombrevald", "Zoom", cell > 0 ? std::to_string(cell) : "Fit");
  game = std::make_unique<Game>(ui, random, ini);
  for (int kind = 0; kind < kCatalogueLines; ++kind) {
    auto t = std::make_unique<TCritter>();
    ParseTypeLine(TypeLine(kind), *t);
    // The catalogue gets a bare pointer while Types takes ownership, so the name and pointer must
    // be read before the move.
    game->Catalogue.Add(t->Name, t.get());
    game->Types.push_back(std::move(t));
  }
  game->LastRow = game->LastCol = static_cast<std::int16_t>(size - 1);
  GenerateCave(*game);
  for (int level = 0; level < kLevels; ++level) {
    for (int row = 0; row < size; ++row) {
      for (int col = 0; col < size; ++col) {
        std::uint8_t& f = game->Map.SquareFlags(level, row, col);
        if (level == 0) f |= sfSides;
        if (level == 0 && explored) f |= sfExplored;
        // Without the chamber flag an unexplored square counts as corridor.
        if (level == 0 && !explored) f &= static_cast<std::uint8_t>(~sfChamber);
        game->Map.SquareDetail(level, row, col) = sdUnaware;
        if (level == 0) game->Map.DropPile(level, row, col);
      }
    }
  }
  game->StartMorale = 30000;
  game->Morale = 30000;
  TPartyMember* m = game->NewMember();
  SetUpMember(*game, kind::Knight, kLoyal, *m);
  game->Party.Add(m->Critter->Name, m);

  window = std::make_unique<TMotherWindow>(*game, gallery);
  ui.SetMainWindow(window.get());
  window->setWindowState(Qt::WindowNoState);
  window->resize(width, height);
  window->MapSizeChanged();
  window->show();
  Place(size / 2, size / 2);
}

MapScene::~MapScene() {
  // The frontend outlives the window, so it must let go of the pointer before the members are
  // destroyed.
  ui.SetMainWindow(nullptr);
}

void MapScene::Place(int row, int col) {
  game->PartyPosition = {0, static_cast<std::int16_t>(row), static_cast<std::int16_t>(col)};
  window->CentreOnParty();
  window->RedrawMap();
  // Marks the whole viewport for repainting; the paint itself happens only when the events are
  // processed.
  window->MapGrid()->viewport()->update();
  QApplication::processEvents();
}

void MapScene::CarryCrystalBall() {
  GiveItem(game->Types[kind::CrystalBall].get(), *game->Leader());
  window->RedrawMap();
  QApplication::processEvents();
}

// Asks for no redraw of its own, unlike Place, so a repaint that the move leaves out shows up as a
// difference between Shown and Repainted.
bool MapScene::Step(MapKey key) {
  const bool consumed = FormKeyDown(*game, key);
  QApplication::processEvents();
  return consumed;
}

QImage MapScene::Shown() const {
  QWidget* view = window->MapGrid()->viewport();
  // The grab is taken in window coordinates, so the viewport's corner is mapped to them first.
  const QPoint at = view->mapTo(window.get(), QPoint(0, 0));
  return window->windowHandle()
      ->screen()
      ->grabWindow(window->winId(), at.x(), at.y(), view->width(), view->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage MapScene::Repainted() const {
  // Renders the widget afresh rather than reading the screen, in the same pixel format as Shown so
  // that the two compare equal.
  return window->MapGrid()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace ombrevald::testing
