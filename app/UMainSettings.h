#pragma once

#include "core/platform/IniFile.h"

#include <QSize>
#include <QString>

// The program's settings file: the game's save directory and game folder,
// the main window's outer size and the general-notes editor's size.
//
//   [PATHS] GD Save Path          the save directory ("c:" when none was chosen)
//   [PATHS] GD Install Path       the game folder the player chose (empty: look for it)
//   [FORM]  Width, Height         the main window's outer size in pixels
//   [LIVE]  Live Refresh          1: refresh the list when the game writes a save; 0: only on "Refresh"
//   [LIVE]  Backup Copies         copies of each save kept in Backups (0: make none)
//   [NOTES] Notes Height, Notes Width   the general-notes editor's (normal) size
//   [NOTES] Notes Font, Notes Word Wrap, Notes Maximized   the rest of its view
//
// Reads never fail: a missing file, key or number gives the default. Writes
// raise EFileError and leave the file as it was.
class TMainSettings {
public:
  explicit TMainSettings(QString AFileName) : FIni(std::move(AFileName)) {}

  // The value that stands for "no save directory chosen yet": "c:" and the
  // path separator. Compared exactly, letter case included.
  static QString NoSavePath();

  // The save directory with a trailing separator.
  QString SavePath() const;
  // Stores the path as given (the caller adds the separator).
  void WriteSavePath(const QString& APath);

  // The game folder chosen by hand; empty when none was.
  QString GameFolder() const;
  void WriteGameFolder(const QString& AFolder);

  // Width and height from [FORM]; each missing value takes the default's.
  QSize FormSize(const QSize& ADefault) const;
  // Writes Width, then Height.
  void WriteFormSize(const QSize& ASize);

  static constexpr int DefaultNotesWidth = 550;
  static constexpr int DefaultNotesHeight = 480;
  QSize NotesEditorSize() const;
  // Writes Notes Height, then Notes Width.
  void WriteNotesEditorSize(const QSize& ASize);
  // The rest of the general-notes editor's view: its font (as QFont
  // describes itself; empty for the editor's own), word wrap (on unless
  // stored off) and whether it was left maximised. Defaults are not stored.
  struct TNotesEditorView {
    QString Font;
    bool WordWrap = true;
    bool Maximized = false;
  };
  TNotesEditorView NotesEditorView() const;
  void WriteNotesEditorView(const TNotesEditorView& AView);

  bool LiveRefresh() const;
  static constexpr int DefaultBackupCopies = 20;
  int BackupCopies() const;

private:
  TIniFile FIni;
};
