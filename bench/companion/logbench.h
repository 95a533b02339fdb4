// What the log reader benchmarks share: their run, and their anchor `wc -l` on the same file.
#pragma once

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>

// Runs the benchmarks the command line asks for in an application with test-mode paths,
// after setUp.
inline void runLogBenchmarks(int argc, char** argv, void (*setUp)()) {
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  setUp();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

// Seconds of one `wc -l` run on the file, from its start to its end; negative when it did not
// run.
inline double timeWcLines(const QString& path) {
  QProcess wc;
  QElapsedTimer timer;
  timer.start();
  wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), path});
  if (!wc.waitForFinished(600000) || wc.exitStatus() != QProcess::NormalExit || wc.exitCode() != 0)
    return -1;
  return timer.nsecsElapsed() / 1e9;
}
