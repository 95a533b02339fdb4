// main() of the companion's Qt test programs: an offscreen application (SQL drivers,
// pictures and the settings singleton need one) with Qt's test locations, so that nothing
// of the user's own data is touched.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QStandardPaths>
#include <QtWidgets/QApplication>

#include "shell/config.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  Config::resetInstance();  // ends the serial thread the settings started
  return result;
}
