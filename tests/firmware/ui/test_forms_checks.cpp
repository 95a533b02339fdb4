// The background checks of the tick: screenshot switch, device-command confirmation and the
// receiver check with its questions.
#include <filesystem>
#include <string>
#include <vector>

#include "devices/devices.h"
#include "test_forms_fixture.h"
#include "ui/formyesno.h"

namespace {

class ChecksTest : public FormsTest {
protected:
  // A switch on physical control 4 that is on above the centre.
  static SwitchItem switchOnControl4() {
    SwitchItem sw(false, false);
    sw.setSwitchFunc(4, 5, 0);
    sw.flags |= SwitchItem::THRESHOLD_MODE;
    return sw;
  }
  static int screenshots() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("."))
      if (e.path().filename().string().rfind("Screen", 0) == 0) ++n;
    return n;
  }
};

// A bottom form that only waits.
class Idle : public Form {};

TEST_F(ChecksTest, ScreenshotSwitchTakesAPictureOnEachSwitchOn) {
  config.setScreenshotSwitch(switchOnControl4());
  config.controls.item(4).value = 3000;
  fm->checkScreenshot();
  EXPECT_EQ(screenshots(), 0) << "already on at start-up";
  config.controls.item(4).value = -3000;
  fm->checkScreenshot();
  config.controls.item(4).value = 3000;
  fm->checkScreenshot();
  EXPECT_EQ(screenshots(), 1);
  EXPECT_EQ(std::string(Form::statusMessage.data), "Screenshot:   Ok");
  fm->checkScreenshot();
  EXPECT_EQ(screenshots(), 1) << "one picture a switch-on";
  config.controls.item(4).value = -3000;
  fm->checkScreenshot();
  config.controls.item(4).value = 3000;
  fm->checkScreenshot();
  EXPECT_EQ(screenshots(), 2);
}

TEST_F(ChecksTest, UnassignedScreenshotSwitchTakesNothing) {
  fm->screenshotLatch = 0;
  fm->checkScreenshot();
  EXPECT_EQ(fm->screenshotLatch, 1);
  EXPECT_EQ(screenshots(), 0);
}

class DeviceCommandTest : public ChecksTest {
protected:
  void SetUp() override {
    ChecksTest::SetUp();
    Model* m = config.getModel();
    DeviceControlCommand c;
    c.deviceId = 77;
    c.commandNumber = 3;
    c.label = String("Gain");
    m->startEditing();
    ASSERT_EQ(m->addDeviceCommand(c), 0);
    m->getDeviceCommand(0)->confirmPending = 1;  // waiting for the user
    m->finishEditing(false);
  }
  DeviceControlCommand* command() { return config.getModel()->getDeviceCommand(0); }
  // Runs an idle form until the command is no longer waiting; `key` answers the question.
  unsigned answer(uint32_t key) {
    unsigned askedAt = 0, doneAt = 0;
    runForm(new Idle, [&](unsigned tick) {
      if (!askedAt && fm->formCount() == 2) {
        askedAt = tick;
        auto* q = static_cast<FormYesNo*>(fm->topForm());
        EXPECT_STREQ(q->text->data, "Gain");
        EXPECT_EQ(q->timeout, 5000);
        EXPECT_EQ(powerFormDisabled, 1);
        if (key) testhost::pressKeys(key);
      }
      if (askedAt && fm->formCount() == 1 && !doneAt) {
        doneAt = tick;
        testhost::releaseAllKeys();
      }
      return doneAt && tick > doneAt + 2;
    });
    return doneAt - askedAt;
  }
};

// The register write queued for device 77 (the confirmed command's), or -1.
int queuedWriteTo77() {
  for (int i = 0; i < DeviceStruct::kCommandSlots; ++i) {
    const CommandSlot& s = deviceSettings.slot(i);
    if (s.state == SLOT_PENDING && s.length > 7 && s.data[1] == 'T' && s.data[3] == 77) return i;
  }
  return -1;
}

TEST_F(DeviceCommandTest, UnansweredQuestionRefusesAfterFiveSeconds) {
  const unsigned ticks = answer(0);
  EXPECT_GE(ticks, 250u);
  EXPECT_LE(ticks, 252u);
  EXPECT_EQ(command()->confirmPending, 0);
  EXPECT_EQ(command()->active, 0);
  EXPECT_EQ(command()->toSend, 0);
  EXPECT_EQ(queuedWriteTo77(), -1);
  EXPECT_EQ(powerFormDisabled, 0);
}

TEST_F(DeviceCommandTest, YesConfirmsTheCommand) {
  answer(BUTTON_F5);
  EXPECT_EQ(command()->confirmPending, 0);
  // Confirmed in the tick's check, written by the same tick's model update.
  const int slot = queuedWriteTo77();
  ASSERT_GE(slot, 0);
  const CommandSlot& s = deviceSettings.slot(slot);
  EXPECT_EQ(s.data[7], 1) << "a switch command's write awaits its answer";
  EXPECT_EQ(s.data[8], 3) << "register address";
  EXPECT_EQ(command()->toSend, 0);
}

