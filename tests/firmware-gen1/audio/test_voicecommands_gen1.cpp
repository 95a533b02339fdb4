// Voice commands: the rows each mode shows and the notice when leaving "Off", the F1 caption,
// the soft keys on and off a command row, names, enabled commands, resets only on yes, the
// settings form's learning and levels, and the audio player's options reached through F1.
#include <filesystem>
#include <fstream>
#include <string>

#include "menus/formadvancedmenu.h"
#include "audio/formaudiooptions.h"
#include "audio/formaudioplayer.h"
#include "audio/formvoicecommand.h"
#include "audio/formvoicetest.h"
#include "audio/soundsetup.h"
#include "model/modelhooks.h"
#include "runtime/config.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/formselectfile.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace fs = std::filesystem;

namespace {

class VoiceCommandsGen1Test : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    ASSERT_NE(config.voiceData, nullptr);
    data = config.voiceData;
    for (int s = 0; s < VoiceRecognitionData::kCommands; ++s) data->commandNames[s].assign("");
    data->recognisedCommand = -1;
    data->setLearning(false, -1);
    model = config.getModel();
    model->startEditing();
    model->voiceRecognition = VoiceRecognitionSettings();
    model->audioPlayer.reset();
    model->finishEditing(false);
  }
  void TearDown() override {
    FormAudioPlayer::setOptionsForm(nullptr);
    Gen1FormsTest::TearDown();
  }
  // Every form that opens is handed to `on` (which may answer and close it).
  void onForms(std::function<void(Form*)> on) {
    testhost::setSleepHook([on](unsigned) {
      if (Form* top = FormManager::instance(nullptr)->topForm()) on(top);
    });
  }
  void chooseMode(FormVoiceCommand& f, int mode) {
    f.modeBox->setIndex(mode);
    FormVoiceCommand::selectedIndexChanged(&f, f.modeBox);
  }
  // A sample file of `slot`'s template t (1 to 3) on the card.
  fs::path sample(int slot, int t) {
    char name[32];
    snprintf(name, sizeof name, "VC%02d-%d.bin", slot + 1, t);
    return fs::path(card()) / "Voice" / "Samples" / name;
  }
  void writeSamples(int slot) {
    fs::create_directories(fs::path(card()) / "Voice" / "Samples");
    for (int t = 1; t <= 3; ++t) std::ofstream(sample(slot, t)) << "x";
  }
  bool samplesThere(int slot) {
    for (int t = 1; t <= 3; ++t)
      if (!fs::exists(sample(slot, t))) return false;
    return true;
  }
  // Presses `key` on the form while every question that opens gets `answer`; the number asked.
  int pressAnswering(Form& f, ButtonCode key, int answer) {
    int asked = 0;
    onForms([&](Form* top) {
      if (auto* q = dynamic_cast<FormYesNo*>(top)) {
        ++asked;
        q->result = answer;
        q->removeForm();
      }
    });
    f.buttonClicked(key, 1);
    testhost::setSleepHook(nullptr);
    return asked;
  }

  VoiceRecognitionData* data = nullptr;
  Model* model = nullptr;
};

}  // namespace

// The keyword settings and every command's "Learn" draw the mark, shown or not yet.
TEST_F(VoiceCommandsGen1Test, TheLinksDrawTheirMark) {
  FormVoiceCommand f;
  expectMarkedLinks(f.content, VoiceRecognitionData::kCommands);  // the keyword link and 15 "Learn"
}

