// Fixture of the first generation's telemetry, alarm, voice and device tests: a fresh card,
// fresh settings and globals, and the current model at hand.
#pragma once

#include <stdint.h>
#include <stdlib.h>
#include <time.h>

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

  // Records one tick of a log of the model "Glider" at 2024-03-15 09:05:03 UTC after the frames
  // were received, whatever the machine's time zone; the log's path.
  std::string recordGliderLog(const std::vector<std::vector<uint8_t>>& frames) {
    const char* tz = getenv("TZ");
    const std::string saved = tz ? tz : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    testhost::setClock(1710493503000ull);
    m->name.assign("Glider");
    for (const auto& f : frames) receive(f);
    telemetrylog::tick(*m, 20, true);
    testhost::tick();
    const std::string path = telemetrylog::currentPath();
    telemetrylog::run(*m, 20, false);
    if (tz) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    return path;
  }

  Telemetry* sensor(uint32_t id, uint8_t param) { return m->getTelemetryByIdPtr(id, param, nullptr); }

  static std::string status() { return statusMessage.data ? std::string(statusMessage.data) : std::string(); }

  Model* m = nullptr;
};
