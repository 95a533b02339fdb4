// The flown aeroplane the marlet-sim window tests start with, made from the shipped aero model.
#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

// Writes the card's "./Model/flight.jsn" (its folder made first); a failure of the test when
// the script could not make it.
inline void seedFlightModel(const QString& data) {
  QDir().mkpath(data + "/Model");
  EXPECT_EQ(QProcess::execute(KORVAN_TEST_PYTHON, {QString(KORVAN_XVFB_TESTS) + "/make_flight_model.py",
                                                   QString(KORVAN_GEN1_MODEL_DATA) + "/aero.jsn",
                                                   data + "/Model/flight.jsn"}),
            0);
}
