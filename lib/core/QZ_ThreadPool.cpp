#include "core/QZ_ThreadPool.h"

#include "core/platform/Errors.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <mutex>

namespace {

// The one lock of all pools, alive for the whole program.
std::mutex& PoolLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

TThreadPool::~TThreadPool() {
  for (const int index : FQueue) delete FThreadList.value(index).data();  // never started
  for (const QPointer<TThread>& thread : FThreadList) {
    if (thread && thread->OnTerminate()) thread->SetOnTerminate(nullptr);
  }
}

int TThreadPool::DefaultMaxRunning() { return std::max(2, 2 * QThread::idealThreadCount()); }

bool TThreadPool::StartThread(TThread* AThread) {
  AThread->Start();
  // A refused thread is neither running nor finished; one that ran already
  // may have finished.
  return AThread->isRunning() || AThread->isFinished();
}

void TThreadPool::Add(TThread* AThread) {
  if (ThreadsRunning() > 0) throw EError(QStringLiteral("TThreadPool - Can only ADD before Execute"));
  AThread->SetOnTerminate([this](TThread* sender) { ThreadTerminated(sender); });
  AThread->SetFreeOnTerminate(true);
  FThreadList.append(AThread);
  ++FThreadCount;
}

void TThreadPool::Clear() {
  if (ThreadsRunning() > 0) throw EError(QStringLiteral("TThreadPool - Can only CLEAR before Execute"));
  FThreadList.clear();
  FQueue.clear();
  FThreadCount.store(0);
}

void TThreadPool::Execute() {
  if (ThreadsRunning() > 0) throw EError(QStringLiteral("TThreadPool - Execute has ALREADY been called"));
  const int count = ThreadCount();
  FQueue.clear();
  for (int i = 0; i < count; ++i) {
    if (FThreadList.value(i)) FQueue.push_back(i);  // one freed by its owner before it was started is left out
  }
  FRunningCount.store(static_cast<int>(FQueue.size()));
  StartQueued();
}

void TThreadPool::StartQueued() {
  while (!FQueue.empty() && (FMaxRunning == 0 || FActiveCount.load() < FMaxRunning)) {
    const int index = FQueue.front();
    TThread* thread = FThreadList.value(index);
    bool started = false;
    {
      const std::lock_guard<std::mutex> guard(PoolLock());
      started = thread != nullptr && (FStarter ? FStarter(thread) : StartThread(thread));
      if (started) ++FActiveCount;
    }
    if (!started && thread != nullptr && FActiveCount.load() > 0) return;  // tried again when one ends
    FQueue.pop_front();
    if (started) continue;
    // Gone, or refused although no other thread runs: it never will run.
    const bool last = FRunningCount.load() == 1;
    if (thread != nullptr && FOnStartFailed) {
      try {
        FOnStartFailed(thread, index);
      } catch (...) {
        // Given up all the same; the error goes on to the caller.
        delete thread;
        Finish(false, false);
        throw;
      }
    }
    delete thread;
    Finish(false, true);
    if (last) return;
  }
}

void TThreadPool::Finish(bool AWasActive, bool ARunAllEvent) {
  if (AWasActive) --FActiveCount;
  if (--FRunningCount > 0) return;
  if (FWaitLoop != nullptr) FWaitLoop->quit();
  if (!ARunAllEvent) return;
  if (FOnAllTerminate) FOnAllTerminate(this);
  Clear();
}

int TThreadPool::IndexOf(const TThread* AThread) const {
  for (int i = 0; i < FThreadList.size(); ++i) {
    if (FThreadList[i] == AThread) return i;
  }
  return -1;
}

void TThreadPool::ThreadTerminated(TThread* Sender) {
  try {
    const std::lock_guard<std::mutex> guard(PoolLock());
    if (FOnThreadTerminate) FOnThreadTerminate(Sender, IndexOf(Sender));
  } catch (...) {
    // The thread is counted down and the next one started all the same; the
    // all-terminated step is left out and the error goes on to the caller.
    Finish(true, false);
    if (!Completed()) StartQueued();
    throw;
  }
  const bool last = FRunningCount.load() == 1;
  Finish(true, true);
  if (!last) StartQueued();
}

void TThreadPool::WaitForCompletion() {
  while (!Completed()) {
    QEventLoop loop;
    FWaitLoop = &loop;
    loop.exec();
    FWaitLoop = nullptr;
    // Ended by something else (the application quitting ends every loop at
    // once): handle events until the next termination arrives.
    if (!Completed()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}
