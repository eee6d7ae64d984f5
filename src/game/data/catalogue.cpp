// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/catalogue.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "game/base/convert.h"
#include "game/data/kinds.h"
#include "game/data/party.h"
#include "game/game.h"

namespace ombrevald {

namespace {

// Takes the fields of one line from the left, each up to the next "&".
class FieldReader {
 public:
  explicit FieldReader(std::string_view line) : line_(line) {}
  int Taken() const { return taken_; }
  std::string_view NextField() {
    if (pos_ > line_.size()) throw FieldError(FieldCountMessage());
    std::size_t end = line_.find('&', pos_);
    if (end == std::string_view::npos) end = line_.size();
    std::string_view field = line_.substr(pos_, end - pos_);
    pos_ = end + 1;
    ++taken_;
    return field;
  }

 private:
  std::string FieldCountMessage() const {
    return "the line has " + std::to_string(taken_) + " fields; a type needs twelve";
  }
  std::string_view line_;
  std::size_t pos_ = 0;
  int taken_ = 0;
};

std::int32_t IntegerField(std::string_view field, const char* name, std::int32_t low,
                          std::int32_t high) {
  auto value = StrToInt(field);
  if (!value) throw FieldError(InvalidIntegerMessage(field));
  if (*value < low || *value > high)
    throw FieldError("Range check error: the " + std::string(name) + " " + std::to_string(*value) +
                     " is outside " + std::to_string(low) + ".." + std::to_string(high));
  return *value;
}

std::uint8_t ByteField(std::string_view field, const char* name) {
  return static_cast<std::uint8_t>(IntegerField(field, name, 0, 255));
}

std::int16_t WordField(std::string_view field, const char* name) {
  return static_cast<std::int16_t>(IntegerField(field, name, -32768, 32767));
}

// A text stands between two delimiter characters: cut it to its length, then drop its
// first and last character.
std::string TextField(std::string_view field, std::size_t max) {
  std::string cut = CutToChars(field, max);
  if (CharCount(cut) < 2) return "";
  std::size_t first = 1;
  while (first < cut.size() && (static_cast<unsigned char>(cut[first]) & 0xC0) == 0x80) ++first;
  std::size_t last = cut.size() - 1;
  while (last > 0 && (static_cast<unsigned char>(cut[last]) & 0xC0) == 0x80) --last;
  return cut.substr(first, last - first);
}

CatalogueError LineError(const std::string& path, std::size_t position, const std::string& what) {
  return CatalogueError(path + ", line " + std::to_string(position + 1) + ":\r" + what);
}

// A saved game, the remembered party and every rule that names a type by its place find
// it at the position of its kind: each line must carry the kind number of its own place,
// counted from 0, or a restore would turn one type into another.
void CheckKindsArePositions(const std::vector<std::unique_ptr<TCritter>>& types,
                            const std::string& path) {
  for (std::size_t p = 0; p < types.size(); ++p)
    if (types[p]->Kind != p)
      throw LineError(path, p,
                      "the kind number " + std::to_string(types[p]->Kind) +
                          " is not the line's own: line " + std::to_string(p + 1) +
                          " must carry kind " + std::to_string(p) +
                          ", as every line carries its place counted from 0");
}

// A square's pile is sorted by charisma, then strength + magic, highest first, and the rules
// take a pile that begins with an object for one that holds no creature: its creatures
// would neither greet nor fight, and could be taken like things. Every creature must
// therefore rank above every object, whatever order they were dealt in.
void CheckCreaturesStandFirst(const std::vector<std::unique_ptr<TCritter>>& types,
                              const std::string& path) {
  auto rank = [](const TCritter& t) {
    return std::pair<int, int>(t.Charisma, t.Strength + t.Magic);
  };
  std::size_t first = types.size();  // the object that ranks highest
  for (std::size_t p = 0; p < types.size(); ++p)
    if (!IsCreature(*types[p]) && (first == types.size() || rank(*types[p]) > rank(*types[first])))
      first = p;
  if (first == types.size()) return;
  auto describe = [&](std::size_t p) {
    const auto [charisma, strengthMagic] = rank(*types[p]);
    return "charisma " + std::to_string(charisma) + " and strength + magic " +
           std::to_string(strengthMagic);
  };
  for (std::size_t p = 0; p < types.size(); ++p)
    if (IsCreature(*types[p]) && rank(*types[p]) <= rank(*types[first]))
      throw LineError(path, p,
                      "a creature must stand before every object on a square, by more charisma "
                      "or as much and more strength + magic; it has " +
                          describe(p) + ", the object of line " + std::to_string(first + 1) + " " +
                          describe(first));
}

// Some rules put the type of a fixed position on the square and fight it, or make it a
// member. A hand-edited file whose types do not fit would make such a rule fail or never
// end in play, so it is refused. Kinds are positions by now.
void CheckRuleTypes(const std::vector<std::unique_ptr<TCritter>>& types, const std::string& path) {
  static_assert(kMinCatalogueLines > kind::Gargoyle, "the positions checked below always exist");
  auto requireCreature = [&](std::size_t position, const std::string& role) {
    if (!IsCreature(*types[position]))
      throw LineError(path, position, role + " must be a creature: category 1, 2 or 3");
  };
  // A party picked from these types must be able to fight. What the Potion of Change
  // turns a Newt, a Frog or a Black Cat into (kinds 5, 1 and 2) is among them, and so is
  // a creature for a Magic Lamp to release.
  for (std::size_t p = kind::FirstPickable; p <= kind::LastPickable; ++p) {
    const std::string pickable =
        "a type of kind " + std::to_string(p) + " can be picked for the party, so it";
    requireCreature(p, pickable);
    // A type bought for nothing, or for less, would let a party grow without end.
    if (const int cost = TypeCost(*types[p]); cost < 1)
      throw LineError(path, p,
                      pickable + " must cost at least 1 point; it costs " + std::to_string(cost) +
                          " (strength + magic + charisma" +
                          (p == kind::Knight || p == kind::Witch ? "" : " - 1") + ")");
  }
  // A member that drinks the Potion of Change keeps what it carries: a Newt becomes a Frog,
  // a Frog a Knight and a Black Cat a Witch, and each must carry as much as it did before.
  for (const auto [from, to] : kind::PotionChanges)
    if (const int carried = types[from]->Capacity; types[to]->Capacity < carried)
      throw LineError(
          path, to,
          "a member of kind " + std::to_string(from) + " (line " + std::to_string(from + 1) +
              ") that drinks the Potion of Change becomes a type of kind " + std::to_string(to) +
              " and keeps what it carries, so it must carry at least " + std::to_string(carried) +
              "; it carries " + std::to_string(types[to]->Capacity));
  requireCreature(kind::Specter, "the Specter that a chest (kind 22, line 23) releases");
  // The statue that wakes is put back on the square too, but only its guardian fights.
  requireCreature(kind::Gargoyle, "the guardian that wakes with a statue (kind 0, line 1)");
}

}  // namespace

void ParseTypeLine(const std::string& line, TCritter& type) {
  FieldReader r(line);
  type.Kind = ByteField(r.NextField(), "kind number");
  type.Category = ByteField(r.NextField(), "category");
  type.Name = TextField(r.NextField(), 16);
  type.Notes = TextField(r.NextField(), 100);
  type.Strength = ByteField(r.NextField(), "strength");
  type.Magic = ByteField(r.NextField(), "magic");
  type.Charisma = ByteField(r.NextField(), "charisma");
  type.HostileLimit = ByteField(r.NextField(), "hostile limit");
  type.JoinLimit = ByteField(r.NextField(), "join limit");
  type.Capacity = WordField(r.NextField(), "capacity");
  type.Points = WordField(r.NextField(), "points");
  type.Cards = ByteField(r.NextField(), "number of cards");
}

void LoadCatalogue(Game& game) {
  LoadCatalogueFile(game, game.ProgramDir + "denizens.dat");
}

void LoadCatalogueFile(Game& game, const std::string& path) {
  // Read with the C library: a stream would set up the standard library's locales, code
  // that nothing else in the game needs, for one small file.
  struct Close {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  const std::unique_ptr<std::FILE, Close> in(std::fopen(path.c_str(), "rb"));
  if (!in) throw CatalogueError("Cannot open " + path + ".\rThe game needs its denizen catalogue.");
  LoadCatalogueFrom(game, in.get(), path);
}

void LoadCatalogueFrom(Game& game, std::FILE* in, const std::string& path) {
  std::vector<std::string> lines;
  std::string line;
  // Lines past the last kind are never read.
  while (static_cast<int>(lines.size()) < kCatalogueLines) {
    line.clear();
    int c = std::getc(in);
    if (c == EOF) break;
    for (; c != EOF && c != '\n'; c = std::getc(in)) line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(CutToChars(line, kMaxLineChars));
  }
  if (std::ferror(in)) throw CatalogueError("Cannot read " + path + ".");
  // Blank lines after the last type, as an editor may leave them, are no types; a blank
  // line between two types is a faulty type.
  while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos)
    lines.pop_back();
  if (static_cast<int>(lines.size()) < kMinCatalogueLines)
    throw CatalogueError(path + " holds " + std::to_string(lines.size()) +
                         " denizen types; the game needs at least " +
                         std::to_string(kMinCatalogueLines) + ".");
  std::vector<std::unique_ptr<TCritter>> types;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto type = std::make_unique<TCritter>();
    try {
      ParseTypeLine(lines[i], *type);
    } catch (const FieldError& e) {
      throw LineError(path, i, e.what());
    }
    // Tabs, cards, piles and the fight's grid show a type by its name alone.
    if (type->Name.empty()) throw LineError(path, i, "the type has no name");
    // Members are named after their type, and a saved game holds their names as text.
    if (!IsUtf8(type->Name)) throw LineError(path, i, "the type's name is not UTF-8 text");
    // A member's load is what its objects weigh: an object that weighed less than nothing
    // would let a member carry more than it can once the object is dropped or used up.
    if (!IsCreature(*type) && type->Capacity < 0)
      throw LineError(
          path, i, "an object must weigh at least 0; it weighs " + std::to_string(type->Capacity));
    types.push_back(std::move(type));
  }
  CheckKindsArePositions(types, path);
  CheckRuleTypes(types, path);
  CheckCreaturesStandFirst(types, path);
  game.Catalogue.Clear();
  for (auto& t : types) {
    game.Catalogue.Add(t->Name, t.get());
    game.Types.push_back(std::move(t));
  }
}

void BuildDeck(Game& game) {
  for (const auto& e : game.Catalogue)
    for (int i = 0; i < e.Object->Cards; ++i) game.Deck.Add(e.Object->Name, e.Object);
}

TCritter* CatalogueAt(const Game& game, int position) {
  return game.Catalogue.Objects(position);
}

TCritter* FindKind(const Game& game, std::uint8_t kind) {
  for (const auto& e : game.Catalogue)
    if (e.Object->Kind == kind) return e.Object;
  return nullptr;
}

int FullDeckSize(const Game& game) {
  int n = 0;
  for (const auto& e : game.Catalogue) n += e.Object->Cards;
  return n;
}

}  // namespace ombrevald
