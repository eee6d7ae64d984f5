// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences dialog: button hints and the four variables of the next game.
#pragma once

#include <QSpinBox>
#include <array>

#include "game/scores/preferences.h"
#include "ui/kit/game_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QShowEvent;

namespace ombrevald {

class TGallery;

struct Game;

// A spin edit that takes any text of its length while typed: the game says what the text
// stands for, and the text shows that value again once editing is finished.
class TPrefsSpinEd : public QSpinBox {
 public:
  TPrefsSpinEd(PrefsVar var, QWidget* parent);
  PrefsVar Var() const { return var_; }
  // Shows a value, also when the text stood for it without showing it ("" for 5).
  void ShowValue(int value);

 protected:
  QValidator::State validate(QString& text, int& pos) const override;
  int valueFromText(const QString& text) const override;
  void fixup(QString& text) const override;

 private:
  PrefsVar var_;
};

// Execute shows the game's preferences and runs the dialog; 1 OK, 2 closed any other way
// (the window's close box and Escape cancel).
class TPrefsDlg : public GameDialog {
  Q_OBJECT

 public:
  TPrefsDlg(Game& game, const TGallery& gallery, QWidget* parent = nullptr);

 protected:
  void FormShow() override { ShowModel(); }
  void showEvent(QShowEvent* event) override;

 private:
  void ShowModel();
  void EdChange(TPrefsSpinEd* ed, const QString& text);
  void EdFinished(TPrefsSpinEd* ed);

  Game& game_;
  const TGallery& gallery_;
  QGroupBox* dimensionsGB_ = nullptr;
  std::array<TPrefsSpinEd*, 4> eds_{};  // HeightEd, WidthEd, StairsEd, MoraleEd
  QCheckBox* hintsCB_ = nullptr;
  QPushButton* restoreBtn_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* helpBtn_ = nullptr;
};

}  // namespace ombrevald
