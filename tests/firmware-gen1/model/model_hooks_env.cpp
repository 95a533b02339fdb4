// The model tests run with the model layer wired into the settings, as the firmware starts:
// the settings make the current model, read switch texts and the control table through it.
#include <gtest/gtest.h>

#include "model/modelhooks.h"

namespace {

class ModelHooksEnvironment : public ::testing::Environment {
public:
  void SetUp() override { installModelHooks(); }
};

const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ModelHooksEnvironment);

}  // namespace
