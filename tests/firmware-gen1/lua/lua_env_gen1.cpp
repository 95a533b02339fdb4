// The Lua tests run with the firmware's layers wired as the firmware thread wires them at
// start: the settings make the current model, and the forms reach the Lua runtime through
// the system hooks.
#include <gtest/gtest.h>

#include "model/modelhooks.h"
#include "system-screens/systemhooks.h"

namespace {

class LuaHooksEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    installSystemHooks();
    installModelHooks();
  }
};

const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new LuaHooksEnvironment);

}  // namespace
