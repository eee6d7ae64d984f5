// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QPixmap>

#include "ui/art/card_table.h"
#include "ui/art/icons.h"

namespace ombrevald {
namespace {

// A button shows each glyph, read from the file the build rendered or drawn where there is
// none, as the game draws it; and every glyph that has a file name has its file.
TEST(BuiltGlyphs, AButtonShowsEachGlyphAsItIsDrawn) {
  int files = 0;
  for (int g = 0; g < kGlyphCount; ++g) {
    for (const int side : kBuiltGlyphSides) {
      SCOPED_TRACE(testing::Message() << "glyph " << g << " at " << side);
      const QString name = BuiltGlyphFile(Glyph(g), side);
      if (!name.isEmpty()) {
        EXPECT_TRUE(QFileInfo::exists(PicturesFolder() + name)) << name.toStdString();
        ++files;
      }
      const QImage shown = RenderGlyph(Glyph(g)).pixmap(QSize(side, side)).toImage();
      const QImage drawn = QPixmap::fromImage(RenderGlyphImage(Glyph(g), side)).toImage();
      EXPECT_EQ(shown.size(), QSize(side, side));
      EXPECT_TRUE(shown == drawn);
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace ombrevald
