// SPDX-License-Identifier: GPL-3.0-or-later
// The store of the game's pictures: the 36 card pictures, the attribute icons, the button
// glyphs and the map pictures. Each picture is rendered the first time a window asks for it
// (or ahead, when asked to), at the device-pixel ratio it is shown at, and kept for as long
// as the store lives; a button glyph waits until its button is first drawn.
#pragma once

#include <QFuture>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QThreadPool>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ui/art/card_pictures.h"
#include "ui/art/icons.h"
#include "ui/art/map_pictures.h"

namespace ombrevald {

// An icon that make makes the first time the icon is drawn or measured. size, when given, is
// the size of the made icon's picture at ratio 1 (an icon of pictures, never enlarged), so
// that measuring it makes nothing; without it the icon is made when measured.
QIcon DeferredIcon(std::function<QIcon()> make, std::optional<QSize> size = std::nullopt);

// Owned by the program and handed to every window that draws a picture; each window, test
// and tool that makes its own starts from an empty store.
class TGallery {
 public:
  TGallery();
  // Waits for the pictures still being made ahead.
  ~TGallery();
  TGallery(const TGallery&) = delete;
  TGallery& operator=(const TGallery&) = delete;

  // The card picture of a kind (0..35), for the primary screen or for a device-pixel ratio.
  const QPixmap& Picture(int kind) const;
  const QPixmap& Picture(int kind, qreal dpr) const;
  const QPixmap& Icon(Attribute a) const;
  const QPixmap& Icon(Attribute a, qreal dpr) const;
  // A button glyph: the icon is handed out at once; its picture for each size and
  // device-pixel ratio is rendered when it is first drawn there.
  QIcon GlyphIcon(Glyph g) const;
  // The map pictures at the actual cell size for the primary screen, or for a cell size
  // and a device-pixel ratio. The sets of a few sizes are kept; a reference to one stays
  // good until pictures of another size are asked for.
  const MapPictures& Map() const;
  const MapPictures& Map(int cell, qreal dpr) const;
  // True when the map picture covers its whole rectangle with opaque pixels, so that nothing
  // under it needs painting.
  bool Opaque(const QPixmap& mapPicture) const;
  // Whether the map pictures for that cell size and device-pixel ratio are made and kept.
  bool HoldsMap(int cell, qreal dpr) const { return maps_.count({cell, dpr}) > 0; }

  // Starts making these pictures, for the primary screen, on a worker thread, so that they are
  // ready when a window first shows them: the first windows' while the windows are built, a
  // meeting's while the exchange dialog is readied. A window that asks for one of them sooner waits
  // for it. Pictures made or being made are not made again.
  void MakeAhead(const std::vector<int>& cards, const std::vector<Attribute>& icons) const;
  // Starts making every card picture not yet made or asked for, on the worker, each after
  // the pictures asked for by MakeAhead, before or after.
  void MakeEveryCardAhead() const;
  // Waits until the pictures asked for ahead are made.
  void FinishMakingAhead() const;
  // Whether pictures asked for ahead are still being made.
  bool MakingAhead() const { return worker_.activeThreadCount() > 0; }
  // How many pictures the windows have taken from those made ahead.
  int PicturesTakenFromAhead() const { return taken_; }
  // How many card pictures have been rendered so far (all device-pixel ratios).
  int CardPicturesMade() const { return static_cast<int>(cards_.size()); }

 private:
  // Starts making one card picture on the worker, at that priority, unless it is made or
  // being made.
  void MakeCardAhead(int kind, qreal dpr, int priority) const;
  using CardKey = std::pair<int, qreal>;
  using IconKey = std::pair<Attribute, qreal>;
  qreal ScreenRatio() const;
  // The picture made ahead for key, once made; a null pixmap when it was not asked for.
  template <typename Key>
  QPixmap TakeAhead(std::map<Key, QFuture<QImage>>& ahead, const Key& key) const;
  mutable std::map<CardKey, QPixmap> cards_;
  mutable std::map<IconKey, QPixmap> icons_;
  mutable std::map<CardKey, QFuture<QImage>> cardsAhead_;
  mutable std::map<IconKey, QFuture<QImage>> iconsAhead_;
  mutable int taken_ = 0;
  // One thread, which makes one picture after another: it holds the emoji font and a heap of
  // its own only once, however many pictures it makes.
  mutable QThreadPool worker_;
  mutable std::map<Glyph, QIcon> glyphs_;
  mutable std::map<std::pair<int, qreal>, std::unique_ptr<MapPictures>> maps_;
  mutable std::map<qint64, bool> opaque_;  // by pixmap cache key
};

}  // namespace ombrevald
