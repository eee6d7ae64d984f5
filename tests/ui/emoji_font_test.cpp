// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/art/emoji_font.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QImage>
#include <QRawFont>
#include <QString>

#include "ui/art/card_pictures.h"

namespace ombrevald {
namespace {

constexpr char kFamily[] = "Noto Color Emoji";
constexpr int kPixelSize = 109;  // the size the pictures take their figures at

bool EmojiFontInstalled() {
  QFont font{QString::fromLatin1(kFamily)};
  font.setPixelSize(kPixelSize);
  font.setStyleStrategy(QFont::NoFontMerging);
  return QRawFont::fromFont(font).familyName() == QLatin1String(kFamily);
}

// The figure as Qt's own font engine draws it.
QImage QtFigure(char32_t character) {
  QFont font{QString::fromLatin1(kFamily)};
  font.setPixelSize(kPixelSize);
  font.setStyleStrategy(QFont::NoFontMerging);
  const QRawFont raw = QRawFont::fromFont(font);
  const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&character, 1));
  return raw.alphaMapForGlyph(glyphs.value(0), QRawFont::PixelAntialiasing)
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// How many times the process has the emoji font's file mapped.
int FontMappings() {
  QFile maps("/proc/self/maps");
  if (!maps.open(QIODevice::ReadOnly)) return -1;
  return static_cast<int>(maps.readAll().count("NotoColorEmoji"));
}

// Read from the file, a figure has Qt's pixels exactly, so that no picture changes by
// where its figure came from: the figures of the first windows (the attribute icons, the
// Knight) and others of one character.
TEST(EmojiFont, AFigureReadFromTheFileHasThePixelsQtDraws) {
  if (!EmojiFontInstalled()) GTEST_SKIP() << "no emoji font";
  for (const char32_t character : {U'🤺', U'🪄', U'✊', U'😊', U'🎒', U'🪙', U'🐸', U'⚔', U'🐉'}) {
    const QImage read = EmojiBitmap(kFamily, character, kPixelSize);
    const QImage drawn = QtFigure(character);
    ASSERT_FALSE(read.isNull()) << static_cast<unsigned>(character);
    EXPECT_EQ(read.size(), drawn.size()) << static_cast<unsigned>(character);
    EXPECT_TRUE(read == drawn) << static_cast<unsigned>(character);
  }
  ReleaseEmojiImages();
}

// A figure it does not have, or a family that is not installed, is left to Qt, even right
// after the installed family was read.
TEST(EmojiFont, WhatTheFileCannotGiveIsANullImage) {
  EXPECT_TRUE(EmojiBitmap("No Such Family Anywhere", U'🤺', kPixelSize).isNull());
  if (!EmojiFontInstalled()) GTEST_SKIP() << "no emoji font";
  EXPECT_TRUE(EmojiBitmap(kFamily, U'A' + 0x10000, kPixelSize).isNull());
  EXPECT_FALSE(EmojiBitmap(kFamily, U'🤺', kPixelSize).isNull());
  EXPECT_TRUE(EmojiBitmap("No Such Family Anywhere", U'🤺', kPixelSize).isNull());
  ReleaseEmojiImages();
}

// The file is open only while pictures are being made.
TEST(EmojiFont, TheFileIsClosedOnceThePictureIsMade) {
  if (!EmojiFontInstalled()) GTEST_SKIP() << "no emoji font";
  ReleaseEmojiImages();
  const int before = FontMappings();
  ASSERT_FALSE(EmojiBitmap(kFamily, U'🤺', kPixelSize).isNull());
  EXPECT_EQ(FontMappings(), before + 1);
  ReleaseEmojiImages();
  EXPECT_EQ(FontMappings(), before);
}

}  // namespace
}  // namespace ombrevald
