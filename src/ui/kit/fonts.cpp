// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/fonts.h"

#include <QString>

namespace ombrevald {

namespace {

// Builds the sans-serif and serif fonts through one shared helper.
QFont PixelFont(const QString& family, QFont::StyleHint hint, int px, bool bold) {
  QFont f(family);
  // Steers Qt's choice of substitute when the named family is not installed.
  f.setStyleHint(hint);
  // Pixels, unlike points, do not vary with the screen's DPI, so text stays in proportion to fixed
  // pixel layouts.
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

}  // namespace

QFont SansFont(int px, bool bold) {
  return PixelFont(QStringLiteral("Sans Serif"), QFont::SansSerif, px, bold);
}

QFont SerifFont(int px, bool bold) {
  return PixelFont(QStringLiteral("Serif"), QFont::Serif, px, bold);
}

}  // namespace ombrevald
