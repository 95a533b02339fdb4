// "Wireless Modes/Trainer" and "Heli Tuning", headless: the rows of each mode, a teacher set
// up with the form's boxes whose student takes over on the trainer switch, the saved model,
// pairing and switching transmission off; the assistant's lines, its questions and steps.
#include <string.h>

#include <string>

#include "hal/hal.h"
#include "tuning/finetuning.h"
#include "tuning/formflightmode.h"
#include "menus/formheliwizard.h"
#include "menus/menucodes.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/radio.h"
#include "system-screens/formtrainer.h"
#include "system-screens/formyesno.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

#include "system_screens_fixture.h"

namespace {

class TrainerFormsTest : public ActiveModelTest {
protected:
  // A function on control `control` (index) with the model's first output.
  void addFunction(int16_t code, int control) {
    ModelFunction f(code);
    f.control.setProportionalFunc(int8_t(control), int16_t(control + 1));
    ASSERT_EQ(m->addFunction(f), 0);
  }
  static void choose(FormTrainer* f, TrainerMode mode) {
    f->setSelectedTrainerMode(mode);
    FormTrainer::modeChangeCallback(f, f->modeBox);
  }
  static void press(FormComponent* button, ComponentCallback callback, void* form) {
    static_cast<Buttonbox*>(button)->selected = 1;
    callback(form, button);
  }
  bool shown(FormTrainer* f, int row) { return f->content->getComponent(row)->isVisible(); }
};

TEST_F(TrainerFormsTest, EachModeShowsItsRows) {
  addFunction(FUNC_AILERON, 0);
  struct Case {
    TrainerMode mode;
    bool trainerSwitch, pairSecondary, alarm, backup, tables, teacherColumns;
  };
  const Case cases[] = {
      {TRAINER_OFF, false, false, false, true, false, false},
      {TRAINER_STUDENT, false, false, false, false, true, false},
      {TRAINER_TEACHER, true, true, false, true, true, true},
      {TRAINER_TEACHER_PPM, true, false, false, true, true, true},
      {TRAINER_DOUBLE_PATH, false, true, true, true, false, false},
  };
  FormTrainer* f = new FormTrainer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    choose(f, c.mode);
    EXPECT_EQ(f->getSelectedTrainerMode(), c.mode);
    EXPECT_EQ(shown(f, FormTrainer::ROW_SWITCH), c.trainerSwitch);
    EXPECT_EQ(shown(f, FormTrainer::ROW_PAIR2), c.pairSecondary);
    EXPECT_EQ(shown(f, FormTrainer::ROW_ALARM), c.alarm);
    EXPECT_EQ(shown(f, FormTrainer::ROW_BACKUP), c.backup);
    EXPECT_EQ(shown(f, FormTrainer::ROW_FIRST_FUNCTION), c.tables);
    EXPECT_EQ(f->valueBoxes.data[0]->isVisible(), c.teacherColumns);
    EXPECT_TRUE(f->views.data[0]->isVisible());
    // The mode goes into the settings at once and the double path into the model.
    EXPECT_EQ(config.trainerMode, c.mode);
    EXPECT_EQ(m->isDual(), c.mode == TRAINER_DOUBLE_PATH);
  }
  delete f;
  // Opened again, the form shows the mode the model flies.
  m->optionWord |= Model::OW_HF_DOUBLE;
  config.trainerMode = TRAINER_TEACHER;
  f = new FormTrainer();
  EXPECT_EQ(f->getSelectedTrainerMode(), TRAINER_DOUBLE_PATH);
  delete f;
}

