// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/qt_settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ui/kit/whole_file.h"
#include "ui_helpers.h"

namespace ombrevald {
namespace {

using testing::FileText;

// Runs QtSettings against a real cave.ini in a temporary folder and compares what the object
// answers with what is on disk. A write made alone reaches the file at once, while writes between
// BeginChange and EndChange, or under a SettingsChange, are gathered and reach it as one write
// under the lock beside the file. Another copy of the game is played by a second QtSettings, a
// QLockFile or a file put in place whole. The later tests make writes fail through a folder,
// missing permissions or a size limit, and check that the old file stays and the refused values
// are dropped.
TEST(QtSettings, ReadsDefaultsWritesCreatesAndErases) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/cave.ini";
  QtSettings ini(path);
  EXPECT_EQ(ini.ReadInteger("Variables", "Height", 10), 10);
  EXPECT_TRUE(ini.ReadBool("Preferences", "Hints", true));
  EXPECT_FALSE(QFile::exists(path)) << "reading creates nothing";

  ASSERT_TRUE(ini.WriteBool("Preferences", "Hints", false));
  ASSERT_TRUE(ini.WriteInteger("Variables", "Height", 20));
  // The comma matters: QSettings takes an unquoted comma in an INI value for a list separator, so
  // the name must be written in a form that comes back as one string.
  ASSERT_TRUE(ini.WriteString("StartNames", "0", "Gandor, the Bold"));
  EXPECT_TRUE(QFile::exists(path));
  // A second object shares no memory with the first, so what it reads must have come from the
  // file.
  QtSettings again(path);
  EXPECT_FALSE(again.ReadBool("Preferences", "Hints", true));
  EXPECT_EQ(again.ReadString("Preferences", "Hints", ""), "0") << "booleans are written 1 and 0";
  EXPECT_EQ(again.ReadInteger("Variables", "Height", 10), 20);
  EXPECT_EQ(again.ReadString("StartNames", "0", ""), "Gandor, the Bold");

  ASSERT_TRUE(again.EraseSection("Variables"));
  // These lines open the file anew, so the section must be gone from the disk itself and the other
  // one must have outlived the rewrite.
  EXPECT_EQ(QtSettings(path).ReadInteger("Variables", "Height", 10), 10);
  EXPECT_FALSE(QtSettings(path).ReadBool("Preferences", "Hints", true));
}

TEST(QtSettings, ValuesThatDoNotConvertReadAsTheDefault) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/cave.ini";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Put down as raw text, because WriteInteger and WriteBool would store only well-formed values.
  f.write("[Variables]\nHeight=twelve\nWidth=1 2\n[Preferences]\nHints=no\n[Average]\nTotal=$10\n");
  f.close();
  QtSettings ini(path);
  EXPECT_EQ(ini.ReadInteger("Variables", "Height", 10), 10);
  EXPECT_EQ(ini.ReadInteger("Variables", "Width", 10), 10) << "a blank inside is no number";
  EXPECT_TRUE(ini.ReadBool("Preferences", "Hints", true)) << "\"no\" is neither true nor false";
  // A leading dollar sign marks hexadecimal, so $10 reads as 16 and not as the default 0.
  EXPECT_EQ(ini.ReadInteger("Average", "Total", 0), 16);
}

// Another copy of the game replaces the file whole, as QSettings writes it. Its clock is
// put ahead, so that the change shows whatever the file system's time steps.
void WrittenByAnotherCopy(const QString& path, const QByteArray& text) {
  QSaveFile f(path);
  // A failed ASSERT leaves only this helper; the test that called it goes on.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
  ASSERT_TRUE(f.commit());
  QFile written(path);
  // setFileTime needs an open file. ReadWrite opens it without emptying it, so the committed text
  // stays.
  ASSERT_TRUE(written.open(QIODevice::ReadWrite));
  written.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
}

