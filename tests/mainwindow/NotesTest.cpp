// The selected character's note: loading on selection, saving when the memo
// is left, before a sort and on close; file format and failures.
#include "FullDisk.h"
#include "MainWindowFixture.h"
#include "TextEncodingCases.h"

class NotesTest : public MainWindowTest {
protected:
  // Ann, Bob and Cid with levels 30, 20 and 10.
  TFMain& StartWithThree() {
    // Levels fall as names rise, so sorting by level reverses the order by name.
    WriteCharacter(Character("Ann", 30));
    WriteCharacter(Character("Bob", 20));
    WriteCharacter(Character("Cid", 10));
    ChooseSaveDir();
    return Start();
  }
};

TEST_F(NotesTest, SelectingACharacterWithoutANoteShowsAnEmptyMemoAndLeavingItWritesNoFile) {
  StartWithThree();
  ClickRow("Bob");
  EXPECT_EQ(NoteHeader(), "Bob - Notes");
  EXPECT_EQ(Memo().toPlainText(), "");
  EXPECT_TRUE(List().Grid()->hasFocus()) << "the list keeps the focus after a selection";

  // The focus enters the memo but nothing is typed: leaving it must not create an empty file.
  Memo().setFocus(Qt::MouseFocusReason);
  ClickRow("Bob");
  EXPECT_FALSE(QFileInfo::exists(NoteFile("Bob")));
  // Sorting passes every character by the selected position: still no files.
  ClickHeader(0);
  ClickHeader(2);
  ClickHeader(0);
  Window->close();
  EXPECT_TRUE(NoteFiles().isEmpty());
}

// A note emptied on purpose is written as a zero-byte file, not left with its old text.
TEST_F(NotesTest, EmptiedMemoStillEmptiesTheNoteFile) {
  StartWithThree();
  QDir().mkpath(NotesPath());
  WriteTextFileLines(NoteFile("Ann"), {"old"});
  ClickRow("Ann");
  Memo().clear();
  Memo().setFocus(Qt::MouseFocusReason);
  ClickRow("Bob");
  ASSERT_TRUE(QFileInfo::exists(NoteFile("Ann")));
  EXPECT_EQ(ReadFileBytes(NoteFile("Ann")), QByteArray());
}

TEST_F(NotesTest, UnchangedNoteIsNotWrittenOverAnotherProgramsEdit) {
  StartWithThree();
  QDir().mkpath(NotesPath());
  WriteTextFileLines(NoteFile("Ann"), {"mine"});
  ClickRow("Ann");
  ASSERT_EQ(Memo().toPlainText(), "mine");
  // The file is changed behind the memo. Because the memo was not edited, leaving it must not
  // write it back.
  WriteTextFileLines(NoteFile("Ann"), {"edited elsewhere"});

  Memo().setFocus(Qt::MouseFocusReason);
  ClickRow("Bob");
  ClickRow("Ann");
  EXPECT_EQ(Memo().toPlainText(), "edited elsewhere");
  WriteTextFileLines(NoteFile("Ann"), {"edited again"});
  Window->close();
  // WriteTextFileLines ends each line with CRLF, so these bytes show that closing left the other
  // program's edit untouched.
  EXPECT_EQ(ReadFileBytes(NoteFile("Ann")), QByteArray("edited again\r\n"));
}

TEST_F(NotesTest, TypingThenClickingAnotherCharacterSavesUnderTheFirstAndLoadsTheSecond) {
  StartWithThree();
  QDir().mkpath(NotesPath());
  WriteTextFileLines(NoteFile("Cid"), {"Cid's own note"});
  ClickRow("Ann");
  // "\n" is typed as Return; each saved line, the last one included, ends with CRLF.
  TypeNote("Collects rings\nand medals");
  ClickRow("Cid");

  EXPECT_EQ(ReadFileBytes(NoteFile("Ann")), QByteArray("Collects rings\r\nand medals\r\n"));
  EXPECT_EQ(Memo().toPlainText(), "Cid's own note");
  EXPECT_EQ(NoteHeader(), "Cid - Notes");
}

TEST_F(NotesTest, HeaderClickSavesSortsAndShowsTheCharacterNowAtTheSelectedPosition) {
  StartWithThree();
  QDir().mkpath(NotesPath());
  WriteTextFileLines(NoteFile("Cid"), {"level ten"});
  List().Sort(0);  // by name: Ann, Bob, Cid
  ClickRow(0);
  ASSERT_EQ(NoteHeader(), "Ann - Notes");
  TypeNote("first");

  // Sorting by level ascending puts Cid (level 10) first, so row 0, still selected, now shows Cid.
  ClickHeader(2);  // by level: Cid (10) moves to row 0
  ASSERT_EQ(List().GetField(0, 0), "Cid");
  EXPECT_EQ(ReadFileBytes(NoteFile("Ann")), QByteArray("first\r\n"));
  EXPECT_EQ(List().ItemIndex(), 0);
  EXPECT_EQ(NoteHeader(), "Cid - Notes");
  EXPECT_EQ(Memo().toPlainText(), "level ten");
}

