#pragma once

// The save folder a user meant when the folder picked is one level off, and
// what the status bar says about a save folder.

#include <QString>

struct TSaveFolderChoice {
  QString Folder;  // the folder to use, as given or the one that holds "main"
  QString Notice;  // for the status bar when it is not the folder given; else empty
};

// The folder itself when it holds "main" or when nothing better is found;
// its parent when it is itself a "main" folder; its "save" folder when that
// holds "main" (the user picked one level too low or too high).
TSaveFolderChoice ChooseSaveFolder(const QString& APicked);

// "No characters found in <folder>": what the status bar says while the save
// folder's "main" holds no character folder with a save.
QString NoCharactersNotice(const QString& ASaveFolder);
