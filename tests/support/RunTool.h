#pragma once

// Runs a command-line tool (pdfinfo, pdftotext, ...) for a test and gives its
// standard output; a tool that fails is a test failure.

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

inline QString RunTool(const QString& AProgram, const QStringList& AArguments) {
  QProcess process;
  process.start(AProgram, AArguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    ADD_FAILURE() << AProgram.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}
