// The store of the game's pictures, rendered once at start-up: the 36 card pictures,
// the attribute icons, the button glyphs and the map pictures.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <map>

#include "ui/art/card_pictures.h"
#include "ui/art/icons.h"
#include "ui/art/map_pictures.h"

namespace ombrevald {

class TGallery : public QWidget {
  Q_OBJECT

 public:
  explicit TGallery(QWidget* parent = nullptr);

  // The card picture of a kind (0..35).
  const QPixmap& Picture(int kind) const;
  const QPixmap& Icon(Attribute a) const;
  QIcon GlyphIcon(Glyph g) const;
  const MapPictures& Map() const { return map_; }

  // The one gallery of the program.
  static TGallery& Instance();

 private:
  std::array<QPixmap, kCardPictureCount> cards_;
  std::map<Attribute, QPixmap> icons_;
  std::map<Glyph, QIcon> glyphs_;
  MapPictures map_;
};

}  // namespace ombrevald