TEST(QtSettings, AChangeStandsOnWhatAnotherCopyWroteAndKeepsItsKeys) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/cave.ini";
  QtSettings ini(path);
  // Leaves Games=1 in the object's own memory, so the 2 read inside the change below can only come
  // from reading the file again.
  ASSERT_TRUE(ini.WriteInteger("Average", "Games", 1));
  WrittenByAnotherCopy(path,
                       "[Average]\nGames=2\nTotal=70\n[HighNames]\n1=Bob\n"
                       "[StartNames]\n0=Bob\n1=Newt\n");

  // This lock uses the same name as the object under test, so tryLock shows from outside whether
  // the change holds it.
  QLockFile other(ini.LockFileName());
  // Beginning a change takes the lock and also picks up the file as it now stands; what follows
  // builds on Games=2, not on the remembered 1.
  ini.BeginChange();
  EXPECT_FALSE(other.tryLock(0)) << "no other copy changes the file meanwhile";
  EXPECT_EQ(ini.ReadInteger("Average", "Games", 0), 2);
  EXPECT_TRUE(ini.WriteInteger("Average", "Games", 3));
  // The erase must also drop 1=Newt, a key this object never wrote, while the 0=Ann written after
  // it in the same change must stay.
  EXPECT_TRUE(ini.EraseSection("StartNames"));
  EXPECT_TRUE(ini.WriteString("StartNames", "0", "Ann"));
  EXPECT_EQ(FileText(path).count("Games=2"), 1) << "nothing is written before the change ends";
  EXPECT_TRUE(ini.EndChange());
  EXPECT_TRUE(other.tryLock(0));
  other.unlock();

  // Total and HighNames were never touched through this object, so finding them shows that the
  // change was laid over the other copy's text.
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

using Clock = std::chrono::steady_clock;

// Whoever holds the lock beside cave.ini, a change waits for them to let go and no longer;
// a lock left by a copy that was killed holds nothing up; and a change leaves no file of its
// own behind.
TEST(QtSettings, AChangeWaitsForACopyThatHoldsTheLockAndNoLonger) {
  // The call that hold returns lets go of the lock, so the loop can take it on this thread and
  // release it from another.
  const struct {
    const char* who;
    // Takes the lock on the file beside path, and lets go of it when the returned call runs.
    std::function<std::function<void()>(const QString& path)> hold;
  } holders[] = {
      {"a copy of the game",
       [](const QString& path) -> std::function<void()> {
         // std::function needs a callable that can be copied, hence a shared pointer; the returned
         // call's copy keeps the holder alive until the release.
         auto other = std::make_shared<QtSettings>(path);
         other->BeginChange();
         return [other] { other->EndChange(); };
       }},
      {"a copy that locks through QLockFile",
       [](const QString& path) -> std::function<void()> {
         // The name is spelled out here, so this row also fails if QtSettings comes to lock some
         // other file.
         auto other = std::make_shared<QLockFile>(path + ".change.lock");
         EXPECT_TRUE(other->tryLock(0));
         return [other] { other->unlock(); };
       }},
  };
  constexpr auto kHeld = std::chrono::milliseconds(300);
  for (const auto& h : holders) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/cave.ini";
    QtSettings ini(path);
    const std::function<void()> letGo = h.hold(path);
    // The clock starts before the thread does, so the whole sleep lies inside the measured time:
    // less than 300 ms can only mean a write that did not wait.
    const auto start = Clock::now();
    std::thread later([&] {
      std::this_thread::sleep_for(kHeld);
      letGo();
    });
    // A write outside BeginChange is a change of its own and takes the lock too, so this call
    // blocks until letGo has run.
    EXPECT_TRUE(ini.WriteInteger("Average", "Games", 2)) << h.who;
    const auto waited = Clock::now() - start;
    // Joined before anything leaves the loop body: the thread uses letGo by reference, and
    // destroying a thread that is still joinable ends the process.
    later.join();
    EXPECT_GE(waited, kHeld) << h.who << ": written while the other copy held the lock";
    EXPECT_LT(waited, std::chrono::milliseconds(2500)) << h.who << ": waited past its letting go";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"cave.ini"}) << h.who;
  }

  // A killed copy leaves the lock's file, which no process holds any longer.
  QTemporaryDir dir;
  const QString path = dir.path() + "/cave.ini";
  QFile left(path + ".change.lock");
  ASSERT_TRUE(left.open(QIODevice::WriteOnly));
  // The lines have the shape QLockFile gives its files: a process id, an application name and a
  // host name. They are written as plain text, so no process has a lock on the file.
  left.write("999999\nombrevald\nelsewhere\n");
  left.close();
  QtSettings ini(path);
  const auto start = Clock::now();
  EXPECT_TRUE(ini.WriteInteger("Average", "Games", 2));
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1000)) << "the killed copy's lock";
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"cave.ini"});
}

