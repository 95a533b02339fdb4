// The device command overview and the form that sets a command's input.
#include <map>

#include "../ui/test_forms_fixture.h"
#include "overviewtest.h"
#include "devices/forminputdevicebox.h"
#include "testhost.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

// Checks how the command overview turns the model's command list into rows and how the edit form
// stores a command's input. Commands live in the model, and both forms reach them by their index
// in that list. Overview rows are either headings or commands, so most checks translate between a
// row and a model index. Edits are made by changing a field and then calling the form's static
// callback by hand.
class CommandForms : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    deviceSettings.resetAll();
    m = config.getModel();
  }
  void TearDown() override {
    deviceSettings.resetAll();
    FormsTest::TearDown();
  }
  // The id also sets the command number, for example id 5 gives 0x15, so equal arguments give
  // equal commands and different ids differ.
  static Command command(uint32_t device, uint8_t id, uint16_t flags, const char* label) {
    Command c;
    c.deviceId = device;
    c.commandNumber = uint16_t(0x10 + id);
    c.commandByte = id;
    c.secondByte = 2;
    c.flags = flags;
    c.label = label;
    return c;
  }
  // Goes through the model's editing calls. The command is taken by value, so the caller's own
  // copy stays as it was.
  void store(Command c) {
    int index = -1;
    m->startEditing();
    ASSERT_EQ(m->addDeviceCommand(&c, &index), 0);
    m->finishEditing(true);
  }
  Model* m = nullptr;
};

TEST_F(CommandForms, CommandsGroupedUnderTheirDeviceHeadings) {
  deviceSettings.addDevice(0x1001, 1, 0, 0, 1, 0, "ESC", 0, 1, 0);
  // Stored in the model's list as a loaded model file may hold them.
  const struct {
    uint32_t device;
    uint8_t id;
  } list[] = {{0x1001, 1}, {0x2002, 2}, {0x1001, 3}, {0x1001, 4}};
  // Appending straight to the list keeps the devices interleaved.
  for (const auto& e : list) {
    DeviceControlCommand d;
    d.deviceId = e.device;
    d.commandByte = e.id;
    m->deviceCommands.append(d);
  }
  FormInputDevicebox f(nullptr);
  std::vector<int> rows;
  for (unsigned i = 0; i < f.commands.count; ++i) rows.push_back(f.commands[i]);
  // A heading is -1, other numbers are indexes into the model's list. A heading is added whenever
  // the device differs from that of the command before, so 0x1001 gets a second one after 0x2002.
  EXPECT_EQ(rows, (std::vector<int>{-1, 0, -1, 1, -1, 2, 3}));
  EXPECT_EQ(f.focusIndex, 1) << "the first row that takes the focus";
  ASSERT_NE(f.boxes[1], nullptr);
  // Headings have no input box, so boxes may hold null and must be checked before use.
  EXPECT_EQ(f.boxes[0], nullptr);
}

TEST_F(CommandForms, TheTimerShowsEachRowsCommandAsItIsNow) {
  store(command(0x1001, 1, 1, "Start"));
  store(command(0x2002, 2, 1, "Stop"));
  FormInputDevicebox f(nullptr);
  ASSERT_EQ(f.boxes.count, 4u) << "two headings, two commands";
  overviewtest::expectTimerShowsEachRowsCommand(m, f);
}

TEST_F(CommandForms, OpeningWithACommandStoresItOnceAndFocusesIt) {
  store(command(0x1001, 1, 1, "Start"));
  Command again = command(0x1001, 1, 1, "Start");
  FormInputDevicebox first(&again);
  EXPECT_EQ(m->deviceCommands.count, 1) << "a held command is not added twice";
  // Row 0 is the heading, so the focused row and the command's index differ and commandOfRow has
  // to translate.
  EXPECT_EQ(first.commandOfRow(first.focusIndex), 0);
  Command other = command(0x1001, 2, 1, "Other");
  FormInputDevicebox second(&other);
  EXPECT_EQ(m->deviceCommands.count, 2);
  EXPECT_EQ(second.commandOfRow(second.focusIndex), 1);
}

TEST_F(CommandForms, DeleteAsksThenRemovesTheCommand) {
  store(command(0x1001, 1, 1, "Start"));
  store(command(0x1001, 2, 1, "Stop"));
  FormInputDevicebox* f = new FormInputDevicebox(nullptr);
  runForm(f, [&](unsigned tick) {
    testhost::releaseAllKeys();
    // No key moves the focus first, so F3 applies to the first command row, Start.
    if (tick == 8) testhost::pressKeys(BUTTON_F3);
    if (tick == 12) testhost::pressKeys(BUTTON_F5);  // yes
    return tick > 20;
  });
  ASSERT_EQ(m->deviceCommands.count, 1);
  EXPECT_STREQ(m->getDeviceCommand(0)->label.data, "Stop");
}