class ReceiverTest : public ChecksTest {
protected:
  void SetUp() override {
    ChecksTest::SetUp();
    Model* m = config.getModel();
    m->stateWord = 4;  // receivers are checked while the model runs
    m->receiverStatus |= Model::RS_RX1_CONFIRM;
    m->receiverId1 = 0;
    rxIdentifier1 = 0x12345678;
    receiverDifferent = 1;
  }
};

TEST_F(ReceiverTest, RejectedReceiverUnwindsAndSilencesTheCheckFor8Seconds) {
  // A bottom form that opens a second one, so the rejection has something to unwind.
  struct Opener : public Form {
    int16_t getTimeout() override { return 20; }
    bool timerCallback() override {
      if (!opened) {
        opened = true;
        FormManager::instance()->addForm(new Idle, false);
      }
      return false;
    }
    bool opened = false;
  };
  receiverDifferent = 0;
  unsigned askedAt = 0, unwoundAt = 0, checkedAgainAt = 0;
  std::string ids;
  bool keysDuringDelay = true;
  static unsigned checks;
  checks = 0;
  FormManager::setTickProbe([](const char* service) {
    if (std::string(service) == "FormManager::checkReceiverBind") ++checks;
  });
  unsigned checksAtUnwind = 0;
  runForm(new Opener, [&](unsigned tick) {
    if (fm->formCount() == 2 && !askedAt && !receiverDifferent) receiverDifferent = 1;
    if (fm->formCount() == 3 && !askedAt) {
      askedAt = tick;
      auto* q = static_cast<FormYesNo*>(fm->topForm());
      ids = q->secondText->data;
      keysDuringDelay = q->softKeys[0].type != SOFTKEY_EMPTY;
    }
    if (askedAt && tick == askedAt + 110) testhost::pressKeys(BUTTON_F1);
    if (askedAt && !unwoundAt && fm->formCount() == 1) {
      unwoundAt = tick;
      checksAtUnwind = checks;
      testhost::releaseAllKeys();
    }
    if (unwoundAt && !checkedAgainAt && checks > checksAtUnwind) checkedAgainAt = tick;
    return checkedAgainAt != 0;
  });
  FormManager::setTickProbe(nullptr);
  EXPECT_EQ(ids, "RX1: 22136: 4660");
  EXPECT_FALSE(keysDuringDelay) << "two seconds before the keys appear";
  EXPECT_NE(unwoundAt, 0u);
  EXPECT_TRUE(config.getModel()->originFlags & Model::OF_RX_REJECTED);
  EXPECT_EQ(checkedAgainAt - unwoundAt, 401u) << "8000 ms of silence in 20 ms ticks";
}

TEST_F(ReceiverTest, AcceptedReceiverIsStoredInTheModel) {
  unsigned askedAt = 0;
  runForm(new Idle, [&](unsigned tick) {
    if (!askedAt && fm->formCount() == 2) askedAt = tick;
    if (askedAt && tick == askedAt + 110) testhost::pressKeys(BUTTON_F5);
    return askedAt && tick > askedAt + 115;
  });
  EXPECT_EQ(config.getModel()->receiverId1, 0x12345678u);
  EXPECT_EQ(rejectTimeout, 0);
}

TEST_F(ReceiverTest, KnownReceiverOfAnotherModelIsAWrongModel) {
  config.getModel()->receiverId1 = 0x0BADF00D;
  std::vector<std::string> questions;
  runForm(new Idle, [&](unsigned) {
    testhost::releaseAllKeys();
    if (fm->formCount() == 2) {
      auto* q = static_cast<FormYesNo*>(fm->topForm());
      if (questions.empty() || questions.back() != q->question->data) {
        questions.push_back(q->question->data);
        if (questions.size() == 1) {
          EXPECT_EQ(q->okOnly, 1);
          testhost::pressKeys(BUTTON_ENTER);
        } else {
          Form::removeForm();  // no answer: refused
        }
      }
    }
    return questions.size() == 2 && fm->formCount() == 1;
  });
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0], locale.get(612).data);
  EXPECT_EQ(questions[1], locale.get(438).data);
  EXPECT_EQ(rejectTimeout, 8000 - 20);
}

TEST_F(ChecksTest, LowSignalAtBindingIsReportedOnce) {
  config.rxAlarmCounter = 0;
  config.checkRxStrength = true;
  txAntenna1 = 10;
  std::string text;
  int questions = 0;
  runForm(new Idle, [&](unsigned tick) {
    if (fm->formCount() == 2 && text.empty()) {
      ++questions;
      auto* q = static_cast<FormYesNo*>(fm->topForm());
      text = q->text->data;
      EXPECT_EQ(q->timeout, 10000);
      Form::removeForm();
      return false;
    }
    return tick > 20;
  });
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(text, std::string("Rx1 ") + locale.get(377).data + " < 8");
}

}  // namespace
