#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

// Handles events until the condition holds (or a generous limit passes).
template <typename Condition>
bool ProcessEventsUntil(Condition condition) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > 20000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}
