// SPDX-License-Identifier: GPL-3.0-or-later
// Party members, the Party and the small operations that every rule shares.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

#include "game/base/string_list.h"
#include "game/data/critter.h"

namespace ombrevald {

struct Game;

inline constexpr std::int16_t kLoyal = 255;  // never deserts
inline constexpr std::int16_t kJoined = 0;   // joined by greeting; may desert

struct TPartyMember {
  TCritter* Critter = nullptr;
  StringList<TCritter> Items;  // what the member carries, in list order
  std::int16_t Loyalty = 0;
};

// A set of kind numbers 0..255.
class KindSet {
 public:
  KindSet(std::initializer_list<int> kinds) {
    for (int k : kinds) bits_.set(static_cast<std::size_t>(k));
  }
  bool Has(std::uint8_t kind) const { return bits_.test(kind); }

 private:
  std::bitset<256> bits_;
};

void SetUpMember(const Game& game, std::uint8_t kind, std::int16_t loyalty, TPartyMember& member);
void GiveItem(TCritter* object, TPartyMember& member);
void DropItem(Game& game, TCritter* object, TPartyMember& member);
std::int16_t CountCarried(const KindSet& set, const TPartyMember& member);
void RemoveMember(Game& game, bool drop, TPartyMember* member);
// Frees every member no list holds any more: the Party, the picker's list, the fight's
// formation and the exchange's member. Run where no rule of the game still works on a
// member it let go: a new game and a restore.
void FreeUnheldMembers(Game& game);
std::int16_t Load(const TPartyMember& member);
std::int16_t EffectiveStrength(const TPartyMember& member);
std::int16_t EffectiveMagic(const TPartyMember& member);
std::int16_t FightingPower(const TPartyMember& member);
std::int16_t CountInParty(const Game& game, const KindSet& set);
std::int16_t TypeCost(const TCritter& type);

}  // namespace ombrevald
