// The audio player screen and its options: volume keys, closing, the chosen file, the
// switches and continued playback, and the model file read back by Python.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "audio/formaudioplayer.h"
#include "../menus/menus_fixture.h"
#include "ui/buttonbox.h"
#include "ui/frame.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/link.h"

namespace {

// Works on the forms in two ways. Some are built on the stack and read or called directly; others
// are made with new and handed to the inherited runForm or runKeys, where keys are pressed at
// chosen ticks. Settings go in through config and the model m, which must be filled before a form
// is built, because the forms take them up on construction. The last test follows its edits into
// the model file and back.
class AudioPlayerForms : public MenusTest {
protected:
  Form* top() { return formVec.data[formVec.count - 1]; }
};

TEST_F(AudioPlayerForms, VolumeKeysFollowTheMasterVolume) {
  struct Case {
    uint8_t volume;
    bool control;
    SoftKeyType down, up;
  };
  for (const Case& c : {Case{0, false, SOFTKEY_IMAGE_DISABLED, SOFTKEY_IMAGE},
                        Case{16, false, SOFTKEY_IMAGE, SOFTKEY_IMAGE_DISABLED},
                        Case{8, false, SOFTKEY_IMAGE, SOFTKEY_IMAGE},
                        Case{8, true, SOFTKEY_IMAGE_DISABLED, SOFTKEY_IMAGE_DISABLED}}) {
    // The item is stored in every case, also with no function set, so the first three cases do not
    // depend on a control that config held before.
    SwitchItem control(true, false);
    if (c.control) control.setProportionalFunc(4, 5);
    config.setVolumeControl(VOLUME_MASTER, control);
    config.setVolumeValue(VOLUME_MASTER, c.volume);
    FormAudioPlayer form;
    EXPECT_EQ(form.softKeys[3].type, c.down) << int(c.volume) << c.control;
    EXPECT_EQ(form.softKeys[4].type, c.up) << int(c.volume) << c.control;
  }
}

// F5 must leave the player open, F1 opens the options, F5 there returns to the player, and ESC at
// tick 14 ends the loop. Had F5 ended it early, the later ticks would never run and the flags
// would stay false.
TEST_F(AudioPlayerForms, OnlyEscapeClosesThePlayer) {
  bool openAfterF5 = false;
  bool optionsOpened = false;
  int closedAt = 0;
  runForm(new FormAudioPlayer(), [&](unsigned tick) {
    testhost::releaseAllKeys();
    if (tick == 2) testhost::pressKeys(BUTTON_F5);
    if (tick == 6) {
      openAfterF5 = dynamic_cast<FormAudioPlayer*>(top()) != nullptr;
      testhost::pressKeys(BUTTON_F1);
    }
    if (tick == 10) {
      optionsOpened = dynamic_cast<FormAudioOptions*>(top()) != nullptr;
      testhost::pressKeys(BUTTON_F5);
    }
    if (tick == 14) testhost::pressKeys(BUTTON_ESC);
    // Stays 0 only if the callback never ran after tick 14; a loop that survives ESC stores 15
    // here, and tick 40 then stops it.
    if (tick > 14 && !closedAt) closedAt = int(tick);
    return tick >= 40;
  });
  EXPECT_TRUE(openAfterF5);
  EXPECT_TRUE(optionsOpened);
  EXPECT_EQ(closedAt, 0) << "ESC ended the player's loop";
}

TEST_F(AudioPlayerForms, PageLinksShowOnlyWhereThereIsMore) {
  FormAudioPlayer form;
  auto row = [&](int r) { return form.list->children.data[r]->isVisible(); };
  EXPECT_FALSE(row(FormAudioPlayer::ROW_UP));
  EXPECT_FALSE(row(FormAudioPlayer::ROW_BACK));
  EXPECT_FALSE(row(FormAudioPlayer::ROW_NEXT));
  // Exactly one full page: the form takes a full page as the sign that more follows, so Next
  // shows.
  for (int i = 0; i < FormAudioPlayer::kPageSize; ++i) {
    FileFolder f;
    f.name.assign("a.wav");
    form.folders.append(f);
  }
  // Setting the offset alone changes no row; buildMenu works out the visibility again, and an
  // offset above 0 brings up Back.
  form.pageOffset = 20;
  form.buildMenu();
  EXPECT_TRUE(row(FormAudioPlayer::ROW_BACK));
  EXPECT_TRUE(row(FormAudioPlayer::ROW_NEXT)) << "a full page: more files follow";
}

TEST_F(AudioPlayerForms, OptionsEditTheModelAndSurviveTheModelFile) {
  m->audioPlayer.path.assign("./Audio/old.wav");
  m->audioPlayer.file.assign("old.wav");
  {
    FormAudioOptions form;
    EXPECT_EQ(testhost::str(form.pathLink->text), "./Audio/old.wav");
    String chosen("./Audio/Songs/new.mp3");
    form.applyChosenPath(chosen, false);
    EXPECT_EQ(testhost::str(m->audioPlayer.path), "./Audio/old.wav") << "a cancelled picker changes nothing";
    form.applyChosenPath(chosen, true);
    EXPECT_EQ(testhost::str(m->audioPlayer.path), "./Audio/Songs/new.mp3");
    EXPECT_EQ(m->audioPlayer.file.length, 0);
    EXPECT_EQ(testhost::str(form.pathLink->text), "./Audio/Songs/new.mp3");
    // Changing the item does not reach the model by itself; the callback, called by hand as after
    // a user's edit, copies it there.
    form.nextBox->item.setSpecialFunc(int8_t(SwitchItem::SOURCE_LOGIC_FIRST + 1), 4000, 0);
    form.nextBox->changeCallback(form.nextBox->callbackContext, form.nextBox);
    EXPECT_TRUE(m->audioPlayer.nextSwitch.isAssigned());
    EXPECT_FALSE(m->audioPlayer.prevSwitch.isAssigned());
  }
  // ENTER toggles the bit, so it has to start cleared for the check below to mean anything.
  m->audioPlayer.mode &= uint8_t(~AudioPlayerSetting::CONTINUOUS);
  auto* form = new FormAudioOptions();
  form->setFocus(true, form->children.count - 1);
  runKeys(form, {{2, BUTTON_ENTER}}, 4);
  EXPECT_TRUE(m->audioPlayer.mode & AudioPlayerSetting::CONTINUOUS);

  m->startEditing();
  strncpy(m->fileName, "player.jsn", sizeof m->fileName - 1);
  m->stateWord = 4;
  m->finishEditing(true);
  ASSERT_EQ(m->save(true), 0);
  // Takes the first object of type Audioplay. If there is none, Python's error text lands in the
  // output through 2>&1 and shows up in the failed comparison.
  const std::string script =
      "import json,sys\n"
      "d=json.load(open(sys.argv[1]))\n"
      "a=[v for v in d.values() if isinstance(v,dict) and v.get('Type')=='Audioplay'][0]\n"
      "print(a['Path'], a['Cont'])\n";
  testhost::writeFile("check.py", script);
  std::string out;
  if (FILE* p = popen(("python3 check.py '" + card() + "/Model/player.jsn' 2>&1").c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  EXPECT_EQ(out, "./Audio/Songs/new.mp3 1\n");
  // A fresh model, so the values compared can only come from the file.
  Model back;
  ASSERT_EQ(back.load("player.jsn", false), 0);
  EXPECT_EQ(testhost::str(back.audioPlayer.path), "./Audio/Songs/new.mp3");
  EXPECT_EQ(back.audioPlayer.nextSwitch, m->audioPlayer.nextSwitch);
}

}  // namespace
