// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fuzzers' seeds from real games and files:
//
//   saved_game_corpus <folder>
//
// The folder gets corpus/ (saved games) and damaged/ (saved games broken on purpose),
// catalogues/ (denizens.dat as shipped and as an editor may leave it) and settings/
// (cave.ini as the game writes it for a new player, after the preferences are set, and
// after games were played and scored).
//
// Each saved game is played by the game's own rules on a cave from a fixed seed, its
// party walking at random; a seed whose game ends, or never comes to what its file is
// meant to show, is passed over for the next one. The settings are written by the game's
// own commands: the preferences' OK, the picker's Play, the high-score table.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/cave/movement.h"
#include "game/data/kinds.h"
#include "game/data/saved_game.h"
#include "game/pick/pick_party.h"
#include "game/scores/high_scores.h"
#include "game/scores/preferences.h"
#include "support/played_game.h"

namespace {

using namespace ombrevald;
using ombrevald::testing::Outing;
using ombrevald::testing::PlayedGame;
using Bytes = std::vector<std::uint8_t>;

struct Wanted {
  const char* file;
  Outing outing;
  int steps;
  std::function<bool(const PlayedGame&)> done;  // the game has come to what the file shows
};

int PilesHolding(const Game& g) {
  int n = 0;
  for (int l = 0; l < kLevels; ++l)
    for (int r = 0; r <= g.LastRow; ++r)
      for (int c = 0; c <= g.LastCol; ++c) n += g.Map.HoldsSomething(l, r, c) ? 1 : 0;
  return n;
}

int Carried(const Game& g) {
  int n = 0;
  for (const auto& e : g.Party) n += e.Object->Items.Count();
  return n;
}

// Plays the outing from one seed; nothing when the game ends first or never gets there.
std::optional<Bytes> Play(const Wanted& w, std::uint32_t seed) {
  Outing outing = w.outing;
  outing.Seed = seed;
  PlayedGame game(outing);
  // "Play again?" and every other question is answered No: an ended game is passed over.
  game.ui.Answers.assign(10000, false);
  std::mt19937 walker(seed);
  const MapKey keys[] = {MapKey::Left, MapKey::Up, MapKey::Right, MapKey::Down, MapKey::PageDown};
  for (int step = 0; step < w.steps && !game.g.GameEnded(); ++step) {
    FormKeyDown(game.g, keys[walker() % 5]);
    if (!game.g.GameEnded() && w.done(game)) {
      std::printf("%s: seed %u, %d steps, %d members carrying %d, %d piles holding, %d fights\n",
                  w.file, seed, step + 1, game.g.Party.Count(), Carried(game.g),
                  PilesHolding(game.g), game.FightsFought);
      return game.Save();
    }
  }
  return std::nullopt;
}

// Settings that keep what the game writes, to be written out as cave.ini.
class KeptSettings : public Settings {
 public:
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) override {
    return ValueIn(values_, section, key, def);
  }
  bool WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override {
    values_[section][key] = value;
    return true;
  }
  bool EraseSection(const std::string& section) override {
    values_.erase(section);
    return true;
  }
  std::string FileName() const override { return "cave.ini"; }

  // As an INI file holds them: a section a block, one key = value a line.
  Bytes Text() const {
    std::string text;
    for (const auto& [section, keys] : values_) {
      text += "[" + section + "]\n";
      for (const auto& [key, value] : keys) text += key + "=" + value + "\n";
      text += "\n";
    }
    return Bytes(text.begin(), text.end());
  }

 private:
  IniSections values_;
};

// cave.ini once the player confirmed preferences of their own.
void SetPreferences(ombrevald::testing::GameFixture& f) {
  Game& g = *f.game;
  g.Prefs.Hints = false;
  g.Prefs.Height = 8;
  g.Prefs.Width = 12;
  g.Prefs.Stairs = 3;
  g.Prefs.Morale = 500;
  f.ui.Dialogs[DialogId::Preferences] = [] { return mrOk; };
  PrefsMIClick(g);
}

