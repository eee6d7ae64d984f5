// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>
#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace ombrevald {

// Turns the text of cards.txt into card recipes and loads the layer pictures they name.
// ReadCardTable walks the rows and keeps the rules between them, while RowReader parses a single
// layer and throws std::runtime_error naming file and line. CardTable holds the whole table and
// FindCardRecipe one card at a time, each with a store of its own. Both read from the folder
// settled on the first call here, which needs the application object: pictures/ beside the program
// if cards.txt lies there, otherwise the installed share folder.
const QString& PicturesFolder() {
  static const QString folder = [] {
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures/");
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/../share/ombrevald/pictures")) +
                              QLatin1Char('/');
    return QFileInfo::exists(beside + QStringLiteral("cards.txt")) ? beside : installed;
  }();
  return folder;
}

namespace {

// The words a look= option accepts. RowReader::Look compares them exactly, case included, and a
// word not listed here fails the row.
constexpr std::array<std::pair<const char*, EmojiLook>, 7> kLooks = {{
    {"natural", EmojiLook::kNatural},
    {"stone", EmojiLook::kStone},
    {"steel", EmojiLook::kSteel},
    {"ember", EmojiLook::kEmber},
    {"earth-robe", EmojiLook::kEarthRobe},
    {"ruby", EmojiLook::kRuby},
    {"emerald", EmojiLook::kEmerald},
}};

class RowReader {
 public:
  // Takes the line counted from 1, so a message starts like "cards.txt:12: ".
  RowReader(const QString& fileName, int line)
      : where_(fileName + QLatin1Char(':') + QString::number(line) + QStringLiteral(": ")) {}

  [[noreturn]] void Fail(const QString& what) const {
    throw std::runtime_error((where_ + what).toStdString());
  }