TEST_F(VoiceCommandsGen1Test, EachModeShowsItsRowsAndOnlyLeavingOffGivesTheNotice) {
  FormVoiceCommand f;
  auto shown = [&f](int line) { return f.content->getComponent(line)->isVisible(); };
  // Off: the mode row alone.
  EXPECT_TRUE(shown(FormVoiceCommand::LINE_MODE));
  for (int line = FormVoiceCommand::LINE_PTT; line < f.content->count(); ++line) EXPECT_FALSE(shown(line)) << line;

  struct Case {
    int mode;
    bool notice, ptt, keyword, commands;
  };
  const Case cases[] = {
      {2, true, false, true, true},    // Off to Keyword: the notice
      {1, false, true, false, true},   // Keyword to Push-To-Talk: none
      {2, false, false, true, true},   // Push-To-Talk to Keyword: none
      {0, false, false, false, false}, // back to Off
      {1, true, true, false, true},    // Off to Push-To-Talk: the notice again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    int notices = 0;
    onForms([&](Form* top) {
      if (auto* q = dynamic_cast<FormYesNo*>(top)) {
        ++notices;
        EXPECT_STREQ(q->question->data, "Voice Commands");
        EXPECT_STREQ(q->titleLine->data, "Commands are global among all models.");
        EXPECT_STREQ(q->detailLine->data, "Choose which are enabled for this model.");
        EXPECT_EQ(q->okOnly, 1);
        q->removeForm();
      }
    });
    chooseMode(f, c.mode);
    testhost::setSleepHook(nullptr);
    EXPECT_EQ(notices, c.notice ? 1 : 0);
    EXPECT_EQ(model->voiceRecognition.mode, c.mode);
    EXPECT_EQ(shown(FormVoiceCommand::LINE_PTT), c.ptt);
    EXPECT_EQ(shown(FormVoiceCommand::LINE_KEYWORD), c.keyword);
    EXPECT_EQ(shown(FormVoiceCommand::LINE_HEADER), c.commands);
    for (int line = FormVoiceCommand::LINE_FIRST_COMMAND; line < f.content->count(); ++line)
      EXPECT_EQ(shown(line), c.commands) << line;
  }
  EXPECT_EQ(f.content->count(), FormVoiceCommand::LINE_FIRST_COMMAND + 15);
}

TEST_F(VoiceCommandsGen1Test, SoftKeysFollowTheFocusAndTheLastCommand) {
  model->voiceRecognition.mode = 2;
  FormVoiceCommand f;
  // On the mode row F3 and F4 are greyed and do nothing.
  EXPECT_EQ(f.focusedSlot(), -1);
  EXPECT_EQ(f.buttons[2].kind, uint32_t(KEY_PICTURE_INACTIVE));
  EXPECT_EQ(f.buttons[3].kind, uint32_t(KEY_TEXT_INACTIVE));
  EXPECT_EQ(pressAnswering(f, BTN_F3, 1), 0);
  int opened = 0;
  onForms([&](Form* top) {
    if (dynamic_cast<FormVoiceCommandSettings*>(top)) ++opened, top->removeForm();
  });
  f.buttonClicked(BTN_F4, 1);
  EXPECT_EQ(opened, 0);
  EXPECT_STREQ(static_cast<const String*>(f.buttons[0].caption)->data, "...");

  // The keyword link, then the third command row.
  f.content->setFocus(true, FormVoiceCommand::LINE_KEYWORD);
  f.timerCallback();
  EXPECT_EQ(f.focusedSlot(), 0);
  EXPECT_EQ(f.buttons[2].kind, uint32_t(KEY_PICTURE));
  EXPECT_EQ(f.buttons[3].kind, uint32_t(KEY_TEXT));
  f.content->setFocus(true, FormVoiceCommand::LINE_FIRST_COMMAND + 2);
  data->recognisedCommand = 7;
  f.timerCallback();
  EXPECT_EQ(f.focusedSlot(), 3);
  EXPECT_STREQ(static_cast<const String*>(f.buttons[0].caption)->data, "7)");
  // F4 opens the settings of command 3, which keep its learning on while open.
  int learning = -1;
  onForms([&](Form* top) {
    if (auto* s = dynamic_cast<FormVoiceCommandSettings*>(top)) {
      learning = data->learning ? data->learnCommand : -1;
      EXPECT_EQ(s->slot, 3);
      top->removeForm();
    }
  });
  f.buttonClicked(BTN_F4, 1);
  testhost::setSleepHook(nullptr);
  EXPECT_EQ(learning, 3);
  EXPECT_FALSE(data->learning);
  // F1 and F2 open the recognition test without and with its graph view.
  for (ButtonCode key : {BTN_F1, BTN_F2}) {
    int graph = -1;
    onForms([&](Form* top) {
      if (auto* t = dynamic_cast<FormVoiceRecognitionTest*>(top)) graph = t->view.graph, top->removeForm();
    });
    EXPECT_TRUE(f.buttonClicked(key, 1));
    testhost::setSleepHook(nullptr);
    EXPECT_EQ(graph, key == BTN_F2 ? 1 : 0);
  }
}

