// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pick/name_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "game/game.h"
#include "game/pick/rename.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gallery.h"
#include "ui/kit/widget_kit.h"

namespace ombrevald {

TNameDlg::TNameDlg(Game& game, const TGallery& gallery, QWidget* parent)
    : GameDialog(parent, Escape::Cancels), game_(game), gallery_(gallery) {
  setObjectName("NameDlg");
  setWindowTitle("Change name");
  setFont(SansFont(13));
  // Wide enough for the longest old name a member can have.
  const int nameWidth = QFontMetrics(font()).horizontalAdvance(QString(kNameChars, 'W') + ":") + 4;
  const int width = std::max(270, 108 + nameWidth + 12);
  const int shift = (width - 270) / 2;  // the buttons stay in the middle
  setFixedSize(width, 116);

  Label1 = new QLabel("New name for", this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(12, 14, 96, 17);

  OldnameLb = new QLabel(this);
  OldnameLb->setObjectName("OldnameLb");
  OldnameLb->setGeometry(108, 14, width - 120, 17);

  NameEd = new QLineEdit(this);
  KeepAltChordsOut(NameEd);
  NameEd->setObjectName("NameEd");
  NameEd->setGeometry(12, 40, width - 24, 24);
  // The model keeps the name to 16 characters and refuses what would pass them; the
  // edit's own limit would count UTF-16 units instead.
  connect(NameEd, &QLineEdit::textChanged, this, &TNameDlg::NameEdChange);

  OKBtn = new QPushButton(gallery_.GlyphIcon(Glyph::Ok), "&OK", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setGeometry(44 + shift, 76, 86, 28);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, [this] { CloseWith(mrOk); });

  CancelBtn = new QPushButton(gallery_.GlyphIcon(Glyph::Cancel), "Cancel", this);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setGeometry(140 + shift, 76, 86, 28);
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CloseWith(mrCancel); });
}

void TNameDlg::FormShow() {
  const NameDlgModel& m = game_.Renamer;
  OldnameLb->setText(QString::fromStdString(m.OldnameLb));
  NameEd->setText(QString::fromStdString(m.NameEd));
}

void TNameDlg::showEvent(QShowEvent* event) {
  GameDialog::showEvent(event);
  NameEd->setFocus();
}

void TNameDlg::NameEdChange(const QString& text) {
  ombrevald::NameEdChange(game_, text.toStdString());
  const QString kept = QString::fromStdString(game_.Renamer.NameEd);
  if (kept != text) {
    // What the field refused never reached it: the cursor stays after what was kept.
    const auto cursor = NameEd->cursorPosition() - (text.size() - kept.size());
    NameEd->setText(kept);
    NameEd->setCursorPosition(static_cast<int>(std::clamp<qsizetype>(cursor, 0, kept.size())));
  }
}

}  // namespace ombrevald
