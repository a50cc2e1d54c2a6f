/*
 * Sends error reports to a replaceable handler, falling back to standard error. The exception
 * overloads turn an exception into message text and pass it to the string overload.
 */
#include "core/platform/GeneralError.h"

#include "core/platform/Errors.h"
#include "core/platform/ReplaceableHandler.h"

#include <cstdio>

namespace {

TReplaceableHandler<GeneralErrorHandler>& Handler() {
  static TReplaceableHandler<GeneralErrorHandler> handler;
  return handler;
}

}  // namespace

GeneralErrorHandler SetGeneralErrorHandler(GeneralErrorHandler handler) {
  return Handler().Replace(std::move(handler));
}

void ShowGeneralError(const QString& message) {
  const GeneralErrorHandler handler = Handler().Current();
  if (handler) {
    handler(message);
    return;
  }
  std::fputs(message.toLocal8Bit().constData(), stderr);
  std::fputc('\n', stderr);
}

void ShowGeneralError(const std::exception& error) {
  // An EError carries its QString message; other exceptions only give what() bytes, decoded from
  // the local 8-bit encoding.
  if (const auto* own = dynamic_cast<const EError*>(&error)) {
    ShowGeneralError(own->Message());
  } else {
    ShowGeneralError(QString::fromLocal8Bit(error.what()));
  }
}

void ShowGeneralError(const std::exception_ptr& error) {
  // An empty pointer reports nothing.
  if (!error) return;
  try {
    // Rethrowing is how the kept exception's type is recovered, so it can be caught as a
    // std::exception or as unknown.
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    ShowGeneralError(known);
  } catch (...) {
    ShowGeneralError(QStringLiteral("Unknown error"));
  }
}
