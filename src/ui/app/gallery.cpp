#include "ui/app/gallery.h"

#include <QGuiApplication>
#include <QScreen>
#include <stdexcept>

namespace ombrevald {

namespace {
TGallery* instance = nullptr;
}

TGallery::TGallery(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Gallery");
  setObjectName("Gallery");
  qreal dpr = 1.0;
  if (QScreen* s = QGuiApplication::primaryScreen()) dpr = s->devicePixelRatio();
  for (int k = 0; k < kCardPictureCount; ++k)
    cards_[static_cast<std::size_t>(k)] = RenderCardPicture(k, dpr);
  for (Attribute a : {Attribute::Strength, Attribute::Magic, Attribute::Charisma,
                      Attribute::Capacity, Attribute::Points})
    icons_[a] = RenderAttributeIcon(a, dpr);
  map_ = RenderMapPictures(dpr);
  if (!instance) instance = this;
}

const QPixmap& TGallery::Picture(int kind) const {
  if (kind < 0 || kind >= kCardPictureCount)
    throw std::logic_error("Gallery: no picture " + std::to_string(kind));
  return cards_[static_cast<std::size_t>(kind)];
}

const QPixmap& TGallery::Icon(Attribute a) const {
  return icons_.at(a);
}

QIcon TGallery::GlyphIcon(Glyph g) const {
  auto it = glyphs_.find(g);
  if (it != glyphs_.end()) return it->second;
  return const_cast<TGallery*>(this)->glyphs_[g] = RenderGlyph(g);
}

TGallery& TGallery::Instance() {
  if (!instance) instance = new TGallery();  // lives until the program ends
  return *instance;
}

}  // namespace ombrevald
