/*
 * Sets up and takes pictures of the main window on the bundled demo save folder. Settings and
 * notes go to disk before the window is made; then the window is shown, its start-up awaited, a
 * character's row clicked and the window grabbed to a file. SelectCharacter and SaveWindowPicture
 * are only called from SavePictureWithCharacterSelected, which closes the window once a picture
 * has been tried.
 */
#include "DemoWindowShot.h"

#include "core/platform/IniFile.h"
#include "core/platform/TextFile.h"
#include "widgets/QZ_DelimitedListBox.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QTest>
#include <cstdio>

namespace {

// Sorts the list by name and clicks the character's row; false when there is none.
bool SelectCharacter(TFMain& AWindow, const QString& ACharacter) {
  TDelimitedListBox& list = *AWindow.CharacterList();
  // Sorting comes before the lookup, so the row index found matches the order the list shows when
  // it is clicked.
  list.Sort(0);
  const int row = list.IndexOfField(ACharacter, 0);
  if (row < 0) {
    std::fprintf(stderr, "no character %s\n", qPrintable(ACharacter));
    return false;
  }
  // The click's y is the middle of the row, counted from the first visible row: row 5 with TopRow
  // 2 and RowHeight 20 gives 3 * 20 + 10 = 70.
  QTest::mouseClick(list.Grid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(20, (row - list.TopRow()) * list.RowHeight() + list.RowHeight() / 2));
  return true;
}

// Gives the window a moment to paint, then saves its picture.
bool SaveWindowPicture(QWidget& AWindow, const QString& AFileName) {
  // The 200 ms wait lets pending paint events run, so the grab shows the selection.
  QTest::qWait(200);
  return AWindow.grab().save(AFileName);
}

}  // namespace

void WriteDemoWindowSettings(const TFileLocations& ALocations) {
  QDir().mkpath(QFileInfo(ALocations.IniFile).path());
  TIniFile settings(ALocations.IniFile);
  settings.WriteString(QStringLiteral("PATHS"), QStringLiteral("GD Save Path"),
                       QStringLiteral(QUILLMARK_SOURCE_DIR "/examples/save/"));
  settings.WriteInteger(QStringLiteral("FORM"), QStringLiteral("Width"), 1410);
  settings.WriteInteger(QStringLiteral("FORM"), QStringLiteral("Height"), 800);
}

void WriteNote(const TFileLocations& ALocations, const QString& AFileName, const QStringList& ALines) {
  QDir().mkpath(ALocations.NotesPath);
  WriteTextFileLines(ALocations.NotesPath + AFileName, ALines);
}

QStringList SampleCharacterNote() {
  return {QStringLiteral("Collects rings and medals for the Oathkeeper build."),
          QStringLiteral("Next: finish Ultimate, farm the Slith ring.")};
}

bool ShowAndWaitForStartUp(TFMain& AWindow) {
  AWindow.show();
  return QTest::qWaitFor([&] { return AWindow.FormShown(); }, 10000);
}

bool SavePictureWithCharacterSelected(TFMain& AWindow, const QString& ACharacter, const QString& AFileName) {
  if (!ShowAndWaitForStartUp(AWindow) || !SelectCharacter(AWindow, ACharacter)) return false;
  const bool saved = SaveWindowPicture(AWindow, AFileName);
  // The window closes whether or not the save succeeded.
  AWindow.close();
  return saved;
}
