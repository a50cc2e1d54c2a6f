// The program's own files: one running copy per Notes folder, and what a
// crash leaves behind removed at the next start.
#include "MainWindowFixture.h"
#include "app/USingleInstance.h"

#include <sys/wait.h>
#include <unistd.h>
#include <QLockFile>

namespace {

// The id of a process that has ended.
qint64 EndedProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Leaves a lock file as a copy of the program with the given process id
// leaves it when it crashes.
void WriteLockOf(qint64 AProcessId, const QString& ALockFile) {
  QByteArray content;
  {
    QLockFile lock(ALockFile);
    ASSERT_TRUE(lock.tryLock(0));
    content = ReadFileBytes(ALockFile);
  }
  ASSERT_FALSE(QFileInfo::exists(ALockFile));
  content = QByteArray::number(AProcessId) + content.mid(content.indexOf('\n'));
  WriteFileBytesAtomic(ALockFile, content);
}

}  // namespace

TEST(SingleInstance, SecondCopyOnTheSameNotesIsRefusedUntilTheFirstEnds) {
  QTemporaryDir data;
  const QString notes = data.filePath("Notes/");
  const QString otherNotes = data.filePath("Other/Notes/");
  {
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
  const QStringList leftovers{"Notes/Ann.txt.a1B2c3", "Notes/GeneralNotes.doc.Q9w8E7", "Notes/Collections.ini.000000",
                              "Cache/GameItemNames.txt.zZ1yY2", "quillmark.ini.AbCdEf"};
  const QStringList kept{"Notes/Ann.txt", "Notes/Thor.abcdef.txt", "Notes/picture.png.a1B2c3", "other.ini.AbCdEf",
                         "Notes/Ann.txt.a1B2c"};
  for (const QString& file : leftovers + kept) WriteFileBytesAtomic(FProgram.filePath(file), "x");
  Start();
  for (const QString& file : leftovers) EXPECT_FALSE(QFileInfo::exists(FProgram.filePath(file))) << file.toStdString();
  for (const QString& file : kept) EXPECT_TRUE(QFileInfo::exists(FProgram.filePath(file))) << file.toStdString();
}
