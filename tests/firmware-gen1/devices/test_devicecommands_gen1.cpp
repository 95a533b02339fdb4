// The device command overview and the command editor of this generation: a page's command
// stored once and focused, the rows grouped by device (a device that left the table under
// "..."), the editor's rows by the command's flags, and every change stored at once.
#include <string>
#include <vector>

#include "../../firmware/devices/overviewtest.h"
#include "devices/devicecommands.h"
#include "devices/devices.h"
#include "devices/forminputdevicebox.h"
#include "devices/inputdevicebox.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

// The device table is shared by all tests of the program, so it is reset both before and after
// each test, and a device added in one does not turn up in the next.
class CommandsGen1 : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    deviceSettings.reset(true);
    m = config.getModel();
  }
  void TearDown() override {
    deviceSettings.reset(true);
    Gen1FormsTest::TearDown();
  }
  static Command command(uint32_t device, uint8_t id, uint16_t flags, const char* label) {
    Command c;
    c.deviceId = device;
    // Both numbers come from id, so two ids on one device give two different commands: id 2 gives
    // number 0x12 and byte 2.
    c.commandNumber = uint16_t(0x10 + id);
    c.commandByte = id;
    c.secondByte = 1;
    c.flags = flags;
    c.label = label;
    return c;
  }
  // The texts of the overview's rows: a heading's name, or "<number> <command name>".
  static std::vector<std::string> rows(FormInputDevicebox& f) {
    std::vector<std::string> out;
    for (int r = 0; r < f.content->count(); ++r) {
      auto* row = static_cast<Row*>(f.content->getComponent(r));
      // The number of children tells the rows apart: a heading has one, a command row has its
      // number in component 0 and its name in component 2.
      if (row->childCount == 1) {
        out.push_back(static_cast<Label*>(row->getComponent(0))->label.data);
      } else {
        out.push_back(std::string(static_cast<Label*>(row->getComponent(0))->label.data) + " " +
                      static_cast<Label*>(row->getComponent(2))->label.data);
      }
    }
    return out;
  }
  static std::string status() { return statusMessage.data ? std::string(statusMessage.data) : std::string(); }
  Model* m = nullptr;
};

TEST_F(CommandsGen1, APagesCommandIsStoredOnceAndFocusedUnderItsDevice) {
  // Just 0x1001 enters the table; 0x2002 stays unknown, which puts Light under "...".
  deviceSettings.addDevice(0x1001, 1, 0, 0, 1, 0, "ESC", 0, 1, 0);
  Command brake = command(0x1001, 2, Command::ENABLE_SWITCH, "Brake");
  Command light = command(0x2002, 1, Command::ENABLE_SWITCH, "Light");
  {
    // Building the form is what stores the command. Light goes in first, yet Brake is listed
    // first, so the rows do not follow the order of adding.
    FormInputDevicebox f(&light);
    FormInputDevicebox g(&brake);
    EXPECT_EQ(rows(g), (std::vector<std::string>{"ESC", "1 Brake", "...", "2 Light"}))
        << "a device that is not in the table is listed under \"...\"";
    EXPECT_EQ(g.content->focusedIndex, 1);
    EXPECT_EQ(g.buttons[3].kind, KEY_TEXT) << "Edit on a command row";
  }
  FormInputDevicebox again(&light);
  EXPECT_EQ(m->deviceCommands.count, 2u) << "a stored command is not added twice";
  EXPECT_EQ(again.content->focusedIndex, 3);
  // A heading row has no command and gives -1. Command indexes count from 0 while the row texts
  // count from 1, so "2 Light" in row 3 is command 1.
  EXPECT_EQ(again.commandOfRow(0), -1);
  EXPECT_EQ(again.commandOfRow(3), 1);
}

TEST_F(CommandsGen1, TheTimerShowsEachRowsCommandAsItIsNow) {
  Command light = command(0x2002, 1, Command::ENABLE_SWITCH, "Light");
  Command brake = command(0x1001, 2, Command::ENABLE_SWITCH, "Brake");
  int index = -1;
  ASSERT_EQ(m->addDeviceCommand(&light, &index), 0);
  FormInputDevicebox f(&brake);
  // boxes has an entry for a heading too, so its count matches the rows and not the commands.
  ASSERT_EQ(f.boxes.count, 4u) << "two headings, two commands";
  overviewtest::expectTimerShowsEachRowsCommand(m, f);
}

TEST_F(CommandsGen1, AFullListSaysSoAndTheOverviewStillOpens) {
  for (int i = 0;; ++i) {
    Command c = command(0x3003, uint8_t(i), 0, "Fill");
    int index = -1;
    // The first refused add means the list is full; the bound on i ends the loop should no add be
    // refused.
    if (m->addDeviceCommand(&c, &index) != 0 || i > 1000) break;
  }
  const unsigned full = m->deviceCommands.count;
  ASSERT_GT(full, 0u);
  Command extra = command(0x4004, 250, Command::ENABLE_SWITCH, "Extra");
  FormInputDevicebox f(&extra);
  EXPECT_EQ(status(), "Limit reached. All slots are full.");
  EXPECT_EQ(m->deviceCommands.count, full);
  // All the fill commands belong to one device, so there is a single heading above them, and the
  // refused command adds no row.
  EXPECT_EQ(f.content->count(), int(full) + 1);
}