TEST_F(TrainerFormsTest, TheStudentTakesOverOnTheTrainerSwitchAndTheSettingsAreSaved) {
  addFunction(FUNC_AILERON, 0);
  addFunction(FUNC_ELEVATOR, 1);
  FormTrainer* f = new FormTrainer();
  choose(f, TRAINER_TEACHER);
  // The trainer switch: control 9 up.
  SwitchItem sw(false, false);
  sw.setSwitchFunc(8, 9, 4000);
  f->switchBox->switchItem = sw;
  FormTrainer::selectedIndexChanged(f, f->switchBox);
  // Aileron: replaced by the student's channel 3 at 100 %.
  press(f->enabledButtons.data[0], FormTrainer::selectedIndexChanged, f);
  EXPECT_EQ(testhost::str(f->notes.data[0]->label), "Mix");
  EXPECT_EQ(f->enabledButtons.data[0]->image, &Images::ConfirmSmall);
  press(f->enabledButtons.data[0], FormTrainer::selectedIndexChanged, f);
  EXPECT_EQ(testhost::str(f->notes.data[0]->label), "Replace");
  f->channelBoxes.data[0]->value = 3;
  f->valueBoxes.data[0]->value = 100;
  m->changed = 0;
  FormTrainer::selectedIndexChanged(f, f->channelBoxes.data[0]);
  EXPECT_TRUE(m->changed);
  // The first emulated control sends control 2 on channel 7.
  f->emulatedSwitches.data[0]->switchItem.setProportionalFunc(1, 2);
  f->channelBoxes.data[f->functionCount]->value = 7;
  FormTrainer::selectedIndexChanged(f, f->emulatedSwitches.data[0]);
  delete f;

  const ModelFunction& a = *m->getFunctionById(FUNC_AILERON);
  EXPECT_EQ(a.flags & (ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY),
            ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY);
  EXPECT_EQ(a.trainerChannel, 3);
  EXPECT_EQ(a.trainerValue, 100);
  EXPECT_EQ(m->trainerOutputs[0].channel, 7);
  EXPECT_EQ(config.trainerMode, TRAINER_TEACHER);

  // The student's channel 3 at -1200 and channel 7 at 2500, heard a moment ago.
  const int16_t student = -1200, emulatedInput = 2500;
  memcpy(studentInputs + 4, &student, sizeof student);
  memcpy(studentInputs + 12, &emulatedInput, sizeof emulatedInput);
  packetTimeout2 = 10;
  config.controls.item(0).value = 3000;
  config.controls.item(1).value = 1000;
  Vector<int16_t> out;
  struct Step {
    int16_t trainerSwitch;
    int16_t aileron, elevator;
    uint8_t teacherActive;
  };
  // On the switch the aileron takes the student's channel and control 2 (the elevator's) the
  // emulated control's channel.
  const Step steps[] = {{-4000, 3000, 1000, 0}, {4000, student, emulatedInput, 1}, {-4000, 3000, 1000, 0}};
  m->stateWord = 1;
  for (int i = 0; i < 3; ++i) m->transform(out, 20);  // the first ticks start the functions
  for (const Step& s : steps) {
    SCOPED_TRACE(s.trainerSwitch);
    config.controls.item(8).value = s.trainerSwitch;
    for (int i = 0; i < 50; ++i) m->transform(out, 20);  // a second of ticks
    EXPECT_EQ(m->getFunctionById(FUNC_AILERON)->output, s.aileron);
    EXPECT_EQ(m->getFunctionById(FUNC_ELEVATOR)->output, s.elevator);
    EXPECT_EQ(TeacherActive, s.teacherActive);
  }

  // Saved and read back by a second model.
  m->name.assign("Trainer");
  ASSERT_EQ(m->save(true), 0);
  const std::string file = testhost::readFile(std::string("Model/") + m->fileName);
  EXPECT_NE(file.find(R"("Trainer-Enabled":2,"Trainer-Value":100,"Trainer-Channel":3)"), std::string::npos) << file;
  Model back;
  ASSERT_EQ(back.load(m->fileName, false), 0);
  const ModelFunction* b = back.getFunctionById(FUNC_AILERON);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->trainerChannel, 3);
  EXPECT_EQ(b->trainerValue, 100);
  EXPECT_TRUE(b->flags & ModelFunction::TRAINER_STUDENT_ONLY);
  EXPECT_EQ(back.trainerOutputs[0].channel, 7);
  // The switches read back work as they did: the trainer switch on control 9 up, the emulated
  // control following control 2.
  config.controls.item(8).value = 4000;
  EXPECT_GT(back.trainerSwitch.getValue(), 0);
  config.controls.item(8).value = -4000;
  EXPECT_LE(back.trainerSwitch.getValue(), 0);
  EXPECT_EQ(back.trainerOutputs[0].control.getValue(), m->trainerOutputs[0].control.getValue());
  config.controls.item(1).value = -2500;
  EXPECT_EQ(back.trainerOutputs[0].control.getValue(), m->trainerOutputs[0].control.getValue());
  EXPECT_NE(back.trainerOutputs[0].control.getValue(), 0);
}

