#include "ui/app/gallery.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <stdexcept>

namespace ombrevald {

namespace {
TGallery* instance = nullptr;

// A picture with no transparent pixel is kept without alpha, so that drawing it is a copy.
QPixmap WithoutAlphaWhenOpaque(const QPixmap& picture, bool* opaque) {
  const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) != 255) {
        *opaque = false;
        return picture;
      }
    }
  }
  *opaque = true;
  QImage solid = image.convertToFormat(QImage::Format_RGB32);
  solid.setDevicePixelRatio(picture.devicePixelRatio());
  return QPixmap::fromImage(solid);
}
}  // namespace

TGallery::TGallery(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Gallery");
  setObjectName("Gallery");
  if (!instance) instance = this;
}

TGallery::~TGallery() {
  if (instance == this) instance = nullptr;
}

qreal TGallery::ScreenRatio() const {
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->devicePixelRatio();
  return 1.0;
}

const QPixmap& TGallery::Picture(int kind) const {
  return Picture(kind, ScreenRatio());
}

const QPixmap& TGallery::Picture(int kind, qreal dpr) const {
  if (kind < 0 || kind >= kCardPictureCount)
    throw std::logic_error("Gallery: no picture " + std::to_string(kind));
  auto [it, made] = cards_.try_emplace({kind, dpr});
  if (made) {
    it->second = RenderCardPicture(kind, dpr);
    ReleaseEmojiImages();
  }
  return it->second;
}

const QPixmap& TGallery::Icon(Attribute a) const {
  return Icon(a, ScreenRatio());
}

const QPixmap& TGallery::Icon(Attribute a, qreal dpr) const {
  auto [it, made] = icons_.try_emplace({a, dpr});
  if (made) {
    it->second = RenderAttributeIcon(a, dpr);
    ReleaseEmojiImages();
  }
  return it->second;
}

QIcon TGallery::GlyphIcon(Glyph g) const {
  auto [it, made] = glyphs_.try_emplace(g);
  if (made) {
    it->second = RenderGlyph(g);
    ReleaseEmojiImages();
  }
  return it->second;
}

const MapPictures& TGallery::Map() const {
  if (!map_) {
    map_ = std::make_unique<MapPictures>(RenderMapPictures(ScreenRatio()));
    for (QPixmap* floor : {&map_->ChamberBM, &map_->CorridorBM, &map_->ThroneBM, &map_->TrapBM}) {
      bool opaque = false;
      *floor = WithoutAlphaWhenOpaque(*floor, &opaque);
      opaque_[floor->cacheKey()] = opaque;
    }
  }
  return *map_;
}

bool TGallery::Opaque(const QPixmap& mapPicture) const {
  const auto it = opaque_.find(mapPicture.cacheKey());
  return it != opaque_.end() && it->second;
}

TGallery& TGallery::Instance() {
  if (!instance) new TGallery();  // lives until the program ends
  return *instance;
}

}  // namespace ombrevald
