#pragma once

#include "core/platform/AtomicFile.h"
#include "core/platform/RegularFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The program's text file format.
//
// Reading honours a UTF-16 LE, UTF-16 BE or UTF-8 byte-order mark (tried in
// that order); without one, bytes that are well-formed UTF-8 and hold a
// character beyond ASCII are read as UTF-8, all others as Windows-1252.
// Writing puts CR LF after every line, in Windows-1252 when every character
// fits and the bytes read back as the same text, otherwise in UTF-8 with a
// byte-order mark, so what a user typed always comes back as typed.
//
// Every write replaces the file atomically (WriteFileBytesAtomic): a failed
// write leaves the old file whole. Reads go through ReadFileBytes. Failures
// raise EFileError with the system's reason.

QString DecodeText(const QByteArray& bytes);
QByteArray EncodeText(const QString& text);

// Reads a whole file as text.
QString ReadTextFile(const QString& fileName);
// Reads a file's lines (CR LF, LF or CR; a final break adds no empty line).
QStringList ReadTextFileLines(const QString& fileName);

// Writes the text exactly as given (no line ends added).
void WriteTextFile(const QString& fileName, const QString& text);
// Writes each line followed by CR LF.
void WriteTextFileLines(const QString& fileName, const QStringList& lines);
