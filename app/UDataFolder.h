#pragma once

#include <QString>

// The program's own files beside the notes: caches and what a crash leaves.
//
// The data folder is the folder that holds the Notes folder. Files the
// program makes for itself live in subfolders of it, never in Notes, where a
// character's note of the same name could be overwritten by them.

// The folder of the program's caches: "Cache" in the data folder, with a
// trailing separator.
QString CacheFolder(const QString& ANotesPath);
// The cache of the item names read from the game.
QString ItemNameCacheFile(const QString& ANotesPath);

// Removes the temporary files that atomic writes left behind when a run was
// cut short: in the Notes folder those of notes, the general notes and the
// collections and links files; in the cache folder those of caches; beside
// the settings file only its own. Returns how many were removed. Run it only
// while this copy holds the data folder (TSingleInstance).
int RemoveLeftoverTemporaryFiles(const QString& ANotesPath, const QString& AIniFile);
// Deletes the exchange files ("*.inf") that older versions of the program,
// cut short, left in the Notes folder ANotesPath; returns how many.
int RemoveLeftoverExchangeFiles(const QString& ANotesPath);
