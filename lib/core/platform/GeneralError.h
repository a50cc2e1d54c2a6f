#pragma once

#include <QString>
#include <exception>
#include <functional>

// The program's general error report: an error that reaches the event loop
// is shown with its message text, and the event that raised it is abandoned.
// The window program installs a handler that shows a message box; the
// default writes to standard error. Tests install one that records.
using GeneralErrorHandler = std::function<void(const QString& message)>;

GeneralErrorHandler SetGeneralErrorHandler(GeneralErrorHandler handler);
void ShowGeneralError(const QString& message);
// Reports the error in flight (call from a catch block).
void ShowGeneralError(const std::exception& error);
// Reports a kept error, such as one that ended a thread; an error that is not
// a std::exception is reported as an unknown error.
void ShowGeneralError(const std::exception_ptr& error);

// Runs the work of an event handler: an error escaping it goes to the general
// error report and the rest of the work is abandoned. Returns whether the
// work ran to its end. The window and the list control run their handlers
// through it.
template <typename TWork>
bool RunGuarded(TWork&& AWork) {
  try {
    AWork();
    return true;
  } catch (const std::exception& error) {
    ShowGeneralError(error);
    return false;
  }
}
