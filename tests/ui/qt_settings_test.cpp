#include "ui/app/qt_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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
