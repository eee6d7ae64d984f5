// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/qt_frontend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QTreeView>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "ui/app/expedition_keeper.h"
#include "ui/cave/mother_window.h"
#include "ui/kit/game_dialog.h"
#include "ui/kit/whole_file.h"

namespace ombrevald {

namespace {

// A message box that is hidden once answered, and shown again for the next message: a box
// answered by a button would otherwise close its window, which the window system then
// makes and maps anew for the next box, and that costs nearly a frame.
class KeptBox : public QMessageBox {
 public:
  // How far up and left of the middle of its parent a dialog is placed, for the frame it is
  // taken to have: the frame of the shown windows (but skipped) as far as the first whose
  // frame is known, or a usual frame where none is known or the one found is unlikely.
  static QPoint FrameGuess(const QWidget* skipped) {
    int width = 0, height = 0;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (int i = 0; (width == 0 || height == 0) && i < windows.size(); ++i) {
      const QWidget* w = windows.at(i);
      if (w == skipped || !w->isVisible()) continue;
      width = std::max(width, w->geometry().x() - w->x());
      height = std::max(height, w->geometry().y() - w->y());
    }
    if (width == 0 || height == 0 || width >= 10 || height >= 40) return {10, 40};
    return {width, height};
  }

  KeptBox(Icon icon, const QString& text, StandardButtons buttons, QWidget* parent)
      : QMessageBox(icon, QApplication::applicationName(), text, buttons, parent) {
    connect(this, &QMessageBox::buttonClicked, this, [this] { answered_ = true; });
  }

 protected:
  void showEvent(QShowEvent* event) override {
    const QPoint guessed = FrameGuess(nullptr), unframed = FrameGuess(this);
    QMessageBox::showEvent(event);
    // Placed over its parent, a box shown again is taken to have the frame it had, a new one
    // the frame the other windows have, and the window manager puts a new one's window where
    // its frame would be: a box shown again stands where a new box would.
    const QPoint frame = geometry().topLeft() - pos();
    const QPoint shift = guessed - unframed - frame;
    if (!event->spontaneous() && !shift.isNull()) {
      move(pos() + shift);
      setAttribute(Qt::WA_Moved, false);
    }
    if (!event->spontaneous()) TakeTheKeys(*this);
    if (windowHandle() && windowHandle() != watched_) {
      watched_ = windowHandle();
      watched_->installEventFilter(this);
    }
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The close that follows an answer only hides the box; any other close is as ever.
    if (watched == watched_ && event->type() == QEvent::Close && answered_) {
      answered_ = false;
      hide();
      event->ignore();
      return true;
    }
    return QMessageBox::eventFilter(watched, event);
  }

 private:
  QWindow* watched_ = nullptr;
  bool answered_ = false;
};

// A question of the game is answered Yes or No, as a Yes/No box without a Cancel is:
// Escape and the window's close do nothing, so that waving the box away never says No
// ("Play again?" would end the program, "Spare him?" would slay the Sorcerer).
class QuestionBox : public KeptBox {
 public:
  QuestionBox(const QString& text, QMessageBox::StandardButton defaultButton, QWidget* parent)
      : KeptBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, parent) {
    setDefaultButton(defaultButton);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    ShowTitleWhole(*this);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Cancel)) return;
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

void ShowTitleWhole(QMessageBox& box) {
  // Room beside the title for the frame's icon and buttons, which the window manager draws
  // in a bold font of its own.
  constexpr int kTitleBarRoom = 160;
  QFont bold = box.font();
  bold.setBold(true);
  const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(width, 0), grid->rowCount(), 0, 1, grid->columnCount());
}

// A box without an icon keeps no margin for one: its text stands in the middle, as far
// from the right edge as from the left.
void CentreWithoutIcon(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  auto* label = box.findChild<QLabel*>("qt_msgbox_label");
  if (!grid || !label) return;
  const int at = grid->indexOf(label);
  if (at < 0) return;
  label->setAlignment(Qt::AlignCenter);
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(at, &row, &column, &rows, &columns);
  // The indent Qt leaves before the text, mirrored after it.
  int indent = 0;
  for (int c = 0; c < column; ++c)
    if (QLayoutItem* item = grid->itemAtPosition(row, c)) indent += item->sizeHint().width();
  grid->addItem(new QSpacerItem(indent, 1, QSizePolicy::Fixed, QSizePolicy::Fixed), row,
                column + columns);
}

QString MessageText(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  return s;
}

