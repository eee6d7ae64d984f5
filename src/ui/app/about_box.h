// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: the game's title and version with a picture, the seed of the running
// game and where cave.ini is.
#pragma once

#include <functional>

#include "ui/kit/game_dialog.h"

class QLabel;

namespace ombrevald {

class TGallery;

class TAboutBox : public GameDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(const TGallery& gallery, QWidget* parent = nullptr);
  // Read each time the box opens: the running game's seed and the settings file.
  std::function<QString()> details;
  void ShowDetails();

 protected:
  void FormShow() override { ShowDetails(); }
  void showEvent(QShowEvent* event) override;

 private:
  const TGallery& gallery_;
  QLabel* picture_ = nullptr;
  QLabel* details_ = nullptr;
};

}  // namespace ombrevald
