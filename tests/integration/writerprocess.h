// The two halves of a log crossing the border: the firmware-side program takes the storage
// card folder and the time zone it runs in; the companion-side test runs that program on a
// fresh card and takes the path of the log it printed.
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

namespace writerprocess {

// Firmware side: makes the folder of the only argument the working directory (the card) and
// sets a time zone; false (after saying why) when the arguments or the folder are wrong.
inline bool enterCard(int argc, char** argv, const char* zone) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return false;
  }
  if (chdir(argv[1]) != 0) {
    perror(argv[1]);
    return false;
  }
  // A zone that is not UTC: the log's name follows the host's clock as it is.
  setenv("TZ", zone, 1);
  tzset();
  return true;
}

}  // namespace writerprocess

#ifdef QT_CORE_LIB
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QString>

namespace writerprocess {

// Companion side: runs the writer program on the card; the path of the log it wrote.
inline QString writeLog(const char* program, const QString& card) {
  QProcess tool;
  tool.start(QString::fromUtf8(program), {card});
  EXPECT_TRUE(tool.waitForFinished(60000));
  EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

}  // namespace writerprocess
#endif
