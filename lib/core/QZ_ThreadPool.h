#pragma once

#include "core/platform/Thread.h"

#include <QList>
#include <QPointer>
#include <atomic>
#include <deque>
#include <functional>

class QEventLoop;
class TThreadPool;

using TOnThreadTerminate = std::function<void(TThread* ASender, int AThreadIndex)>;
using TNotifyEvent = std::function<void(TThreadPool* ASender)>;

// Runs a batch of threads created by the caller and counts them down as their
// termination is handled on the main thread. Not a pool of reusable workers:
// every thread runs one task and frees itself.
//
// At most MaxRunning threads run at once (0: no limit); Execute starts that
// many and queues the rest, and each handled termination starts the next.
// A thread the system refuses to start waits in the queue while others run
// and is tried again when one of them ends; only when none runs and it still
// cannot start is it given up: OnStartFailed is called for it and it is
// freed, counted as handled.
//
// Use: Add each thread, optionally set the events and the limit, Execute,
// then WaitForCompletion (or keep the main thread handling its events until
// Completed). The counts are atomic and may be read from any thread; one
// lock shared by every pool keeps the start of one thread and the
// termination handling of another from interleaving.
//
// Destroying a pool whose threads have not all been handled detaches them:
// the running ones run to their end and free themselves without calling
// back; queued ones are freed unstarted.
class TThreadPool {
public:
  TThreadPool() = default;
  ~TThreadPool();
  TThreadPool(const TThreadPool&) = delete;
  TThreadPool& operator=(const TThreadPool&) = delete;

  void Add(TThread* AThread);
  void Clear();
  void Execute();
  // Runs the calling (main) thread's event loop until Completed: windows stay
  // live meanwhile, and the loop ends as soon as the last thread's
  // termination has been handled, with no polling. Returns at once when
  // nothing runs.
  void WaitForCompletion();

  // True when every thread of the executed batch has been handled (also
  // before the first Execute).
  bool Completed() const { return FRunningCount.load() == 0; }
  int ThreadCount() const { return FThreadCount.load(); }
  // Threads of the executed batch not yet handled, queued ones included.
  int ThreadsRunning() const { return FRunningCount.load(); }
  // Threads started and not yet handled.
  int ThreadsActive() const { return FActiveCount.load(); }

  int MaxRunning() const { return FMaxRunning; }
  void SetMaxRunning(int AMaxRunning) { FMaxRunning = AMaxRunning < 0 ? 0 : AMaxRunning; }
  // A few threads per processor core: enough to keep the cores busy while
  // some threads wait for the disk.
  static int DefaultMaxRunning();

  const TOnThreadTerminate& OnThreadTerminate() const { return FOnThreadTerminate; }
  void SetOnThreadTerminate(TOnThreadTerminate handler) { FOnThreadTerminate = std::move(handler); }
  const TNotifyEvent& OnAllTerminate() const { return FOnAllTerminate; }
  void SetOnAllTerminate(TNotifyEvent handler) { FOnAllTerminate = std::move(handler); }
  // Called on the main thread for a thread that could not be started at all;
  // the thread is freed afterwards.
  const TOnThreadTerminate& OnStartFailed() const { return FOnStartFailed; }
  void SetOnStartFailed(TOnThreadTerminate handler) { FOnStartFailed = std::move(handler); }

  // Starts a thread; false when the system refused it. Replaceable so tests
  // can impose a limit on threads.
  using TThreadStarter = std::function<bool(TThread* AThread)>;
  void SetThreadStarter(TThreadStarter AStarter) { FStarter = std::move(AStarter); }
  static bool StartThread(TThread* AThread);

  // The termination event of every pooled thread; runs on the main thread.
  void ThreadTerminated(TThread* Sender);

private:
  int IndexOf(const TThread* AThread) const;
  // Starts queued threads while the limit allows; gives up a thread that
  // cannot start only when no other thread runs.
  void StartQueued();
  // Counts one thread of the batch as handled; after the last one ends the
  // wait and, with ARunAllEvent, runs OnAllTerminate and clears the list.
  void Finish(bool AWasActive, bool ARunAllEvent);

  TOnThreadTerminate FOnThreadTerminate;
  TNotifyEvent FOnAllTerminate;
  TOnThreadTerminate FOnStartFailed;
  TThreadStarter FStarter;
  int FMaxRunning = 0;
  // Guarded pointers: a handled thread frees itself while the list may still
  // hold it until the last one has been handled.
  QList<QPointer<TThread>> FThreadList;
  // Positions in FThreadList of the threads not yet started, in order.
  std::deque<int> FQueue;
  std::atomic<int> FRunningCount{0};
  std::atomic<int> FActiveCount{0};
  std::atomic<int> FThreadCount{0};
  QEventLoop* FWaitLoop = nullptr;
};
