#include "ui/app/gallery.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QScreen>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

namespace ombrevald {

namespace {
TGallery* instance = nullptr;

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

// The pictures a thread of their own makes while the windows are built. Each is taken out
// by the first window to ask for it, which waits while it is still being made.
struct TGallery::Ahead {
  template <typename Key>
  using Made = std::map<Key, std::optional<QImage>>;  // empty while still being made

  std::mutex mutex;
  std::condition_variable madeOne;
  Made<std::pair<int, qreal>> cards;
  Made<std::pair<Attribute, qreal>> icons;
  bool started = false;
  int taken = 0;  // pictures the windows took from the thread
  std::thread maker;

  ~Ahead() { Finish(); }

  void Finish() {
    if (maker.joinable()) maker.join();
  }

  // The picture for key: the one made ahead, once it is made, or else one make makes now.
  template <typename Key, typename Make>
  QPixmap TakeOrMake(Made<Key>& made, const Key& key, const Make& make) {
    if (std::optional<QImage> image = Take(made, key)) {
      QPixmap picture = QPixmap::fromImage(*std::move(image));
      ++taken;
      FinishWhenAllTaken();
      return picture;
    }
    QPixmap picture = make();
    ReleaseEmojiImages();
    return picture;
  }

  // The picture made ahead for key, once made; nothing when it was not asked for ahead.
  template <typename Key>
  std::optional<QImage> Take(Made<Key>& made, const Key& key) {
    std::unique_lock lock(mutex);
    const auto it = made.find(key);
    if (it == made.end()) return std::nullopt;
    madeOne.wait(lock, [&] { return it->second.has_value(); });
    std::optional<QImage> image = std::move(it->second);
    made.erase(it);
    return image;
  }

  // Once the last picture made ahead is taken, the thread is done: what it used (the emoji
  // font's tables, the pictures' scraps, its own heap) goes back to the system instead of
  // staying with the program for the run.
  void FinishWhenAllTaken() {
    {
      std::lock_guard lock(mutex);
      if (!cards.empty() || !icons.empty()) return;
    }
    Finish();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
  }

  template <typename Key>
  void Put(Made<Key>& made, const Key& key, QImage image) {
    {
      std::lock_guard lock(mutex);
      made[key] = std::move(image);
    }
    madeOne.notify_all();
  }
};

TGallery::TGallery(QWidget* parent) : QWidget(parent), ahead_(std::make_unique<Ahead>()) {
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
  if (made)
    it->second =
        ahead_->TakeOrMake(ahead_->cards, it->first, [&] { return RenderCardPicture(kind, dpr); });
  return it->second;
}

const QPixmap& TGallery::Icon(Attribute a) const {
  return Icon(a, ScreenRatio());
}

const QPixmap& TGallery::Icon(Attribute a, qreal dpr) const {
  auto [it, made] = icons_.try_emplace({a, dpr});
  if (made)
    it->second =
        ahead_->TakeOrMake(ahead_->icons, it->first, [&] { return RenderAttributeIcon(a, dpr); });
  return it->second;
}

int TGallery::PicturesTakenFromAhead() const {
  return ahead_->taken;
}

void TGallery::FinishMakingAhead() {
  ahead_->Finish();
}

void TGallery::MakeAhead(const std::vector<int>& cards, const std::vector<Attribute>& icons) {
  if (ahead_->started) return;  // once, for the first windows
  ahead_->started = true;
  // The one gallery is never destroyed: its thread is waited for when the application ends.
  static const bool joinedAtExit = [] {
    qAddPostRoutine([] {
      if (instance) instance->FinishMakingAhead();
    });
    return true;
  }();
  (void)joinedAtExit;
  const qreal dpr = ScreenRatio();
  std::vector<std::pair<Attribute, qreal>> iconKeys;
  std::vector<std::pair<int, qreal>> cardKeys;
  // Icons first: the main window shows one as it is built, the picker the rest.
  for (const Attribute a : icons)
    if (!icons_.count({a, dpr}) && !ahead_->icons.count({a, dpr})) {
      ahead_->icons[{a, dpr}];
      iconKeys.emplace_back(a, dpr);
    }
  for (const int kind : cards)
    if (kind >= 0 && kind < kCardPictureCount && !cards_.count({kind, dpr}) &&
        !ahead_->cards.count({kind, dpr})) {
      ahead_->cards[{kind, dpr}];
      cardKeys.emplace_back(kind, dpr);
    }
  ahead_->maker = std::thread([ahead = ahead_.get(), iconKeys, cardKeys] {
    for (const auto& key : iconKeys) {
      QImage image = RenderAttributeImage(key.first, key.second);
      ReleaseEmojiImages();
      ahead->Put(ahead->icons, key, std::move(image));
    }
    for (const auto& key : cardKeys) {
      QImage image = RenderCardImage(key.first, key.second);
      ReleaseEmojiImages();
      ahead->Put(ahead->cards, key, std::move(image));
    }
  });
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

TGallery& TGallery::Instance() {
  if (!instance) new TGallery();  // lives until the program ends
  return *instance;
}

}  // namespace ombrevald