TEST_F(VoiceCommandsGen1Test, ResetOnlyOnYesAndOnlyThatCommand) {
  model->voiceRecognition.mode = 1;
  FormVoiceCommand f;
  for (int slot : {0, 4, 5}) writeSamples(slot);
  f.content->setFocus(true, FormVoiceCommand::LINE_FIRST_COMMAND + 3);  // command 4
  EXPECT_EQ(pressAnswering(f, BTN_F3, 0), 1);
  EXPECT_TRUE(samplesThere(4));
  EXPECT_EQ(pressAnswering(f, BTN_F3, 1), 1);
  EXPECT_FALSE(samplesThere(4));
  EXPECT_TRUE(samplesThere(5));
  EXPECT_TRUE(samplesThere(0));
  // The settings form resets its own slot, the keyword here.
  FormVoiceCommandSettings s(model, 0);
  EXPECT_EQ(pressAnswering(s, BTN_F3, 1), 1);
  EXPECT_FALSE(samplesThere(0));
  EXPECT_TRUE(samplesThere(5));
}

TEST_F(VoiceCommandsGen1Test, NamesAndEnabledCommandsAreStored) {
  model->voiceRecognition.mode = 1;
  model->voiceRecognition.active = 1 << 2;
  data->commandNames[2].assign("Gear");
  FormVoiceCommand f;
  EXPECT_STREQ(f.nameBoxes[2]->text.data, "Gear");
  EXPECT_EQ(f.enableBoxes[2]->image, &Images::ConfirmSmall);
  EXPECT_EQ(f.enableBoxes[9]->image, &Images::RejectSmall);
  // A click on command 9's box sets its bit alone, a second one clears it.
  f.enableBoxes[9]->buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(model->voiceRecognition.active, (1 << 2) | (1 << 9));
  EXPECT_EQ(f.enableBoxes[9]->image, &Images::ConfirmSmall);
  f.enableBoxes[9]->buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(model->voiceRecognition.active, 1 << 2);
  EXPECT_EQ(f.enableBoxes[9]->image, &Images::RejectSmall);
  // A name typed into command 11's box goes into the configuration; the others stay.
  f.nameBoxes[11]->text.assign("Flaps");
  FormVoiceCommand::selectedIndexChanged(&f, f.nameBoxes[11]);
  EXPECT_STREQ(data->commandNames[11].data, "Flaps");
  EXPECT_STREQ(data->commandNames[2].data, "Gear");
  EXPECT_EQ(f.nameBoxes[11]->maxLength, 15);
}

TEST_F(VoiceCommandsGen1Test, SettingsFormSetsLevelsAndTheSwitchAndLearnsWhileOpen) {
  data->commandNames[6].assign("Land");
  data->sensitivity = 200;  // above what can be entered: shown as 100
  {
    FormVoiceCommandSettings s(model, 6);
    EXPECT_TRUE(data->learning);
    EXPECT_EQ(data->learnCommand, 6);
    EXPECT_STREQ(static_cast<Label*>(s.content->getComponent(0))->label.data, "[V06]  Land");
    EXPECT_EQ(s.sensitivityBox->value, 100);
    s.sensitivityBox->value = 35;
    s.volumeBox->value = 80;
    s.pttBox->switchItem.source = 3;
    FormVoiceCommandSettings::selectedIndexChanged(&s, s.volumeBox);
    EXPECT_EQ(data->sensitivity, 35);
    EXPECT_EQ(data->volume, 80);
    EXPECT_EQ(model->voiceRecognition.voiceSwitch.source, 3);
  }
  EXPECT_FALSE(data->learning);
  FormVoiceCommandSettings keyword(model, 0);
  EXPECT_STREQ(static_cast<Label*>(keyword.content->getComponent(0))->label.data, "Keyword");
}

TEST_F(VoiceCommandsGen1Test, AdvancedMenuRowOpensVoiceCommands) {
  FormAdvancedMenu menu;
  Link* voice = nullptr;
  for (int l = 0; l < menu.content->count(); ++l)
    if (auto* link = dynamic_cast<Link*>(menu.content->getComponent(l)))
      if (std::string(link->label.data) == "Voice Commands") voice = link;
  ASSERT_NE(voice, nullptr);
  ASSERT_NE(voice->formFactory, nullptr);
  Form* f = voice->formFactory(nullptr);
  EXPECT_NE(dynamic_cast<FormVoiceCommand*>(f), nullptr);
  delete f;
}

