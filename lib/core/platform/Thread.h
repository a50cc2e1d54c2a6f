#pragma once

#include <QThread>
#include <exception>
#include <functional>
#include <utility>

// A thread that runs its Execute once when started. It is created idle (the
// caller starts it when it wants); when Execute has returned, OnTerminate is
// called on the thread that created the object (the main thread), while that
// thread handles its pending events; with FreeOnTerminate set the object then
// deletes itself. An error escaping Execute ends the thread's body and is kept
// for its owner: OnTerminate may take it (TakeError) and report it as the
// owner sees fit; one left untaken goes to the general error report after
// OnTerminate, so no error is lost. Errors escaping OnTerminate go to the
// general error report too. Execute runs no event loop of its own: timers
// and queued calls to objects of the thread do not run while it lives.
class TThread : public QThread {
  Q_OBJECT

public:
  using TerminateHandler = std::function<void(TThread* sender)>;

  TThread();
  ~TThread() override;

  void Start() { start(); }

  bool FreeOnTerminate() const { return FFreeOnTerminate; }
  void SetFreeOnTerminate(bool value) { FFreeOnTerminate = value; }
  const TerminateHandler& OnTerminate() const { return FOnTerminate; }
  void SetOnTerminate(TerminateHandler handler) { FOnTerminate = std::move(handler); }

  // The error that ended Execute (null if it returned normally), handed over
  // once: the owner that takes it reports it. Call once the thread has
  // finished (in OnTerminate, or after waiting for it).
  std::exception_ptr TakeError() { return std::exchange(FError, nullptr); }

protected:
  virtual void Execute() = 0;

private:
  void run() final;
  void DoTerminate();

  bool FFreeOnTerminate = false;
  TerminateHandler FOnTerminate;
  std::exception_ptr FError;
};
