// Fixture of the settings tests: a fresh card with the language tables and the system
// configuration back in their start state.
#pragma once

#include <string>

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "testhost.h"

class SettingsTest : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    resetModelGlobals();
    locale.reset();
    config.reset();
  }
  void TearDown() override {
    resetModelGlobals();
    locale.reset();
    config.reset();
    CardTest::TearDown();
  }

  // A language file of (id, text) objects as the language files hold them.
  static std::string langFile(std::initializer_list<std::pair<int, std::string>> entries) {
    std::string s = "[";
    bool first = true;
    for (const auto& e : entries) {
      if (!first) s += ",";
      first = false;
      s += "{\"id\":" + std::to_string(e.first) + ",\"text\":\"" + e.second + "\"}";
    }
    return s + "]";
  }
};
