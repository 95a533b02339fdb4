// Every firmware test program fills the firmware's services before its first test, as the
// emulator does before its first form. A test that empties them puts them back.
#include <gtest/gtest.h>

#include "system/firmwareservices.h"

namespace {

class FirmwareServicesAtStart : public ::testing::Environment {
public:
  void SetUp() override { installFirmwareServices(); }
};

::testing::Environment* const firmwareServicesAtStart =
    ::testing::AddGlobalTestEnvironment(new FirmwareServicesAtStart);

}  // namespace