TEST_F(VoiceCommandsGen1Test, AudioOptionsFromThePlayerChooseAFileAndSwitches) {
  registerSoundForms();
  model->startEditing();
  model->audioPlayer.path.assign("./Audio/old.mp3");
  model->audioPlayer.file.assign("old.mp3");
  model->finishEditing(false);
  FormAudioPlayer player;
  FormAudioOptions* options = nullptr;
  onForms([&](Form* top) {
    if ((options = dynamic_cast<FormAudioOptions*>(top))) top->removeForm();
  });
  player.buttonClicked(BTN_F1, 1);
  testhost::setSleepHook(nullptr);
  ASSERT_NE(options, nullptr);

  FormAudioOptions f;
  EXPECT_STREQ(f.fileLink->label.data, "./Audio/old.mp3");
  EXPECT_STREQ(static_cast<Label*>(f.content->getComponent(0))->label.data,
               (std::string("Model: ") + model->name.data).c_str());
  struct Case {
    const char* chosen;
    const char* link;
    const char* path;
  };
  const Case cases[] = {{"./Audio/song.wav", "./Audio/song.wav", "./Audio/song.wav"}, {nullptr, "...", ""}};
  for (const Case& c : cases) {
    f.applyChosenFile(c.chosen);
    EXPECT_STREQ(f.fileLink->label.data, c.link);
    EXPECT_STREQ(model->audioPlayer.path.data, c.path);
    EXPECT_EQ(model->audioPlayer.file.length, 0);
  }
  // The link opens the file picker; cancelled, it gave no name and the file is cleared.
  f.applyChosenFile("./Audio/song.wav");
  int pickers = 0;
  onForms([&](Form* top) {
    if (auto* p = dynamic_cast<FormSelectFile*>(top)) ++pickers, p->removeForm();
  });
  f.fileLink->buttonClicked(BTN_ENTER, 1);
  testhost::setSleepHook(nullptr);
  EXPECT_EQ(pickers, 1);
  EXPECT_STREQ(model->audioPlayer.path.data, "");
  EXPECT_STREQ(f.fileLink->label.data, "...");

  f.nextBox->switchItem.source = 2;
  FormAudioOptions::selectedIndexChanged(&f, f.nextBox);
  EXPECT_EQ(model->audioPlayer.nextSwitch.source, 2);
  const uint8_t mode = model->audioPlayer.mode;
  f.continueBox->buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(model->audioPlayer.mode, mode ^ AudioPlayerSetting::CONTINUOUS);
  EXPECT_EQ(f.continueBox->image, model->audioPlayer.mode & 1 ? &Images::ConfirmSmall : &Images::RejectSmall);
  EXPECT_EQ(f.buttons[4].kind, uint32_t(KEY_TEXT));
}

TEST_F(VoiceCommandsGen1Test, KeysOnTheModeRowChangeTheMode) {
  using namespace script_keys;
  FormVoiceCommand f;
  int notices = 0;
  onForms([&](Form* top) {
    if (dynamic_cast<FormYesNo*>(top)) ++notices, top->removeForm();
  });
  // ENTER edits the selector, UP moves from "Off" to "Push-To-Talk".
  pressKeys(f.content, {E, R, U});
  testhost::setSleepHook(nullptr);
  EXPECT_EQ(model->voiceRecognition.mode, 1);
  EXPECT_EQ(notices, 1);
}

// The same through the form stack: ENTER and UP held a tick each and let go, as the window
// gives them; the notice comes up over the form and F5 answers it.
TEST_F(VoiceCommandsGen1Test, KeysThroughTheFormStackGiveTheNotice) {
  int noticeTicks = 0;
  auto* f = new FormVoiceCommand();
  const std::pair<unsigned, uint32_t> keys[] = {{5, BTN_ENTER}, {6, 0}, {10, BTN_UP}, {11, 0}};
  runForm(f, [&](unsigned tick) {
    Form* top = fm->topForm();
    for (const auto& k : keys)
      if (tick == k.first) {
        testhost::releaseAllKeys();
        if (k.second) testhost::pressKeys(k.second);
      }
    if (dynamic_cast<FormYesNo*>(top)) {
      // Held for a tick, then let go.
      if (++noticeTicks == 3) testhost::pressKeys(BTN_F5);
      if (noticeTicks == 4) testhost::releaseAllKeys();
    }
    return tick >= 60 && top == f;
  });
  EXPECT_EQ(model->voiceRecognition.mode, 1);
  EXPECT_GE(noticeTicks, 3);
  EXPECT_LT(noticeTicks, 40) << "F5 did not close the notice";
}
