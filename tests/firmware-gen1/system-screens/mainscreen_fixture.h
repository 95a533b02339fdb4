// The main screen's test fixture: the form unit with the system, model and page hooks over a
// real model, and helpers that show chosen windows and read the screen.
#pragma once

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/control.h"
#include "model/model.h"
#include "model/vectorops.h"
#include "runtime/radio.h"
#include "model/modelhooks.h"
#include "runtime/config.h"
#include "system-screens/formload.h"
#include "system-screens/formmainpage.h"
#include "system-screens/formusb.h"
#include "system-screens/formyesno.h"
#include "system-screens/laterforms.h"
#include "system-screens/modelscreens.h"
#include "system-screens/systemhooks.h"
#include "picturefiles.h"
#include "ui/forms_fixture.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

// Sets up the main screen's tests: the real hooks over the base form fixture, helpers that edit
// whatever model config holds at the time, and readers for captions and pixels. boot() runs the
// load form to its end. TearDown empties the later-form table and resets both hook structs before
// the base fixture goes down, so nothing registered for one test is left for the next.
constexpr int kContentTop = 0;  // no status bar is installed here
constexpr int kSlot0X = 5;

std::string modelFile(const char* name) {
  std::ifstream in(std::string(KORVAN_GEN1_MODEL_DATA) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool newModelOpened = false;
std::string messageAtNewModel;

class MainScreenTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    installModelScreens();
    newModelOpened = false;
    // Returns no form: it records that a new model was asked for and copies the status message as
    // it stood at that moment. Null message data is read as empty text.
    registerLaterForm(LF_MODEL_TYPE, [](int) -> Form* {
      newModelOpened = true;
      messageAtNewModel = statusMessage.data ? statusMessage.data : "";
      return nullptr;
    });
    timerButtonState = 0;
  }
  void TearDown() override {
    for (int i = 0; i < LF_COUNT; ++i) registerLaterForm(LaterForm(i), nullptr);
    startupHooks() = StartupHooks();
    mainPageHooks() = MainPageHooks();
    timerButtonState = 0;
    Gen1FormsTest::TearDown();
  }
  void boot() {
    runForm(new FormLoad(), nullptr);
  }
  // The active model with only these displayed items in its first flight mode.
  Model* modelShowing(std::initializer_list<TimerTelemList> items) {
    Model* m = config.getModel();
    EXPECT_NE(m, nullptr);
    // Items are kept per flight mode and the code below uses mode 0, so a model without any gets a
    // default one.
    if (m->flightModeCount == 0) {
      FlightMode mode;
      m->addFlightMode(mode);
    }
    m->globalBits = uint8_t(m->globalBits & ~Model::GB_G_TELEM);
    while (m->getDisplayedItem(0, 0)) m->deleteDisplayedItemByIndex(0, 0);
    for (const TimerTelemList& item : items) {
      EXPECT_EQ(m->addDisplayedItem(0, item.kind(), int16_t(item.id)), 0);
      // Adding takes only kind and id, so the flags are set afterwards on the item just appended:
      // after the second item, last is 1.
      const int last = m->flightModes[0].displayedItems.count - 1;
      m->getDisplayedItem(int16_t(last), 0)->kindFlags = item.kindFlags;
    }
    m->currentFlightMode = 0;
    return m;
  }
  // The active model with one timer, "Flight" (timer 1).
  void onlyTimer() {
    Model* m = config.getModel();
    Timer timer;
    timer.name = String("Flight");
    m->startEditing();
    while (m->getTimer(0)) m->deleteTimer(0);
    ASSERT_GE(m->addTimer(timer), 0);
    m->finishEditing(false);
  }
  static std::string caption(Form* f, int key) {
    // The cast is unchecked, so key must name a button whose caption points to a String.
    const String* text = static_cast<const String*>(f->buttons[key].caption);
    return text && text->data ? text->data : "";
  }
  // The mask drops the top byte here and in role(), so both compare as 24-bit colours: 0xFF123456
  // becomes 0x123456.
  static uint32_t at(int x, int y) { return testhost::screen::pixel(x, kContentTop + y) & 0xFFFFFF; }
  static uint32_t role(int r) { return GetColor(ColorRole(r)) & 0xFFFFFF; }
};

}  // namespace
