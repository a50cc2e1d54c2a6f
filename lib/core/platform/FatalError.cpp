/*
 * Keeps the process-wide fatal error handler and runs it, falling back to printing the message and
 * ending with status 1.
 */
#include "core/platform/FatalError.h"

#include "core/platform/ReplaceableHandler.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A function-local static exists on first use, whatever the order in which statics are set up.
TReplaceableHandler<FatalErrorHandler>& Handler() {
  static TReplaceableHandler<FatalErrorHandler> handler;
  return handler;
}

void DefaultHandler(const QString& message) {
  std::fputs(message.toLocal8Bit().constData(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  // stderr is flushed first because _Exit ends at once, skipping normal cleanup.
  std::_Exit(1);
}

}  // namespace

FatalErrorHandler SetFatalErrorHandler(FatalErrorHandler handler) { return Handler().Replace(std::move(handler)); }

void ReportFatalError(const QString& message) {
  // Taken as a local copy, so a replacement made meanwhile does not affect this call.
  const FatalErrorHandler handler = Handler().Current();
  if (handler) {
    handler(message);
  } else {
    DefaultHandler(message);
  }
}

QString UnableToProcessMessage(const QString& kind, const QString& fileName, const QString& reason) {
  return QStringLiteral("Unable to process %1 file\r\n%2\r\n\r\n%3").arg(kind, fileName, reason);
}
