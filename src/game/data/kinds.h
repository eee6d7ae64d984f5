// SPDX-License-Identifier: GPL-3.0-or-later
// The denizen types by name. A kind is its type's line in denizens.dat, counted from 0,
// and the loader refuses a file where it is not, so each name is also the type's
// position in the Catalogue. The rules find the special types by these names.
#pragma once

#include <cstdint>

namespace ombrevald {

inline constexpr std::uint8_t kStatue = 0;
inline constexpr std::uint8_t kKnight = 1;
inline constexpr std::uint8_t kWitch = 2;
inline constexpr std::uint8_t kElf = 3;
inline constexpr std::uint8_t kHalfling = 4;
inline constexpr std::uint8_t kFrog = 5;
inline constexpr std::uint8_t kBlackCat = 6;
inline constexpr std::uint8_t kRanger = 7;
inline constexpr std::uint8_t kNewt = 8;
inline constexpr std::uint8_t kDwarf = 9;
inline constexpr std::uint8_t kMongoose = 10;
inline constexpr std::uint8_t kHermit = 11;
inline constexpr std::uint8_t kGoldCoins = 12;
inline constexpr std::uint8_t kSorcerer = 13;
inline constexpr std::uint8_t kElixirOfLife = 14;
inline constexpr std::uint8_t kDragon = 15;
inline constexpr std::uint8_t kRuneBook = 16;
inline constexpr std::uint8_t kSpecter = 17;
inline constexpr std::uint8_t kJewels = 18;
inline constexpr std::uint8_t kFlyingCarpet = 19;
inline constexpr std::uint8_t kChangePotion = 20;
inline constexpr std::uint8_t kCharmedMail = 21;
inline constexpr std::uint8_t kChest = 22;
inline constexpr std::uint8_t kSilverSword = 23;
inline constexpr std::uint8_t kCrown = 24;
inline constexpr std::uint8_t kWandOfExile = 25;
inline constexpr std::uint8_t kTalisman = 26;
inline constexpr std::uint8_t kGargoyle = 27;
inline constexpr std::uint8_t kDragonLance = 28;
inline constexpr std::uint8_t kShield = 29;
inline constexpr std::uint8_t kCrystalBall = 30;
inline constexpr std::uint8_t kThief = 31;
inline constexpr std::uint8_t kMagicLamp = 32;
inline constexpr std::uint8_t kHornOfWalls = 33;
inline constexpr std::uint8_t kTroll = 34;
inline constexpr std::uint8_t kGauntlets = 35;

// The party picker offers the kinds from the Knight to the Mongoose.
inline constexpr std::uint8_t kFirstPickable = kKnight;
inline constexpr std::uint8_t kLastPickable = kMongoose;
inline constexpr int kPickableKinds = kLastPickable - kFirstPickable + 1;

// Categories. Fighting folk and beasts stand in the front of a fight, magic folk behind;
// fixed things stay on their square; only belongings, bulky or small, can be dropped.
inline constexpr std::uint8_t kFightingFolk = 1;
inline constexpr std::uint8_t kMagicFolk = 2;
inline constexpr std::uint8_t kBeasts = 3;
inline constexpr std::uint8_t kFixedThings = 4;
inline constexpr std::uint8_t kBulkyBelongings = 5;
inline constexpr std::uint8_t kSmallBelongings = 6;

}  // namespace ombrevald
