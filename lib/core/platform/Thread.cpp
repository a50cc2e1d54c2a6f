#include "core/platform/Thread.h"

#include "core/platform/GeneralError.h"
#include "core/platform/NoEventDispatcher.h"

TThread::TThread() {
  // Execute runs no event loop; objects it deletes later are deleted when the
  // thread ends all the same.
  setEventDispatcher(new TNoEventDispatcher);
  // The receiver is this object, which lives on the creating thread, so the
  // termination handling is queued to that thread's event loop.
  connect(this, &QThread::finished, this, &TThread::DoTerminate, Qt::QueuedConnection);
}

TThread::~TThread() {
  wait();
  // A thread frees its event dispatcher when it finishes; one that never
  // started (given up, or still queued when its pool went) would leak it.
  if (!isFinished()) delete eventDispatcher();
}

void TThread::run() {
  try {
    Execute();
  } catch (...) {
    // Kept for the owner; finished is emitted after run returns, so the owner
    // reads it on its own thread after this store.
    FError = std::current_exception();
  }
}

void TThread::DoTerminate() {
  RunGuarded([this] {
    if (FOnTerminate) FOnTerminate(this);
  });
  ShowGeneralError(TakeError());
  if (FFreeOnTerminate) deleteLater();
}
