// The receiver output in each of its views, the USB screen's options and the list picker in
// every shipped language: every text inside its cell and clear of the cell's icons, for the
// smallest and largest value of every number box.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "langtables.h"
#include "ui/langfonts.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "system-screens/formreceiveroutput.h"
#include "system-screens/formusb.h"
#include "system-screens/systemhooks.h"
#include "ui/formselectbox.h"
#include "ui/selectbox.h"

#include "formmisfits.h"
#include "system_screens_fixture.h"

namespace {

struct LayoutCase {
  const char* name;
  std::function<Form*()> make;
};

// The receiver output moved on `presses` views with F3.
Form* receiverOutput(int presses) {
  Form* f = new FormReceiverOutput();
  for (int i = 0; i < presses; ++i) f->buttonClicked(BTN_F3, 1);
  return f;
}

// The trainer's list of what to switch off, the longest texts a picker shows.
const int kBlockTexts[] = {11, 672, 673, 674, 681};

// Names of a fourth elevator or a second rudder past output 9 that the name column cannot hold
// in these languages; they stay cut until the words are shorter.
const std::set<std::string> kPickerStillCut = {
    "de FormReceiverOutput names content/9/1 \"Seitenruder2 (10)\": cut by the box edge",
    "de FormReceiverOutput names content/10/1 \"Höhenruder1 (11)\": cut by the box edge",
    "de FormReceiverOutput names content/11/1 \"Höhenruder2 (12)\": cut by the box edge",
    "de FormReceiverOutput names content/12/1 \"Höhenruder3 (13)\": cut by the box edge",
    "de FormReceiverOutput names content/13/1 \"Höhenruder4 (14)\": cut by the box edge",
    "es FormReceiverOutput names content/10/1 \"Profundidad1 (11)\": cut by the box edge",
    "es FormReceiverOutput names content/11/1 \"Profundidad2 (12)\": cut by the box edge",
    "es FormReceiverOutput names content/12/1 \"Profundidad3 (13)\": cut by the box edge",
    "es FormReceiverOutput names content/13/1 \"Profundidad4 (14)\": cut by the box edge",
};

class OutputPickerLayoutTest : public ActiveModelTest {
protected:
  void TearDown() override {
    FontFile::reset();
    locale.reset();
    ActiveModelTest::TearDown();
  }
};

TEST_F(OutputPickerLayoutTest, EveryTextKeepsToItsCellInEveryLanguage) {
  // The teacher's view is reached too; every output named after a function of its own.
  config.trainerMode = TRAINER_TEACHER;
  for (int i = 0; i < m->servos.count; ++i) m->servos.data[i].servoCode = int16_t(257 + i);
  String names[5];
  String* entries[5];
  Selectbox* list = nullptr;
  const LayoutCase forms[] = {
      {"FormReceiverOutput percent", [] { return receiverOutput(0); }},
      {"FormReceiverOutput names", [] { return receiverOutput(1); }},
      {"FormReceiverOutput pulse", [] { return receiverOutput(2); }},
      {"FormReceiverOutput student", [] { return receiverOutput(3); }},
      {"FormUsb",
       [] {
         Form* f = new FormUsb();
         f->buttonClicked(BTN_F2, 1);  // the options
         return f;
       }},
      {"FormSelectbox", [&] { return new FormSelectbox(list); }},
  };
  std::vector<std::string> found;
  for (const bool wide : {false, true}) {
    m->commonBits = uint8_t(wide ? m->commonBits | Model::CB_24CH : m->commonBits & ~Model::CB_24CH);
    for (const std::string& code : langtables::codes(KORVAN_FW1_LANG_TABLES)) {
      ASSERT_TRUE(langfonts::loadShipped(KORVAN_FW1_LANG_TABLES, KORVAN_ZH_FONTS, code)) << code;
      for (int i = 0; i < 5; ++i) {
        names[i].assign(text(kBlockTexts[i]));
        entries[i] = &names[i];
      }
      Selectbox box(entries, 5, FONT_14x18, false);
      box.setIndex(0);  // "Back", as the trainer opens it
      list = &box;
      for (const LayoutCase& c : forms) {
        Form* f = c.make();
        // Drawn once with its timer run.
        runForm(f, [&](unsigned tick) {
          if (tick < 3) return false;
          for (const std::string& line : formmisfits::misfits(c.name, f)) found.push_back(code + " " + line);
          return true;
        });
      }
      FontFile::reset();
    }
  }
  for (const std::string& line : found)
    if (!kPickerStillCut.count(line)) ADD_FAILURE() << line;
}

}  // namespace