TEST_F(TrainerFormsTest, PairingWaitsAndTheBackupShowsItsRow) {
  m->receiverId1 = 77;
  FormTrainer* f = new FormTrainer();
  EXPECT_EQ(f->pairButtons[0]->image, &Images::ConfirmSmall);
  EXPECT_EQ(f->pairButtons[3]->image, &Images::RejectSmall);
  EXPECT_FALSE(shown(f, FormTrainer::ROW_PAIR900));
  m->changed = 0;
  press(f->pairButtons[0], FormTrainer::buttonIndexChanged, f);
  EXPECT_EQ(m->receiverId1, 0u);
  EXPECT_TRUE(m->receiverStatus & Model::RS_RX1_CONFIRM);
  EXPECT_TRUE(m->changed);
  EXPECT_EQ(f->pairButtons[0]->image, &Images::WaitSmall);
  // The picture is left alone for a second, then blinks until the receiver answers.
  for (int i = 0; i < 10; ++i) f->timerCallback();
  EXPECT_EQ(f->pairButtons[0]->image, &Images::WaitSmall);
  m->receiverId1 = 88;
  f->timerCallback();
  EXPECT_EQ(f->pairButtons[0]->image, &Images::ConfirmSmall);
  // The 900 MHz backup: its pairing row follows it.
  press(f->pairButtons[2], FormTrainer::buttonIndexChanged, f);
  EXPECT_TRUE(m->radioFlags & Model::RF_RX900);
  EXPECT_TRUE(shown(f, FormTrainer::ROW_PAIR900));
  EXPECT_EQ(f->pairButtons[2]->image, &Images::ConfirmSmall);
  press(f->multimodeButton, FormTrainer::buttonIndexChanged, f);
  EXPECT_TRUE(m->commonBits & Model::CB_24CH);
  // The student forgets the backup.
  choose(f, TRAINER_STUDENT);
  EXPECT_FALSE(m->radioFlags & Model::RF_RX900);
  EXPECT_FALSE(shown(f, FormTrainer::ROW_PAIR900));
  delete f;
}

TEST_F(TrainerFormsTest, F1SwitchesTransmissionOffAfterTheQuestionAndOnAgain) {
  struct Case {
    bool backup;
    std::vector<KeyTap> taps;
    bool online;
    uint8_t blocked;
  };
  // Without the backup the question comes at once; with it the list first (two rows on: the
  // secondary module).
  const Case cases[] = {
      {false, {{10, BTN_F1}, {30, BTN_F1}}, true, 0},
      {false, {{10, BTN_F1}, {30, BTN_F5}}, false, 0},
      {true, {{10, BTN_F1}, {30, BTN_UP}, {40, BTN_UP}, {50, BTN_F5}, {70, BTN_F5}}, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taps.size());
    resetRadioState();
    m->radioFlags = c.backup ? Model::RF_RX900 : 0;
    bool offKey = false, hidden = false;
    run(new FormTrainer(), c.taps, [&](unsigned t, Form* top) {
      if (t != c.taps.back().tick + 20) return;
      auto* f = dynamic_cast<FormTrainer*>(top);
      if (!f) return;
      offKey = f->buttons[0].caption == &Images::Offline;
      hidden = !f->content->isVisible();
    });
    EXPECT_EQ(config.isOnline(), c.online);
    EXPECT_EQ(config.getModuleBlocked(), c.blocked);
    const bool off = !c.online || c.blocked != 0;
    EXPECT_EQ(offKey, off);
    EXPECT_EQ(hidden, off);
  }
  // Off: F1 switches everything on again.
  run(new FormTrainer(), {{10, BTN_F1}});
  EXPECT_TRUE(config.isOnline());
  EXPECT_EQ(config.getModuleBlocked(), 0);
}

TEST_F(TrainerFormsTest, TheMenuAndTheMainScreenOpenTheForms) {
  for (int code : {int(MC_TRAINER), int(MC_HELI_TUNING)}) {
    Form* f = createMenuForm(code, nullptr);
    ASSERT_NE(f, nullptr) << code;
    if (code == MC_TRAINER) EXPECT_NE(dynamic_cast<FormTrainer*>(f), nullptr);
    else EXPECT_NE(dynamic_cast<FormWizard*>(f), nullptr);
    delete f;
  }
  EXPECT_TRUE(hasLaterForm(LF_TRAINER));
  EXPECT_TRUE(hasLaterForm(LF_HELI_WIZARD));
}

// ---- Heli Tuning

class HeliWizardFormTest : public TrainerFormsTest {
protected:
  void SetUp() override {
    TrainerFormsTest::SetUp();
    registerFineTuning();
    m->modelType = MODEL_HELI;
    addFunction(4, 2);   // throttle
    addFunction(10, 3);  // collective pitch
    for (int i = 0; i < m->functions.count; ++i) m->functions.data[i].flags |= ModelFunction::G_CURVE;
  }
  std::string line(FormWizard* w, int i) { return testhost::str(static_cast<LinkSmall*>(w->content->getComponent(i))->label); }
};

