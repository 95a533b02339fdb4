// The microphone application: its buffer from the pool, the keys that do nothing, closing, and
// the save dialogue's name entry, empty-name error and overwrite question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/formmicrophone.h"
#include "../menus/menus_fixture.h"
#include "runtime/sdram.h"
#include "screen.h"
#include "ui/formtextbox.h"
#include "ui/formyesno.h"
#include "ui/images.h"

namespace {

// Runs the microphone form against the memory pool and the save dialogue. No test records sound:
// runSave sets recordedLength by hand, presses F4 at tick 2 and lets the test's step answer the
// dialogue that is on top from tick 5 on. Whatever a step presses is released at the start of the
// next tick.
class MicrophoneForm : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    // The form takes its buffer from this pool in its constructor, so the pool must exist before a
    // test builds one.
    testhost::ensureSdramPool();
  }
  Form* top() { return formVec.data[formVec.count - 1]; }

  // Runs the form with recordedLength set; at each tick `step` answers whatever is on top.
  void runSave(uint32_t recorded, const std::function<bool(unsigned)>& step) {
    auto* form = new FormMicrophone();
    form->recordedLength = recorded;
    runForm(form, [&](unsigned tick) {
      testhost::releaseAllKeys();
      if (tick == 2) testhost::pressKeys(BUTTON_F4);
      return step(tick);
    });
  }
};

TEST_F(MicrophoneForm, TakesItsBufferFromThePoolAndGivesItBack) {
  const size_t before = get_used_size(sdram_heap);
  {
    FormMicrophone form;
    ASSERT_NE(form.recordBuffer, nullptr);
    // At least, not exactly: an allocator may round a block up or add its own bookkeeping.
    EXPECT_GE(get_used_size(sdram_heap), before + FormMicrophone::kBufferBytes);
    EXPECT_EQ(form.recordedLength, 0u);
    EXPECT_EQ(form.softKeys[0].content, &Images::Rec);
    EXPECT_EQ(form.softKeys[3].content, &Images::Folder);
    EXPECT_EQ(form.getTimeout(), 20);
  }
  EXPECT_EQ(get_used_size(sdram_heap), before);
}

TEST_F(MicrophoneForm, OpensWithoutABufferWhenThePoolIsFull) {
  // Takes 64 KB blocks until none is left, so only smaller requests could still succeed. They are
  // freed after the form is gone, which leaves the pool usable for later tests.
  std::vector<void*> hog;
  while (void* p = tlsf_malloc(65536, sdram_heap)) hog.push_back(p);
  {
    FormMicrophone form;
    EXPECT_EQ(form.recordBuffer, nullptr);
  }
  for (void* p : hog) tlsf_free(p, sdram_heap);
}

TEST_F(MicrophoneForm, RecordStopPlayAndAnEmptySaveDoNothingThenOkAndEscapeClose) {
  // The whole key sequence runs once for each closing key. recordedLength is still 0, so F4 at
  // tick 8 must not open the name entry.
  for (uint32_t closeKey : {uint32_t(BUTTON_F5), uint32_t(BUTTON_ESC)}) {
    bool stillOpen = true;
    int opened = 0;
    runForm(new FormMicrophone(), [&](unsigned tick) {
      testhost::releaseAllKeys();
      if (tick == 2) testhost::pressKeys(BUTTON_F1);
      if (tick == 4) testhost::pressKeys(BUTTON_F2);
      if (tick == 6) testhost::pressKeys(BUTTON_F3);
      if (tick == 8) testhost::pressKeys(BUTTON_F4);
      if (tick == 11) {
        stillOpen = dynamic_cast<FormMicrophone*>(top()) != nullptr;
        opened = formVec.count;
        testhost::pressKeys(closeKey);
      }
      return tick >= 30;
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(opened, 1) << "no dialogue opens";
    EXPECT_EQ(formVec.count, 0);
  }
  EXPECT_FALSE(testhost::exists("Audio"));
}

TEST_F(MicrophoneForm, SaveAsksForANameOfAtMostEightCharacters) {
  std::string statusShown;
  int maximum = 0;
  runSave(1000, [&](unsigned tick) {
    if (tick == 5) {
      auto* entry = dynamic_cast<FormTextbox*>(top());
      // The lambda returns bool, so an ASSERT macro, which returns nothing, would not compile
      // here. The failure is added by hand and true ends the loop before the null pointer is used.
      if (!entry) {
        ADD_FAILURE() << "no text entry";
        return true;
      }
      // Read while the entry is still open, as closing it can change the status: a cancel clears
      // it.
      statusShown = status();
      maximum = entry->maximum;
      entry->text.assign("take1");
      testhost::pressKeys(BUTTON_F5);
    }
    return tick >= 12;
  });
  EXPECT_EQ(statusShown, "Set the filename...");
  EXPECT_EQ(maximum, 8);
  EXPECT_TRUE(testhost::exists("Audio"));
  EXPECT_FALSE(testhost::exists("Audio/take1.wav"));  // nothing writes the file
}

TEST_F(MicrophoneForm, CancelClearsTheStatusAndAnEmptyNameIsAnError) {
  runSave(1000, [&](unsigned tick) {
    if (tick == 5) testhost::pressKeys(BUTTON_ESC);
    return tick >= 10;
  });
  EXPECT_EQ(status(), "");
  // The first run left the status empty, so the error text must come from accepting the untouched
  // name here.
  runSave(1000, [&](unsigned tick) {
    if (tick == 5) testhost::pressKeys(BUTTON_F5);
    return tick >= 10;
  });
  EXPECT_EQ(status(), "Error opening file");
}

TEST_F(MicrophoneForm, AnExistingFileIsOverwrittenOnlyOnYesAndNoAsksAgain) {
  testhost::writeFile("Audio/take1.wav", "RIFF");
  int entries = 0;
  bool asked = false;
  runSave(1000, [&](unsigned tick) {
    // Acts only at ticks 5, 9, 13 and so on, giving each dialogue time to open. Tick 5 enters the
    // name, 9 answers No, 13 enters it again and 17 answers Yes; after that neither dialogue is on
    // top and the loop idles until tick 40.
    if (tick % 4 != 1 || tick < 5) return tick >= 40;
    if (auto* entry = dynamic_cast<FormTextbox*>(top())) {
      entries++;
      entry->text.assign("take1");
      testhost::pressKeys(BUTTON_F5);
    } else if (dynamic_cast<FormYesNo*>(top())) {
      asked = true;
      // No the first time, Yes the second.
      testhost::pressKeys(entries == 1 ? BUTTON_ESC : BUTTON_F5);
    }
    return tick >= 40;
  });
  EXPECT_TRUE(asked);
  EXPECT_EQ(entries, 2);
  // Even after Yes the old content is still there, as accepting the question writes no data.
  EXPECT_EQ(testhost::readFile("Audio/take1.wav"), "RIFF");
}

}  // namespace