TEST_F(CommandForms, EditHeadingShowsTheIdHalvesLowFirst) {
  String s;
  // 18 is in the upper 16 bits and 52 in the lower. The lower half is printed first, both
  // right-aligned.
  FormInputDeviceboxEdit::idText((18u << 16) | 52u, &s);
  EXPECT_STREQ(s.data, " [    52:   18 ]");
}

TEST_F(CommandForms, ModeDecidesWhichInputRowShows) {
  deviceSettings.addDevice(0x1001, 1, 0, 0, 1, 0, "ESC", 0, 1, 0);
  store(command(0x1001, 1, DeviceControlCommand::ENABLE_SWITCH | DeviceControlCommand::PROPORTIONAL, "Speed"));
  store(command(0x1001, 2, DeviceControlCommand::ENABLE_SWITCH, "Horn"));
  store(command(0x1001, 3, 0, "Reset"));
  {
    // This command allows both a switch and a proportional input, so its mode can be changed.
    FormInputDeviceboxEdit f(m, 0);
    EXPECT_STREQ(f.title->data, "Speed");
    EXPECT_TRUE(f.controlRow->isVisible());
    EXPECT_FALSE(f.valueRow->isVisible());
    f.mode->selected = DeviceControlCommand::INPUT_CONSTANT;
    // Setting selected alone does not tell the form, so the callback is called as the field would.
    FormInputDeviceboxEdit::modeChanged(&f, f.mode);
    EXPECT_FALSE(f.controlRow->isVisible());
    EXPECT_TRUE(f.valueRow->isVisible());
    EXPECT_EQ(m->getDeviceCommand(0)->inputType, DeviceControlCommand::INPUT_CONSTANT);
    f.value->value = -40;
    // The callback copies the field into the model at once; no separate save step follows.
    FormInputDeviceboxEdit::inputChanged(&f, f.value);
    EXPECT_EQ(m->getDeviceCommand(0)->constant, -40);
  }
  {
    FormInputDeviceboxEdit f(m, 1);
    EXPECT_TRUE(f.controlRow->isVisible());
    EXPECT_FALSE(f.channelRow->isVisible());
    EXPECT_FALSE(f.mode->isFocusable());
    // Puts both proportional flags into the control by hand, so the check shows that storing
    // strips them.
    f.control->item.flags |= SwitchItem::PROPORTIONAL | SwitchItem::PROPORTIONAL_ALLOWED;
    FormInputDeviceboxEdit::inputChanged(&f, f.control);
    EXPECT_EQ(m->getDeviceCommand(1)->control.flags & (SwitchItem::PROPORTIONAL | SwitchItem::PROPORTIONAL_ALLOWED), 0)
        << "a switch-only command never stores a proportional control";
  }
  {
    FormInputDeviceboxEdit f(m, 2);
    // With no flags the command takes no input, so none of the three input rows appears.
    EXPECT_FALSE(f.controlRow->isVisible());
    EXPECT_FALSE(f.channelRow->isVisible());
    EXPECT_FALSE(f.valueRow->isVisible());
  }
  {
    // Only indexes 0 to 2 exist. An index past the list gives the general title and no input rows
    // instead of reading a command.
    FormInputDeviceboxEdit gone(m, 7);
    EXPECT_STREQ(gone.title->data, "Command Overview");
    EXPECT_FALSE(gone.controlRow->isVisible());
  }
}

TEST_F(CommandForms, TheInputFieldOpensTheOverviewWithItsCommand) {
  ASSERT_NE(InputDevicebox::deviceFormFactory, nullptr);
  Command c = command(0x1001, 5, 1, "Lights");
  Form* f = InputDevicebox::deviceFormFactory(&c);
  ASSERT_NE(dynamic_cast<FormInputDevicebox*>(f), nullptr);
  // The factory hands the form over to its caller, here the test. Building it already stored the
  // command, which remains in the model after the delete.
  delete f;
  EXPECT_EQ(m->deviceCommands.count, 1);
  EXPECT_EQ(InputDevicebox::deviceFormFactory(nullptr), nullptr) << "a field without a command opens nothing";
}

}  // namespace
