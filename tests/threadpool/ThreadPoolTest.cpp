#include "FinishedWorkers.h"
#include "ThreadTestSupport.h"
#include "core/QZ_ThreadPool.h"
#include "core/platform/Errors.h"
#include "core/platform/GeneralError.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QSemaphore>
#include <QTimer>

#include <atomic>
#include <vector>

namespace {

// A thread whose body waits until the test releases it, so tests decide the
// order in which threads end.
class GatedThread : public TThread {
public:
  explicit GatedThread(std::atomic<int>* destroyed = nullptr) : FDestroyed(destroyed) {}
  ~GatedThread() override {
    if (FDestroyed) ++*FDestroyed;
  }
  void Release() { FGate.release(); }

protected:
  void Execute() override { FGate.acquire(); }

private:
  QSemaphore FGate;
  std::atomic<int>* FDestroyed;
};

// Frees the threads that have finished until `count` of them are destroyed.
bool WaitUntilDestroyed(const std::atomic<int>& destroyed, int count) {
  return ProcessEventsUntil([&] {
    FreeFinishedWorkers();
    return destroyed.load() == count;
  });
}

std::vector<GatedThread*> AddThreads(TThreadPool& pool, int count, std::atomic<int>* destroyed = nullptr) {
  std::vector<GatedThread*> threads;
  for (int i = 0; i < count; ++i) {
    threads.push_back(new GatedThread(destroyed));
    pool.Add(threads.back());
  }
  return threads;
}

}  // namespace

TEST(ThreadPool, EmptyPoolExecutesNothingAndStaysCompleted) {
  TThreadPool pool;
  int allTerminated = 0;
  pool.SetOnAllTerminate([&](TThreadPool*) { ++allTerminated; });
  EXPECT_TRUE(pool.Completed());
  pool.Execute();
  QCoreApplication::processEvents();
  EXPECT_TRUE(pool.Completed());
  EXPECT_EQ(allTerminated, 0);
}

TEST(ThreadPool, ReportsEachThreadByPositionThenAllOnce) {
  TThreadPool pool;
  std::atomic<int> destroyed{0};
  auto threads = AddThreads(pool, 3, &destroyed);
  std::vector<int> positions;
  int allTerminated = 0;
  pool.SetOnThreadTerminate([&](TThread* sender, int index) {
    EXPECT_EQ(sender, threads[size_t(index)]);
    EXPECT_EQ(allTerminated, 0);
    positions.push_back(index);
  });
  pool.SetOnAllTerminate([&](TThreadPool* sender) {
    EXPECT_EQ(sender, &pool);
    EXPECT_EQ(positions.size(), 3u);
    ++allTerminated;
  });
  EXPECT_EQ(pool.ThreadCount(), 3);
  pool.Execute();
  EXPECT_EQ(pool.ThreadsRunning(), 3);
  EXPECT_FALSE(pool.Completed());

  for (int index : {2, 0, 1}) {
    const size_t handled = positions.size();
    threads[size_t(index)]->Release();
    ASSERT_TRUE(ProcessEventsUntil([&] { return positions.size() > handled; }));
    EXPECT_EQ(positions.back(), index);
  }
  EXPECT_TRUE(pool.Completed());
  EXPECT_EQ(allTerminated, 1);
  EXPECT_EQ(pool.ThreadCount(), 0);
  // The threads free themselves once handled.
  EXPECT_TRUE(WaitUntilDestroyed(destroyed, 3));
}

TEST(ThreadPool, RefusesChangesWhileRunningAndAcceptsThemAfterwards) {
  TThreadPool pool;
  auto threads = AddThreads(pool, 1);
  pool.Execute();
  GatedThread extra;
  struct Case {
    const char* message;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"TThreadPool - Can only ADD before Execute", [&] { pool.Add(&extra); }},
      {"TThreadPool - Can only CLEAR before Execute", [&] { pool.Clear(); }},
      {"TThreadPool - Execute has ALREADY been called", [&] { pool.Execute(); }},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const EError& e) {
      EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(pool.ThreadCount(), 1);
    EXPECT_EQ(pool.ThreadsRunning(), 1);
  }
  threads[0]->Release();
  ASSERT_TRUE(ProcessEventsUntil([&] { return pool.Completed(); }));

  auto second = AddThreads(pool, 2);
  EXPECT_EQ(pool.ThreadCount(), 2);
  pool.Execute();
  for (GatedThread* t : second) t->Release();
  EXPECT_TRUE(ProcessEventsUntil([&] { return pool.Completed(); }));
}

TEST(ThreadPool, ErrorInTerminateEventStillCountsTheThreadDown) {
  TThreadPool pool;
  auto threads = AddThreads(pool, 2);
  QStringList reported;
  const auto previous = SetGeneralErrorHandler([&](const QString& message) { reported.append(message); });
  int allTerminated = 0;
  pool.SetOnThreadTerminate([&](TThread* sender, int) {
    if (sender == threads[1]) throw EError(QStringLiteral("handler failed"));
  });
  pool.SetOnAllTerminate([&](TThreadPool*) { ++allTerminated; });
  pool.Execute();
  threads[0]->Release();
  ASSERT_TRUE(ProcessEventsUntil([&] { return pool.ThreadsRunning() == 1; }));
  threads[1]->Release();
  ASSERT_TRUE(ProcessEventsUntil([&] { return pool.Completed(); }));
  EXPECT_EQ(reported, QStringList{QStringLiteral("handler failed")});
  // The failing thread was the last: the all-terminated step did not run.
  EXPECT_EQ(allTerminated, 0);
  EXPECT_EQ(pool.ThreadCount(), 2);
  SetGeneralErrorHandler(previous);
}

