// SPDX-License-Identifier: GPL-3.0-or-later
// Real saved games with random edits of their values, restored and played to the end:
//
//   edited_saves [--saves N] [--seed S] [--max-actions N] <save or folder>...
//
// Each edit changes a few values of a real save (morale, the map's size, a square's flags
// or detail, a position, a pile entry's kind, a member's kind, loyalty or things) to any
// value or to one near the old one. What the reader refuses is counted and passed over;
// what it takes is restored as the first action of a game, which the simulator's players
// then play to its end with every check after every action. The figures that must stay
// 0: exceptions, broken invariants, and games still running after the bound of actions.
// Edit i is made from seed S + i, so a failing one replays alone with --seed S+i
// --saves 1. The exit status is 1 when any of the three is not 0.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/data/saved_game.h"
#include "sim/policy.h"
#include "sim/session.h"

namespace {

using namespace ombrevald;
using Bytes = std::vector<std::uint8_t>;

class Editor {
 public:
  explicit Editor(std::uint32_t seed) : rng_(seed) {}

  void Edit(SavedGame& s) {
    for (int n = 1 + Below(3); n > 0; --n) EditOne(s);
  }

 private:
  int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

  // Any 16-bit value, one near the old, or one at an edge.
  std::int16_t Value(int old) {
    static const int edges[] = {0,  1,  -1, 2,   3,   4,   5,    29,        30,
                                31, 97, 99, 100, 255, 999, 1000, INT16_MIN, INT16_MAX};
    switch (Below(3)) {
      case 0:
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(rng_()));
      case 1:
        return static_cast<std::int16_t>(
            std::clamp(old + Below(7) - 3, INT16_MIN + 0, INT16_MAX + 0));
      default:
        return static_cast<std::int16_t>(edges[Below(std::size(edges))]);
    }
  }
  std::uint8_t Byte(int old) {
    return static_cast<std::uint8_t>(Below(2) ? Value(old) : old ^ (1 << Below(8)));
  }

  // A square of the map mostly, now and then any of the arrays.
  std::size_t Cell(const SavedGame& s) {
    if (Below(8) == 0) return static_cast<std::size_t>(Below(kMapCells));
    return static_cast<std::size_t>(
        CaveMap::Index(Below(kLevels), Below(std::clamp<int>(s.LastRow + 1, 1, kMapSide)),
                       Below(std::clamp<int>(s.LastCol + 1, 1, kMapSide))));
  }

  void EditSquare(Square& sq) {
    std::int16_t* part[] = {&sq.Level, &sq.Row, &sq.Col};
    std::int16_t& v = *part[Below(3)];
    v = Value(v);
  }

  void EditOne(SavedGame& s) {
    const int what = Below(16);
    std::int16_t* const values[] = {&s.Morale,  &s.StartMorale, &s.LastRow,
                                    &s.LastCol, nullptr,        &s.ScoreBonus};
    if (what < static_cast<int>(std::size(values)) && values[what]) {
      *values[what] = Value(*values[what]);
      return;
    }
    switch (what) {
      case 4:
        s.StatueWoken = Byte(s.StatueWoken);
        break;
      case 6:
      case 7: {
        const std::size_t c = Cell(s);
        s.Flags[c] = Byte(s.Flags[c]);
        break;
      }
      case 8: {
        const std::size_t c = Cell(s);
        s.Detail[c] = Byte(s.Detail[c]);
        break;
      }
      case 9:
        EditSquare(s.PartyPosition);
        break;
      case 10:
        s.ArrivalSide = Byte(s.ArrivalSide);
        break;
      case 11:
        EditSquare(s.LairPosition);
        break;
      case 12:
        (Below(2) ? s.EntranceRow : s.EntranceCol) =
            Value(Below(2) ? s.EntranceRow : s.EntranceCol);
        break;
      case 13: {
        // A pile's entry, or a new pile.
        auto& pile = s.Piles[static_cast<std::size_t>(Below(static_cast<int>(s.Piles.size())))];
        if (!pile || pile->empty() || Below(3) == 0) {
          if (!pile) pile.emplace();
          pile->push_back(static_cast<std::uint8_t>(Below(3) ? Below(36) : Byte(0)));
        } else {
          auto& k = (*pile)[static_cast<std::size_t>(Below(static_cast<int>(pile->size())))];
          k = static_cast<std::uint8_t>(Below(3) ? Below(36) : Byte(k));
        }
        break;
      }
      default: {
        SavedMember& m =
            s.Members[static_cast<std::size_t>(Below(static_cast<int>(s.Members.size())))];
        switch (Below(3)) {
          case 0:
            m.Kind = static_cast<std::uint8_t>(Below(3) ? Below(36) : Byte(m.Kind));
            break;
          case 1:
            m.Loyalty = Value(m.Loyalty);
            break;
          default:
            if (!m.Carried.empty() && Below(2))
              m.Carried[static_cast<std::size_t>(Below(static_cast<int>(m.Carried.size())))] =
                  static_cast<std::uint8_t>(Below(36));
            else
              m.Carried.push_back(static_cast<std::uint8_t>(Below(36)));
        }
      }
    }
  }

