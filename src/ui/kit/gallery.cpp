// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/gallery.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QtConcurrent/QtConcurrent>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace ombrevald {

namespace {

// An icon made the first time it is drawn or measured, so that the buttons of a dialog not
// yet shown cost nothing. Every copy of the QIcon shares the engine, so the icon is made
// once; from then on each call goes to the made icon.
class DeferredIconEngine : public QIconEngine {
 public:
  // make makes the icon; size, when given, is the size of its picture at ratio 1, which
  // answers how large the icon is drawn without making it.
  DeferredIconEngine(std::function<QIcon()> make, std::optional<QSize> size)
      : make_(std::move(make)), size_(size) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    if (!size_) {
      Made().paint(painter, rect, Qt::AlignCenter, mode, state);
      return;
    }
    // As an icon of pictures paints: its picture for the device's pixels, fitted into rect.
    const QPaintDevice* device = painter->device();
    const qreal dpr = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, scaledPixmap(rect.size() * dpr, mode, state, dpr));
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    if (!size_) return Made().actualSize(size, mode, state);
    // The picture at ratio 1, fitted into size and never enlarged, as an icon of pictures
    // measures.
    QSize actual = *size_;
    if (actual.width() > size.width() || actual.height() > size.height())
      actual.scale(size, Qt::KeepAspectRatio);
    return actual;
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    // The size is in device pixels already: ratio 1 asks the made icon for exactly it.
    return Made().pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    // The made icon is asked for the logical size at this scale, which it multiplies back
    // to exactly this size in device pixels.
    if (!(scale > 1.0)) return pixmap(size, mode, state);
    return Made().pixmap(size / scale, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Made().availableSizes(mode, state);
  }
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Made() {
    if (icon_.isNull()) icon_ = make_();
    return icon_;
  }
  std::function<QIcon()> make_;
  std::optional<QSize> size_;
  QIcon icon_;
};