TEST_F(CommandsGen1, TheEditorShowsTheRowsTheFlagsAllow) {
  // The mode counts only with PROPORTIONAL: 0 shows the control row, 1 the channel row and 2 the
  // constant row, and the mode row takes the focus. With ENABLE_SWITCH alone the control row shows
  // even for mode 2, and without flags none of the three does.
  struct Case {
    uint16_t flags;
    uint8_t mode;
    bool control, channel, constant, modeFocusable;
  } const cases[] = {
      {0, 0, false, false, false, false},
      {Command::ENABLE_SWITCH, 2, true, false, false, false},
      {Command::ENABLE_SWITCH | Command::PROPORTIONAL, 0, true, false, false, true},
      {Command::ENABLE_SWITCH | Command::PROPORTIONAL, 1, false, true, false, true},
      {Command::ENABLE_SWITCH | Command::PROPORTIONAL, 2, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags * 10 + c.mode);
    // Deletes the first command until that is refused, so each case has its command at position 0.
    while (m->deleteDeviceCommand(0) == 0) {
    }
    Command cmd = command(0x1001, 1, c.flags, "Gear");
    int index = -1;
    ASSERT_EQ(m->addDeviceCommand(&cmd, &index), 0);
    // Set before the editor is built, since its rows are checked straight after construction.
    m->deviceCommands[0].inputType = c.mode;
    FormInputDeviceboxEdit e(m, index);
    EXPECT_STREQ(e.title->data, "Gear");
    EXPECT_EQ(e.controlRow->isVisible(), c.control);
    EXPECT_EQ(e.channelRow->isVisible(), c.channel);
    EXPECT_EQ(e.valueRow->isVisible(), c.constant);
    EXPECT_EQ(e.modeRow->isFocusable(), c.modeFocusable);
  }
}

TEST_F(CommandsGen1, ChangesAreStoredAtOnceAndTheConstantStaysInRange) {
  Command cmd = command(0x1001, 1, Command::ENABLE_SWITCH | Command::PROPORTIONAL, "Gear");
  int index = -1;
  ASSERT_EQ(m->addDeviceCommand(&cmd, &index), 0);
  m->deviceCommands[0].inputType = DeviceControlCommand::INPUT_CONSTANT;
  FormInputDeviceboxEdit e(m, index);
  ASSERT_TRUE(e.valueRow->isVisible());
  e.mode->setIndex(DeviceControlCommand::INPUT_CHANNEL);
  // The callback stores the new mode and swaps the rows in one go, without a separate save.
  e.mode->fireCallback();
  EXPECT_EQ(m->deviceCommands[0].inputType, DeviceControlCommand::INPUT_CHANNEL);
  EXPECT_TRUE(e.channelRow->isVisible());
  EXPECT_FALSE(e.valueRow->isVisible());
  e.channel->setIndex(3);
  e.channel->fireCallback();
  EXPECT_EQ(m->deviceCommands[0].channel, 3);
  struct {
    int entered;
    int stored;
  } const constants[] = {{-125, -125}, {125, 125}, {126, 125}, {-300, -125}, {40, 40}};
  for (const auto& c : constants) {
    // Called directly, past the number box, so the limit tested here is the one applied on
    // storing: 126 becomes 125 and -300 becomes -125. The box's own limit is checked after the
    // loop.
    devicecommands::storeInput(m, index, m->deviceCommands[0].control, c.entered, 0);
    EXPECT_EQ(m->deviceCommands[0].constant, c.stored) << c.entered;
  }
  e.value->setValue(126, false);
  EXPECT_EQ(e.value->value, 125) << "the box keeps to -125..125";
}

TEST_F(CommandsGen1, AnInputBoxOpensTheOverviewForItsCommand) {
  // The input box opens its form through this factory, so it must be set before ENTER is pressed.
  InputDevicebox::deviceFormFactory = &FormInputDevicebox::forCommand;
  Command cmd = command(0x1001, 7, Command::ENABLE_SWITCH, "Horn");
  InputDevicebox box(&cmd, 0);
  bool opened = false;
  stopAll = false;
  uiHooks().turningOff = [] { return stopAll; };
  // The sleep count runs on from earlier activity, so the hook measures from this base.
  const unsigned base = testhost::sleepCount();
  testhost::setSleepHook([&](unsigned n) {
    if (auto* f = dynamic_cast<FormInputDevicebox*>(fm->topForm())) {
      // opened stays true once the focused row was the box's command, the sole one and so index 0.
      // Removing the form ends its loop and lets buttonClicked return.
      opened = opened || f->commandOfRow(f->content->focusedIndex) == 0;
      f->removeForm();
    }
    // After more than 100 sleeps stopAll makes turningOff report true, so a form that never
    // appears fails the test and does not hang it.
    if (n - base > 100) stopAll = true;
  });
  box.buttonClicked(BTN_ENTER, 1);
  testhost::setSleepHook(nullptr);
  EXPECT_TRUE(opened);
  EXPECT_EQ(m->deviceCommands.count, 1u);
}

}  // namespace
