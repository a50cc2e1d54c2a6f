// The program's own files: one running copy per Notes folder, and what a
// crash leaves behind removed at the next start.
#include "MainWindowFixture.h"
#include "app/UDataFolder.h"
#include "app/USingleInstance.h"

#include <sys/wait.h>
#include <unistd.h>
#include <QLockFile>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// The id of a process that has ended.
qint64 EndedProcessId() {
  // The child exits at once and waitpid collects it, so the returned id belongs to a process that
  // has ended.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Leaves a lock file as a copy of the program with the given process id
// leaves it when it crashes.
void WriteLockOf(qint64 AProcessId, const QString& ALockFile) {
  // A real QLockFile is taken briefly to get the content it writes. The lock is released as the
  // block ends, which removes the file.
  QByteArray content;
  {
    QLockFile lock(ALockFile);
    ASSERT_TRUE(lock.tryLock(0));
    content = ReadFileBytes(ALockFile);
  }
  ASSERT_FALSE(QFileInfo::exists(ALockFile));
  // Only the text before the first newline is swapped for the given process id, and the rest is
  // kept. This leaves a lock that names a process no longer running.
  content = QByteArray::number(AProcessId) + content.mid(content.indexOf('\n'));
  WriteFileBytesAtomic(ALockFile, content);
}

}  // namespace

TEST(SingleInstance, SecondCopyOnTheSameNotesIsRefusedUntilTheFirstEnds) {
  QTemporaryDir data;
  const QString notes = data.filePath("Notes/");
  const QString otherNotes = data.filePath("Other/Notes/");
  {
    // The block ends by destroying all three instances, so the lock on notes is free for the
    // instance after it.
    TSingleInstance first(notes);
    ASSERT_TRUE(first.Acquire());
    TSingleInstance second(notes);
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(second.AlreadyRunningMessage().contains(QDir::toNativeSeparators(notes)));
    TSingleInstance elsewhere(otherNotes);
    EXPECT_TRUE(elsewhere.Acquire()) << "another Notes folder is another copy's own";
  }
  TSingleInstance afterwards(notes);
  EXPECT_TRUE(afterwards.Acquire());
}

TEST(SingleInstance, LockOfACrashedCopyIsTakenOver) {
  QTemporaryDir data;
  const QString notes = data.filePath("Notes/");
  QDir().mkpath(notes);
  TSingleInstance instance(notes);
  // The lock file names an ended process, as a crashed copy leaves it, and the file is still on
  // disk.
  WriteLockOf(EndedProcessId(), instance.LockFileName());
  ASSERT_TRUE(QFileInfo::exists(instance.LockFileName()));
  EXPECT_TRUE(instance.Acquire());
  TSingleInstance second(notes);
  EXPECT_FALSE(second.Acquire());
}

TEST_F(MainWindowTest, LeftoverTemporaryFilesOfACrashAreRemovedAtStartUp) {
  ChooseSaveDir();
  QDir().mkpath(NotesPath());
  QDir().mkpath(FProgram.filePath("Cache"));
  // Names made of a program file's name, a dot and six letters or digits are removed. A
  // five-character ending, such an ending on an unrelated file name, and a dot inside a name are
  // all kept.
  const QStringList leftovers{"Notes/Ann.txt.a1B2c3", "Notes/GeneralNotes.doc.Q9w8E7", "Notes/Collections.ini.000000",
                              "Cache/GameItemNames.txt.zZ1yY2", "quillmark.ini.AbCdEf"};
  const QStringList kept{"Notes/Ann.txt", "Notes/Thor.abcdef.txt", "Notes/picture.png.a1B2c3", "other.ini.AbCdEf",
                         "Notes/Ann.txt.a1B2c"};
  for (const QString& file : leftovers + kept) WriteFileBytesAtomic(FProgram.filePath(file), "x");
  Start();
  for (const QString& file : leftovers) EXPECT_FALSE(QFileInfo::exists(FProgram.filePath(file))) << file.toStdString();
  for (const QString& file : kept) EXPECT_TRUE(QFileInfo::exists(FProgram.filePath(file))) << file.toStdString();
}

TEST(LeftoverExchangeFiles, OnlyExchangeFilesAreRemovedFromTheNotesFolder) {
  QTemporaryDir notes;
  const QStringList files = {"Old.inf", "Odd.INF", "Old.inf.txt", "Rowan.txt", "GeneralNotes.doc", "Collections.ini"};
  for (const QString& file : files) WriteFileBytesAtomic(notes.filePath(file), "x");
  // Only Old.inf and Odd.INF are removed, so the .inf ending is matched without regard to case.
  // Old.inf.txt, which ends otherwise, stays.
  EXPECT_EQ(RemoveLeftoverExchangeFiles(notes.path()), 2);
  EXPECT_EQ(QDir(notes.path()).entryList(QDir::Files, QDir::Name),
            (QStringList{"Collections.ini", "GeneralNotes.doc", "Old.inf.txt", "Rowan.txt"}));
}

TEST_F(MainWindowTest, WindowSizesFromTheSettingsFileAreKeptOnTheScreen) {
  struct Case {
    const char* Label;
    const char* Width;
    const char* Height;
  };
  // These cases are sizes far too large, negative sizes, and a width too large with a normal
  // height.
  const Case cases[] = {{"huge", "2000000000", "2000000000"}, {"negative", "-5", "-7"}, {"wide only", "99999", "600"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    ChooseSaveDir();
    WriteSetting("FORM", "Width", c.Width);
    WriteSetting("FORM", "Height", c.Height);
    WriteSetting("NOTES", "Notes Width", c.Width);
    WriteSetting("NOTES", "Notes Height", c.Height);
    TFMain& window = Start();
    // The screen, or the window's design size (1410 x 756) on a smaller screen.
    const QSize available = window.screen()->availableGeometry().size().expandedTo(QSize(1410, 756));
    EXPECT_LE(window.frameGeometry().width(), available.width());
    EXPECT_LE(window.frameGeometry().height(), available.height());
    // Even the negative sizes leave the window at least its minimum size.
    EXPECT_GE(window.width(), window.minimumWidth());
    EXPECT_GE(window.height(), window.minimumHeight());
    EXPECT_LE(window.NotesEditorSize().width(), available.width());
    EXPECT_LE(window.NotesEditorSize().height(), available.height());
    EXPECT_GT(window.NotesEditorSize().width(), 0);
    window.close();
    // The window is closed and dropped so the next case starts a new one on the settings it
    // writes.
    Window.reset();
  }
}
