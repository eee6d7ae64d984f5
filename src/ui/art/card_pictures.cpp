// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_pictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <stdexcept>
#include <string>

#include "card_table.h"
#include "emoji_figures.h"
#include "paint_kit.h"

namespace {

using ombrevald::CardLayer;
using ombrevald::CardRecipe;
using ombrevald::paint_kit::Alpha;
using ombrevald::paint_kit::Ellipse;
using ombrevald::paint_kit::Fill;
using ombrevald::paint_kit::RadialShade;
using ombrevald::paint_kit::RenderImage;
using ombrevald::paint_kit::RoundedRect;

const QRectF kArt(6, 6, 88, 138);  // the framed illustration area of a card

// Draws a card's layers from the table, in order: the backdrop, then the figure and the props
// as the rows list them.
void PaintLayers(QPainter& p, const CardRecipe& card, qreal dpr) {
  const auto picture = [&](const QString& name) {
    p.drawImage(QRectF(0, 0, 100, 150), ombrevald::CardLayerPicture(name, dpr));
  };
  bool emoji_figure = false;
  for (const CardLayer& layer : card.layers) {
    if (layer.emoji.isEmpty()) {
      if (!layer.withEmoji || emoji_figure) picture(layer.picture);
      continue;
    }
    const bool shown = ombrevald::DrawEmoji(p, layer.emoji, layer.box, layer.align, layer.look,
                                            layer.angle, layer.clip);
    if (layer.role == CardLayer::Role::kFigure) emoji_figure = shown;
    // where the font cannot show the figure, a picture of our own stands in for it
    if (!shown && !layer.picture.isEmpty()) picture(layer.picture);
  }
}

// The frame's metal, shaded as if lit from the top left, with a stud at each corner.
void PaintFrame(QPainter& p, const QColor& metal) {
  const QPainterPath frame = RoundedRect(QRectF(0, 0, 100, 150), 3);
  const QPainterPath hole = RoundedRect(kArt, 3);
  QLinearGradient g(0, 0, 100, 150);
  g.setColorAt(0, metal.lighter(160));
  g.setColorAt(0.3, metal);
  g.setColorAt(0.55, metal.lighter(125));
  g.setColorAt(1, metal.darker(190));
  Fill(p, frame.subtracted(hole), g);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(metal.darker(300), 1));
  p.drawRoundedRect(QRectF(0.5, 0.5, 99, 149), 3, 3);
  p.setPen(QPen(Alpha(metal.lighter(190), 170), 0.7));
  p.drawRoundedRect(QRectF(1.6, 1.6, 96.8, 146.8), 2.5, 2.5);
  p.setPen(QPen(metal.darker(280), 1.3));
  p.drawRoundedRect(kArt.adjusted(-0.6, -0.6, 0.6, 0.6), 3, 3);
  for (const QPointF& stud : {QPointF(3.2, 3.2), QPointF(96.8, 3.2), QPointF(3.2, 146.8),
                              QPointF(96.8, 146.8), QPointF(50, 3.1), QPointF(50, 146.9)}) {
    const QRadialGradient shine =
        RadialShade(stud - QPointF(0.6, 0.6), 2.2, metal.lighter(200), metal.darker(200));
    Fill(p, Ellipse(stud, 1.7, 1.7), shine);
  }
}

// Darkens the scene towards its edges.
void Vignette(QPainter& p) {
  QRadialGradient v(kArt.center(), 86);
  v.setColorAt(0.55, QColor(0, 0, 0, 0));
  v.setColorAt(1, QColor(0, 0, 0, 125));
  p.fillRect(kArt, v);
}

}  // namespace

QPixmap RenderCardPicture(int kind, qreal devicePixelRatio) {
  return QPixmap::fromImage(RenderCardImage(kind, devicePixelRatio));
}

QImage RenderCardImage(int kind, qreal devicePixelRatio) {
  const CardRecipe* card = ombrevald::FindCardRecipe(kind);
  if (kind < 0 || kind >= kCardPictureCount || !card) {
    throw std::out_of_range("card picture kind " + std::to_string(kind) + " is outside 0..35");
  }
  return RenderImage(
      100, 150, devicePixelRatio,
      [card, devicePixelRatio](QPainter& p) {
        p.save();
        p.setClipPath(RoundedRect(kArt, 3));
        PaintLayers(p, *card, devicePixelRatio);
        Vignette(p);
        p.restore();
        PaintFrame(p, card->frame);
      },
      Qt::black);
}
