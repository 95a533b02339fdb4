// A log written by marlet-sim's log writer (fw1_write_log, its own process) is read by the
// companion's log reader: the model, the transmitter with its control item, the receiver, the
// device value and every logged sensor with its label and unit.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include "../companion/telemetry/telemetrytestsupport.h"
#include "gen1log.h"
#include "korvan/shared.h"
#include "telemetry/telemetrydata.h"
#include "writerprocess.h"

// Runs the writer program on a temporary card, loads the log it leaves there and compares each
// header entry with the constants of gen1log.h, from which the writer filled its model. Pointers
// from the lookups are asserted before use, so a missing entry ends the test with a message and
// not with a crash.
class Gen1Log : public telemetrytest::LibraryTest {
protected:
  QString writeLog() { return writerprocess::writeLog(FW1_WRITE_LOG, card.path()); }
  QTemporaryDir card;
};

TEST_F(Gen1Log, TheCompanionReadsTheHeaderMarletSimWrote) {
  ASSERT_TRUE(card.isValid());
  const QString path = writeLog();
  // kClock is 09:05:03 in UTC, and the expected path has that time, without the 5:30 hours of the
  // zone string that the writer program passes to enterCard.
  ASSERT_EQ(path, QString::fromLatin1(gen1log::kLogPath));

  TelemetryData data;
  ASSERT_TRUE(data.loadData(card.filePath(path)));
  const TelemetryDataPackage& log = data.getConstData();
  EXPECT_EQ(log.getModelName(), QString::fromLatin1(gen1log::kModelName));

  const TelemetrySensor* tx = log.getConstSensor(korvan::kTransmitterId);
  ASSERT_NE(tx, nullptr);
  EXPECT_EQ(tx->getName(), QStringLiteral("Tx"));
  const TelemetryVar* control = log.getConstParamById(korvan::kTransmitterId, 1);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->getName(), QStringLiteral("Control ") + QString::fromLatin1(gen1log::kControlLabel));

  const TelemetrySensor* receiver = log.getConstSensor(gen1log::kReceiver);
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(receiver->getName(), QStringLiteral("Rx ") + QString::fromLatin1(gen1log::kReceiverName));
  ASSERT_NE(log.getConstParamById(gen1log::kReceiver, 1), nullptr);
  EXPECT_EQ(log.getConstParamById(gen1log::kReceiver, 1)->getName(), QStringLiteral("U Rx"));
  EXPECT_EQ(log.getConstParamById(gen1log::kReceiver, 1)->getRawUnit(), QStringLiteral("V"));
  ASSERT_NE(log.getConstParamById(gen1log::kReceiver, 4), nullptr);
  EXPECT_EQ(log.getConstParamById(gen1log::kReceiver, 4)->getRawUnit(), QStringLiteral("%"));

  // A device value is found under its own device's id, not the receiver's, with 200 added to the
  // slot: slot 3 is param 203.
  const TelemetryVar* slot = log.getConstParamById(gen1log::kSlotDevice, uint8_t(200 + gen1log::kSlot));
  ASSERT_NE(slot, nullptr);
  // The kind stands before the label, so the name is "2) Current".
  EXPECT_EQ(slot->getName(), QStringLiteral("%1) %2").arg(gen1log::kSlotKind).arg(QString::fromLatin1(gen1log::kSlotLabel)));
  EXPECT_EQ(slot->getRawUnit(), QString::fromLatin1(gen1log::kSlotUnit));

  ASSERT_NE(log.getConstSensor(gen1log::kVario), nullptr);
  EXPECT_EQ(log.getConstSensor(gen1log::kVario)->getName(), QStringLiteral("Vario"));
  ASSERT_NE(log.getConstSensor(gen1log::kGps), nullptr);
  EXPECT_EQ(log.getConstSensor(gen1log::kGps)->getName(), QStringLiteral("GPS"));
  for (const gen1log::Var& v : gen1log::kVars) {
    SCOPED_TRACE(v.label);
    const TelemetryVar* var = log.getConstParamById(v.id, v.param);
    // "Hidden" was announced but had its SAVING flag cleared, so the log must not know it; there
    // is then no variable for the checks below.
    if (!v.logged) {
      EXPECT_EQ(var, nullptr);
      continue;
    }
    ASSERT_NE(var, nullptr);
    EXPECT_EQ(var->getName(), QString::fromLatin1(v.label));
    EXPECT_EQ(var->getRawUnit(), QString::fromLatin1(v.unit));
    // This generation writes no data rows.
    EXPECT_TRUE(var->getConstItems().isEmpty());
  }
}
