// A telemetry log written by the firmware's log writer (fw_write_sample_log, its own process)
// is read by the companion's text log reader value for value.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <vector>

#include "../companion/telemetry/telemetrytestsupport.h"
#include "korvan/shared.h"
#include "samplelog.h"
#include "telemetry/telemetrydata.h"
#include "writerprocess.h"

namespace {

// Runs the firmware's writer on an empty card, loads the log it leaves there and compares the
// parsed result with the tables in samplelog. The fixture owns the card and starts the writer. The
// test then looks up sensors, variables and messages by id, and expectItems checks a variable's
// rows against a list of Expected, whose ticks are converted to log time only at the comparison.
struct Expected {
  int tick;
  uint32_t type;
  uint32_t decimals;
  int32_t raw;
};

// Compares row by row in order, so a missing, extra or swapped row fails. The ASSERT checks need a
// void function, and a failed one leaves only this helper: the calling test carries on with its
// next statement.
void expectItems(const TelemetryVar* var, const std::vector<Expected>& expected) {
  ASSERT_NE(var, nullptr);
  SCOPED_TRACE(var->getName().toStdString());
  const QList<TelemetryItem>& items = var->getConstItems();
  // Equal sizes are settled first because the loop indexes items by the length of expected.
  ASSERT_EQ(items.size(), qsizetype(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[qsizetype(i)].getTimestamp(), samplelog::relativeTime(expected[i].tick));
    EXPECT_EQ(items[qsizetype(i)].getType(), expected[i].type);
    EXPECT_EQ(items[qsizetype(i)].getDecimals(), expected[i].decimals);
    EXPECT_EQ(items[qsizetype(i)].getRawInt(), expected[i].raw);
  }
}

}  // namespace

class FirmwareLog : public telemetrytest::LibraryTest {
protected:
  // Runs the firmware side with a fresh card; the path of the log it wrote.
  QString writeLog() { return writerprocess::writeLog(FW_WRITE_SAMPLE_LOG, card.path()); }

  // GoogleTest builds a new fixture for each test, so each one gets its own folder. It is deleted
  // with the fixture, so the log has to be read before the test ends.
  QTemporaryDir card;
};

TEST_F(FirmwareLog, TheCompanionReadsEveryValueTheFirmwareWrote) {
  ASSERT_TRUE(card.isValid());
  const QString path = writeLog();
  // The writer prints a path relative to the card, which is why card.filePath() is needed to open
  // it below.
  ASSERT_EQ(path, QString::fromLatin1(samplelog::kLogPath));

  TelemetryData data;
  ASSERT_TRUE(data.loadData(card.filePath(path)));
  const TelemetryDataPackage& log = data.getConstData();
  EXPECT_EQ(log.getModelName(), QString::fromLatin1(samplelog::kModelName));

  const TelemetrySensor* tx = log.getConstSensor(korvan::kTransmitterId);
  ASSERT_NE(tx, nullptr);
  EXPECT_EQ(tx->getName(), QStringLiteral("Tx"));

  const TelemetrySensor* vario = log.getConstSensor(samplelog::kVario);
  ASSERT_NE(vario, nullptr);
  EXPECT_EQ(vario->getName(), QString::fromLatin1(samplelog::kVarioName));

  for (const samplelog::Var& v : samplelog::kVars) {
    SCOPED_TRACE(v.label);
    const TelemetryVar* var = log.getConstParamById(v.id, v.param);
    // A variable marked as not logged must be absent from the parsed log altogether, not present
    // with zero rows.
    if (!v.logged) {
      EXPECT_EQ(var, nullptr);
      continue;
    }
    ASSERT_NE(var, nullptr);
    EXPECT_EQ(var->getName(), QString::fromStdString(samplelog::shownText(v.label, false)));
    EXPECT_EQ(var->getRawUnit(), QString::fromStdString(samplelog::shownText(v.unit, true)));
    std::vector<Expected> expected;
    // Both id and param must match, since one sensor can carry several params. Rows keep the order
    // of kSamples, which is therefore the order expectItems demands.
    for (const samplelog::Sample& s : samplelog::kSamples)
      if (s.id == v.id && s.param == v.param) expected.push_back({s.tick, s.type, s.decimals, s.value});
    expectItems(var, expected);
  }

  const TelemetryVar* servo = log.getConstParamById(samplelog::kServo, samplelog::kServoParam);
  ASSERT_NE(servo, nullptr);
  EXPECT_EQ(servo->getName(), QStringLiteral("2) Dreh"));
  EXPECT_EQ(servo->getRawUnit(), QStringLiteral("A"));
  std::vector<Expected> servoRows;
  // Only the tick differs between these rows; type 1, the decimals and the value repeat in each.
  for (int tick : samplelog::kServoRowTicks)
    servoRows.push_back({tick, 1, samplelog::kServoDecimals, samplelog::kServoValue});
  expectItems(servo, servoRows);

  const TelemetrySensor* receiver = log.getConstSensor(samplelog::kReceiver);
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(receiver->getName(), QStringLiteral("Rx R7X"));
  const int t = samplelog::kReceiverRowTick;
  // The four receiver params each have exactly one row, all at the same tick; param 2, for
  // example, must be type 0 with no decimals and raw value 8.
  expectItems(log.getConstParamById(samplelog::kReceiver, 1), {{t, 1, 2, samplelog::kVoltage}});
  expectItems(log.getConstParamById(samplelog::kReceiver, 2), {{t, 0, 0, 8}});
  expectItems(log.getConstParamById(samplelog::kReceiver, 3), {{t, 0, 0, 2}});
  expectItems(log.getConstParamById(samplelog::kReceiver, 4), {{t, 1, 0, samplelog::kQuality}});
  EXPECT_EQ(log.getConstParamById(samplelog::kReceiver, 1)->getRawUnit(), QStringLiteral("V"));
  EXPECT_EQ(log.getConstParamById(samplelog::kReceiver, 4)->getRawUnit(), QStringLiteral("%"));

  // Must stop the test on failure, as the next line takes element 0.
  ASSERT_EQ(log.getConstMessages().size(), 1);
  const TelemetryMessage& message = log.getConstMessages()[0];
  EXPECT_EQ(message.getSensorId(), samplelog::kVario);
  EXPECT_EQ(message.getText(), QString::fromLatin1(samplelog::kMessageShown));
  EXPECT_EQ(int(message.getClass()), samplelog::kMessageClass);
  EXPECT_EQ(message.getCode(), samplelog::kMessageType);
  EXPECT_EQ(message.getTimestamp(), samplelog::relativeTime(samplelog::kMessageTick));
}
