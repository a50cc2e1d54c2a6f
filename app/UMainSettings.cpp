/*
 * Maps each program setting to a fixed section and key of one TIniFile, which the object holds for
 * its lifetime. Each read passes its own default, so a key that is not there gives that default.
 * Writes go to the file as soon as they are called, one key or a group of keys per call. Only the
 * notes-editor view leaves out values that equal their default.
 */
#include "app/UMainSettings.h"

#include "core/platform/FileNames.h"

namespace {

const QString kPaths = QStringLiteral("PATHS");
const QString kSavePath = QStringLiteral("GD Save Path");
const QString kInstallPath = QStringLiteral("GD Install Path");
const QString kForm = QStringLiteral("FORM");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kNotes = QStringLiteral("NOTES");
const QString kNotesHeight = QStringLiteral("Notes Height");
const QString kNotesWidth = QStringLiteral("Notes Width");
const QString kLive = QStringLiteral("LIVE");
const QString kLiveRefresh = QStringLiteral("Live Refresh");
const QString kBackupCopies = QStringLiteral("Backup Copies");
const QString kNotesFont = QStringLiteral("Notes Font");
const QString kNotesWordWrap = QStringLiteral("Notes Word Wrap");
const QString kNotesMaximized = QStringLiteral("Notes Maximized");

}  // namespace

QString TMainSettings::NoSavePath() { return QStringLiteral("c:") + PathDelimiter(); }

QString TMainSettings::SavePath() const {
  // A missing key gives "c:", and the trailing-separator step turns it into the same text
  // NoSavePath returns, so callers can compare the result against NoSavePath.
  return IncludeTrailingPathDelimiter(FIni.ReadString(kPaths, kSavePath, QStringLiteral("c:")));
}

void TMainSettings::WriteSavePath(const QString& APath) { FIni.WriteString(kPaths, kSavePath, APath); }

QString TMainSettings::GameFolder() const { return FIni.ReadString(kPaths, kInstallPath, QString()); }

void TMainSettings::WriteGameFolder(const QString& AFolder) { FIni.WriteString(kPaths, kInstallPath, AFolder); }

QSize TMainSettings::FormSize(const QSize& ADefault) const {
  // Width and height fall back one at a time: a file holding only Width=900, with a default of
  // 800x600, gives 900x600.
  return {FIni.ReadInteger(kForm, kWidth, ADefault.width()), FIni.ReadInteger(kForm, kHeight, ADefault.height())};
}

void TMainSettings::WriteFormSize(const QSize& ASize) {
  FIni.WriteStrings(kForm, {{kWidth, QString::number(ASize.width())}, {kHeight, QString::number(ASize.height())}});
}

QSize TMainSettings::NotesEditorSize() const {
  const int height = FIni.ReadInteger(kNotes, kNotesHeight, DefaultNotesHeight);
  const int width = FIni.ReadInteger(kNotes, kNotesWidth, DefaultNotesWidth);
  return {width, height};
}

void TMainSettings::WriteNotesEditorSize(const QSize& ASize) {
  FIni.WriteStrings(kNotes,
                    {{kNotesHeight, QString::number(ASize.height())}, {kNotesWidth, QString::number(ASize.width())}});
}

// Any stored number other than 0 turns live refresh on, and a missing key counts as 1, so it is on
// by default.
bool TMainSettings::LiveRefresh() const { return FIni.ReadInteger(kLive, kLiveRefresh, 1) != 0; }

int TMainSettings::BackupCopies() const { return FIni.ReadInteger(kLive, kBackupCopies, DefaultBackupCopies); }
TMainSettings::TNotesEditorView TMainSettings::NotesEditorView() const {
  TNotesEditorView view;
  view.Font = FIni.ReadString(kNotes, kNotesFont, QString());
  view.WordWrap = FIni.ReadInteger(kNotes, kNotesWordWrap, 1) != 0;
  view.Maximized = FIni.ReadInteger(kNotes, kNotesMaximized, 0) != 0;
  return view;
}

// A value equal to its default is not stored (a stored one is removed), so
// a settings file only grows for a user who changed the view.
void TMainSettings::WriteNotesEditorView(const TNotesEditorView& AView) {
  const auto write = [this](const QString& AKey, bool AIsDefault, const QString& AValue) {
    if (!AIsDefault) {
      FIni.WriteString(kNotes, AKey, AValue);
    } else if (FIni.ValueExists(kNotes, AKey)) {
      FIni.DeleteKey(kNotes, AKey);
    }
  };
  write(kNotesFont, AView.Font.isEmpty(), AView.Font);
  // Only a value that differs from its default is ever written, so word wrap can only be stored as
  // "0" and maximised only as "1". For example, WordWrap false writes Notes Word Wrap=0, and
  // setting it back to true deletes that key.
  write(kNotesWordWrap, AView.WordWrap, QStringLiteral("0"));
  write(kNotesMaximized, !AView.Maximized, QStringLiteral("1"));
}
