// Shared fixture of the telemetry and audio tests: a fresh card and fresh globals and the
// active model.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "audio/announce.h"
#include "frames.h"
#include "model/model.h"
#include "model/vectorops.h"
#include "runtime/alarms.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "telemetry/telemetry.h"
#include "testhost.h"
#include "ui/form.h"


class TelemetryTest : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    resetAll();
    m = config.getModel();
  }
  void TearDown() override {
    if (m && m->telemetryLog) closeFile(&m->telemetryLog);
    resetAll();
    CardTest::TearDown();
  }
  static void resetAll() {
    resetModelGlobals();
    resetRadioState();
    resetSystemAlarms();
    locale.reset();
    config.reset();
    Form::resetStatus();
    telemetrylog::reset();
    telemetrylog::setAppRows(telemetrylog::AppRows());
    announce::reset();
  }

  void receive(const frames::Bytes& f) { m->parseTelemetry(f.data(), uint8_t(f.size())); }

  // A sensor learned from its text frame.
  void learn(uint32_t id, uint8_t param, const std::string& label, const std::string& unit) {
    receive(frames::textFrame(id, param, label, unit));
  }

  Telemetry* sensor(uint32_t id, uint8_t param) { return m->getTelemetryByIdPtr(id, param, nullptr); }

  static std::string status() { return Form::statusMessage.data ? Form::statusMessage.data : ""; }

  Model* m = nullptr;
};
