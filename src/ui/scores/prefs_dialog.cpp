// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scores/prefs_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "game/game.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gallery.h"
#include "ui/kit/widget_kit.h"

namespace ombrevald {

namespace {

QLabel* MakeLabel(const char* name, const QString& text, QRect geometry, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setFont(SansFont(13));
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(pal);
  return label;
}

// The platform's fonts run wider than the ones this dialog was drawn for: a control whose
// text needs more room than designed grows away from its aligned edge instead of clipping.
void GrowToTheLeft(QWidget* w) {
  QRect r = w->geometry();
  const int need = w->sizeHint().width();
  if (need > r.width()) {
    r.setLeft(std::max(0, r.right() + 1 - need));
    w->setGeometry(r);
  }
}

void GrowToTheRight(QWidget* w, int rightLimit) {
  QRect r = w->geometry();
  const int need = w->sizeHint().width();
  if (need <= r.width()) return;
  r.setWidth(need);
  if (r.right() > rightLimit) r.moveRight(rightLimit);
  w->setGeometry(r);
}

}  // namespace

TPrefsSpinEd::TPrefsSpinEd(PrefsVar var, QWidget* parent) : QSpinBox(parent), var_(var) {
  const SpinBounds& b = BoundsOf(var);
  setRange(b.Min, b.Max);
  setSingleStep(b.Step);
  setValue(b.Default);
  lineEdit()->setMaxLength(b.MaxChars);
  KeepAltChordsOut(this);
  // A value beyond a bound becomes the bound once editing is finished.
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State TPrefsSpinEd::validate(QString& text, int&) const {
  // Digits only, as many as the field holds; an empty field stands while it is typed, and
  // what a number stands for (a bound when it lies beyond one) is the game's to say.
  if (text.size() > BoundsOf(var_).MaxChars) return QValidator::Invalid;
  for (const QChar c : text)
    if (c < '0' || c > '9') return QValidator::Invalid;
  return QValidator::Acceptable;
}

int TPrefsSpinEd::valueFromText(const QString& text) const {
  return SpinEditValue(text.toStdString(), BoundsOf(var_));
}

void TPrefsSpinEd::fixup(QString& text) const {
  text = textFromValue(valueFromText(text));
}

void TPrefsSpinEd::ShowValue(int value) {
  setValue(value);
  lineEdit()->setText(textFromValue(this->value()));
}

TPrefsDlg::TPrefsDlg(Game& game, const TGallery& gallery, QWidget* parent)
    : GameDialog(parent, Escape::Cancels), game_(game), gallery_(gallery) {
  setObjectName("PrefsDlg");
  setWindowTitle("Preferences");
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  setFont(SansFont(17));
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  setFixedSize(363, 318);

  dimensionsGB_ = new QGroupBox("Variables", this);
  dimensionsGB_->setObjectName("DimensionsGB");
  dimensionsGB_->setGeometry(16, 8, 209, 305);

  QLabel* note = MakeLabel("NoteLbl", "Changes take effect in the next game.", {8, 24, 193, 41},
                           dimensionsGB_);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  note->setWordWrap(true);

  QLabel* heightLb = MakeLabel("Label1", "Map height", {47, 78, 66, 16}, dimensionsGB_);
  GrowToTheLeft(heightLb);
  QLabel* widthLb = MakeLabel("Label2", "Map width", {53, 121, 60, 16}, dimensionsGB_);
  GrowToTheLeft(widthLb);
  QLabel* stairsLb = MakeLabel("Label4", "Frequency of stairs", {21, 160, 92, 40}, dimensionsGB_);
  stairsLb->setWordWrap(true);
  QLabel* moraleLb = MakeLabel("Label5", "Starting morale", {21, 212, 92, 21}, dimensionsGB_);
  GrowToTheLeft(moraleLb);

  struct SpinDesign {
    PrefsVar var;
    const char* name;
    int top;
    QLabel* label;
  };
  const SpinDesign spins[] = {{PrefsVar::Height, "HeightEd", 73, heightLb},
                              {PrefsVar::Width, "WidthEd", 117, widthLb},
                              {PrefsVar::Stairs, "StairsEd", 161, stairsLb},
                              {PrefsVar::Morale, "MoraleEd", 204, moraleLb}};
  for (std::size_t i = 0; i < eds_.size(); ++i) {
    auto* ed = new TPrefsSpinEd(spins[i].var, dimensionsGB_);
    ed->setObjectName(spins[i].name);
    // A screen reader names each number by the label beside it.
    spins[i].label->setBuddy(ed);
    ed->setAccessibleName(spins[i].label->text());
    ed->setGeometry(128, spins[i].top, 49, 31);
    connect(ed, &QSpinBox::textChanged, this, [this, ed](const QString& t) { EdChange(ed, t); });
    connect(ed, &QSpinBox::editingFinished, this, [this, ed] { EdFinished(ed); });
    eds_[i] = ed;
  }
  // All four as wide as the widest needs to show its largest value.
  int spinWidth = 49;
  for (TPrefsSpinEd* ed : eds_) spinWidth = std::max(spinWidth, ed->sizeHint().width());
  for (TPrefsSpinEd* ed : eds_) ed->resize(spinWidth, ed->height());

  restoreBtn_ =
      new QPushButton(gallery_.GlyphIcon(Glyph::Defaults), "&Restore defaults", dimensionsGB_);
  restoreBtn_->setObjectName("RestoreBtn");
  restoreBtn_->setGeometry(28, 245, 153, 50);
  // Its picture and caption keep a margin inside the button: it widens about its middle
  // as far as the group box allows.
  {
    const int need = restoreBtn_->sizeHint().width() + 12;
    const int wide = std::min(std::max(153, need), dimensionsGB_->width() - 16);
    restoreBtn_->setGeometry((dimensionsGB_->width() - wide) / 2, 245, wide, 50);
  }
  restoreBtn_->setAutoDefault(false);
  connect(restoreBtn_, &QPushButton::clicked, this, [this] {
    RestoreBtnClick(game_);
    ShowModel();
  });

  hintsCB_ = new QCheckBox("&Button hints", this);
  hintsCB_->setObjectName("HintsCB");
  hintsCB_->setGeometry(248, 56, 113, 17);
  hintsCB_->setChecked(true);
  // Its caption ends where the buttons below end, clear of the dialog's border.
  GrowToTheRight(hintsCB_, 240 + 112 - 1);
  connect(hintsCB_, &QCheckBox::toggled, this, [this](bool on) { HintsCBClick(game_, on); });

  okBtn_ = new QPushButton(gallery_.GlyphIcon(Glyph::Ok), "&OK", this);
  okBtn_->setObjectName("OKBtn");
  okBtn_->setGeometry(240, 230, 112, 50);
  okBtn_->setFont(SansFont(17, true));
  okBtn_->setDefault(true);
  connect(okBtn_, &QPushButton::clicked, this, [this] { CloseWith(mrOk); });

  helpBtn_ = new QPushButton(gallery_.GlyphIcon(Glyph::Help), "&Help", this);
  helpBtn_->setObjectName("PrefHelpBtn");
  helpBtn_->setGeometry(240, 136, 112, 50);
  helpBtn_->setAutoDefault(false);
  connect(helpBtn_, &QPushButton::clicked, this, [this] { PrefHelpBtnClick(game_); });
  // The variables top to bottom, then the column on the right.
  SetTabChain({eds_[0], eds_[1], eds_[2], eds_[3], restoreBtn_, hintsCB_, helpBtn_, okBtn_});

  // The dialog is created once, at start-up: its starting state comes from cave.ini.
  PrefsFormCreate(game_);
  ShowModel();
}

void TPrefsDlg::showEvent(QShowEvent* event) {
  GameDialog::showEvent(event);
  okBtn_->setFocus();
}

void TPrefsDlg::ShowModel() {
  const PrefsModel& p = game_.Prefs;
  {
    const QSignalBlocker block(hintsCB_);
    hintsCB_->setChecked(p.Hints);
  }
  for (TPrefsSpinEd* ed : eds_) {
    const QSignalBlocker block(ed);
    ed->ShowValue(PrefsValue(p, ed->Var()));
  }
}

void TPrefsDlg::EdChange(TPrefsSpinEd* ed, const QString& text) {
  PrefsEdChange(game_, ed->Var(), text.toStdString());
}

void TPrefsDlg::EdFinished(TPrefsSpinEd* ed) {
  // The text shows what it stood for: a typed 45 becomes 30, an empty text the lower bound.
  const QSignalBlocker block(ed);
  ed->ShowValue(PrefsValue(game_.Prefs, ed->Var()));
}

}  // namespace ombrevald
