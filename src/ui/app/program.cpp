#include "ui/app/program.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "game/data/catalogue.h"
#include "ui/app/about_box.h"
#include "ui/app/gallery.h"
#include "ui/app/help_viewer.h"
#include "ui/cave/mother_window.h"

namespace ombrevald {

QString ProgramDirectory() {
  // Data files are looked up beside the program file, never in the current folder.
  return QDir(QCoreApplication::applicationDirPath()).absolutePath() + "/";
}

Program::Program(const QString& programDir) : dir_(programDir) {
  if (!dir_.endsWith('/')) dir_ += '/';
}

Program::~Program() = default;

bool Program::Start() {
  QApplication::setApplicationName("Ombrevald");
  QApplication::setApplicationDisplayName("Ombrevald");
  settings_ = std::make_unique<QtSettings>(dir_ + "cave.ini");
  game_ = std::make_unique<Game>(frontend_, random_, *settings_);
  game_->ProgramDir = dir_.toStdString();
  try {
    LoadCatalogue(*game_);
  } catch (const CatalogueError& e) {
    QMessageBox box(QMessageBox::Critical, "Ombrevald", MessageText(e.what()), QMessageBox::Ok);
    box.exec();
    return false;
  }
  BuildDeck(*game_);
  frontend_.SetHelpDir(dir_ + "help/");

  // The windows, main window first; each lives until the program ends.
  motherWindow_ = std::make_unique<TMotherWindow>(*game_);
  frontend_.SetMainWindow(motherWindow_.get());
  TGallery::Instance();
  help_ = new HelpViewer(dir_ + "help/", motherWindow_.get());
  motherWindow_->helpOpener = [this](const QString& topic) { help_->OpenTopic(topic); };
  about_ = new TAboutBox(motherWindow_.get());
  Register(DialogId::About, about_);
  motherWindow_->MapSizeChanged();
  motherWindow_->show();
  return true;
}

template <typename Dialog>
void Program::Register(DialogId id, Dialog* dialog) {
  frontend_.RegisterDialog(
      id, [dialog] { return dialog->Execute(); }, [dialog](int result) { dialog->done(result); },
      [dialog] { return dialog->isVisible(); });
}

int Program::Run() {
  if (!Start()) return 1;
  if (frontend_.QuitRequested()) return frontend_.ExitCode();
  return QApplication::exec();
}

}  // namespace ombrevald
