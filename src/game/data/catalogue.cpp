#include "game/data/catalogue.h"

#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

#include "game/app/convert.h"
#include "game/app/game.h"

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
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CatalogueError("Cannot open " + path + ".\rThe game needs its denizen catalogue.");
  std::vector<std::string> lines;
  std::string line;
  // Lines past the last kind are never read.
  while (static_cast<int>(lines.size()) < kCatalogueLines && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(CutToChars(line, kMaxLineChars));
  }
  if (in.bad()) throw CatalogueError("Cannot read " + path + ".");
  if (static_cast<int>(lines.size()) < kMinCatalogueLines)
    throw CatalogueError(path + " holds " + std::to_string(lines.size()) +
                         " lines; the game needs at least " + std::to_string(kMinCatalogueLines) +
                         " denizen types.");
  std::vector<std::unique_ptr<TCritter>> types;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto type = std::make_unique<TCritter>();
    try {
      ParseTypeLine(lines[i], *type);
    } catch (const FieldError& e) {
      throw CatalogueError(path + ", line " + std::to_string(i + 1) + ":\r" + e.what());
    }
    types.push_back(std::move(type));
  }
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