  std::mt19937 rng_;
};

struct Figures {
  long Edited = 0, Refused = 0, Played = 0, Exceptions = 0, Broken = 0, Endless = 0;
  long Actions = 0;
};

int Usage(const std::string& problem) {
  std::cerr << "edited_saves: " << problem << "\n"
            << "usage: edited_saves [--saves N] [--seed S] [--max-actions N] <save or folder>...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long long saves = 1000, seed = 1, maxActions = 20000;
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--saves" || a == "--seed" || a == "--max-actions") {
      if (i + 1 >= argc) return Usage(a + " needs a number");
      try {
        (a == "--saves" ? saves : a == "--seed" ? seed : maxActions) = std::stoll(argv[++i]);
      } catch (const std::exception&) {
        return Usage(a + " needs a number");
      }
    } else if (std::filesystem::is_directory(a)) {
      for (const auto& e : std::filesystem::directory_iterator(a))
        if (e.is_regular_file()) files.push_back(e.path());
    } else {
      files.emplace_back(a);
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<SavedGame> real;
  for (const auto& f : files) {
    const auto bytes = ReadSavedGameFile(f.string());
    const DecodedGame d =
        bytes ? DecodeSavedGame(*bytes, fuzz::Shipped().Catalogue) : DecodedGame{};
    if (!bytes || d.Fault != SavedGameFault::None)
      return Usage(f.string() + " is no saved game to edit");
    real.push_back(d.Saved);
  }
  if (real.empty()) return Usage("no saved game named");

  Figures n;
  const auto& policies = sim::PolicyNames();
  for (long long i = 0; i < saves; ++i) {
    const auto editSeed = static_cast<std::uint32_t>(seed + i);
    Editor editor(editSeed);
    SavedGame s = real[editSeed % real.size()];
    editor.Edit(s);
    const Bytes bytes = EncodeSavedGame(s);
    ++n.Edited;
    if (DecodeSavedGame(bytes, fuzz::Shipped().Catalogue).Fault != SavedGameFault::None) {
      ++n.Refused;
      continue;
    }
    ++n.Played;
    sim::Options options;
    options.Catalogue = fuzz::ShippedCataloguePath();
    options.MaxActions = static_cast<long>(maxActions);
    options.StartFrom = bytes;
    auto policy = sim::MakePolicy(policies[editSeed % policies.size()]);
    sim::Session session(options, *policy, editSeed);
    const sim::GameResult result = session.Play();
    n.Actions += session.Actions();
    if (!result.Failed) continue;
    const sim::Violation& v = *result.Failed;
    long& count = v.Check == "Exception"                                            ? n.Exceptions
                  : v.Check == "GameEnds" && session.Actions() > options.MaxActions ? n.Endless
                                                                                    : n.Broken;
    ++count;
    std::cerr << v.Check << ": " << v.Detail << "\n  edit seed " << editSeed << ", policy "
              << policy->Name() << ", step " << v.Step << ", after " << v.Action << '\n';
  }
  std::printf(
      "%ld saves edited, %ld refused by the reader, %ld restored and played (%ld actions)\n"
      "exceptions %ld, broken invariants %ld, games never ending (over %lld actions) %ld\n",
      n.Edited, n.Refused, n.Played, n.Actions, n.Exceptions, n.Broken, maxActions, n.Endless);
  return n.Exceptions + n.Broken + n.Endless > 0 ? 1 : 0;
}
