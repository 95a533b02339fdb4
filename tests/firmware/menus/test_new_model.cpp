// The new-model sequence driven by keys: each model type gets its functions, servo codes and
// flight modes, the model becomes current and is written; Back, No and a failed save.
#include <algorithm>
#include <set>
#include <string>

#include "menus/1_formmodeltype.h"
#include "menus/2_formbasicproperties.h"
#include "menus/3_formfunctionassignment.h"
#include "menus/4_formservoassignment.h"
#include "menus/5_formservoparams.h"
#include "menus/formimagesettings.h"
#include "menus/formswashmix.h"
#include "runtime/txhelpers.h"
#include "screen.h"
#include "setup_fixture.h"
#include "topform.h"
#include "ui/formheader.h"
#include "ui/formyesno.h"
#include "ui/buttonbox.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"

namespace {

// Other stands for any form the sequence should not show; it ends up in the list of steps and
// makes the comparison fail visibly.
enum class Step { Type, Images, Basic, Functions, Servos, Swash, Question, ServoSetup, Other };

// The first matching cast wins. If one of these forms is ever derived from another in the list,
// the derived one has to be tested first.
Step stepOf(Form* f) {
  if (dynamic_cast<FormModelType*>(f)) return Step::Type;
  if (dynamic_cast<FormImageSettings*>(f)) return Step::Images;
  if (dynamic_cast<FormBasicProperties*>(f)) return Step::Basic;
  if (dynamic_cast<FormFunctionAssignment*>(f)) return Step::Functions;
  if (dynamic_cast<FormServoAssignment*>(f)) return Step::Servos;
  if (dynamic_cast<FormSwashMix*>(f)) return Step::Swash;
  if (dynamic_cast<FormYesNo*>(f)) return Step::Question;
  if (dynamic_cast<FormServoParams*>(f)) return Step::ServoSetup;
  return Step::Other;
}

// Tests call walk to press through the whole sequence, then check the model in memory through
// config.getModel() and the written one through readBack.
class NewModelTest : public SetupTest {
protected:
  // Walks the sequence: name and type on the first form, then `answer` decides the key of
  // each step (default: Next / Yes / Ok). Returns the steps seen in order.
  std::vector<Step> walk(const char* name, int type,
                         std::function<uint32_t(Step, int visit)> answer = nullptr,
                         std::function<void(Form*)> atStep = nullptr) {
    // The key callback runs on every tick, but a step is recorded only when the top form or the
    // number of forms changes. A form that stays up for many ticks is therefore listed once, and
    // atStep runs once per recorded step.
    std::vector<Step> seen;
    TopFormWatch<Form> watch;
    auto* form = new FormModelType();
    drive(form, [&, name, type](unsigned) -> uint32_t {
      Form* top = fm->topForm();
      // The main screen is on top again, so the sequence has closed and no more keys are sent.
      if (top == base) return 0;
      const Step s = stepOf(top);
      if (watch.changed(top, fm->formCount())) {
        seen.push_back(s);
        if (atStep) atStep(top);
      }
      // Counts how often this step has been recorded, the present time included, so it starts at
      // 1. After Type, Images, Type the value for Type is 2.
      int visit = 0;
      for (Step x : seen) visit += x == s;
      if (answer) {
        const uint32_t k = answer(s, visit);
        // 0xFFFFFFFF means the test leaves the choice to the defaults below. A plain 0 could not
        // serve for that, because it is a valid answer: press nothing on this tick.
        if (k != 0xFFFFFFFF) return k;
      }
      if (s == Step::Type) {
        // The form refuses keys until it is ready, so the entries wait for that.
        if (!form->ready) return 0;
        // Without this, a sequence that came back to its first form would be started again and
        // again and the walk would not end.
        if (visit > 1) return BUTTON_ESC;  // back on the New Model form: done
        form->nameBox->text.assign(name);
        // Types count from 1 and the buttons from 0, so type 1 selects typeButtons[0].
        form->typeButtons[type - 1]->selected = 1;
        // Name and type were set directly and not by keys, so the form has to be told to look at
        // them again before F5 is sent.
        form->checkButtons();
        return BUTTON_F5;
      }
      return BUTTON_F5;  // Next, Yes, Ok
    });
    // The main screen's loop takes the close-all request that stopped at it.
    if (fm->removeAllRequested) fm->removeAllForms();
    // A request left pending would close the forms of the next walk, and some tests walk twice.
    EXPECT_EQ(fm->removeAllRequested, 0);
    return seen;
  }

