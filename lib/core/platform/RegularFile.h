#pragma once

#include <QByteArray>
#include <QString>

// Reads all bytes of a regular file, safely against whatever the path turns
// out to be when it is opened: the file is opened without blocking (a FIFO
// or a device opened for reading would otherwise wait for a writer or never
// end) and the opened handle is checked to be a regular file before a byte
// is read, so a path replaced between an earlier check and this open cannot
// hang the reader.
//
// Raises EFileError with the system's reason when the file cannot be opened
// or read, "Not a regular file" when the handle is anything else, and
// ATooLargeMessage (or "File too large (over N bytes)") when it holds more
// than AMaxSize bytes (AMaxSize negative: no limit). A file that grows while
// it is read is caught by reading one byte past the limit.
QByteArray ReadFileBytes(const QString& AFileName, qint64 AMaxSize = -1, const QString& ATooLargeMessage = {});