// Values as a player's name may hold them come back as they went, read by QSettings.
TEST(QtSettings, ValuesComeBackAsTheyWent) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/cave.ini";
  // Written bare, many of these would be changed by the INI format: outer blanks, semicolons,
  // quotes, backslashes, control characters, and the leading @ that QSettings uses for encoded
  // variants. The literal with \x01 is split in two because a hex escape swallows all the hex
  // digits after it, and "1f" would join it.
  const std::vector<std::string> values = {
      "Gandor, the Bold",
      " lead",
      "trail ",
      "a;b=c",
      "\"quoted\"",
      "back\\slash",
      "@Variant(x)",
      "@",
      "line\nbreak",
      "tab\tand\x01"
      "1f",
      "Ærønd ☃",
      "",
      "#1",
  };
  {
    QtSettings ini(path);
    // Gathers the writes of the loop into one change, so the result of End speaks for all of them.
    SettingsChange change(ini);
    for (std::size_t i = 0; i < values.size(); ++i)
      ini.WriteString("StartNames", std::to_string(i), values[i]);
    ini.WriteString("Odd Section", "key with space", "x");
    ASSERT_TRUE(change.End());
  }
  // Plain QSettings shows that the file follows its rules; QtSettings alone could hide a mistake
  // made alike in writing and reading.
  QSettings reader(path, QSettings::IniFormat);
  QtSettings again(path);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const QString key = "StartNames/" + QString::number(i);
    EXPECT_EQ(reader.value(key).toString().toStdString(), values[i]) << i;
    // The default "?" is not among the values, so a lost key cannot pass for the empty string.
    EXPECT_EQ(again.ReadString("StartNames", std::to_string(i), "?"), values[i]) << i;
  }
  EXPECT_EQ(again.ReadString("Odd Section", "key with space", "?"), "x");
}

// Counts the files a QtSettings writes, and writes them.
struct CountingWriter {
  // Counts attempts: it goes up before WriteWholeFile runs, so a failed write counts as well.
  int writes = 0;
  // The returned call keeps a pointer to this object, which must therefore outlive the QtSettings
  // using it; the test below declares it first, so it is destroyed last.
  QtSettings::FileWriter Writer() {
    return [this](const QString& path, const std::vector<std::uint8_t>& bytes, std::string& why) {
      ++writes;
      return WriteWholeFile(path, bytes, why);
    };
  }
};

TEST(QtSettings, AChangeIsOneWriteAndOneThatChangesNothingIsNone) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/cave.ini";
  CountingWriter counted;
  QtSettings ini(path, counted.Writer());
  ini.BeginChange();
  for (int i = 0; i < 5; ++i) ini.WriteInteger("HighScores", std::to_string(i + 1), 10 * i);
  ini.EraseSection("StartNames");
  ini.WriteString("StartNames", "0", "Ann");
  EXPECT_EQ(counted.writes, 0);
  ASSERT_TRUE(ini.EndChange());
  EXPECT_EQ(counted.writes, 1);
  // Both calls report success without a write, since the file already holds what they ask for.
  ASSERT_TRUE(ini.WriteString("StartNames", "0", "Ann"));
  ASSERT_TRUE(ini.EraseSection("Variables"));
  EXPECT_EQ(counted.writes, 1) << "the same values again, and a section not there";
}

// Builds the whole sentence shown to the player, so its wording is checked exactly; why is the
// system's error text.
std::string Told(const QString& path, const char* why) {
  return "Scores and preferences cannot be saved in " + path.toStdString() + ": " + why +
         "; the game goes on.";
}