TEST(ThreadPool, DestroyingARunningPoolDetachesItsThreads) {
  std::atomic<int> destroyed{0};
  std::vector<GatedThread*> threads;
  {
    TThreadPool pool;
    threads = AddThreads(pool, 2, &destroyed);
    pool.SetOnThreadTerminate([](TThread*, int) { ADD_FAILURE() << "called back after destruction"; });
    pool.Execute();
  }
  for (GatedThread* t : threads) t->Release();
  EXPECT_TRUE(WaitUntilDestroyed(destroyed, 2));
}

TEST(ThreadPool, RunsAtMostItsLimitAtOnceAndStartsTheQueuedOnesAsOthersEnd) {
  TThreadPool pool;
  pool.SetMaxRunning(2);
  auto threads = AddThreads(pool, 5);
  std::vector<int> positions;
  int allTerminated = 0;
  pool.SetOnThreadTerminate([&](TThread*, int index) { positions.push_back(index); });
  pool.SetOnAllTerminate([&](TThreadPool*) { ++allTerminated; });
  pool.Execute();
  EXPECT_EQ(pool.ThreadsRunning(), 5);
  EXPECT_EQ(pool.ThreadsActive(), 2);
  EXPECT_TRUE(threads[0]->isRunning());
  EXPECT_TRUE(threads[1]->isRunning());
  EXPECT_FALSE(threads[2]->isRunning());

  // Released in an order that leaves the queue to run in list order.
  for (int index : {1, 0, 2, 4, 3}) {
    const size_t handled = positions.size();
    threads[size_t(index)]->Release();
    ASSERT_TRUE(ProcessEventsUntil([&] { return positions.size() > handled; })) << index;
    EXPECT_LE(pool.ThreadsActive(), 2);
  }
  EXPECT_EQ(positions, (std::vector<int>{1, 0, 2, 4, 3}));
  EXPECT_TRUE(pool.Completed());
  EXPECT_EQ(allTerminated, 1);
}

TEST(ThreadPool, AThreadTheSystemRefusesIsTriedAgainAndGivenUpOnlyWhenNoneRuns) {
  TThreadPool pool;
  std::atomic<int> destroyed{0};
  auto threads = AddThreads(pool, 3, &destroyed);
  // Lets one thread run at a time, as a system at its limit would, and never starts thread 2.
  pool.SetThreadStarter([&](TThread* thread) {
    if (thread == threads[2] || pool.ThreadsActive() > 0) return false;
    return TThreadPool::StartThread(thread);
  });
  std::vector<int> failed;
  std::vector<int> terminated;
  pool.SetOnStartFailed([&](TThread*, int index) { failed.push_back(index); });
  pool.SetOnThreadTerminate([&](TThread*, int index) { terminated.push_back(index); });
  for (GatedThread* thread : threads) thread->Release();
  pool.Execute();
  pool.WaitForCompletion();
  EXPECT_EQ(terminated, (std::vector<int>{0, 1}));
  EXPECT_EQ(failed, std::vector<int>{2});
  EXPECT_TRUE(pool.Completed());
  EXPECT_TRUE(WaitUntilDestroyed(destroyed, 3));
}

// The wait ends on the handling of the last termination, not at the next
// tick of a clock: with every thread already finished it returns before a
// timer as short as the old polling interval could fire. (Only a stall of the
// main thread itself of that length between two statements could fail it.)
TEST(ThreadPool, WaitForCompletionEndsWithTheLastTerminationNotOnAClock) {
  TThreadPool pool;
  auto threads = AddThreads(pool, 3);
  for (GatedThread* thread : threads) thread->Release();
  pool.Execute();
  for (GatedThread* thread : threads) ASSERT_TRUE(thread->wait(20000));
  bool timerFired = false;
  QTimer::singleShot(100, [&] { timerFired = true; });
  pool.WaitForCompletion();
  EXPECT_TRUE(pool.Completed());
  EXPECT_FALSE(timerFired);

  TThreadPool empty;
  empty.Execute();
  empty.WaitForCompletion();  // nothing to wait for: returns at once
  EXPECT_FALSE(timerFired);
  ASSERT_TRUE(ProcessEventsUntil([&] { return timerFired; }));
}

TEST(ThreadPool, WaitForCompletionKeepsHandlingEventsUntilTheLastThreadEnds) {
  TThreadPool pool;
  auto threads = AddThreads(pool, 2);
  pool.Execute();
  // Events are handled during the wait: these release the threads one after
  // the other.
  int ticks = 0;
  QTimer releaser;
  QObject::connect(&releaser, &QTimer::timeout, [&] {
    if (ticks < 2) threads[size_t(ticks)]->Release();
    ++ticks;
  });
  releaser.start(1);
  pool.WaitForCompletion();
  releaser.stop();
  EXPECT_TRUE(pool.Completed());
  EXPECT_GE(ticks, 2);
}
