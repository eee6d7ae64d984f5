// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_fixture.h"

#include "game/data/catalogue.h"

namespace ombrevald::testing {

// Sets up a Game on the scripted frontend with a catalogue parsed from generated lines. A line
// joins its values with & and quotes both names, so TypeLine(3) gives 3&1&"T3"&"Type
// 3"&1&1&1&3&9&5&1&1.
std::string TypeLine(int kind, int category, int strength, int magic, int charisma, int hostile,
                     int join, int capacity, int points, int cards) {
  auto n = [](int v) { return std::to_string(v); };
  return n(kind) + "&" + n(category) + "&\"T" + n(kind) + "\"&\"Type " + n(kind) + "\"&" +
         n(strength) + "&" + n(magic) + "&" + n(charisma) + "&" + n(hostile) + "&" + n(join) + "&" +
         n(capacity) + "&" + n(points) + "&" + n(cards);
}

GameFixture::GameFixture(std::unique_ptr<RandomSource> r, Settings* settings)
    : random(std::move(r)) {
  game = std::make_unique<Game>(ui, *random, settings ? *settings : ini);
  for (int kind = 0; kind < kCatalogueLines; ++kind) {
    auto t = std::make_unique<TCritter>();
    ParseTypeLine(TypeLine(kind), *t);
    // The loop variable does not hide kind:: here, as a name before :: is never looked up among
    // variables.
    if (kind == kind::Sorcerer) t->Name = "Sorcerer";
    // The catalogue takes the raw pointer before Types takes ownership; moving the unique_ptr
    // leaves the object at the same address.
    game->Catalogue.Add(t->Name, t.get());
    game->Types.push_back(std::move(t));
  }
}

void GameFixture::LoadShippedCatalogue() {
  game->Catalogue.Clear();
  LoadCatalogueFile(*game, std::string(OMBREVALD_ASSETS) + "/denizens.dat");
}

TPartyMember* GameFixture::AddMember(int kind, const std::string& name) {
  TPartyMember* m = game->NewMember();
  SetUpMember(*game, static_cast<std::uint8_t>(kind), kLoyal, *m);
  game->Party.Add(name.empty() ? m->Critter->Name : name, m);
  return m;
}

}  // namespace ombrevald::testing