  // Lower-case letters and digits in words joined by single hyphens: "statue-back".
  static bool IsPictureName(const QString& token) {
    // Starting false refuses a leading hyphen, and also an empty token, since the loop then leaves
    // it unchanged. "a--b" fails at its second hyphen and "statue-" at the final return. Dots and
    // slashes are refused too, so a name can't lead out of the pictures folder.
    bool word = false;  // a letter or digit came last
    for (const QChar c : token) {
      const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                          (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
      if (!letter && (c != QLatin1Char('-') || !word)) return false;
      word = letter;
    }
    return word;
  }

  QString Picture(const QString& token) const {
    if (!IsPictureName(token)) Fail(QStringLiteral("'%1' is not a picture's name").arg(token));
    return token;
  }

  qreal Number(const QString& token) const {
    bool ok = false;
    const qreal value = token.toDouble(&ok);
    if (!ok) Fail(QStringLiteral("'%1' is not a number").arg(token));
    return value;
  }

  QRectF Box(const QStringList& tokens) const {
    // Layer passes at most four tokens, fewer when the row is short, and a clip value splits into
    // however many commas it has; this check covers both.
    if (tokens.size() != 4) Fail(QStringLiteral("a box takes x, y, width and height"));
    const QRectF box(Number(tokens[0]), Number(tokens[1]), Number(tokens[2]), Number(tokens[3]));
    if (box.width() <= 0 || box.height() <= 0) Fail(QStringLiteral("the box is empty"));
    return box;
  }

  EmojiLook Look(const QString& name) const {
    for (const auto& [known, look] : kLooks) {
      if (name == QLatin1String(known)) return look;
    }
    Fail(QStringLiteral("unknown look '%1'").arg(name));
  }

  // The options after a layer's picture or emoji box.
  void Options(const QStringList& options, CardLayer& layer) const {
    // Needs layer.role and layer.emoji set beforehand, because they decide which options are
    // allowed. A backdrop or a figure given as a picture takes none, a picture prop only
    // with-emoji. When an option is repeated, the last one wins.
    for (const QString& option : options) {
      const QString key = option.section(QLatin1Char('='), 0, 0);
      // All that follows the first "=", so "clip=10,20,30,40" gives "10,20,30,40". Commas are used
      // there because spaces already separate the tokens of a row.
      const QString value = option.section(QLatin1Char('='), 1);
      const bool emoji = !layer.emoji.isEmpty();
      if (emoji && key == QLatin1String("look")) {
        layer.look = Look(value);
      } else if (emoji && key == QLatin1String("angle")) {
        layer.angle = Number(value);
      } else if (emoji && option == QLatin1String("centred")) {
        layer.align = Qt::AlignCenter;
      } else if (emoji && key == QLatin1String("clip")) {
        layer.clip = Box(value.split(QLatin1Char(',')));
      } else if (emoji && key == QLatin1String("else")) {
        layer.picture = Picture(value);
      } else if (!emoji && layer.role == CardLayer::Role::kProp &&
                 option == QLatin1String("with-emoji")) {
        layer.withEmoji = true;
      } else {
        Fail(QStringLiteral("unknown option '%1'").arg(option));
      }
    }
  }

  CardLayer Layer(CardLayer::Role role, const QStringList& args) const {
    if (args.isEmpty()) Fail(QStringLiteral("a picture or an emoji is missing"));
    CardLayer layer;
    layer.role = role;
    const QString& source = args[0];
    // One character outside ASCII is enough to make the source an emoji; otherwise it has to pass
    // as a picture's name.
    const bool ascii =
        std::all_of(source.begin(), source.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
      layer.picture = Picture(source);
      Options(args.mid(1), layer);
    } else {
      if (role == CardLayer::Role::kBack) Fail(QStringLiteral("a backdrop is a picture"));
      layer.emoji = source;
      // After an emoji come four box numbers, then the options: in "10 20 30 40 angle=15" the
      // first four fill the box and the rest goes to Options.
      layer.box = Box(args.mid(1, 4));
      Options(args.mid(5), layer);
      // a card never shows an empty space where its figure should be
      if (role == CardLayer::Role::kFigure && layer.picture.isEmpty())
        Fail(QStringLiteral("an emoji figure needs else=<picture> for when the font is missing"));
    }
    return layer;
  }

 private:
  QString where_;
};

}  // namespace

// With onlyKind set, the result holds that one card or is empty. Every card row is still checked,
// but the layers of the other cards are skipped unread, so mistakes in them show only when the
// whole table is read.
std::vector<CardRecipe> ReadCardTable(const QString& text, const QString& fileName,
                                      std::optional<int> onlyKind) {
  std::vector<CardRecipe> cards;
  const QStringList lines = text.split(QLatin1Char('\n'));
  int card_line = 0;
  int last_kind = -1;    // of the card row read last, kept or not
  bool passing = false;  // over the layers of a card not asked for
  // a card is complete with its figure (the rows below see to its backdrop coming first)
  const auto finish = [&] {
    // Runs before the next card row changes passing, card_line or cards, so all three still
    // describe the card that has just ended.
    if (cards.empty() || passing) return;
    const auto& layers = cards.back().layers;
    if (std::none_of(layers.begin(), layers.end(),
                     [](const CardLayer& l) { return l.role == CardLayer::Role::kFigure; })) {
      RowReader(fileName, card_line)
          .Fail(QStringLiteral("the card of %1 has no figure").arg(cards.back().name));
    }
  };
  for (int i = 0; i < lines.size(); ++i) {
    const RowReader row(fileName, i + 1);
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    // simplified() folds runs of spaces and tabs into one space, so no token is empty.
    const QStringList tokens = line.simplified().split(QLatin1Char(' '));
    const QString& what = tokens[0];
    if (what == QLatin1String("card")) {
      finish();
      card_line = i + 1;
      if (tokens.size() < 4)
        row.Fail(QStringLiteral("a card row takes a kind, a colour and a name"));
      CardRecipe card;
      bool ok = false;
      card.kind = tokens[1].toInt(&ok);
      if (!ok || card.kind < 0) row.Fail(QStringLiteral("'%1' is not a kind").arg(tokens[1]));
      // Kinds must rise strictly, which also rules out duplicates; gaps are allowed. Skipped cards
      // count too, as last_kind is set for every card row.
      if (last_kind >= 0 && card.kind <= last_kind)
        row.Fail(QStringLiteral("kind %1 comes after kind %2").arg(card.kind).arg(last_kind));
      last_kind = card.kind;
      // Seven characters alone would let the colour name "magenta" through; the test for "#" stops
      // it, and the length stops short forms such as #rgb.
      if (tokens[2].size() != 7 || !QColor::isValidColorName(tokens[2]) ||
          !tokens[2].startsWith(QLatin1Char('#')))
        row.Fail(QStringLiteral("'%1' is not a colour #rrggbb").arg(tokens[2]));
      card.frame = QColor(tokens[2]);
      card.name = tokens.mid(3).join(QLatin1Char(' '));
      passing = onlyKind && card.kind != *onlyKind;
      if (!passing) cards.push_back(std::move(card));
      continue;
    }
    if (passing) continue;
    CardLayer::Role role = CardLayer::Role::kProp;
    if (what == QLatin1String("back")) {
      role = CardLayer::Role::kBack;
    } else if (what == QLatin1String("figure")) {
      role = CardLayer::Role::kFigure;
    } else if (what != QLatin1String("prop")) {
      row.Fail(QStringLiteral("unknown row '%1'").arg(what));
    }
    // Past this check cards can't be empty: a card row has been read, and it wasn't skipped, or
    // the loop would have moved on above.
    if (last_kind < 0) row.Fail(QStringLiteral("a layer before the first card row"));
    std::vector<CardLayer>& layers = cards.back().layers;
    // Fails in two cases: a figure or prop while the card has no layers yet, and a backdrop once
    // it has some.
    if ((role == CardLayer::Role::kBack) != layers.empty())
      row.Fail(QStringLiteral("a card starts with its backdrop, and has one"));
    if (role == CardLayer::Role::kFigure &&
        std::any_of(layers.begin(), layers.end(),
                    [](const CardLayer& l) { return l.role == CardLayer::Role::kFigure; }))
      row.Fail(QStringLiteral("a card has one figure"));
    layers.push_back(row.Layer(role, tokens.mid(1)));
  }
  // No card row follows the last card, so its figure is checked here.
  finish();
  return cards;
}

namespace {

std::vector<CardRecipe> ReadTableBesideTheProgram(std::optional<int> onlyKind) {
  const QString path = PicturesFolder() + QStringLiteral("cards.txt");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(("cannot read the card table " + path).toStdString());
  return ReadCardTable(QString::fromUtf8(file.readAll()), path, onlyKind);
}

}  // namespace

const std::vector<CardRecipe>& CardTable() {
  // Read on the first call and kept for the run. If reading throws, nothing is kept and the next
  // call tries again.
  static const std::vector<CardRecipe> table = ReadTableBesideTheProgram(std::nullopt);
  return table;
}

const CardRecipe* FindCardRecipe(int kind) {
  // The cards read so far; a node of the map stays where it is as others are added.
  static std::mutex guard;
  static std::map<int, std::optional<CardRecipe>> read;
  // Held during the file read as well, so two threads asking for the same new kind read it once,
  // and the second waits.
  const std::lock_guard<std::mutex> lock(guard);
  auto it = read.find(kind);
  if (it == read.end()) {
    // Read before the entry is added: if this throws, the map is unchanged and a later call reads
    // the file again.
    std::vector<CardRecipe> card = ReadTableBesideTheProgram(kind);
    it = read.emplace(kind, std::nullopt).first;
    // A kind the table lacks keeps its empty entry, so asking again returns null without another
    // read.
    if (!card.empty()) it->second = std::move(card.front());
  }
  return it->second ? &*it->second : nullptr;
}

// Any ratio above 1, such as 1.25, takes the @2x file. If the file can't be read, the result is a
// null image and nothing is thrown. Pictures aren't kept here, so each call reads from disk.
QImage CardLayerPicture(const QString& name, qreal devicePixelRatio) {
  const QString base = PicturesFolder() + name;
  // read as the PNG it is: a reader left to guess the format would load every image-format
  // plugin to ask it first
  QImageReader reader(
      devicePixelRatio > 1 ? base + QStringLiteral("@2x.png") : base + QStringLiteral(".png"),
      "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace ombrevald
