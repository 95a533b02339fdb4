// The servo telemetry forms of this generation: the model's 16 slots with their values, and the
// picker that lists the sending devices, then one device's values, and stores the chosen one.
// The simulated device's two reports (ports 2 and 1) come through the model runtime's feed.
#include <string.h>

#include <functional>
#include <map>
#include <string>

#include "devices/formiqstelemetry.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

constexpr uint32_t kSample = 0x44332211;

class IqsFormsGen1 : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    deviceSettings.reset(true);
    iqs::resetSampleCounter();
    iqstelemetrydb.setDiscoveryState(IQS_NORMAL);
    testhost::writeFile("Devices/TELEM.jsn", R"([{"Type": "Telem", "Protocol": 1, "Name": "Sample servo", "Data": [
      {"addr": 0, "size": 2, "decimals": 2, "label": "Voltage", "unit": "V"},
      {"addr": 2, "size": 2, "label": "Current", "unit": "mA"}]}])");
    m = config.getModel();
  }
  void TearDown() override {
    iqstelemetrydb.setDiscoveryState(IQS_NORMAL);
    iqs::resetSampleCounter();
    deviceSettings.reset(true);
    Gen1FormsTest::TearDown();
  }
  // A cell's text; "?" when it is no label.
  static std::string cell(Form* f, int row, int slot) {
    FormComponent* r = f->content->getComponent(row);
    auto* l = r ? dynamic_cast<Label*>(r->getComponent(slot)) : nullptr;
    return l ? std::string(l->label.data) : "?";
  }
  // Runs the form with the model runtime's feed every tick; keys of the script are pressed at
  // their tick; `during` looks at the top form every tick; the loop ends at `end`.
  void run(Form* form, const std::map<unsigned, uint32_t>& keys, unsigned end,
           const std::function<void(unsigned)>& during = {}) {
    runForm(form, [&](unsigned tick) {
      m->checkIQSTelemetry(20);
      testhost::releaseAllKeys();
      if (during) during(tick);
      if (tick >= end) return true;
      auto it = keys.find(tick);
      if (it != keys.end()) testhost::pressKeys(it->second);
      return false;
    });
  }
  Model* m = nullptr;
};

TEST_F(IqsFormsGen1, ThePickerListsDevicesThenOneDevicesValuesAndStoresTheChoice) {
  std::string listed, detailed;
  int listedRows = 0;
  // By tick 60 both ports have reported: ENTER on the first (port 1) lists its values, which its
  // next report brings; Up reaches the first value and ENTER on its box chooses it.
  run(new FormIQSTelemetry(m, 3), {{60, BTN_ENTER}, {130, BTN_UP}, {134, BTN_ENTER}}, 200, [&](unsigned tick) {
    auto* f = dynamic_cast<FormIQSTelemetry*>(fm->topForm());
    if (!f) return;
    if (tick == 58) {
      listedRows = f->content->count();
      listed = cell(f, 0, 0) + "|" + cell(f, 0, 1);
    }
    if (tick == 128) detailed = cell(f, 1, 1) + "|" + cell(f, 1, 2) + "|" + cell(f, 1, 3);
  });
  EXPECT_EQ(listedRows, 2) << "one header a port";
  EXPECT_EQ(listed, " ... : 1|Sample servo  >>");
  EXPECT_EQ(detailed, "Voltage|4.08|V");
  const IQSParam* held = m->getIQSTelemetryParam(3);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->deviceId, kSample);
  EXPECT_EQ(held->param, 1);
  EXPECT_EQ(held->valueOffset, 0);
  EXPECT_EQ(iqstelemetrydb.state, IQS_NORMAL) << "the decoder is back in status mode";
}

// A device that reports before it is announced is listed as " ... " and named as soon as the
// device table knows it, without a refresh.
TEST_F(IqsFormsGen1, ADeviceAnnouncedAfterItsFirstReportIsNamedAtOnce) {
  std::string before, after;
  run(new FormIQSTelemetry(m, 3), {}, 80, [&](unsigned tick) {
    auto* f = dynamic_cast<FormIQSTelemetry*>(fm->topForm());
    if (!f) return;
    if (tick == 60) {
      before = cell(f, 0, 0);
      deviceSettings.addDevice(kSample, 1, 0, 0, 7, 0, "Tail servo", 0, 1, 0);
    }
    if (tick == 66) after = cell(f, 0, 0) + "|" + cell(f, 1, 0);  // after the 100 ms refresh
  });
  EXPECT_EQ(before, " ... : 1");
  EXPECT_EQ(after, "Tail servo: 1|Tail servo: 2");
}

TEST_F(IqsFormsGen1, TheSlotListShowsHeldValuesAndF3ClearsASlot) {
  IQSParam p;
  p.deviceId = kSample;
  p.param = 2;
  p.sizeState = 2;
  p.decimals = 1;
  strcpy(p.label, "Temp");
  strcpy(p.unit, "C");
  m->startEditing();
  m->setIQSTelemetryParam(0, p);
  m->finishEditing(false);
  FormIQSTelemetryModel* f = new FormIQSTelemetryModel();
  std::string device, label, named;
  bool hiddenBefore = false, shownAfter = false, deleteOffered = false, deleteOff = false;
  run(f, {{10, BTN_F3}}, 20, [&](unsigned tick) {
    auto* list = dynamic_cast<FormIQSTelemetryModel*>(fm->topForm());
    if (!list) return;
    if (tick == 1) {
      device = cell(list, 0, 1);
      label = cell(list, 0, 2);
      hiddenBefore = !list->boxes[0]->isVisible();
      deleteOffered = list->buttons[2].kind == KEY_PICTURE;
      m->getIQSTelemetryParam(0)->age = 0;
      deviceSettings.addDevice(kSample, 1, 0, 0, 7, 0, "Tail servo", 0, 1, 0);
    }
    if (tick == 9) {  // after the 100 ms refresh
      shownAfter = list->boxes[0]->isVisible();
      named = cell(list, 0, 1);
    }
    if (tick == 15) deleteOff = list->buttons[2].kind == KEY_PICTURE_INACTIVE;
  });
  EXPECT_EQ(device, " ...  Pin 2") << "a device not in the table";
  EXPECT_EQ(named, "Tail servo Pin 2") << "named once the table knows it";
  EXPECT_EQ(label, "Temp");
  EXPECT_TRUE(hiddenBefore) << "no value has come yet";
  EXPECT_TRUE(shownAfter);
  EXPECT_TRUE(deleteOffered);
  EXPECT_TRUE(deleteOff);
  EXPECT_EQ(m->getIQSTelemetryParam(0)->deviceId, 0u) << "F3 cleared the slot";
}

}  // namespace
