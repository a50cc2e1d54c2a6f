#include "ErrorRecorders.h"
#include "ThreadTestSupport.h"
#include "core/platform/Errors.h"
#include "core/platform/Thread.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QPointer>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// A thread whose body runs the given work.
class TWorkThread : public TThread {
public:
  explicit TWorkThread(std::function<void()> AWork) : FWork(std::move(AWork)) {}

protected:
  void Execute() override { FWork(); }

private:
  std::function<void()> FWork;
};

// Runs the work on a thread and handles events until its termination step has
// run (or a generous limit passes). The owner's step takes the error when
// asked to and records its message.
struct TRunResult {
  bool Terminated = false;
  QString TakenByOwner;
};

TRunResult RunOnThread(std::function<void()> AWork, bool AOwnerTakesError) {
  TRunResult result;
  TWorkThread thread(std::move(AWork));
  thread.SetOnTerminate([&](TThread* sender) {
    result.Terminated = true;
    if (!AOwnerTakesError) return;
    try {
      if (const std::exception_ptr error = sender->TakeError()) std::rethrow_exception(error);
    } catch (const EError& error) {
      result.TakenByOwner = error.Message();
    }
  });
  thread.Start();
  ProcessEventsUntil([&] { return result.Terminated; });
  return result;
}

}  // namespace

TEST(ThreadError, AnErrorEndingTheBodyIsKeptForTheOwnerOrReportedNeverDropped) {
  struct TCase {
    const char* Name;
    std::function<void()> Work;
    bool OwnerTakesError;
    QString TakenByOwner;
    QStringList Reported;
  };
  const TCase cases[] = {
      {"no error: nothing to take, nothing reported", [] {}, true, {}, {}},
      {"owner takes the error: reported once, by the owner",
       [] { throw EError(QStringLiteral("save unreadable")); },
       true,
       QStringLiteral("save unreadable"),
       {}},
      {"owner leaves the error: the general report shows it",
       [] { throw EError(QStringLiteral("save unreadable")); },
       false,
       {},
       {QStringLiteral("save unreadable")}},
      {"a standard exception left untaken",
       [] { throw std::runtime_error("out of range"); },
       false,
       {},
       {QStringLiteral("out of range")}},
      {"an error of no known kind is still reported", [] { throw 42; }, false, {}, {QStringLiteral("Unknown error")}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGeneralErrors reports;
    const TRunResult result = RunOnThread(c.Work, c.OwnerTakesError);
    ASSERT_TRUE(result.Terminated);
    EXPECT_EQ(result.TakenByOwner, c.TakenByOwner);
    EXPECT_EQ(reports.Messages, c.Reported);
  }
}

// The body runs no event loop, yet an object it hands to deleteLater is
// deleted when the thread ends, not leaked.
TEST(ThreadBody, ObjectsItDeletesLaterAreDeletedWhenTheThreadEnds) {
  bool destroyed = false;
  const TRunResult result = RunOnThread(
      [&destroyed] {
        auto* object = new QObject;
        QObject::connect(object, &QObject::destroyed, [&destroyed] { destroyed = true; });
        object->deleteLater();
      },
      true);
  EXPECT_TRUE(result.Terminated);
  EXPECT_TRUE(destroyed);
}

// A thread frees its event dispatcher when it finishes; one that never
// started (a pool gave it up, or went while it was queued) must free it too.
TEST(ThreadBody, AThreadThatNeverStartedFreesItsEventDispatcher) {
  auto thread = std::make_unique<TWorkThread>([] {});
  const QPointer<QAbstractEventDispatcher> dispatcher = thread->eventDispatcher();
  ASSERT_FALSE(dispatcher.isNull());
  thread.reset();
  EXPECT_TRUE(dispatcher.isNull());
}
