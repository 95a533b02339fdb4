// The servo value slots and the selection form: rows built from the decoder as reports arrive,
// choosing a device and a value, values held twice, going back, deleting, stale values, and
// the forms drawn.
#include "../ui/layout_reference.h"
#include "devices/formiqstelemetry.h"
#include "iqstest.h"
#include "menus/menutable.h"
#include "model/model.h"
#include "runtime/config.h"
#include "ui/buttonbox.h"
#include "ui/frame.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"

using namespace iqstest;

namespace {

// Opens the two servo value forms and feeds them with the model runtime's own sample reports. The
// selection form first lists devices by pin; choosing one switches the global decoder to that
// device, and choosing one of its values stores it in the slot the form was opened for. The slot
// form shows the stored values, names their devices and hides values that have grown too old. Both
// forms catch up only in timerCallback, so the tests advance the model first and the form after
// it. The last test compares drawn screens with stored layouts.
constexpr uint32_t kSample = 0x44332211;

// The description file is written before each test, since reports can only be listed or decoded
// with one. The sample reports alternate between two pins of device kSample.
class ServoForms : public IqsTest {
protected:
  void SetUp() override {
    IqsTest::SetUp();
    m = config.getModel();
    describe(fixture());
  }
  // Model runtime ticks of 20 ms with the form's timer after each.
  void ticks(int n, Form* form) {
    for (int i = 0; i < n; ++i) {
      // The runtime goes first, so a report decoded in this tick is visible to the form's timer in
      // the same tick.
      m->checkIQSTelemetry(20);
      form->timerCallback();
    }
  }
  // Returns a marker text for a missing row or column or for a cell that is no label, so a wrong
  // layout fails the comparison instead of crashing the test. The static_cast relies on the list
  // holding nothing but rows.
  static std::string cell(Frame* list, int row, int column) {
    Row* r = static_cast<Row*>(list->getComponent(row));
    if (!r || column >= r->childCount) return "<none>";
    Label* l = dynamic_cast<Label*>(r->children[column]);
    return l ? testhost::str(l->text) : "<not a label>";
  }
  // Opens the selection for a slot and picks the sample's pin 2 (row 1 of the device list).
  FormIQSTelemetry* pickSamplePin2(int slot) {
    auto* f = new FormIQSTelemetry(m, slot);
    place(f);
    // 51 ticks bring pin 2 on the first, pin 1 on the 26th and pin 2 again on the 51st, so both
    // pins are listed.
    ticks(51, f);
    f->list->setFocus(true, 1);
    EXPECT_TRUE(f->buttonClicked(BUTTON_ENTER, 1));
    // Another 51 ticks are sure to contain a report of pin 2, whose values are then decoded.
    ticks(51, f);
    return f;
  }
  Model* m = nullptr;
};

TEST_F(ServoForms, DevicesAppearAsReportsArriveThenTheChosenOnesValues) {
  auto* f = new FormIQSTelemetry(m, 3);
  place(f);
  EXPECT_EQ(iqstelemetrydb.state, IQS_LIST_DEVICES);
  EXPECT_EQ(f->list->componentCount(), 0);
  ticks(1, f);  // the sample of pin 2
  ASSERT_EQ(f->list->componentCount(), 1);
  EXPECT_EQ(cell(f->list, 0, 0), " ... : 2");
  EXPECT_EQ(cell(f->list, 0, 1), "Sample servo  >>");
  ticks(24, f);
  EXPECT_EQ(f->list->componentCount(), 1);
  ticks(1, f);  // pin 1 half a second later, sorted first
  ASSERT_EQ(f->list->componentCount(), 2);
  EXPECT_EQ(cell(f->list, 0, 0), " ... : 1");
  EXPECT_EQ(cell(f->list, 1, 0), " ... : 2");

  f->list->setFocus(true, 1);
  EXPECT_TRUE(f->buttonClicked(BUTTON_ENTER, 1));
  EXPECT_TRUE(f->deviceChosen);
  EXPECT_EQ(iqstelemetrydb.state, IQS_ONE_DEVICE);
  EXPECT_EQ(iqstelemetrydb.discoveredPin, 2);
  ticks(51, f);
  // One row for the device and nine for its values, so row n shows value n.
  ASSERT_EQ(f->list->componentCount(), 10);
  EXPECT_EQ(cell(f->list, 0, 1), "Sample servo") << "no arrow once chosen";
  EXPECT_EQ(cell(f->list, 1, 0), "1)");
  EXPECT_EQ(cell(f->list, 1, 1), "Voltage");
  EXPECT_EQ(cell(f->list, 1, 2), "4.08");
  EXPECT_EQ(cell(f->list, 1, 3), "V");
  EXPECT_EQ(cell(f->list, 4, 2), "120");
  // The cross marks a value that no slot holds yet. Row 0 is the device and has no button.
  EXPECT_EQ(f->buttons[1]->picture, &Images::RejectSmall);
  EXPECT_EQ(f->buttons[0], nullptr);

  // The value row's button stores the value in the slot the form was opened for and closes it.
  f->list->setFocus(true, 3);
  EXPECT_TRUE(f->buttonClicked(BUTTON_ENTER, 1));
  EXPECT_EQ(fm->closeRequested, 1);
  const IQSParam* s = m->getIQSTelemetryParam(3);
  // Row 3 is the third value: pin 2 in param, 3 in byte6 for its place among the values, and
  // offset 4 in the report.
  EXPECT_EQ(s->deviceId, kSample);
  EXPECT_EQ(s->param, 2);
  EXPECT_EQ(s->selector2, 1);
  EXPECT_EQ(s->byte6, 3);
  EXPECT_EQ(s->valueOffset, 4);
  EXPECT_STREQ(s->label, "Position");
  EXPECT_STREQ(s->unit, "deg");
  EXPECT_EQ(s->getValue(), 50);
  // Storing marks the model as changed.
  EXPECT_NE(m->changed, 0);
}

// A device that reports before it is announced is listed as " ... " and named on the next tick
// after the announcement, without the list being rebuilt (the focus stays where it was).
TEST_F(ServoForms, ADeviceAnnouncedAfterItsFirstReportIsNamedAtOnce) {
  auto* f = new FormIQSTelemetry(m, 3);
  place(f);
  ticks(26, f);  // both pins
  ASSERT_EQ(f->list->componentCount(), 2);
  EXPECT_EQ(cell(f->list, 0, 0), " ... : 1");
  f->list->setFocus(true, 1);
  // Kept to compare the pointer later: the same object shows that the row was renamed, not built
  // again.
  FormComponent* focused = f->list->getComponent(1);
  ASSERT_EQ(deviceSettings.addDevice(kSample, 1, 0, 0, 7, 0, "Tail servo", 0, 1, 0), 0);
  ticks(1, f);
  EXPECT_EQ(cell(f->list, 0, 0), "Tail servo: 1");
  EXPECT_EQ(cell(f->list, 1, 0), "Tail servo: 2");
  EXPECT_EQ(cell(f->list, 1, 1), "Sample servo  >>");
  EXPECT_EQ(f->list->getComponent(1), focused) << "the rows stay";
  EXPECT_EQ(f->list->focusIndex, 1);
}

TEST_F(ServoForms, AValueHeldInAnotherSlotIsNotStoredTwiceAndIsRefreshed) {
  FormIQSTelemetry* f = pickSamplePin2(0);
  // Looks the value up by device, pin and offset. The result is used without a null check, which
  // relies on pickSamplePin2 having decoded it.
  IQSParam held = *iqstelemetrydb.findValue(kSample, 2, 4);
  held.sizeState = 2;
  // With its bytes cleared the held copy reads 0, so the 50 found below can only come from the
  // refresh.
  memset(held.value, 0, sizeof held.value);
  m->setIQSTelemetryParam(7, held);
  f->buildMenu();
  // The form was opened for slot 0, yet the value gets the check mark because slot 7 holds it.
  EXPECT_EQ(f->buttons[3]->picture, &Images::ConfirmSmall);
  EXPECT_EQ(m->getIQSTelemetryParam(7)->getValue(), 50) << "the held copy refreshed while the row was built";
  f->list->setFocus(true, 3);
  f->buttonClicked(BUTTON_ENTER, 1);
  EXPECT_EQ(fm->closeRequested, 0) << "the form stays";
  EXPECT_EQ(m->getIQSTelemetryParam(0)->deviceId, 0u) << "nothing stored";
}

TEST_F(ServoForms, EscapeGoesBackToTheDevicesFirstAndRefreshKeepsTheChoice) {
  FormIQSTelemetry* f = pickSamplePin2(0);
  ASSERT_GT(f->list->componentCount(), 1);
  // F1 empties the list but keeps the chosen device, so the next reports fill the same ten rows
  // again.
  EXPECT_TRUE(f->buttonClicked(BUTTON_F1, 1));
  EXPECT_EQ(f->list->componentCount(), 0);
  EXPECT_EQ(iqstelemetrydb.state, IQS_ONE_DEVICE);
  EXPECT_EQ(iqstelemetrydb.discoveredPin, 2);
  ticks(51, f);
  EXPECT_EQ(f->list->componentCount(), 10);
  // With a device chosen ESC only returns to the device list; the second ESC further down closes
  // the form.
  EXPECT_TRUE(f->buttonClicked(BUTTON_ESC, 1));
  EXPECT_EQ(fm->closeRequested, 0);
  EXPECT_FALSE(f->deviceChosen);
  EXPECT_EQ(iqstelemetrydb.state, IQS_LIST_DEVICES);
  EXPECT_EQ(f->list->componentCount(), 0);
  ticks(51, f);
  EXPECT_EQ(cell(f->list, 0, 1), "Sample servo  >>");
  EXPECT_TRUE(f->buttonClicked(BUTTON_ESC, 1));
  EXPECT_EQ(fm->closeRequested, 1);
}

TEST_F(ServoForms, SlotRowsShowTheirDeviceAndLiveValueAndDeleteEmptiesOne) {
  deviceSettings.addDevice(0x0A0B0C0D, 1, 0, 0, 7, 0, "Gear", 0, 1, 0);
  IQSParam known;
  known.deviceId = 0x0A0B0C0D;
  known.param = 2;
  known.valueOffset = 0;
  known.sizeState = 2;
  // One decimal means that the stored 123 stands for 12.3.
  known.decimals = 1;
  known.age = 0;
  strcpy(known.label, "Angle");
  strcpy(known.unit, "deg");
  known.value[0] = 123;
  IQSParam unknown = known;
  unknown.deviceId = 0x01020304;
  unknown.param = 3;
  // 255 marks a value as not valid, so the row shows its device and label but no number.
  unknown.age = 255;
  m->setIQSTelemetryParam(0, known);
  m->setIQSTelemetryParam(1, unknown);
  // Built on the stack and never placed on the form stack, so the test has to call its timer
  // itself.
  FormIQSTelemetryModel f;
  EXPECT_EQ(cell(f.list, 0, 0), "1)");
  EXPECT_EQ(cell(f.list, 0, 1), "Gear Pin 2");
  EXPECT_EQ(cell(f.list, 0, 2), "Angle");
  EXPECT_EQ(cell(f.list, 1, 1), " ...  Pin 3");
  // Sixteen slots are listed whether used or not; an unused one has only its number.
  EXPECT_EQ(cell(f.list, 15, 0), "16)");
  EXPECT_EQ(cell(f.list, 15, 1), "");
  EXPECT_TRUE(f.boxes[0]->isVisible());
  EXPECT_EQ(f.boxes[0]->value, 123);
  EXPECT_EQ(f.boxes[0]->decimals(), 1);
  EXPECT_EQ(testhost::str(f.boxes[0]->suffix), "deg");
  EXPECT_FALSE(f.boxes[1]->isVisible()) << "no valid value";
  EXPECT_EQ(f.softKeys[2].type, SOFTKEY_IMAGE) << "the focused slot is in use";

  // The unknown device announced: named at the next timer call, the rows kept.
  FormComponent* row = f.list->getComponent(1);
  ASSERT_EQ(deviceSettings.addDevice(0x01020304, 1, 0, 0, 7, 0, "Flaps", 0, 1, 0), 0);
  f.timerCallback();
  EXPECT_EQ(cell(f.list, 1, 1), "Flaps Pin 3");
  EXPECT_EQ(f.list->getComponent(1), row);
  EXPECT_EQ(cell(f.list, 15, 1), "");

  // Ageing to 255 (no report for 5.1 s) hides the value at the next timer call.
  m->getIQSTelemetryParam(0)->age = 250;
  // Each 20 ms tick adds one to the age, so five ticks take it from 250 to 255.
  for (int i = 0; i < 5; ++i) m->checkSaveTelemetry(20);
  f.timerCallback();
  EXPECT_FALSE(f.boxes[0]->isVisible());

  // F3 empties the focused slot, the first one. The slots behind it do not move up, so a slot
  // number keeps its meaning.
  EXPECT_TRUE(f.buttonClicked(BUTTON_F3, 1));
  EXPECT_EQ(m->getIQSTelemetryParam(0)->deviceId, 0u);
  EXPECT_EQ(cell(f.list, 0, 0), "1)");
  EXPECT_EQ(cell(f.list, 0, 1), "");
  EXPECT_EQ(cell(f.list, 0, 2), "");
  EXPECT_FALSE(f.boxes[0]->isVisible());
  EXPECT_EQ(f.softKeys[2].type, SOFTKEY_IMAGE_DISABLED);
  EXPECT_EQ(m->getIQSTelemetryParam(1)->deviceId, 0x01020304u) << "the other slots stay";
}

TEST_F(ServoForms, TheMenuEntryOpensTheSlotsWhoseEnterOpensTheSelection) {
  Form* opened = menuFactory(MENU_SERVO_TELEMETRY)(nullptr);
  ASSERT_NE(dynamic_cast<FormIQSTelemetryModel*>(opened), nullptr);
  bool selectionSeen = false;
  int listed = 0;
  IQSDiscovery during = IQS_NORMAL;
  runForm(opened, [&](unsigned tick) {
    testhost::releaseAllKeys();
    if (tick == 3) testhost::pressKeys(BUTTON_ENTER);
    // The top form changes during the run, so it is asked for again at each tick rather than kept.
    if (auto* sel = dynamic_cast<FormIQSTelemetry*>(fm->topForm())) {
      selectionSeen = true;
      during = iqstelemetrydb.state;
      // Overwritten at each tick while the selection is open, so the last count before it closes
      // remains.
      listed = sel->list->componentCount();
      // By tick 70 both pins have reported. No device is chosen, so one ESC closes the form.
      if (tick == 70) testhost::pressKeys(BUTTON_ESC);
    }
    return tick > 80;
  });
  EXPECT_TRUE(selectionSeen);
  EXPECT_EQ(during, IQS_LIST_DEVICES);
  EXPECT_EQ(listed, 2) << "the sample's two pins, listed by the form manager's ticks";
  EXPECT_EQ(iqstelemetrydb.state, IQS_NORMAL) << "closing ends the discovery";
}

// ---- Drawn ----

TEST_F(ServoForms, DrawnWaitingDevicesValuesAndSlots) {
  auto* f = new FormIQSTelemetry(m, 0);
  place(f);
  // Drawn before any tick, so no report has arrived yet.
  fm->redraw();
  EXPECT_TRUE(matchesLayout("servo_selection_waiting"));
  ticks(51, f);
  fm->redraw();
  EXPECT_TRUE(matchesLayout("servo_selection_devices"));
  f->list->setFocus(true, 1);
  f->buttonClicked(BUTTON_ENTER, 1);
  ticks(51, f);
  fm->redraw();
  EXPECT_TRUE(matchesLayout("servo_selection_values"));
  f->list->setFocus(true, 2);
  f->buttonClicked(BUTTON_ENTER, 1);
  // Makes the stored value fresh, so the slot form draws its number instead of hiding it.
  m->getIQSTelemetryParam(0)->age = 0;
  // Clears the form stack, so that the slot form is drawn without the selection form beneath it.
  FormManager::instance()->reset();

  auto* slots = new FormIQSTelemetryModel();
  place(slots);
  fm->redraw();
  EXPECT_TRUE(matchesLayout("servo_slots"));
}

}  // namespace