void QtFrontend::RegisterDialog(DialogId id, Runner run, Closer close, Shown shown, Reload reload) {
  dialogs_[id] = {std::move(run), std::move(close), std::move(shown), std::move(reload)};
}

QWidget* QtFrontend::Parent() const {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return main_;
}

void QtFrontend::RefreshWindows() const {
  // What stands behind a message box or a dialog must be current before it opens: the
  // dialogs shown reload what a rule has changed since their last action. Whatever waits to
  // be painted (a moved party, a new score, a reloaded dialog) paints as the box's modal
  // loop starts, right after the box is shown: while the window system maps the box, and
  // before the box is first painted. What has not changed is not painted again.
  for (const auto& [id, dialog] : dialogs_)
    if (dialog.reload && dialog.shown && dialog.shown()) dialog.reload();
}

QtFrontend::~QtFrontend() {
  // A box whose window went has gone with it; one over no window is the frontend's.
  for (auto& [over, box] : boxes_) delete box.data();
}

QMessageBox* QtFrontend::MakeBox(BoxKind kind, const QString& text, QWidget* parent) {
  switch (kind) {
    case kMessage: {
      auto* box = new KeptBox(QMessageBox::NoIcon, text, QMessageBox::Ok, parent);
      CentreWithoutIcon(*box);
      ShowTitleWhole(*box);
      return box;
    }
    case kError: {
      auto* box = new KeptBox(QMessageBox::Critical, text, QMessageBox::Ok, parent);
      ShowTitleWhole(*box);
      return box;
    }
    default:
      return new QuestionBox(text, kind == kQuestion ? QMessageBox::Yes : QMessageBox::No, parent);
  }
}

int QtFrontend::RunBox(BoxKind kind, const std::string& text) {
  RefreshWindows();
  const QString shown = MessageText(text);
  QWidget* parent = Parent();
  QPointer<QMessageBox>& box = boxes_[{kind, parent}];
  if (box && box->isVisible()) {
    // A box asked for while the kept one is up (a nested rule) is a box of its own.
    const std::unique_ptr<QMessageBox> own(MakeBox(kind, shown, parent));
    return own->exec();
  }
  if (!box)
    box = MakeBox(kind, shown, parent);
  else
    box->setText(shown);
  // The keys start on the default answer, wherever the player left them last time.
  QAbstractButton* answer = box->button(kind == kQuestion            ? QMessageBox::Yes
                                        : kind == kQuestionDefaultNo ? QMessageBox::No
                                                                     : QMessageBox::Ok);
  box->setDefaultButton(qobject_cast<QPushButton*>(answer));
  const int result = box->exec();
  // A box left by quitting the program is not left open.
  if (box && box->isVisible()) box->hide();
  return result;
}

void QtFrontend::ShowMessage(const std::string& text) {
  RunBox(kMessage, text);
}

void QtFrontend::ShowError(const std::string& text) {
  RunBox(kError, text);
}

bool QtFrontend::Confirm(const std::string& text) {
  return RunBox(kQuestion, text) == QMessageBox::Yes;
}

bool QtFrontend::ConfirmDefaultNo(const std::string& text) {
  return RunBox(kQuestionDefaultNo, text) == QMessageBox::Yes;
}

int QtFrontend::RunDialog(DialogId dialog) {
  auto it = dialogs_.find(dialog);
  if (it == dialogs_.end()) return mrCancel;
  RefreshWindows();
  const int result = it->second.run();
  // Back on the main window, its keys reach it again.
  if (main_ && !QApplication::activeModalWidget()) main_->activateWindow();
  return result;
}

void QtFrontend::CloseDialog(DialogId dialog, int result) {
  auto it = dialogs_.find(dialog);
  if (it != dialogs_.end() && it->second.close) it->second.close(result);
}

bool QtFrontend::DialogVisible(DialogId dialog) const {
  auto it = dialogs_.find(dialog);
  return it != dialogs_.end() && it->second.shown && it->second.shown();
}