TEST_F(NotesTest, NoteWithAByteOrderMarkIsReadAndWrittenBackWithoutIt) {
  StartWithThree();
  QDir().mkpath(NotesPath());
  // The note is stored as UTF-8 with a byte-order mark, which reading strips.
  WriteFileBytesAtomic(NoteFile("Bob"),
                       QByteArray("\xEF\xBB\xBF") + QString("Caf\u00e9 \u00fcber\r\nline 2\r\n").toUtf8());
  ClickRow("Bob");
  EXPECT_EQ(Memo().toPlainText(), QString("Caf\u00e9 \u00fcber\nline 2"));

  TypeNote("!");
  ClickRow("Bob");
  // It is written back in single-byte code-page form with no mark. The literal is split because
  // "\xFCber" would read "be" as further hex digits.
  EXPECT_EQ(ReadFileBytes(NoteFile("Bob")), QByteArray("Caf\xE9 \xFC"
                                                       "ber\r\nline 2!\r\n"));
}

TEST_F(NotesTest, NoteRoundTripKeepsBlankLinesAndCharactersOutsideTheCodePage) {
  struct Case {
    const char* Name;
    QString Typed;
    QByteArray File;
  };
  // A trailing empty line gets its own CRLF; text outside the code page is saved as UTF-8 behind a
  // byte-order mark.
  const Case cases[] = {
      {"trailing blank line", "a\n", "a\r\n\r\n"},
      {"blank lines only", "\n\n", "\r\n\r\n\r\n"},
      {"Greek", QString::fromUtf8("\xce\xb1\xce\xb2"), "\xEF\xBB\xBF\xCE\xB1\xCE\xB2\r\n"},
  };
  StartWithThree();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ClickRow("Ann");
    // setPlainText replaces the text without key presses; the focus is then set so that clicking
    // Bob counts as leaving the memo.
    Memo().setPlainText(c.Typed);
    Memo().setFocus(Qt::MouseFocusReason);
    ClickRow("Bob");
    EXPECT_EQ(ReadFileBytes(NoteFile("Ann")), c.File);
    ClickRow("Ann");
    EXPECT_EQ(Memo().toPlainText(), c.Typed);
  }
}

// With no character the memo takes no text: nothing typed could be saved.
TEST_F(NotesTest, EmptyListSavesNothingAndTakesNoText) {
  ChooseSaveDir();
  Start();
  ASSERT_EQ(List().ItemIndex(), -1);
  EXPECT_TRUE(Memo().isReadOnly());
  TypeNote("nobody's note");
  // The list click handler is called directly while no row exists, to check that it saves nothing.
  Window->dlbCharsClick();
  Control<QPushButton>("btnRefresh").setFocus(Qt::TabFocusReason);  // leaves the memo
  Window->close();

  EXPECT_TRUE(NoteFiles().isEmpty());
  EXPECT_EQ(NoteHeader(), "Notes");
  EXPECT_EQ(Memo().toPlainText(), "");
}

TEST_F(NotesTest, ClosingSavesTheSelectedCharactersNote) {
  StartWithThree();
  ClickRow("Cid");
  TypeNote("closing");
  Window->close();
  EXPECT_EQ(ReadFileBytes(NoteFile("Cid")), QByteArray("closing\r\n"));
}

TEST_F(NotesTest, DoubleClickPutsTheFocusIntoTheMemo) {
  StartWithThree();
  DoubleClickRow(RowOf("Bob"));
  EXPECT_TRUE(Memo().hasFocus());
  EXPECT_EQ(NoteHeader(), "Bob - Notes");
}

TEST_F(NotesTest, NameThatIsNoPlainFileNameKeepsItsNoteInsideTheNotesFolder) {
  // The folder is named "Escape" because the character's name contains slashes.
  WriteCharacter(Character("../../Escape"), "Escape");
  ChooseSaveDir();
  Start();
  ASSERT_EQ(Names(), QStringList{"../../Escape"});
  ClickRow(0);
  TypeNote("kept inside");
  Window->close();

  // Slashes in the name are percent-encoded as %2F, so the file stays inside Notes.
  EXPECT_EQ(NoteFiles(), QStringList{"..%2F..%2FEscape.txt"});
  EXPECT_FALSE(QFileInfo::exists(FProgram.filePath("../Escape.txt")));
}

