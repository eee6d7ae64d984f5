#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "ui/app/program.h"
#include "ui/cave/mother_window.h"

namespace ombrevald {
namespace {

QString Bin() {
  return QString(OMBREVALD_BIN) + "/";
}

// A copy of the program's folder in which a test may break files.
struct ProgramCopy {
  QTemporaryDir dir;
  ProgramCopy() {
    QFile::copy(Bin() + "ombrevald", Path("ombrevald"));
    QFile::copy(Bin() + "denizens.dat", Path("denizens.dat"));
    QFile(Path("ombrevald")).setPermissions(QFile::ExeOwner | QFile::ReadOwner);
  }
  QString Path(const QString& name) const { return dir.path() + "/" + name; }
};

// Answers the next message box from the event loop, trying until one shows, and keeps
// its text.
const QString& AnswerNextBox() {
  static QString shown;
  shown.clear();
  static std::function<void()> tryOnce;
  tryOnce = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        shown = box->text();
        box->accept();
        return;
      }
    QTimer::singleShot(10, qApp, tryOnce);
  };
  QTimer::singleShot(10, qApp, tryOnce);
  return shown;
}

TEST(Startup, BrokenCatalogueStopsBeforeAnyWindow) {
  ProgramCopy copy;
  QFile dat(copy.Path("denizens.dat"));
  ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
  QList<QByteArray> lines = dat.readAll().split('\n');
  dat.close();
  lines[4].replace(lines[4].indexOf('&'), 1, "x&");  // line 5: kind "4x"
  ASSERT_TRUE(dat.open(QIODevice::WriteOnly | QIODevice::Truncate));
  dat.write(lines.join('\n'));
  dat.close();

  Program program(copy.dir.path());
  const QString& shown = AnswerNextBox();
  EXPECT_FALSE(program.Start());
  EXPECT_TRUE(shown.contains("line 5")) << "shown: " << shown.toStdString();
  EXPECT_TRUE(shown.contains("'4x' is not a valid integer value")) << shown.toStdString();
  EXPECT_EQ(program.MotherWindow(), nullptr);
}

TEST(Startup, MissingCatalogueEndsWithNonZeroStatus) {
  ProgramCopy copy;
  QFile::remove(copy.Path("denizens.dat"));
  Program program(copy.dir.path());
  AnswerNextBox();
  EXPECT_EQ(program.Run(), 1);
  EXPECT_EQ(program.MotherWindow(), nullptr);
}

TEST(Startup, MainWindowIsMaximisedWithItsCaption) {
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  TMotherWindow* w = program.MotherWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Ombrevald");
  EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(program.game().Catalogue.Count(), 36);
}

}  // namespace
}  // namespace ombrevald
