#pragma once

#include <QAbstractEventDispatcher>

// The event dispatcher of a thread that never runs an event loop: it
// dispatches nothing and keeps no timers or socket notifiers. Installed
// before such a thread starts, it spares the thread the platform's
// dispatcher, which allocates a whole main context at every thread start
// (hundreds of starts in one refresh).
class TNoEventDispatcher : public QAbstractEventDispatcher {
public:
  using QAbstractEventDispatcher::QAbstractEventDispatcher;

  bool processEvents(QEventLoop::ProcessEventsFlags) override { return false; }
  void registerSocketNotifier(QSocketNotifier*) override {}
  void unregisterSocketNotifier(QSocketNotifier*) override {}
  void registerTimer(int, qint64, Qt::TimerType, QObject*) override {}
  bool unregisterTimer(int) override { return false; }
  bool unregisterTimers(QObject*) override { return false; }
  QList<TimerInfo> registeredTimers(QObject*) const override { return {}; }
  int remainingTime(int) override { return -1; }
  void wakeUp() override {}
  void interrupt() override {}
};
