// The about box: the game's title and version with a picture.
#pragma once

#include <QDialog>

namespace ombrevald {

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);
  int Execute() { return exec(); }
  void CloseWith(int result) { done(result); }
};

}  // namespace ombrevald
