// The store of the game's pictures: the 36 card pictures, the attribute icons, the button
// glyphs and the map pictures. Each picture is rendered the first time a window asks for it,
// at the device-pixel ratio it is shown at, and kept for the rest of the run; a button glyph
// waits until its button is first drawn.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QWidget>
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

class TGallery : public QWidget {
  Q_OBJECT

 public:
  explicit TGallery(QWidget* parent = nullptr);
  ~TGallery() override;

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

  // Starts making these pictures, for the primary screen, on a thread of their own while the
  // windows are built: the first windows' pictures are ready when they are first shown. A
  // window that asks for one of them sooner waits for it. Pictures already made are not
  // made again.
  void MakeAhead(const std::vector<int>& cards, const std::vector<Attribute>& icons);
  // Waits until the pictures asked for ahead are made: the thread must not outlive the
  // windows it paints for. The program waits as it ends; the one gallery also waits when
  // the application ends, should nothing have waited before.
  void FinishMakingAhead();
  // How many pictures the windows have taken from those made ahead.
  int PicturesTakenFromAhead() const;
  // How many card pictures have been rendered so far (all device-pixel ratios).
  int CardPicturesMade() const { return static_cast<int>(cards_.size()); }

  // The one gallery of the program.
  static TGallery& Instance();

 private:
  struct Ahead;  // the pictures being made ahead, and the thread making them
  qreal ScreenRatio() const;
  mutable std::map<std::pair<int, qreal>, QPixmap> cards_;
  mutable std::map<std::pair<Attribute, qreal>, QPixmap> icons_;
  mutable std::map<Glyph, QIcon> glyphs_;
  mutable std::map<std::pair<int, qreal>, std::unique_ptr<MapPictures>> maps_;
  mutable std::map<qint64, bool> opaque_;  // by pixmap cache key
  std::unique_ptr<Ahead> ahead_;
};

}  // namespace ombrevald
