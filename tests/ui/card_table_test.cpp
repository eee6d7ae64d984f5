// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/art/card_table.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <stdexcept>
#include <string>

#include "support/game_fixture.h"
#include "ui/art/card_pictures.h"

namespace ombrevald {
namespace {

// The reader's message for a table, or "" when it reads.
std::string Refusal(const QString& text) {
  // Only std::runtime_error is turned into text. An exception of another type passes through and
  // fails the calling test, and the cards of a table that reads are dropped.
  try {
    ReadCardTable(text, QStringLiteral("cards.txt"));
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

// One pixel with alpha above zero is enough, whatever its colour, so an opaque black picture
// counts as showing something. A null or empty image has no rows to look at and gives false.
bool ShowsSomething(const QImage& image) {
  const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
  for (int y = 0; y < alpha.height(); ++y) {
    // Rows are fetched one by one because QImage pads each to a multiple of four bytes: a row 101
    // pixels wide takes 104 bytes here, so stepping by the width would drift.
    const uchar* line = alpha.constScanLine(y);
    for (int x = 0; x < alpha.width(); ++x) {
      if (line[x] != 0) return true;
    }
  }
  return false;
}

TEST(CardTable, ReadsACardOfLayersInOrder) {
  const auto cards =
      ReadCardTable(QStringLiteral("# a comment\n"
                                   "card 2 #b07842 Black Cat\n"
                                   "  back night\n"
                                   "  prop 🦇 2 26 96 64 look=stone clip=0,0,38,150\n"
                                   "  figure 🐈 12 60 76 60 else=cat centred angle=-8\n"
                                   "  prop cord with-emoji\n"),
                    QStringLiteral("cards.txt"));
  // The size is asserted, not just expected, because the lines below index into the list and would
  // read past its end. The same holds for the four layers.
  ASSERT_EQ(cards.size(), 1u);
  const CardRecipe& card = cards[0];
  EXPECT_EQ(card.kind, 2);
  EXPECT_EQ(card.name, QStringLiteral("Black Cat"));
  // The six hex digits are red, green and blue in that order, so #b07842 splits into b0, 78 and
  // 42.
  EXPECT_EQ(card.frame, QColor(0xb0, 0x78, 0x42));
  ASSERT_EQ(card.layers.size(), 4u);
  EXPECT_EQ(card.layers[0].picture, QStringLiteral("night"));
  const CardLayer& bat = card.layers[1];
  EXPECT_EQ(bat.role, CardLayer::Role::kProp);
  EXPECT_EQ(bat.look, EmojiLook::kStone);
  // The four numbers are x, y, width and height, so this clip keeps the left 38 columns of a card
  // 100 wide and 150 high.
  EXPECT_EQ(bat.clip, QRectF(0, 0, 38, 150));
  // An emoji layer without else= leaves the picture name empty, while the cat's else=cat fills the
  // same field that a plainly named picture uses.
  EXPECT_TRUE(bat.picture.isEmpty());
  const CardLayer& cat = card.layers[2];
  EXPECT_EQ(cat.role, CardLayer::Role::kFigure);
  EXPECT_EQ(cat.box, QRectF(12, 60, 76, 60));
  EXPECT_EQ(cat.picture, QStringLiteral("cat"));
  EXPECT_EQ(cat.align, Qt::AlignCenter);
  EXPECT_EQ(cat.angle, -8);
  EXPECT_TRUE(card.layers[3].withEmoji);
}

// A card asked for alone is read whole from its own rows; the other cards' rows are checked
// for their order but their layers are passed over, and a fault in the card asked for is
// reported at its line in the whole table.
TEST(CardTable, ReadsOnlyTheCardAskedFor) {
  const QString table = QStringLiteral(
      "card 0 #8c8880 Statue\n  back hall\n  figure bust\n"
      "card 2 #b07842 Black Cat\n  back night\n  figure cat\n  prop cord with-emoji\n"
      "card 5 #96342c Ghoul\n  back crypt\n  figure ghoul\n  sword blade\n");
  const auto cards = ReadCardTable(table, QStringLiteral("cards.txt"), 2);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].kind, 2);
  EXPECT_EQ(cards[0].name, QStringLiteral("Black Cat"));
  ASSERT_EQ(cards[0].layers.size(), 3u);
  EXPECT_EQ(cards[0].layers[1].picture, QStringLiteral("cat"));
  EXPECT_TRUE(cards[0].layers[2].withEmoji);
  // A kind the table does not hold gives an empty list, not an exception.
  EXPECT_TRUE(ReadCardTable(table, QStringLiteral("cards.txt"), 3).empty());
  const struct {
    QString text;
    int kind;
    std::string message;
  } cases[] = {
      {table + "card 1 #b07842 Knight\n", 2, "cards.txt:12: kind 1 comes after kind 5"},
      {table, 5, "cards.txt:11: unknown row 'sword'"},
      {"card 0 #8c8880 Statue\n  back hall\ncard 1 #b07842 Knight\n", 0,
       "cards.txt:1: the card of Statue has no figure"},
  };
  for (const auto& c : cases) {
    // Starts empty, so a table that reads without a throw fails the comparison below.
    std::string refusal;
    try {
      ReadCardTable(c.text, QStringLiteral("cards.txt"), c.kind);
    } catch (const std::runtime_error& e) {
      refusal = e.what();
    }
    EXPECT_EQ(refusal, c.message) << c.kind;
  }
}

TEST(CardTable, RefusesABadRowWithItsFileAndLine) {
  const QString good = QStringLiteral("card 1 #b07842 Knight\n  back hall\n  figure knight\n");
  ASSERT_EQ(Refusal(good), "");
  const struct {
    QString text;
    std::string message;
  } cases[] = {
      {good + "  sword blade\n", "cards.txt:4: unknown row 'sword'"},
      {good + "card 1 #b07842 Knight\n", "cards.txt:4: kind 1 comes after kind 1"},
      {"card 0 brown Statue\n", "cards.txt:1: 'brown' is not a colour #rrggbb"},
      {"card x #b07842 Statue\n", "cards.txt:1: 'x' is not a kind"},
      {"card 0 #b07842\n", "cards.txt:1: a card row takes a kind, a colour and a name"},
      {"\n  back hall\n", "cards.txt:2: a layer before the first card row"},
      {"card 0 #8c8880 Statue\n  figure bust\n", "cards.txt:2: a card starts with its backdrop"},
      {"card 0 #8c8880 Statue\n  back hall\n  back hall\n", "cards.txt:3: a card starts with"},
      {"card 0 #8c8880 Statue\n  back Hall.svg\n", "cards.txt:2: 'Hall.svg' is not a picture"},
      {"card 0 #8c8880 Statue\n  back hall\n  figure 🤴 24 44 52\n",
       "cards.txt:3: a box takes x, y, width and height"},
      {"card 0 #8c8880 Statue\n  back hall\n  figure 🤴 24 44 0 55 else=bust\n",
       "cards.txt:3: the box is empty"},
      {"card 0 #8c8880 Statue\n  back hall\n  figure 🤴 24 44 52 55\n",
       "cards.txt:3: an emoji figure needs else=<picture>"},
      {"card 0 #8c8880 Statue\n  back hall\n  figure 🤴 24 44 52 55 else=bust look=wood\n",
       "cards.txt:3: unknown look 'wood'"},
      {"card 0 #8c8880 Statue\n  back hall\n  figure 🤴 24 a 52 55 else=bust\n",
       "cards.txt:3: 'a' is not a number"},
      {"card 0 #8c8880 Statue\n  back hall\n  figure bust with-emoji\n",
       "cards.txt:3: unknown option 'with-emoji'"},
      {"card 0 #8c8880 Statue\n  back hall\n  prop ring look=stone\n",
       "cards.txt:3: unknown option 'look=stone'"},
      {"card 0 #8c8880 Statue\n  back hall\ncard 1 #b07842 Knight\n",
       "cards.txt:1: the card of Statue has no figure"},
      {"card 0 #8c8880 Statue\n  back hall\n  figure a\n  figure b\n",
       "cards.txt:4: a card has one figure"},
  };
  for (const auto& c : cases) {
    const std::string refusal = Refusal(c.text);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // refusal begins with the message. A case may therefore stop short, as "a card starts with"
    // does, and an empty refusal still fails.
    EXPECT_EQ(refusal.rfind(c.message, 0), 0u) << c.text.toStdString() << " -> " << refusal;
  }
}

// Every kind of the shipped catalogue has its card, under its own name, and every picture the
// table names has its SVG source and was rendered at both ratios at the card's size.
TEST(CardTable, EveryKindHasACardOfPicturesThatExist) {
  testing::GameFixture f;
  f.LoadShippedCatalogue();
  const auto& catalogue = f.game->Catalogue;
  const std::vector<CardRecipe>& table = CardTable();
  // With as many cards as kinds, and a card found for each kind in the loop below, no place is
  // left for a card of a kind outside the catalogue.
  ASSERT_EQ(catalogue.Count(), kCardPictureCount);
  EXPECT_EQ(static_cast<int>(table.size()), catalogue.Count());
  QSet<QString> named;
  for (int kind = 0; kind < catalogue.Count(); ++kind) {
    const CardRecipe* card = FindCardRecipe(kind);
    ASSERT_NE(card, nullptr) << kind;
    EXPECT_EQ(card->name.toStdString(), catalogue.Objects(kind)->Name) << kind;
    for (const CardLayer& layer : card->layers) {
      if (layer.picture.isEmpty()) continue;
      // A set, since several cards may name the same picture. It is complete only after the loop
      // over all kinds, and the search for unused files at the end depends on that.
      named.insert(layer.picture);
      const QString svg = QStringLiteral(OMBREVALD_ASSETS "/pictures/") + layer.picture + ".svg";
      EXPECT_TRUE(QFileInfo::exists(svg)) << svg.toStdString();
      for (const qreal ratio : {1.0, 2.0}) {
        const QImage png = CardLayerPicture(layer.picture, ratio);
        EXPECT_EQ(png.size(), QSize(100, 150) * ratio) << layer.picture.toStdString();
        // a picture that rendered to nothing is as bad as a missing one
        EXPECT_TRUE(ShowsSomething(png)) << layer.picture.toStdString();
      }
    }
    const QImage made = RenderCardImage(kind, 2.0);
    EXPECT_EQ(made.size(), QSize(200, 300)) << kind;
  }
  // and no picture lies in the folder unused
  const QDir folder(QStringLiteral(OMBREVALD_ASSETS "/pictures"));
  // Only the last suffix is cut off, so night.svg is looked up as night, the form in which the
  // table names its pictures.
  for (const QFileInfo& svg : folder.entryInfoList({QStringLiteral("*.svg")}, QDir::Files))
    EXPECT_TRUE(named.contains(svg.completeBaseName())) << svg.fileName().toStdString();
  // The cards drawn above may have used the emoji font, whose file stays mapped until this call.
  ReleaseEmojiImages();
}

}  // namespace
}  // namespace ombrevald