  // Keeps the servo order, unlike the sets of function codes. Callers ask for at least one servo
  // more than they expect to be used, so the trailing 0 proves that nothing further was assigned.
  // n is not checked against the size of the list.
  static std::vector<int> servoCodes(const Model& m, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(m.servos.data[i].servoCode);
    return out;
  }

  // The model file written for the current model, read back into a fresh model.
  void readBack(Model* out) {
    // The ASSERT macros need a function returning void, hence the output parameter. A failed one
    // leaves only this helper; the test itself goes on with whatever the output model holds.
    const Model* m = config.getModel();
    ASSERT_NE(m->fileName[0], 0);
    ASSERT_TRUE(testhost::exists(std::string("Model/") + m->fileName));
    ASSERT_EQ(out->load(m->fileName, false), 0);
  }
};

TEST_F(NewModelTest, AeroplaneIsCreatedActivatedAndSaved) {
  const auto steps = walk("Cub", MODEL_AERO);
  EXPECT_EQ(steps, (std::vector<Step>{Step::Type, Step::Images, Step::Basic, Step::Functions, Step::Servos,
                                      Step::Question, Step::ServoSetup}));
  Model* m = config.getModel();
  EXPECT_STREQ(m->name.data, "Cub");
  EXPECT_EQ(m->modelType, MODEL_AERO);
  // Functions are compared as a set, so their order does not matter; the servo codes on the next
  // line are compared in order.
  EXPECT_EQ(codes(*m), (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(servoCodes(*m, 6), (std::vector<int>{271, 257, 267, 265, 0, 0}));
  EXPECT_EQ(m->flightModeCount, 1);
  EXPECT_EQ(fm->formCount(), 1) << "every form closed down to the main screen";

  Model back;
  // The same checks run again on the file, since a model can be right in memory and still lose
  // something when it is written or read.
  readBack(&back);
  EXPECT_STREQ(back.name.data, "Cub");
  EXPECT_EQ(codes(back), (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(servoCodes(back, 6), (std::vector<int>{271, 257, 267, 265, 0, 0}));
  EXPECT_STREQ(back.getFunctionById(FUNC_THROTTLE)->label.data, "Throttle");
  const std::string config_ = testhost::readFile("Config.jsn");
  EXPECT_NE(config_.find(m->fileName), std::string::npos) << "the settings name the new model";
}

TEST_F(NewModelTest, HelicopterGetsSwashStepAndAutorotation) {
  const auto steps = walk("Heli 1", MODEL_HELI);
  // Compared with the aeroplane there is one more step, Swash, between the servos and the
  // question.
  EXPECT_EQ(steps, (std::vector<Step>{Step::Type, Step::Images, Step::Basic, Step::Functions, Step::Servos,
                                      Step::Swash, Step::Question, Step::ServoSetup}));
  Model* m = config.getModel();
  EXPECT_EQ(codes(*m), (std::set<int>{4, 8, 9, 10, 11, 12}));
  // Six functions lead to six servo codes, and the seventh servo stays at 0.
  EXPECT_EQ(servoCodes(*m, 7), (std::vector<int>{271, 281, 282, 283, 285, 287, 0}));
  EXPECT_EQ(m->flightModeCount, 2) << "the autorotation mode of a heli with throttle";
  Model back;
  readBack(&back);
  EXPECT_EQ(back.flightModeCount, 2);
  EXPECT_EQ(servoCodes(back, 7), (std::vector<int>{271, 281, 282, 283, 285, 287, 0}));
}

TEST_F(NewModelTest, MultiCopterAndGeneralModels) {
  walk("Quad", MODEL_COPTER);
  Model* m = config.getModel();
  EXPECT_EQ(m->modelType, MODEL_COPTER);
  EXPECT_EQ(codes(*m), (std::set<int>{1, 2, 3, 4, 37}));
  // The first four codes equal the aeroplane's; the fifth, 310, comes with the additional function
  // 37.
  EXPECT_EQ(servoCodes(*m, 6), (std::vector<int>{271, 257, 267, 265, 310, 0}));
  EXPECT_EQ(m->flightModeCount, 1);

  // A second walk in the same test starts with the multicopter as the current model. The single
  // function and single servo code below show that nothing of it is carried over.
  const auto steps = walk("Boat", MODEL_GENERAL);
  EXPECT_EQ(steps.size(), 7u);
  // Fetched again because the current model may be another object after a new one was activated.
  m = config.getModel();
  EXPECT_STREQ(m->name.data, "Boat");
  EXPECT_EQ(codes(*m), (std::set<int>{4}));
  EXPECT_EQ(servoCodes(*m, 3), (std::vector<int>{271, 0, 0}));
  Model back;
  readBack(&back);
  EXPECT_EQ(back.modelType, MODEL_GENERAL);
  // The label depends on the model type: the same function is called "Throttle" on the aeroplane.
  EXPECT_STREQ(back.getFunctionById(FUNC_THROTTLE)->label.data, "Engine");
}

TEST_F(NewModelTest, MechanicalSwashSkipsTheSwashStepAndNoReturnsToTheLastStep) {
  const auto steps = walk("Flybar", MODEL_HELI,
                          [](Step s, int visit) -> uint32_t {
                            // Only the first question is refused; on the second visit the default
                            // key answers Yes, so the walk can finish.
                            if (s == Step::Question && visit == 1) return BUTTON_ESC;  // No
                            return 0xFFFFFFFF;
                          },
                          [](Form* f) {
                            if (auto* b = dynamic_cast<FormBasicProperties*>(f)) {
                              b->swashBox->setIndex(2);
                              // The index is set by code, so the handler is called by hand to let
                              // the form take over the choice as it would from a user.
                              FormBasicProperties::selectedIndexChanged(b, b->swashBox);
                            }
                          });
  // Swash is absent although the model is a helicopter, and No leads back to Servos, the step just
  // before the question.
  EXPECT_EQ(steps, (std::vector<Step>{Step::Type, Step::Images, Step::Basic, Step::Functions, Step::Servos,
                                      Step::Question, Step::Servos, Step::Question, Step::ServoSetup}));
  EXPECT_EQ(config.getModel()->swashType, 2);
}

TEST_F(NewModelTest, BackOnTheFirstStepKeepsNameTypeAndCurrentModel) {
  Model* current = config.getModel();
  // Marks the current model so that it can be recognised at the end; the new model must not
  // replace it when the sequence is abandoned.
  current->name.assign("Old");
  FormModelType* form = nullptr;
  const auto steps = walk("New", MODEL_AERO, [&](Step s, int visit) -> uint32_t {
    if (s == Step::Images) return BUTTON_F1;  // Back
    if (s == Step::Type && visit == 2) {
      // The cast needs no check because stepOf has just identified the top form as this type.
      form = static_cast<FormModelType*>(fm->topForm());
      EXPECT_STREQ(form->nameBox->text.data, "New");
      EXPECT_EQ(form->typeButtons[0]->selected, 1);
      return BUTTON_ESC;
    }
    return 0xFFFFFFFF;
  });
  EXPECT_EQ(steps, (std::vector<Step>{Step::Type, Step::Images, Step::Type}));
  EXPECT_STREQ(config.getModel()->name.data, "Old");
}

TEST_F(NewModelTest, NoKeyBeforeTheFirstTickAndNoStepWithoutNameOrType) {
  auto* form = new FormModelType();
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->buttonClicked(BUTTON_F5, 1)) << "not ready";
  // Keys and checks lie two ticks apart: a key returned at tick 3 has been handled when tick 5
  // looks at the result.
  drive(form, [&](unsigned tick) -> uint32_t {
    if (tick == 3) return BUTTON_F5;  // empty name
    if (tick == 5) {
      EXPECT_EQ(stepOf(fm->topForm()), Step::Type);
      form->nameBox->text.assign("X");
      return BUTTON_F5;  // no type
    }
    if (tick == 7) {
      EXPECT_EQ(stepOf(fm->topForm()), Step::Type);
      EXPECT_STREQ(form->newModel->name.data, "X") << "the name is taken";
      // Soft keys count from 0, so index 4 is F5. It stays disabled because a name alone is not
      // enough.
      EXPECT_EQ(form->softKeys[4].type, SOFTKEY_IMAGE_DISABLED);
      return BUTTON_ESC;
    }
    return 0;
  });
}

TEST_F(NewModelTest, AFailedSaveSaysSoAndKeepsTheFormOpen) {
  // "./Model" is a file: no model can be written into it.
  testhost::writeFile("Model", "not a folder");
  bool stillOpen = false;
  std::string status;
  walk("Fails", MODEL_GENERAL, [&](Step s, int visit) -> uint32_t {
    // The second visit to the first form means the sequence came back to it instead of closing
    // down to the main screen.
    if (s == Step::Type && visit == 2) {
      stillOpen = true;
      // The message may hold a null pointer, and a std::string must not be built from one.
      status = Form::statusMessage.data ? Form::statusMessage.data : "";
      return BUTTON_ESC;
    }
    return 0xFFFFFFFF;
  });
  EXPECT_TRUE(stillOpen) << "the New Model form stays open";
  // The test does not fix which error the save reports: any result text from 1 to 39 will do, and
  // the loop stops at the first match.
  bool isResultText = false;
  for (int rc = 1; rc < 40 && !isResultText; ++rc)
    isResultText = status == locale.get(LocaleMessages(MSG_RESULT_BASE + rc)).data;
  EXPECT_TRUE(isResultText) << "status: " << status;
}

// The New Model form at rest is left on the screen as drawn while its status bar is drawn on:
// what the status bar shows changes at once, a status message comes and goes, a key or the
// host draws the whole screen again, and every frame equals the one a whole redraw draws.
TEST_F(NewModelTest, AStillFormIsLeftAsDrawnAndEveryFrameEqualsAWholeRedraw) {
  FormHeader header;
  // The manager keeps a pointer to this local header, so it has to be taken away again before the
  // test returns.
  fm->setHeader(&header);
  hal::FrameBuffer& frame = testhost::screen::frame();
  using Picture = std::vector<uint8_t>;
  // Copies the displayed bytes, so a picture stays as it was while the screen is drawn on.
  const auto shown = [&frame] { return Picture(frame.displayBuffer(), frame.displayBuffer() + hal::kScreenBytes); };
  // Compares the rows from first up to but not including end, which lets the status bar and the
  // form's area be judged separately.
  const auto rowsDiffer = [](const Picture& a, const Picture& b, int first, int end) {
    return !std::equal(a.begin() + first * hal::kScreenStride, a.begin() + end * hal::kScreenStride,
                       b.begin() + first * hal::kScreenStride);
  };
  // A pixel of the form's area that no redraw of the status bar touches: it stays until the
  // form is drawn again.
  const int mx = 240, my = 300;
  // The pixel is written with an alpha byte but read back as 24 bits, so the top byte is masked
  // off before comparing.
  const uint32_t marker = 0xFFFF00FF;
  const auto marked = [&] { return testhost::screen::displayPixel(mx, my) == (marker & 0xFFFFFF); };

  auto* form = new FormModelType();
  // Each phase waits for a redraw, checks the effect of the previous change, makes the next change
  // and notes the tick in since. At most one phase is handled per tick.
  enum Phase { Settle, Marked, HeaderChanged, Invalidated, KeyMarked, KeyPressed, Status, StatusGone, Done };
  Phase phase = Settle;
  unsigned since = 0, readyAt = 0;
  Picture rest, withLog, whole;
  drive(form, [&](unsigned tick) -> uint32_t {
    // Three ticks hold at least one redraw (every 40 ms).
    const bool redrawn = tick >= since + 3;
    switch (phase) {
      case Settle:
        if (!form->ready) return 0;
        if (!readyAt) readyAt = tick;
        // Ten further ticks let the drawing of the opening form settle, so that rest really shows
        // the form standing still.
        if (tick < readyAt + 10) return 0;
        // Taken before the marker is written: rest supplies the pixel's true colour later on.
        rest = shown();
        frame.writePixel(mx, my, marker);
        phase = Marked, since = tick;
        return 0;
      case Marked:
        if (!redrawn) return 0;
        EXPECT_TRUE(marked()) << "the still form was drawn again";
        // Toggled instead of set, so the status bar changes whatever the state was before.
        config.loggingStatus = config.loggingStatus ? 0 : 1;
        phase = HeaderChanged, since = tick;
        return 0;
      case HeaderChanged:
        if (!redrawn) return 0;
        withLog = shown();
        EXPECT_TRUE(rowsDiffer(rest, withLog, 0, header.height)) << "the status bar shows the logging state";
        EXPECT_TRUE(marked());
        FormManager::invalidate();
        phase = Invalidated, since = tick;
        return 0;
      case Invalidated: {
        if (!redrawn) return 0;
        whole = shown();
        EXPECT_FALSE(marked()) << "the host's change draws the whole screen";
        // withLog was taken while the marker was on the screen. Its three bytes, at row 300 and
        // byte 240 * 3 = 720, are replaced by those from rest; after that the picture has to equal
        // the whole redraw exactly.
        Picture expected = withLog;
        std::copy_n(rest.begin() + my * hal::kScreenStride + mx * 3, 3, expected.begin() + my * hal::kScreenStride + mx * 3);
        EXPECT_TRUE(whole == expected) << "the status bar drawn alone equals the whole redraw";
        // The marker is written again only after whole was captured, so whole can serve as the
        // reference for the remaining phases.
        frame.writePixel(mx, my, marker);
        phase = KeyMarked, since = tick;
        return 0;
      }
      case KeyMarked:
        if (!redrawn) return 0;
        EXPECT_TRUE(marked());
        phase = KeyPressed, since = tick;
        return BUTTON_F1;  // a key that leaves the form as it is
      case KeyPressed:
        if (!redrawn) return 0;
        EXPECT_FALSE(marked()) << "a key draws the whole screen";
        EXPECT_TRUE(shown() == whole);
        Form::setStatusMessage("Still", 1);
        phase = Status, since = tick;
        return 0;
      case Status:
        if (!redrawn) return 0;
        // Only the rows below the header are compared, because the message has to appear in the
        // form's area.
        EXPECT_TRUE(rowsDiffer(whole, shown(), header.height, hal::kScreenHeight)) << "the status message shows";
        phase = StatusGone, since = tick;
        return 0;
      case StatusGone:
        if (Form::statusMessage.length != 0 || !redrawn) return 0;
        // The message text being empty is not enough: the picture is compared only after 100 ticks
        // in this phase, so the fading has ended.
        if (tick < since + 100) return 0;  // the message has faded and the title is back
        EXPECT_TRUE(shown() == whole) << "the status message leaves no trace";
        phase = Done;
        return BUTTON_ESC;
      case Done:
        return 0;
    }
    return 0;
  });
  // Proves that the script ran to its end. If the form had closed early, the checks of the
  // remaining phases would have been skipped without a failure.
  EXPECT_EQ(phase, Done);
  fm->setHeader(nullptr);
}

// A name too long for its box scrolls while the form stands still: the form is drawn again on
// every redraw for it.
TEST_F(NewModelTest, ALongNameScrollsWhileTheFormStandsStill) {
  auto* form = new FormModelType();
  // A set keeps equal frames once, so its size is the number of different pictures and not the
  // number of ticks.
  std::set<std::vector<uint8_t>> pictures;
  unsigned named = 0;
  drive(form, [&](unsigned tick) -> uint32_t {
    if (!form->ready) return 0;
    if (!named) {
      form->nameBox->text.assign("WWWWWWWWWWWWWWWWWWWW");
      named = tick;
      return BUTTON_F1;  // a key: the name is drawn
    }
    // The first ticks after the key are left out, so the redraw caused by the key itself is not
    // taken for scrolling.
    if (tick > named + 4) {
      hal::FrameBuffer& frame = testhost::screen::frame();
      pictures.emplace(frame.displayBuffer(), frame.displayBuffer() + hal::kScreenBytes);
    }
    return tick > named + 150 ? BUTTON_ESC : 0;
  });
  EXPECT_GT(pictures.size(), 10u) << "the name scrolled";
}

}  // namespace
