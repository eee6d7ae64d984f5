// SPDX-License-Identifier: GPL-3.0-or-later
#include "emoji_figures.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <utility>

#include "emoji_font.h"

namespace ombrevald {

namespace {

constexpr char kEmojiFamily[] = "Noto Color Emoji";
// The colour bitmaps of the emoji font are made for 109 pixels per em: rendered at that size
// they stay sharp, and every picture scales the rendered figure down from there.
constexpr int kEmojiPixelSize = 109;

QFont EmojiFont(int pixel_size) {
  QFont font{QString::fromLatin1(kEmojiFamily)};
  font.setPixelSize(pixel_size);
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

// The one glyph of the emoji font that shows text as a figure of its own, or nothing when the
// font is missing (its family stands in for another), or shows the text as several figures
// (an older font and a newer sequence) or as an empty box.
std::optional<std::pair<QRawFont, quint32>> FigureGlyph(const QFont& font, const QString& text) {
  if (text.toUcs4().size() == 1) {
    // A single character needs no shaping: the font's character map names its glyph.
    QRawFont raw_font = QRawFont::fromFont(font);
    if (raw_font.familyName() != QLatin1String(kEmojiFamily)) return std::nullopt;
    const QList<quint32> glyphs = raw_font.glyphIndexesForString(text);
    if (glyphs.size() != 1 || glyphs.front() == 0) return std::nullopt;
    return std::make_pair(raw_font, glyphs.front());
  }
  // A sequence (joined by zero-width joiners) is one figure only where the font's
  // substitutions make it one: the text is laid out.
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  std::optional<std::pair<QRawFont, quint32>> figure;
  int glyphs = 0;
  const QList<QGlyphRun> runs = layout.glyphRuns();
  for (const QGlyphRun& run : runs) {
    if (run.rawFont().familyName() != QLatin1String(kEmojiFamily)) return std::nullopt;
    for (const quint32 index : run.glyphIndexes()) {
      if (index == 0) return std::nullopt;
      figure.emplace(run.rawFont(), index);
      ++glyphs;
    }
  }
  if (glyphs != 1) return std::nullopt;
  return figure;
}

QImage CropToContent(const QImage& image) {
  const int width = image.width();
  const int height = image.height();
  int left = width;
  int right = -1;
  int top = height;
  int bottom = -1;
  for (int y = 0; y < height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if (qAlpha(line[x]) > 6) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  if (right < 0) return {};
  return image.copy(left, top, right - left + 1, bottom - top + 1);
}

QImage RenderEmoji(QString text) {
  // Qt's font itemizer gives a lone variation selector to another font; the family is named
  // explicitly, so the selector is not needed.
  text.remove(QChar(0xFE0F));
  // A single character is read from the font file itself, which is closed again once the
  // picture is made; Qt's font engine, which would keep the font open for the rest of the
  // run, lays out the sequences and stands in wherever the file cannot be read so.
  const QList<uint> characters = text.toUcs4();
  if (characters.size() == 1) {
    const QImage bitmap = ombrevald::EmojiBitmap(kEmojiFamily, characters.front(), kEmojiPixelSize);
    if (!bitmap.isNull()) return CropToContent(bitmap);
  }
  const auto figure = FigureGlyph(EmojiFont(kEmojiPixelSize), text);
  if (!figure) return {};
  // The colour glyph as the painter would draw it on a transparent square, without laying
  // the text out again: a colour font's glyph image is its colour bitmap at this size.
  const auto& [raw_font, glyph] = *figure;
  const QImage bitmap = raw_font.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing);
  return CropToContent(bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

struct HueSwap {
  qreal from_lo, from_hi;   // hues (degrees) that are changed
  qreal to;                 // the hue they become
  qreal saturation, value;  // factors applied to the changed pixels
};

QImage Restyled(const QImage& source, EmojiLook look) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  HueSwap swap{0, 0, 0, 1, 1};
  switch (look) {
    case EmojiLook::kEmber:
      swap = {55, 175, 18, 1.1, 1.05};
      break;
    case EmojiLook::kEarthRobe:
      swap = {185, 300, 28, 0.55, 0.8};
      break;
    case EmojiLook::kRuby:
      swap = {165, 330, 350, 1.2, 0.95};
      break;
    case EmojiLook::kEmerald:
      swap = {165, 330, 140, 1.1, 0.85};
      break;
    default:
      break;
  }
  const bool grey = look == EmojiLook::kStone || look == EmojiLook::kSteel;
  const QColor base = look == EmojiLook::kStone ? QColor(150, 146, 136) : QColor(160, 172, 190);
  // An emoji has few colours of its own: each is worked out once, then looked up.
  QHash<QRgb, QRgb> done;
  const auto recolour = [&](QRgb px) -> QRgb {
    const int a = qAlpha(px);
    const qreal lum = (0.3 * qRed(px) + 0.59 * qGreen(px) + 0.11 * qBlue(px)) / 255.0;
    if (grey) {
      const qreal v = look == EmojiLook::kStone ? 0.32 + 0.95 * lum : 0.15 + 1.25 * lum;
      return qRgba(std::clamp(static_cast<int>(base.red() * v), 0, 255),
                   std::clamp(static_cast<int>(base.green() * v), 0, 255),
                   std::clamp(static_cast<int>(base.blue() * v), 0, 255), a);
    }
    QColor c = QColor::fromRgb(px);
    float h = 0, s = 0, v = 0;
    c.getHsvF(&h, &s, &v);
    const qreal deg = h * 360.0;
    if (h < 0 || s < 0.18 || deg < swap.from_lo || deg > swap.from_hi) return px;
    c = QColor::fromHsvF(swap.to / 360.0, std::min(1.0, s * swap.saturation),
                         std::min(1.0, v * swap.value));
    return qRgba(c.red(), c.green(), c.blue(), a);
  };
  const int width = image.width();
  const int height = image.height();
  for (int y = 0; y < height; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const QRgb px = line[x];
      if (qAlpha(px) == 0) continue;
      auto found = done.constFind(px);
      if (found == done.constEnd()) found = done.insert(px, recolour(px));
      line[x] = *found;
    }
  }
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The emoji images of the pictures being made; dropped once they are made.
QHash<QString, QImage>& EmojiCache() {
  thread_local QHash<QString, QImage> cache;
  return cache;
}

QRectF Fit(const QSizeF& size, const QRectF& box, Qt::Alignment align) {
  const qreal s = std::min(box.width() / size.width(), box.height() / size.height());
  const QSizeF fitted = size * s;
  qreal x = box.center().x() - fitted.width() / 2;
  if (align & Qt::AlignLeft) x = box.left();
  if (align & Qt::AlignRight) x = box.right() - fitted.width();
  qreal y = box.center().y() - fitted.height() / 2;
  if (align & Qt::AlignTop) y = box.top();
  if (align & Qt::AlignBottom) y = box.bottom() - fitted.height();
  return QRectF(QPointF(x, y), fitted);
}

}  // namespace

QImage EmojiImage(const QString& text, EmojiLook look) {
  QHash<QString, QImage>& cache = EmojiCache();
  const QString key = text + QLatin1Char('#') + QString::number(static_cast<int>(look));
  const auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;
  QImage image;
  if (look == EmojiLook::kNatural) {
    image = RenderEmoji(text);
  } else {
    const QImage plain = EmojiImage(text, EmojiLook::kNatural);
    if (!plain.isNull()) image = Restyled(plain, look);
  }
  cache.insert(key, image);
  return image;
}

bool DrawEmoji(QPainter& p, const QString& text, const QRectF& box, Qt::Alignment align,
               EmojiLook look, qreal angle, const std::optional<QRectF>& clip) {
  const QImage image = EmojiImage(text, look);
  if (image.isNull()) return false;
  const QRectF target = Fit(image.size(), box, align);
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (clip) p.setClipRect(*clip, Qt::IntersectClip);
  if (angle != 0) {
    p.translate(target.center());
    p.rotate(angle);
    p.translate(-target.center());
  }
  p.drawImage(target, image);
  p.restore();
  return true;
}

}  // namespace ombrevald

bool DrawEmojiFigure(QPainter& painter, const QString& emoji, const QRectF& box) {
  return ombrevald::DrawEmoji(painter, emoji, box, Qt::AlignCenter, ombrevald::EmojiLook::kNatural,
                              0);
}

void ReleaseEmojiImages() {
  ombrevald::EmojiCache().clear();
  ombrevald::EmojiCache().squeeze();
  ombrevald::CloseEmojiFont();
}