// A picture with no transparent pixel is kept without alpha, so that drawing it is a copy.
QPixmap WithoutAlphaWhenOpaque(const QPixmap& picture, bool* opaque) {
  const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int width = image.width();
  const int height = image.height();
  for (int y = 0; y < height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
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

TGallery::TGallery() {
  worker_.setMaxThreadCount(1);
}

TGallery::~TGallery() {
  // Nothing may go on painting for the windows once the store is gone.
  worker_.waitForDone();
}

qreal TGallery::ScreenRatio() const {
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->devicePixelRatio();
  return 1.0;
}

template <typename Key>
QPixmap TGallery::TakeAhead(std::map<Key, QFuture<QImage>>& ahead, const Key& key) const {
  const auto it = ahead.find(key);
  if (it == ahead.end()) return {};
  QPixmap picture = QPixmap::fromImage(it->second.result());
  ahead.erase(it);
  ++taken_;
  return picture;
}

const QPixmap& TGallery::Picture(int kind) const {
  return Picture(kind, ScreenRatio());
}

const QPixmap& TGallery::Picture(int kind, qreal dpr) const {
  if (kind < 0 || kind >= kCardPictureCount)
    throw std::logic_error("Gallery: no picture " + std::to_string(kind));
  auto [it, made] = cards_.try_emplace({kind, dpr});
  if (made) {
    it->second = TakeAhead(cardsAhead_, it->first);
    if (it->second.isNull()) {
      it->second = RenderCardPicture(kind, dpr);
      ReleaseEmojiImages();
    }
  }
  return it->second;
}

const QPixmap& TGallery::Icon(Attribute a) const {
  return Icon(a, ScreenRatio());
}

const QPixmap& TGallery::Icon(Attribute a, qreal dpr) const {
  auto [it, made] = icons_.try_emplace({a, dpr});
  if (made) {
    it->second = TakeAhead(iconsAhead_, it->first);
    if (it->second.isNull()) {
      it->second = RenderAttributeIcon(a, dpr);
      ReleaseEmojiImages();
    }
  }
  return it->second;
}

void TGallery::FinishMakingAhead() const {
  for (auto& [key, future] : cardsAhead_) future.waitForFinished();
  for (auto& [key, future] : iconsAhead_) future.waitForFinished();
}

void TGallery::MakeAhead(const std::vector<int>& cards, const std::vector<Attribute>& icons) const {
  const qreal dpr = ScreenRatio();
  // Each picture is a task of its own for the worker, which closes the emoji font and drops
  // its figures once the picture is made, so that nothing of them stays with the program. Icons
  // first: the main window shows one as it is built.
  for (const Attribute a : icons)
    if (!icons_.count({a, dpr}) && !iconsAhead_.count({a, dpr}))
      iconsAhead_[{a, dpr}] = QtConcurrent::run(&worker_, [a, dpr] {
        const QImage image = RenderAttributeImage(a, dpr);
        ReleaseEmojiImages();
        // A copy of its pixels: the image painted keeps the painter's engine for as long as
        // it lives, and the window's pixmap shares the pixels handed over.
        return image.copy();
      });
  for (const int kind : cards)
    if (kind >= 0 && kind < kCardPictureCount) MakeCardAhead(kind, dpr, 0);
}

void TGallery::MakeEveryCardAhead() const {
  const qreal dpr = ScreenRatio();
  // After whatever a window asks for ahead, which the worker takes first.
  for (int kind = 0; kind < kCardPictureCount; ++kind) MakeCardAhead(kind, dpr, -1);
}

void TGallery::MakeCardAhead(int kind, qreal dpr, int priority) const {
  if (cards_.count({kind, dpr}) || cardsAhead_.count({kind, dpr})) return;
  cardsAhead_[{kind, dpr}] = QtConcurrent::task([kind, dpr] {
                               QImage image = RenderCardImage(kind, dpr);
                               ReleaseEmojiImages();
                               return image;
                             })
                                 .onThreadPool(worker_)
                                 .withPriority(priority)
                                 .spawn();
}

QIcon TGallery::GlyphIcon(Glyph g) const {
  auto [it, made] = glyphs_.try_emplace(g);
  if (made) {
    it->second = RenderGlyph(g);  // drawn when and at the size it is first shown
  }
  return it->second;
}

const MapPictures& TGallery::Map() const {
  return Map(kCellSize, ScreenRatio());
}

const MapPictures& TGallery::Map(int cell, qreal dpr) const {
  const std::pair<int, qreal> key(cell, dpr);
  auto it = maps_.find(key);
  if (it != maps_.end()) return *it->second;
  // A window resized with a fitting zoom passes through many sizes: keep the actual size
  // and the last few.
  constexpr std::size_t kKeptSizes = 4;
  if (maps_.size() >= kKeptSizes) {
    for (auto old = maps_.begin(); old != maps_.end();) {
      if (old->first.first == kCellSize) {
        ++old;
        continue;
      }
      for (const QPixmap* floor : {&old->second->ChamberBM, &old->second->CorridorBM,
                                   &old->second->ThroneBM, &old->second->TrapBM})
        opaque_.erase(floor->cacheKey());
      old = maps_.erase(old);
    }
  }
  auto made = std::make_unique<MapPictures>(RenderMapPictures(cell, dpr));
  for (QPixmap* floor : {&made->ChamberBM, &made->CorridorBM, &made->ThroneBM, &made->TrapBM}) {
    bool opaque = false;
    *floor = WithoutAlphaWhenOpaque(*floor, &opaque);
    opaque_[floor->cacheKey()] = opaque;
  }
  return *maps_.emplace(key, std::move(made)).first->second;
}

bool TGallery::Opaque(const QPixmap& mapPicture) const {
  const auto it = opaque_.find(mapPicture.cacheKey());
  return it != opaque_.end() && it->second;
}

QIcon DeferredIcon(std::function<QIcon()> make, std::optional<QSize> size) {
  return QIcon(new DeferredIconEngine(std::move(make), size));
}

}  // namespace ombrevald
