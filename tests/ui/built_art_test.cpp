// SPDX-License-Identifier: GPL-3.0-or-later
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <cmath>
#include <numbers>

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

// The program's own answer for an eighth of a turn is the maths library's, to the last bit,
// and every other angle is the library's own.
TEST(EighthTurn, SineAndCosineAreTheLibrarysToTheLastBit) {
  using SineAndCosine = void (*)(double, double*, double*);
  const auto library = reinterpret_cast<SineAndCosine>(dlsym(RTLD_NEXT, "sincos"));
  ASSERT_NE(library, nullptr);
  for (const double angle : {std::numbers::pi / 4, -std::numbers::pi / 4, std::numbers::pi / 2, 0.5,
                             3 * std::numbers::pi / 4, 1e6}) {
    volatile double x = angle;  // asked of the program at run time, never folded
    double sine = 0, cosine = 0, librarySine = 1, libraryCosine = 1;
    sincos(x, &sine, &cosine);
    library(x, &librarySine, &libraryCosine);
    EXPECT_EQ(sine, librarySine) << angle;
    EXPECT_EQ(cosine, libraryCosine) << angle;
  }
}

}  // namespace
}  // namespace ombrevald