TEST_F(NotesTest, UnreadableNoteEndsTheProgramAndNothingIsWrittenOverIt) {
  StartWithThree();
  // A folder in the note's place makes reading it fail, which ends the program.
  QDir().mkpath(NoteFile("Bob"));  // a folder where the note should be
  ClickRow("Bob");

  ASSERT_EQ(Fatal.Messages().size(), 1);
  EXPECT_TRUE(Fatal.Messages()[0].startsWith("Unable to process NOTES file\r\n" + NoteFile("Bob") + "\r\n\r\n"))
      << Fatal.Messages()[0].toStdString();
  EXPECT_TRUE(Window->Ended());
  EXPECT_EQ(Memo().toPlainText(), "");

  // The program is ending: leaving the memo and closing write nothing.
  TypeNote("lost");
  ClickRow("Ann");
  Window->close();
  EXPECT_TRUE(NoteFiles().isEmpty());
  // The FORM width is never written, which shows the settings are not saved at close once the
  // program has ended.
  EXPECT_EQ(Setting("FORM", "Width"), "<absent>");
  EXPECT_TRUE(GeneralErrors.Messages.isEmpty());
}

TEST_F(NotesTest, NoteThatCannotBeWrittenEndsTheProgram) {
  StartWithThree();
  ClickRow("Ann");
  // The folder is created after Ann's note was loaded, so only the save on leaving fails.
  QDir().mkpath(NoteFile("Ann"));
  TypeNote("cannot be kept");
  ClickRow("Bob");

  ASSERT_EQ(Fatal.Messages().size(), 1);
  EXPECT_TRUE(Fatal.Messages()[0].startsWith("Unable to process NOTES file\r\n" + NoteFile("Ann") + "\r\n\r\n"));
  EXPECT_EQ(NoteHeader(), "Ann - Notes") << "the new row is not shown once the program ends";
}

TEST_F(NotesTest, FullDiskKeepsTheOldNoteAndEndsTheProgramSayingSo) {
  QDir().mkpath(FProgram.path());
  // Runs only when the small disk can be mounted; otherwise the test is skipped.
  const TSmallDisk disk(FProgram.path());
  SKIP_UNLESS_MOUNTED(disk);
  QDir().mkpath(NotesPath());
  WriteTextFileLines(NoteFile("Ann"), {"old note"});
  StartWithThree();
  ClickRow("Ann");
  ASSERT_EQ(Memo().toPlainText(), "old note");
  disk.Fill();
  TypeNote(", and a longer one that does not fit on the disk any more");
  ClickRow("Bob");

  ASSERT_EQ(Fatal.Messages().size(), 1);
  const QString message = Fatal.Messages()[0];
  EXPECT_TRUE(message.startsWith("Unable to process NOTES file\r\n" + NoteFile("Ann") + "\r\n\r\n"))
      << message.toStdString();
  EXPECT_TRUE(message.contains(NoSpaceLeftReason())) << message.toStdString();
  // The full disk leaves the old note whole, CRLF included, rather than a truncated new one.
  EXPECT_EQ(ReadFileBytes(NoteFile("Ann")), QByteArray("old note\r\n"));
  Window->close();
}

TEST_F(NotesTest, FullDiskKeepsTheSettingsFileWholeAtClose) {
  QDir().mkpath(FProgram.path());
  const TSmallDisk disk(FProgram.path());
  SKIP_UNLESS_MOUNTED(disk);
  StartWithThree();
  const QByteArray settings = ReadFileBytes(IniFile());
  ASSERT_TRUE(settings.contains("GD Save Path=")) << settings.toStdString();
  disk.Fill();
  Window->close();

  ASSERT_EQ(Fatal.Messages().size(), 1);
  EXPECT_TRUE(Fatal.Messages()[0].startsWith("Unable to process INI file\r\n" + IniFile() + "\r\n\r\n"))
      << Fatal.Messages()[0].toStdString();
  // The settings file must stay byte for byte as it was before the failed write.
  EXPECT_EQ(ReadFileBytes(IniFile()), settings);
}

TEST_F(NotesTest, NotesOfOtherEditorsAreReadAndTypedNotesComeBackAsTyped) {
  StartWithThree();
  QDir().mkpath(NotesPath());
  for (const TForeignTextCase& c : ForeignTextCases()) {
    SCOPED_TRACE(c.Label);
    // Each foreign encoding is written with a CRLF ending and must load as the case's text.
    WriteFileBytesAtomic(NoteFile("Ann"), c.Bytes + "\r\n");
    ClickRow("Ann");
    EXPECT_EQ(Memo().toPlainText(), c.Text);
    ClickRow("Bob");
  }
  for (const TTypedTextCase& c : TypedTextCases()) {
    SCOPED_TRACE(c.Label);
    ClickRow("Ann");
    Memo().setPlainText(c.Text);
    Memo().setFocus(Qt::MouseFocusReason);
    ClickRow("Bob");
    // Typed text is saved as the case's bytes plus CRLF, and reading it back gives the same text.
    EXPECT_EQ(ReadFileBytes(NoteFile("Ann")), c.Bytes + "\r\n");
    ClickRow("Ann");
    EXPECT_EQ(Memo().toPlainText(), c.Text);
  }
}
