#pragma once

// Recorders that take the place of the program's error reports for one test,
// and the message of an error raised.

#include "core/platform/Errors.h"
#include "core/platform/FatalError.h"
#include "core/platform/GeneralError.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <optional>

// Replaces the fatal-error step: records each report, from any thread, and
// returns, so the caller raises its error instead of the process ending.
class TFatalReports {
public:
  TFatalReports()
      : FPrevious(SetFatalErrorHandler([this](const QString& AMessage) {
          std::lock_guard<std::mutex> guard(FLock);
          FMessages.append(AMessage);
        })) {}
  ~TFatalReports() { SetFatalErrorHandler(std::move(FPrevious)); }
  TFatalReports(const TFatalReports&) = delete;
  TFatalReports& operator=(const TFatalReports&) = delete;

  QStringList Messages() const {
    std::lock_guard<std::mutex> guard(FLock);
    return FMessages;
  }

private:
  FatalErrorHandler FPrevious;
  mutable std::mutex FLock;
  QStringList FMessages;
};

// Records what reaches the program's general error report.
class TGeneralErrors {
public:
  TGeneralErrors() : FPrevious(SetGeneralErrorHandler([this](const QString& AMessage) { Messages << AMessage; })) {}
  ~TGeneralErrors() { SetGeneralErrorHandler(std::move(FPrevious)); }
  TGeneralErrors(const TGeneralErrors&) = delete;
  TGeneralErrors& operator=(const TGeneralErrors&) = delete;

  QStringList Messages;

private:
  GeneralErrorHandler FPrevious;
};

// The message of the error of type TError that AWork raises; nothing when it
// raises none, so that comparing with the expected message fails then.
template <typename TError = EError>
std::optional<QString> ErrorMessageOf(const std::function<void()>& AWork) {
  try {
    AWork();
  } catch (const TError& error) {
    return error.Message();
  }
  return std::nullopt;
}
