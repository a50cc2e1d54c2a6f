#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Replaces a file's bytes so that, whatever happens, the file holds either its
// old bytes or all of the new ones.
//
// The bytes go to a new temporary file beside the target, named after it with
// six random characters appended ("Notes.txt.a1B2c3"). Every write is checked
// for the number of bytes the system took; the write then waits until the
// data is on disk (fsync), and only a file that was written whole and
// closed without error is renamed over the target. On any failure the
// temporary file is removed, the target keeps its old bytes, and EFileError
// carries the system's reason (for instance "No space left on device").
//
// A replaced file keeps the permission bits of the old one; a new file gets
// those the user's umask allows.
void WriteFileBytesAtomic(const QString& fileName, const QByteArray& bytes);

// Whether a file name is that of a temporary file a replacement left behind
// when the program was cut short: the name of a file of ours (its extension
// one of AExtensions, such as "txt") followed by "." and six letters or digits.
bool IsLeftoverReplacementFile(const QString& fileName, const QStringList& AExtensions);

// Removes the leftover temporary files of replacements from a folder (not its
// subfolders); returns how many were removed. Only run it while no other copy
// of the program can be writing there.
int RemoveLeftoverReplacementFiles(const QString& AFolder, const QStringList& AExtensions);