TEST(QtSettings, AFolderInPlaceOfTheFileFailsEachWriteUntilItIsGone) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/cave.ini";
  // A folder of that name cannot be replaced by a file, whatever rights the user has, so the write
  // fails for root as well.
  QDir(dir.path()).mkdir("cave.ini");
  QtSettings ini(path);
  EXPECT_EQ(ini.ReadInteger("Variables", "Height", 10), 10) << "read as an empty file";
  const bool failed = !ini.WriteInteger("Variables", "Height", 20);
  EXPECT_TRUE(failed);
  // NewsOfWrite takes the result of a write and gives a message only when there is something new
  // to tell: the first failure gives the text, a repeated one gives nothing.
  EXPECT_EQ(ini.NewsOfWrite(!failed), Told(path, "Is a directory"));
  EXPECT_EQ(ini.ReadInteger("Variables", "Height", 10), 10) << "what could not be written is gone";
  // Height went with the failed write, so there is no section to erase: the call returns true
  // without touching the disk.
  const bool nothingToWrite = ini.EraseSection("Variables");
  EXPECT_TRUE(nothingToWrite);
  EXPECT_FALSE(ini.NewsOfWrite(nothingToWrite));
  EXPECT_FALSE(ini.WriteInteger("Variables", "Height", 20)) << "and fails again";
  EXPECT_FALSE(ini.NewsOfWrite(false)) << "told once: a change with nothing to write is no success";

  ASSERT_TRUE(QDir(dir.path()).rmdir("cave.ini"));
  EXPECT_TRUE(ini.WriteInteger("Variables", "Width", 12)) << "a write starts afresh";
  // Height=20 from the failed writes is not carried along into the next one that succeeds.
  EXPECT_EQ(FileText(path), "[Variables]\nWidth=12\n");
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QDir(dir.path()).mkdir("cave.ini"));
  EXPECT_FALSE(ini.WriteInteger("Variables", "Width", 14));
  // The success with Width=12 was never handed to NewsOfWrite, yet this failure is told again, so
  // QtSettings has to notice a success by itself.
  EXPECT_EQ(ini.NewsOfWrite(false), Told(path, "Is a directory")) << "told again after a write";
}

TEST(QtSettings, AReadOnlyFileIsReadAndLeftAsItIs) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/cave.ini";
  WrittenByAnotherCopy(path, "[HighNames]\n1=Bob\n");
  QFile(path).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  if (QFileInfo(path).isWritable()) GTEST_SKIP() << "this user writes read-only files";
  QtSettings ini(path);
  EXPECT_EQ(ini.ReadString("HighNames", "1", ""), "Bob");
  // The folder is still writable, so renaming a new file over this one would work; the write has
  // to be refused because of the file's own permissions.
  EXPECT_FALSE(ini.WriteString("HighNames", "1", "Ann"));
  EXPECT_EQ(ini.WriteFailedMessage(), Told(path, "Permission denied"));
  EXPECT_EQ(FileText(path), "[HighNames]\n1=Bob\n");
}

// No file may grow past `bytes` while it lives; a write beyond fails as a full disk does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // A write past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error instead, so this comes before the limit is set.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit is lowered: a process may raise that again up to its hard limit without
    // privileges, which the destructor depends on.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    // Comes after the limit is lifted, so no write can meet the limit while the signal is deadly
    // again.
    std::signal(SIGXFSZ, previousHandler_);
  }
  // Limit and handler belong to the whole process; a copy would put them back a second time.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(QtSettings, AFileThatCannotGrowStaysWholeAndTheNextWriteSucceeds) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/cave.ini";
  QtSettings ini(path);
  {
    SettingsChange change(ini);
    ini.WriteInteger("Average", "Total", 70);
    ini.WriteInteger("Average", "Games", 2);
    ini.WriteString("StartNames", "0", "Bob");
    ASSERT_TRUE(change.End());
  }
  const QByteArray before = FileText(path);
  auto recordAGame = [&ini] {
    SettingsChange change(ini);
    ini.WriteInteger("Average", "Total", 100);
    ini.WriteInteger("Average", "Games", 3);
    ini.WriteString("HighNames", "1", std::string(200, 'x'));
    ini.WriteString("HighScores", "1", "30");
    return change.End();
  };
  {
    // Leaves 50 bytes of room, while the name of 200 letters alone needs more, so this change
    // cannot fit.
    FileSizeLimit limit(static_cast<rlim_t>(before.size() + 50));
    EXPECT_FALSE(recordAGame());
    EXPECT_EQ(ini.WriteFailedMessage(), Told(path, "File too large"));
  }
  EXPECT_EQ(FileText(path), before) << "as it was, not half of each";
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"cave.ini"})
      << "no temporary file left behind";
  // The object answers 2 again, not the 3 it was given in the change that failed.
  EXPECT_EQ(ini.ReadInteger("Average", "Games", 0), 2);

  ASSERT_TRUE(recordAGame()) << "room again: the next write succeeds";
  QtSettings reader(path);
  EXPECT_EQ(reader.ReadInteger("Average", "Total", 0), 100);
  EXPECT_EQ(reader.ReadInteger("Average", "Games", 0), 3);
  EXPECT_EQ(reader.ReadString("StartNames", "0", ""), "Bob");
  EXPECT_EQ(reader.ReadString("HighNames", "1", "").size(), 200u);
}

}  // namespace
}  // namespace ombrevald