namespace {

// Where the game keeps what the original never reads: a section of its own in cave.ini.
constexpr const char* kOwnSection = "Ombrevald";
constexpr const char* kLastFolderKey = "LastFolder";

// The very first file dialog opens in the player's documents folder.
QString FirstSavedGamesFolder() {
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !docs.isEmpty() && QDir(docs).exists() ? docs : QDir::homePath();
}

// Every column of the file list shows its entries whole (a long name scrolls the list
// sideways instead), in a dialog wide enough for the usual ones.
void ShowColumnsWhole(QFileDialog& dialog) {
  if (auto* list = dialog.findChild<QTreeView*>("treeView")) {
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  }
  QSize size(880, 520);
  if (const QScreen* screen = dialog.screen())
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  dialog.resize(size);
}

std::optional<std::string> RunFileDialog(QWidget* parent, const QString& folder, bool saving) {
  QFileDialog dialog(parent, saving ? "Save as" : "Restore from", folder, kSavedGameFilter);
  dialog.setObjectName(saving ? "SaveDialog" : "OpenDialog");
  // The same dialog on every desktop: its filter ignores case, so *.cav files show.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setDefaultSuffix("cav");
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  ShowColumnsWhole(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace

QString QtFrontend::SavedGamesFolder() const {
  // The folder of the file chosen last, also in an earlier run.
  QString folder = savedGamesDir_;
  if (folder.isEmpty() && settings_)
    folder = QString::fromStdString(settings_->ReadString(kOwnSection, kLastFolderKey, ""));
  return !folder.isEmpty() && QDir(folder).exists() ? folder : FirstSavedGamesFolder();
}

std::optional<std::string> QtFrontend::AskFileName(bool saving) {
  RefreshWindows();
  const auto file = RunFileDialog(Parent(), SavedGamesFolder(), saving);
  if (!file) return std::nullopt;
  // The next dialog opens where this file is. Only a convenience: a cave.ini that cannot
  // be written is told of by the game's own records.
  savedGamesDir_ = QFileInfo(QString::fromStdString(*file)).absolutePath();
  if (settings_) settings_->WriteString(kOwnSection, kLastFolderKey, savedGamesDir_.toStdString());
  return QDir::toNativeSeparators(QString::fromStdString(*file)).toStdString();
}

std::optional<std::string> QtFrontend::AskOpenFileName() {
  return AskFileName(false);
}

std::optional<std::string> QtFrontend::AskSaveFileName() {
  return AskFileName(true);
}

bool QtFrontend::WriteFileAtomically(const std::string& path,
                                     const std::vector<std::uint8_t>& bytes, std::string& why) {
  return WriteWholeFile(QString::fromStdString(path), bytes, why);
}

void QtFrontend::KeepJournal(const std::string& text) {
  if (keeper_) keeper_->KeepJournal(text);
}

std::optional<KeepFailure> QtFrontend::KeepExpedition(const std::vector<std::uint8_t>& bytes,
                                                      bool wait) {
  return keeper_ ? keeper_->Keep(bytes, wait) : std::nullopt;
}

void QtFrontend::ForgetExpedition() {
  if (keeper_) keeper_->Forget();
}

std::optional<KeptFile> QtFrontend::FindKeptExpedition() {
  return keeper_ ? keeper_->Find() : std::nullopt;
}

std::optional<std::string> QtFrontend::SetKeptExpeditionAside() {
  return keeper_ ? keeper_->SetAside() : std::nullopt;
}

void QtFrontend::SetWaitCursor(bool on) {
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void QtFrontend::MapSizeChanged() {
  if (main_) main_->MapSizeChanged();
}
void QtFrontend::RedrawCell(int level, int row, int column) {
  if (main_) main_->RedrawCell(level, row, column);
}
void QtFrontend::RedrawMap() {
  if (main_) main_->RedrawMap();
}
void QtFrontend::SelectLevelTab(int level) {
  if (main_) main_->SelectLevelTab(level);
}
void QtFrontend::CentreOnParty() {
  if (partyArrived) partyArrived();
  if (main_) main_->CentreOnParty();
}
void QtFrontend::FollowParty(int row, int column) {
  if (partyArrived) partyArrived();
  if (main_) main_->FollowParty(row, column);
}
void QtFrontend::ShowScore(int score) {
  if (main_) main_->ShowScore(score);
}
void QtFrontend::ShowMorale() {
  if (main_) main_->ShowMorale();
}

void QtFrontend::JournalChanged() {
  if (journalChanged) journalChanged();
}

void QtFrontend::OpenHelp(const std::string& topic) {
  if (main_) main_->OpenHelp(QString::fromStdString(topic));
}

void QtFrontend::Quit(int exitCode) {
  quitRequested_ = true;
  exitCode_ = exitCode;
  // Leaves every running event loop, nested dialogs included.
  QCoreApplication::exit(exitCode);
}

}  // namespace ombrevald
