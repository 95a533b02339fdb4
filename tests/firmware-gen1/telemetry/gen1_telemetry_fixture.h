// Fixture of the first generation's telemetry, alarm, voice and device tests: a fresh card,
// fresh settings and globals, and the current model at hand.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "audio/announce.h"
#include "devices/devices.h"
#include "lua/lua.h"
#include "model/model.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "telemetry/telemetry.h"
#include "testhost.h"
#include "ui/form.h"
#include "ui/formmanager.h"

class Gen1TelemetryTest : public CardTest {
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
    Lua::close();
    resetModelGlobals();
    resetRadioState();
    locale.reset();
    config.reset();
    Form::setStatusMessage(static_cast<const char*>(nullptr), 0);
    telemetrylog::reset();
    telemetrylog::setAppRows(telemetrylog::AppRows());
    announce::reset();
    deviceSettings.reset(true);
  }

  void receive(const std::vector<uint8_t>& f) { m->parseTelemetry(f.data(), uint8_t(f.size())); }

  Telemetry* sensor(uint32_t id, uint8_t param) { return m->getTelemetryByIdPtr(id, param, nullptr); }

  static std::string status() { return statusMessage.data ? std::string(statusMessage.data) : std::string(); }

  Model* m = nullptr;
};
