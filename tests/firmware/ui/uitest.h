// Shared set-up of the display tests: a fresh card, the SDRAM pool and a black screen.
#pragma once

#include "hal/hal.h"
#include "screen.h"
#include "testhost.h"
#include "ui/font.h"

class UiTest : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    testhost::ensureSdramPool();
    Font first(Font_Enum(0));  // as the host shell does before the firmware starts
    testhost::screen::clear(0);
    Current_Color = 0xFFFFFFFF;
  }
};

// Colour words without alpha, as the frame buffer stores them (0x00BBGGRR).
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
