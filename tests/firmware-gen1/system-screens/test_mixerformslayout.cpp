// The sequencer options, the airbrake details, the trim settings, the rates editor and the
// mix forms in every shipped language: every text inside its cell and clear of the cell's
// icons, for every entry of every list and both ends of every number box. KORVAN_KEEP_SHOTS=<folder> keeps each frame as a PNG.
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tuning/formairbrake.h"
#include "tuning/formdigitaltrim.h"
#include "tuning/formdrexpo.h"
#include "tuning/formfunccurve.h"
#include "tuning/formmixer.h"
#include "tuning/formsequencer.h"
#include "tuning/formwingmix.h"
#include "menus/freemix.h"
#include "menus/functiondefaults.h"
#include "model/model.h"
#include "runtime/font.h"
#include "runtime/locale.h"

#include "screen.h"
#include "formmisfits.h"
#include "system_screens_fixture.h"

namespace {


// The mix form's choices, kept for the adding form while it is open.
std::unique_ptr<FormMixer> mixList;

int firstMix(Model* model) {
  if (model->mixes.count == 0) {
    model->startEditing();
    int created = -1;
    freemix::create(model, FUNC_AILERON, FUNC_FLAP, 0, true, &created);
    model->finishEditing(true);
  }
  return 0;
}

const std::vector<formmisfits::FormCase> kMixerForms = {
    {"FormSequencerAdvanced", [](Model* m) -> Form* { return new FormSequencerAdvanced(m, 0); }},
    {"FormAirbrAileron", [](Model* m) -> Form* { return new FormAirbrAileron(m); }},
    {"FormAirbrElevator", [](Model* m) -> Form* { return new FormAirbrElevator(m); }},
    {"FormDigitalTrimSettings", [](Model* m) -> Form* { return new FormDigitalTrimSettings(m, 0); }},
    {"FormMixerSetting", [](Model* m) -> Form* { return new FormMixerSetting(m, firstMix(m)); }},
    {"FormMixerEdit", [](Model* m) -> Form* { return new FormMixerEdit(m, firstMix(m)); }},
    {"FormMixerAdd",
     [](Model*) -> Form* {
       mixList.reset(new FormMixer());
       return new FormMixerAdd(mixList->names, mixList->codes, mixList->sourceOnly);
     }},
    {"FormSnapRoll", [](Model*) -> Form* { return new FormSnapRoll(); }},
    {"FormFunctionCurve", [](Model* m) -> Form* { return new FormFunctionCurve(m, 0); }},
    {"FormDrExpoEdit", [](Model* m) -> Form* { return new FormDrExpoEdit(m, 0); }},
    // The gyro 2 and 3 functions named afresh in the language shown.
    {"FormDrExpo",
     [](Model* m) -> Form* {
       m->startEditing();
       m->deleteFunction(FUNC_GYRO2);
       m->deleteFunction(FUNC_GYRO3);
       m->optionBits1 |= Model::OB_GYRO2 | Model::OB_GYRO3;
       m->finishEditing(true);
       functiondefaults::assignDefault(m);
       return new FormDrExpo();
     }},
};

// Texts their cells cannot hold yet: curve types the walk's models never show and a row name
// only a model without an elevator function shows.
const std::set<std::string> kMixerStillCut = {
    "de FormFunctionCurve content/3/0 \"± symmetrisch\": cut by the box edge",
    "de FormMixerEdit content/5/0 \"± symmetrisch\": cut by the box edge",
    "fr FormFunctionCurve content/3/0 \"± symétrique\": cut by the box edge",
    "fr FormMixerEdit content/5/0 \"± symétrique\": cut by the box edge",
    "it FormFunctionCurve content/3/0 \"± simmetrico\": cut by the box edge",
    "it FormMixerEdit content/5/0 \"± simmetrico\": cut by the box edge",
    "se FormFunctionCurve content/3/0 \"± symmetrisk\": cut by the box edge",
    "se FormMixerEdit content/5/0 \"± symmetrisk\": cut by the box edge",
    "es FormSnapRoll content/3/0 \"Profundidad\": cut by the box edge",
};

class MixerFormsLayoutTest : public ActiveModelTest {
protected:
  void TearDown() override {
    mixList.reset();
    FontFile::reset();
    locale.reset();
    ActiveModelTest::TearDown();
  }
};

TEST_F(MixerFormsLayoutTest, EveryTextKeepsToItsCellInEveryLanguage) {
  // An aeroplane with two ailerons, two flaps, two elevator servos and a gyro.
  m->startEditing();
  m->modelType = MODEL_AERO;
  m->wingType = 3;
  m->tailType = 3;
  m->finishEditing(true);
  const char* keep = std::getenv("KORVAN_KEEP_SHOTS");
  const std::vector<std::string> found = formmisfits::inEveryLanguage(
      kMixerForms, m,
      [&](Form* f, const std::function<bool(unsigned)>& each) {
        runForm(f, each);
        mixList.reset();
      },
      [keep](const formmisfits::FormCase& c, const std::string& code) {
        if (keep) testhost::screen::savePng(std::string(keep) + "/" + c.name + "_" + code + ".png");
      });
  for (const std::string& line : found)
    if (!kMixerStillCut.count(line)) ADD_FAILURE() << line;
}

}  // namespace
