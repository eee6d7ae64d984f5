// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/about_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "game/data/kinds.h"
#include "ui/kit/gallery.h"

namespace ombrevald {

// Builds a dialog whose labels and OK button are laid out once, while its picture and details are
// filled in later. The first show event asks the gallery for the picture. ShowDetails, run by
// FormShow, calls the details function anew and hides its label when there is no text. The gallery
// is held by reference, so it must outlive the box.
TAboutBox::TAboutBox(const TGallery& gallery, QWidget* parent)
    : GameDialog(parent, Escape::Cancels, Place::OverParent), gallery_(gallery) {
  setObjectName("AboutBox");
  setWindowTitle("About");
  auto* picture = new QLabel(this);
  picture_ = picture;
  picture->setObjectName("ProgramIcon");
  // The fixed size keeps the picture's place in the layout while the label still has no pixmap.
  picture->setFixedSize(100, 150);
  picture->setAccessibleName("The Sorcerer in his lair");
  auto* title = new QLabel("<h2>Ombrevald</h2>", this);
  title->setObjectName("ProductName");
  auto* version = new QLabel("Version " OMBREVALD_VERSION, this);
  version->setObjectName("Version");
  auto* text = new QLabel(
      "A fantasy cave-exploration game.<br><br>"
      "Pick a party, walk the six levels of the cave,<br>"
      "face what lives there, and bring your party<br>"
      "back to the surface with its treasure.<br><br>"
      "Free software under the GNU General Public License,<br>"
      "version 3 or later: you may share and change it.",
      this);
  text->setObjectName("Comments");
  details_ = new QLabel(this);
  details_->setObjectName("Details");
  details_->setTextInteractionFlags(Qt::TextSelectableByMouse);  // to copy into a report
  auto* ok = new QPushButton("&OK", this);
  ok->setObjectName("OKButton");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* right = new QVBoxLayout;
  right->addWidget(title);
  right->addWidget(version);
  right->addSpacing(8);
  right->addWidget(text);
  right->addSpacing(8);
  right->addWidget(details_);
  right->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(picture, 0, Qt::AlignTop);
  top->addSpacing(12);
  top->addLayout(right);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addWidget(ok, 0, Qt::AlignHCenter);
  all->setContentsMargins(16, 16, 16, 12);
  all->setSizeConstraint(QLayout::SetFixedSize);  // follows the length of the details
}

void TAboutBox::showEvent(QShowEvent* event) {
  // The Sorcerer in his lair, rendered when the box first opens rather than at start-up.
  if (picture_->pixmap().isNull()) picture_->setPixmap(gallery_.Picture(kind::Sorcerer));
  GameDialog::showEvent(event);
}

void TAboutBox::ShowDetails() {
  // An unset std::function throws when called, so it is tested first and counts as empty text.
  details_->setText(details ? details() : QString());
  // A hidden label takes no room in the layout, so under the fixed-size constraint the box shrinks
  // when the text is empty and grows again with it.
  details_->setVisible(!details_->text().isEmpty());
}

}  // namespace ombrevald