// Then a party picked and handed over, and games that end with it out of the cave, each
// scored into the table under a name.
void PlayScoredGames(ombrevald::testing::GameFixture& f) {
  Game& g = *f.game;
  pick_party::FormCreate(g);
  pick_party::AddStartMember(g, "Sir Roland", kind::Knight);
  pick_party::AddStartMember(g, "Pip", kind::Halfling);
  pick_party::AddStartMember(g, "Wanda", kind::Witch);
  pick_party::PickListBClick(g, 0);
  f.ui.Answers.assign(10, true);
  if (!pick_party::DoneBtnClick(g)) throw std::runtime_error("the picker would not play");
  const char* names[] = {"Roland", "Pip and all", "Wanda"};
  for (const char* name : names) {
    g.PartyPosition.Level = -1;  // home again
    g.ScoreBonus = static_cast<std::int16_t>(g.ScoreBonus + 7);
    f.ui.Dialogs[DialogId::HighScores] = [&g, name] {
      ScoreBoxFormShow(g);
      if (g.Scores.EntryRow >= 0) ScoreGridSetEditText(g, 0, g.Scores.EntryRow, name);
      ScoreBoxFormClose(g);
      return mrOk;
    };
    RecordAndShowScores(g);
  }
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder / "corpus");
  std::filesystem::create_directories(folder / "damaged");

  const Wanted wanted[] = {
      {"small-5x5.cav",
       {.Height = 5, .Width = 5},
       12,
       [](const PlayedGame& p) { return PilesHolding(p.g) >= 3; }},
      {"large-30x30.cav",
       {.Height = 30, .Width = 30, .TakeBelongings = true},
       400,
       [](const PlayedGame& p) { return PilesHolding(p.g) >= 12 && Carried(p.g) >= 3; }},
      {"after-fight.cav",
       {.Height = 8, .Width = 12, .TakeBelongings = true, .Fight = true},
       200,
       [](const PlayedGame& p) { return p.FightsFought >= 2 && Carried(p.g) >= 1; }},
  };
  Bytes small;
  for (const Wanted& w : wanted) {
    std::optional<Bytes> bytes;
    for (std::uint32_t seed = 1; !bytes && seed <= 500; ++seed) bytes = Play(w, seed);
    if (!bytes) {
      std::fprintf(stderr, "no seed gives %s\n", w.file);
      return 1;
    }
    WriteFile(folder / "corpus" / w.file, *bytes);
    if (small.empty()) small = *bytes;
  }

  // Damaged files from the small game; "signature-" files are no saved games at all.
  PlayedGame reader;
  const SavedGame s = DecodeSavedGame(small, reader.g.Catalogue).Saved;
  auto changed = [&](const std::function<void(SavedGame&)>& change) {
    SavedGame copy = s;
    change(copy);
    return EncodeSavedGame(copy);
  };
  auto cut = [&](std::size_t size) { return Bytes(small.begin(), small.begin() + size); };
  Bytes letters = small;
  letters[4] = '1';
  Bytes tall = small;
  tall[9] = 40;  // LastRow
  Bytes trailing = small;
  trailing.insert(trailing.end(), {0, 0, 0});
  const std::pair<const char*, Bytes> damaged[] = {
      {"signature-letters.cav", letters},
      {"signature-short.cav", cut(3)},
      {"lastrow-40.cav", tall},
      {"trailing-bytes.cav", trailing},
      {"truncated-member.cav", cut(small.size() - 3)},
      {"pile-kind-200.cav", changed([](SavedGame& g) {
         g.Piles[0] = {{kind::Knight, 200}};
       })},
      {"member-kind-200.cav", changed([](SavedGame& g) { g.Members[0].Kind = 200; })},
      {"carried-kind-200.cav", changed([](SavedGame& g) { g.Members[0].Carried.push_back(200); })},
      {"no-member.cav", changed([](SavedGame& g) { g.Members.clear(); })},
  };
  for (const auto& [name, bytes] : damaged) WriteFile(folder / "damaged" / name, bytes);

  // denizens.dat as shipped, with the line ends of another system, and with the blank
  // lines an editor may leave after the last type.
  std::filesystem::create_directories(folder / "catalogues");
  std::ifstream shipped(std::string(OMBREVALD_ASSETS) + "/denizens.dat", std::ios::binary);
  const std::string catalogue((std::istreambuf_iterator<char>(shipped)),
                              std::istreambuf_iterator<char>());
  if (catalogue.empty()) throw std::runtime_error("cannot read the shipped denizens.dat");
  std::string crlf;
  for (char c : catalogue) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::pair<const char*, std::string> catalogues[] = {
      {"shipped.dat", catalogue}, {"crlf.dat", crlf}, {"blank-lines.dat", catalogue + "\n \n\n"}};
  for (const auto& [name, text] : catalogues)
    WriteFile(folder / "catalogues" / name, Bytes(text.begin(), text.end()));

  std::filesystem::create_directories(folder / "settings");
  KeptSettings fresh, preferences, played;
  WriteFile(folder / "settings" / "new-player.ini", fresh.Text());
  {
    ombrevald::testing::GameFixture f(std::make_unique<SeededRandom>(1), &preferences);
    f.LoadShippedCatalogue();
    SetPreferences(f);
  }
  WriteFile(folder / "settings" / "preferences.ini", preferences.Text());
  {
    ombrevald::testing::GameFixture f(std::make_unique<SeededRandom>(1), &played);
    f.LoadShippedCatalogue();
    SetPreferences(f);
    PlayScoredGames(f);
  }
  WriteFile(folder / "settings" / "after-games.ini", played.Text());
  return 0;
}
