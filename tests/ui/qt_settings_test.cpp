#include "ui/app/qt_settings.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QTemporaryDir>

namespace ombrevald {
namespace {

TEST(QtSettings, ReadsDefaultsWritesCreatesAndErases) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/cave.ini";
  QtSettings ini(path);
  EXPECT_EQ(ini.ReadInteger("Variables", "Height", 10), 10);
  EXPECT_TRUE(ini.ReadBool("Preferences", "Hints", true));
  EXPECT_FALSE(QFile::exists(path)) << "reading creates nothing";

  ASSERT_TRUE(ini.WriteBool("Preferences", "Hints", false));
  ASSERT_TRUE(ini.WriteInteger("Variables", "Height", 20));
  ASSERT_TRUE(ini.WriteString("StartNames", "0", "Gandor, the Bold"));
  EXPECT_TRUE(QFile::exists(path));
  QtSettings again(path);
  EXPECT_FALSE(again.ReadBool("Preferences", "Hints", true));
  EXPECT_EQ(again.ReadString("Preferences", "Hints", ""), "0") << "booleans are written 1 and 0";
  EXPECT_EQ(again.ReadInteger("Variables", "Height", 10), 20);
  EXPECT_EQ(again.ReadString("StartNames", "0", ""), "Gandor, the Bold");

  ASSERT_TRUE(again.EraseSection("Variables"));
  EXPECT_EQ(QtSettings(path).ReadInteger("Variables", "Height", 10), 10);
  EXPECT_FALSE(QtSettings(path).ReadBool("Preferences", "Hints", true));
}

TEST(QtSettings, ValuesThatDoNotConvertReadAsTheDefault) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/cave.ini";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[Variables]\nHeight=twelve\nWidth=1 2\n[Preferences]\nHints=no\n[Average]\nTotal=$10\n");
  f.close();
  QtSettings ini(path);
  EXPECT_EQ(ini.ReadInteger("Variables", "Height", 10), 10);
  EXPECT_EQ(ini.ReadInteger("Variables", "Width", 10), 10) << "a blank inside is no number";
  EXPECT_TRUE(ini.ReadBool("Preferences", "Hints", true)) << "\"no\" is neither true nor false";
  EXPECT_EQ(ini.ReadInteger("Average", "Total", 0), 16);
}

// Another copy of the game replaces the file whole, as QSettings writes it. Its clock is
// put ahead, so that the change shows whatever the file system's time steps.
void WrittenByAnotherCopy(const QString& path, const QByteArray& text) {
  QSaveFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
  ASSERT_TRUE(f.commit());
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadWrite));
  written.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
}

QByteArray FileText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(QtSettings, AChangeStandsOnWhatAnotherCopyWroteAndKeepsItsKeys) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/cave.ini";
  QtSettings ini(path);
  ASSERT_TRUE(ini.WriteInteger("Average", "Games", 1));
  WrittenByAnotherCopy(path,
                       "[Average]\nGames=2\nTotal=70\n[HighNames]\n1=Bob\n"
                       "[StartNames]\n0=Bob\n1=Newt\n");

  QLockFile other(ini.LockFileName());
  ini.BeginChange();
  EXPECT_FALSE(other.tryLock(0)) << "no other copy changes the file meanwhile";
  EXPECT_EQ(ini.ReadInteger("Average", "Games", 0), 2);
  EXPECT_TRUE(ini.WriteInteger("Average", "Games", 3));
  EXPECT_TRUE(ini.EraseSection("StartNames"));
  EXPECT_TRUE(ini.WriteString("StartNames", "0", "Ann"));
  EXPECT_EQ(FileText(path).count("Games=2"), 1) << "nothing is written before the change ends";
  EXPECT_TRUE(ini.EndChange());
  EXPECT_TRUE(other.tryLock(0));
  other.unlock();

  const QByteArray text = FileText(path);
  for (const char* kept : {"Games=3", "Total=70", "1=Bob", "0=Ann"})
    EXPECT_TRUE(text.contains(kept)) << kept << " in\n" << text.toStdString();
  EXPECT_FALSE(text.contains("Newt")) << "the other copy's key of an erased section goes too";

  // Reading again shows a later write of the other copy.
  WrittenByAnotherCopy(path, "[Average]\nGames=4\n");
  EXPECT_EQ(ini.ReadInteger("Average", "Games", 0), 3) << "until the file is read again";
  ini.Reread();
  EXPECT_EQ(ini.ReadInteger("Average", "Games", 0), 4);
}

TEST(QtSettings, AnUnwritableFileReportsTheFailure) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("cave.ini");  // a folder where the file should be
  QtSettings ini(dir.path() + "/cave.ini");
  EXPECT_FALSE(ini.WriteInteger("Variables", "Height", 20));
  EXPECT_EQ(ini.WriteFailedMessage(),
            "Unable to write to " + (dir.path() + "/cave.ini").toStdString());
}

}  // namespace
}  // namespace ombrevald
