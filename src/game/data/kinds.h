// SPDX-License-Identifier: GPL-3.0-or-later
// The denizen types by name. A kind is its type's line in denizens.dat, counted from 0
// (`kind::Dwarf`); the rules find the special types by these names. A Catalogue position
// (`position::Specter`) is where the rules take a type from the Catalogue. The loader
// refuses a file where a kind is not its line, so the two agree in every game.
#pragma once

#include <cstdint>

namespace ombrevald {

namespace kind {

inline constexpr std::uint8_t Statue = 0;
inline constexpr std::uint8_t Knight = 1;
inline constexpr std::uint8_t Witch = 2;
inline constexpr std::uint8_t Elf = 3;
inline constexpr std::uint8_t Halfling = 4;
inline constexpr std::uint8_t Frog = 5;
inline constexpr std::uint8_t BlackCat = 6;
inline constexpr std::uint8_t Ranger = 7;
inline constexpr std::uint8_t Newt = 8;
inline constexpr std::uint8_t Dwarf = 9;
inline constexpr std::uint8_t Mongoose = 10;
inline constexpr std::uint8_t Hermit = 11;
inline constexpr std::uint8_t GoldCoins = 12;
inline constexpr std::uint8_t Sorcerer = 13;
inline constexpr std::uint8_t ElixirOfLife = 14;
inline constexpr std::uint8_t Dragon = 15;
inline constexpr std::uint8_t RuneBook = 16;
inline constexpr std::uint8_t Specter = 17;
inline constexpr std::uint8_t Jewels = 18;
inline constexpr std::uint8_t FlyingCarpet = 19;
inline constexpr std::uint8_t ChangePotion = 20;
inline constexpr std::uint8_t CharmedMail = 21;
inline constexpr std::uint8_t Chest = 22;
inline constexpr std::uint8_t SilverSword = 23;
inline constexpr std::uint8_t Crown = 24;
inline constexpr std::uint8_t WandOfExile = 25;
inline constexpr std::uint8_t Talisman = 26;
inline constexpr std::uint8_t Gargoyle = 27;
inline constexpr std::uint8_t DragonLance = 28;
inline constexpr std::uint8_t Shield = 29;
inline constexpr std::uint8_t CrystalBall = 30;
inline constexpr std::uint8_t Thief = 31;
inline constexpr std::uint8_t MagicLamp = 32;
inline constexpr std::uint8_t HornOfWalls = 33;
inline constexpr std::uint8_t Troll = 34;
inline constexpr std::uint8_t Gauntlets = 35;

// The party picker offers the kinds from the Knight to the Mongoose.
inline constexpr std::uint8_t FirstPickable = Knight;
inline constexpr std::uint8_t LastPickable = Mongoose;
inline constexpr int PickableCount = LastPickable - FirstPickable + 1;

// What the Potion of Change turns a Newt, a Frog and a Black Cat into. The member keeps
// what it carries.
struct Change {
  std::uint8_t From;
  std::uint8_t To;
};
inline constexpr Change PotionChanges[] = {{Newt, Frog}, {Frog, Knight}, {BlackCat, Witch}};

// The kind a member of kind `from` becomes when it drinks the Potion, or -1 for none.
constexpr int PotionChangeOf(std::uint8_t from) {
  for (const Change& c : PotionChanges)
    if (c.From == from) return c.To;
  return -1;
}

}  // namespace kind

namespace position {

inline constexpr int Statue = kind::Statue;
inline constexpr int Knight = kind::Knight;
inline constexpr int Witch = kind::Witch;
inline constexpr int Elf = kind::Elf;
inline constexpr int Halfling = kind::Halfling;
inline constexpr int Frog = kind::Frog;
inline constexpr int BlackCat = kind::BlackCat;
inline constexpr int Ranger = kind::Ranger;
inline constexpr int Newt = kind::Newt;
inline constexpr int Dwarf = kind::Dwarf;
inline constexpr int Mongoose = kind::Mongoose;
inline constexpr int Hermit = kind::Hermit;
inline constexpr int GoldCoins = kind::GoldCoins;
inline constexpr int Sorcerer = kind::Sorcerer;
inline constexpr int ElixirOfLife = kind::ElixirOfLife;
inline constexpr int Dragon = kind::Dragon;
inline constexpr int RuneBook = kind::RuneBook;
inline constexpr int Specter = kind::Specter;
inline constexpr int Jewels = kind::Jewels;
inline constexpr int FlyingCarpet = kind::FlyingCarpet;
inline constexpr int ChangePotion = kind::ChangePotion;
inline constexpr int CharmedMail = kind::CharmedMail;
inline constexpr int Chest = kind::Chest;
inline constexpr int SilverSword = kind::SilverSword;
inline constexpr int Crown = kind::Crown;
inline constexpr int WandOfExile = kind::WandOfExile;
inline constexpr int Talisman = kind::Talisman;
inline constexpr int Gargoyle = kind::Gargoyle;
inline constexpr int DragonLance = kind::DragonLance;
inline constexpr int Shield = kind::Shield;
inline constexpr int CrystalBall = kind::CrystalBall;
inline constexpr int Thief = kind::Thief;
inline constexpr int MagicLamp = kind::MagicLamp;
inline constexpr int HornOfWalls = kind::HornOfWalls;
inline constexpr int Troll = kind::Troll;
inline constexpr int Gauntlets = kind::Gauntlets;

}  // namespace position

// Categories. Fighting folk and beasts stand in the front of a fight, magic folk behind;
// fixed things stay on their square; only belongings, bulky or small, can be dropped.
namespace category {

inline constexpr std::uint8_t FightingFolk = 1;
inline constexpr std::uint8_t MagicFolk = 2;
inline constexpr std::uint8_t Beasts = 3;
inline constexpr std::uint8_t FixedThings = 4;
inline constexpr std::uint8_t BulkyBelongings = 5;
inline constexpr std::uint8_t SmallBelongings = 6;

}  // namespace category

}  // namespace ombrevald
