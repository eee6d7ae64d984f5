// The rename dialog: "New name for" the old name, an edit for the new one, OK and Cancel.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace ombrevald {

class TGallery;

struct Game;

class TNameDlg : public QDialog {
  Q_OBJECT

 public:
  TNameDlg(Game& game, const TGallery& gallery, QWidget* parent = nullptr);

  // Shows the old name from the game's rename model, runs the dialog modally and
  // returns 1 (OK) or 2 (cancelled). The model then holds the typed name.
  int Execute();
  void CloseWith(int result);
  // Escape and the window's close box cancel.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void NameEdChange(const QString& text);

  Game& game_;
  const TGallery& gallery_;
  QLabel* Label1;
  QLabel* OldnameLb;
  QLineEdit* NameEd;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

}  // namespace ombrevald
