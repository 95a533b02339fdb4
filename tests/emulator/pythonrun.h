// python3 as the window tests' second reader of the files the emulator writes.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// Runs the tests' python3 with the arguments and returns what it printed. It waits as long as
// the window tests wait for a screen (python3 starts slowly on a loaded machine); a python3 that
// does not end, or fails, is a test failure with its error output.
inline QString pythonOutput(const QStringList& args, int ms = 120000) {
  QProcess py;
  py.start(KORVAN_TEST_PYTHON, args);
  if (!py.waitForFinished(ms)) {
    ADD_FAILURE() << "python3 did not finish within " << ms << " ms: " << py.errorString().toStdString();
    py.kill();
    py.waitForFinished(5000);
    return {};
  }
  if (py.exitStatus() != QProcess::NormalExit || py.exitCode() != 0)
    ADD_FAILURE() << "python3 failed (" << py.exitCode() << "): " << py.readAllStandardError().toStdString();
  return QString::fromUtf8(py.readAllStandardOutput());
}

// A Python expression over the JSON file `d`, printed.
inline QString jsonValue(const QString& file, const QString& expression) {
  return pythonOutput({"-c",
                       "import json, sys\n"
                       "d = json.load(open(sys.argv[1]))\n"
                       "print(eval(sys.argv[2]))\n",
                       file, expression})
      .trimmed();
}
