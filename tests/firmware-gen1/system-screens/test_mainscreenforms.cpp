// Main Screen, headless: the clock panel's entries (the memory entry only with the debug
// setting), the entry a model's choice shows, and what a change of any box stores.
#include "menus/menucodes.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/formmainscreen.h"
#include "ui/inputbox.h"
#include "telemetry/telemetryselect.h"

#include "system_screens_fixture.h"

namespace {

// Builds the form from config and the current model, then reads its boxes back or fires their
// callbacks and compares what the model holds. The form's names and entries lists run in parallel,
// so the index selected in clockBox finds its text in one and its type and parameter in the other.
// config.debug and the model's clock fields must be set before the constructor runs, because the
// offered entries and the selection come from them. Forms used without a run loop are deleted by
// the test itself.
class MainScreenFormTest : public SystemScreensTest {
protected:
  static std::string entryName(FormMainScreenSettings* f) {
    const int i = f->clockBox->selectedIndex();
    return i >= 0 && i < int(f->names.count) ? testhost::str(*f->names.data[i]) : "<none>";
  }
  // Index of the entry with this type and parameter and an id of 0, or -1 when the list has none,
  // so a test can check for presence with >= 0.
  static int entryOf(FormMainScreenSettings* f, DisplayedType type, uint8_t param) {
    for (unsigned i = 0; i < f->entries.count; ++i)
      if (f->entries.data[i].kind() == type && f->entries.data[i].param == param && f->entries.data[i].id == 0)
        return int(i);
    return -1;
  }
};

TEST_F(MainScreenFormTest, TheFixedEntriesComeFirstAndMemoryOnlyWithDebug) {
  for (int debug : {0, 1}) {
    SCOPED_TRACE(debug);
    config.debug = uint8_t(debug);
    FormMainScreenSettings* f = new FormMainScreenSettings();
    ASSERT_GE(f->names.count, 4u);
    EXPECT_EQ(testhost::str(*f->names.data[0]), "Default (display clock)");
    EXPECT_EQ(testhost::str(*f->names.data[1]), "Voltage Rx");
    EXPECT_EQ(testhost::str(*f->names.data[2]), "Antenna");
    EXPECT_EQ(testhost::str(*f->names.data[3]), "Model Time");
    EXPECT_EQ(entryOf(f, DISPLAYED_SYSTEM, 6) >= 0, debug == 1);
    EXPECT_EQ(f->names.count, f->entries.count);
    delete f;
  }
}

TEST_F(MainScreenFormTest, TheModelsChoiceIsShown) {
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  struct Case {
    uint8_t type, param;
    const char* shown;
  };
  const Case cases[] = {{2, 0, "Default (display clock)"}, {3, 10, "Model Time"}, {3, 2, "Antenna"}};
  for (const Case& c : cases) {
    m->clockType = c.type;
    m->clockParameter = c.param;
    m->clockId = 0;
    FormMainScreenSettings* f = new FormMainScreenSettings();
    EXPECT_EQ(entryName(f), c.shown);
    delete f;
  }
}

TEST_F(MainScreenFormTest, AnyChangeStoresAllThreeAndMarksTheModelChanged) {
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  m->clockType = 3;
  m->clockParameter = 4;  // Voltage Rx
  // Cleared before the form exists, so a set flag at the end comes from the form and not from the
  // setup above.
  m->changed = 0;
  FormMainScreenSettings* f = new FormMainScreenSettings();
  // A switch: the clock selection is written again as shown.
  f->previousInput->switchItem.setSpecialFunc(SwitchItem::SOURCE_ALWAYS_ON, 0, 0);
  f->previousInput->fireCallback();
  EXPECT_TRUE(m->menuLeftSwitch.isAssigned());
  EXPECT_FALSE(m->menuRightSwitch.isAssigned());
  EXPECT_EQ(m->clockType, 3);
  EXPECT_EQ(m->clockParameter, 4);
  EXPECT_TRUE(m->changed);
  // The selector: the switches are written again too.
  f->clockBox->setIndex(3);
  f->clockBox->fireCallback();
  // Index 3 is "Model Time", the entry with parameter 10, so the stored parameter goes from 4 to
  // 10.
  EXPECT_EQ(m->clockParameter, 10);
  EXPECT_TRUE(m->menuLeftSwitch.isAssigned());
  delete f;
}

TEST_F(MainScreenFormTest, AStoredMemoryEntryStaysUntilTheSelectorChanges) {
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  config.debug = 0;
  m->clockType = 3;
  m->clockParameter = 6;  // Memory, not offered
  FormMainScreenSettings* f = new FormMainScreenSettings();
  // With no matching entry the selector falls back to index 0. Showing that fallback must not
  // store it: the 6 survives both construction and deletion, since only a box's callback writes.
  EXPECT_EQ(entryName(f), "Default (display clock)");
  EXPECT_EQ(m->clockParameter, 6);
  delete f;
  EXPECT_EQ(m->clockParameter, 6);
}

TEST_F(MainScreenFormTest, TheMenuCodeOpensTheForm) {
  Form* f = createMenuForm(MC_MAIN_SCREEN, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(dynamic_cast<FormMainScreenSettings*>(f), nullptr);
  delete f;
}

}  // namespace