TEST_F(HeliWizardFormTest, TheLinesFollowTheHelicopter) {
  FormWizard* w = new FormWizard();
  ASSERT_EQ(w->rowCount, 6);
  EXPECT_EQ(w->rowCodes[0], HeliWizard::STEP_SWASH);
  // The lines end in " >>": a link mark on the right.
  EXPECT_EQ(line(w, 0), "Swash Mix ");
  EXPECT_EQ(line(w, 4), " - Pitch curve ");
  EXPECT_TRUE(static_cast<LinkSmall*>(w->content->getComponent(4))->linkFlags & LinkSmall::LINK_RIGHT);
  EXPECT_EQ(w->rowCodes[5], HeliWizard::STEP_GYROS);
  delete w;
  m->heliFlag = 1;
  m->optionBits1 |= Model::OB_GOVERNOR;
  w = new FormWizard();
  const uint8_t codes[] = {HeliWizard::STEP_FLYBARLESS, HeliWizard::STEP_FLIGHT_MODES, HeliWizard::STEP_CURVES,
                           HeliWizard::STEP_THROTTLE_CURVE, HeliWizard::STEP_PITCH_CURVE, HeliWizard::STEP_GYROS,
                           HeliWizard::STEP_GOVERNOR};
  ASSERT_EQ(w->rowCount, 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(w->rowCodes[i], codes[i]) << i;
  delete w;
  // Any other model: the form closes at once.
  m->modelType = MODEL_AERO;
  bool stayed = false;
  runForm(new FormWizard(), [&](unsigned t) {
    if (dynamic_cast<FormWizard*>(fm->topForm())) stayed = true;
    return t >= 5;
  });
  EXPECT_FALSE(stayed);
}

TEST_F(HeliWizardFormTest, YesCreatesTheIdleModesOnceAndOpensTheFlightModes) {
  const int before = m->flightModeCount;
  ASSERT_LE(before, 2);
  bool asked = false, listOpened = false;
  m->changed = 0;
  // ENTER on "Flight Modes" (the second line), Yes, then the flight-mode list closes.
  run(new FormWizard(), {{5, BTN_UP}, {10, BTN_ENTER}, {30, BTN_F5}, {50, BTN_ESC}},
      [&](unsigned t, Form* top) {
        if (t == 25) asked = dynamic_cast<FormYesNo*>(top) != nullptr;
        if (t == 45) listOpened = dynamic_cast<FormFlightMode*>(top) != nullptr;
      });
  EXPECT_TRUE(asked);
  EXPECT_TRUE(listOpened);
  ASSERT_EQ(m->flightModeCount, before + 3);
  EXPECT_EQ(testhost::str(m->flightModes[before].name), "Idle 3");
  EXPECT_EQ(testhost::str(m->flightModes[before + 2].name), "Idle 1");
  EXPECT_TRUE(m->changed);
  // With more than two flight modes the question is not asked again.
  asked = false;
  run(new FormWizard(), {{5, BTN_UP}, {10, BTN_ENTER}, {40, BTN_ESC}},
      [&](unsigned t, Form* top) {
        if (t == 25) asked = dynamic_cast<FormYesNo*>(top) != nullptr;
      });
  EXPECT_FALSE(asked);
  EXPECT_EQ(m->flightModeCount, before + 3);
}

TEST_F(HeliWizardFormTest, TheThrottleCurveBecomesSeparateOnYesAndIsAskedOnce) {
  FormWizard* w = new FormWizard();
  int asked = 0;
  runForm(w, [&](unsigned t) {
    if (t == 5) {
      w->content->setFocus(true, 3);  // " - Throttle curve"
      testhost::pressKeys(BTN_ENTER);
    }
    if (t == 7) testhost::releaseKeys(BTN_ENTER);
    if (dynamic_cast<FormYesNo*>(fm->topForm()) && (t == 20 || t == 80)) {
      ++asked;
      testhost::pressKeys(BTN_F5);
    }
    if (t == 22 || t == 82) testhost::releaseKeys(BTN_F5);
    // The curve editor is on top: close it, and choose the line again.
    if (t == 50 || t == 110) fm->topForm()->removeForm();
    if (t == 60) testhost::pressKeys(BTN_ENTER);
    if (t == 62) testhost::releaseKeys(BTN_ENTER);
    return t >= 130;
  });
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(m->getFunctionById(4)->flags & ModelFunction::G_CURVE);
  EXPECT_TRUE(m->getFunctionById(10)->flags & ModelFunction::G_CURVE);
  EXPECT_TRUE(m->changed);
}

}  // namespace
