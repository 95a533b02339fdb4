// The system and audio set-up forms in every shipped language: every text inside its cell and
// clear of the cell's icons, for every entry of every list and for the smallest and largest
// value of every number box, in the states the form walk does not reach (both receivers'
// antennas, thresholds at their limits, every sound mode).
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "gen_traits.h"
#include "langtables.h"
#include "lua/formluasettings.h"
#include "lua/lua.h"
#include "lua/luaappslist.h"
#include "model/vectorops.h"
#include "ui/langfonts.h"
#include "system-screens/formaccelerometer.h"
#include "menus/formadvancedproperties.h"
#include "audio/formeventsound.h"
#include "menus/formimagesettings.h"
#include "menus/formmodeltype.h"
#include "audio/formsoundofcontrol.h"
#include "audio/formsoundvolume.h"
#include "audio/formsystemsound.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "system-screens/formconfig.h"
#include "system-screens/formservotest.h"
#include "system-screens/formswitches.h"
#include "system-screens/formtrainer.h"

#include "formmisfits.h"
#include "system_screens_fixture.h"

namespace {

class SystemAudioLayoutTest : public ActiveModelTest {
protected:
  void TearDown() override {
    FontFile::reset();
    locale.reset();
    ActiveModelTest::TearDown();
  }
};

const formmisfits::FormCase kForms[] = {
    {"FormAccelerometer", [](Model*) -> Form* { return new FormAccelerometer(); }},
    {"FormSystemSound", [](Model*) -> Form* { return new FormSystemSound(); }},
    {"FormSoundVolume", [](Model*) -> Form* { return new FormSoundVolume(); }},
    {"FormSoundOfControl", [](Model*) -> Form* { return new FormSoundOfControl(); }},
    {"FormEventSound",
     [](Model*) -> Form* {
       Form* f = new FormEventSound();
       f->buttonClicked(BTN_F3, 1);  // one event sound
       return f;
     }},
    {"FormConfig", [](Model*) -> Form* { return new FormConfig(); }},
    {"FormServoTest", [](Model*) -> Form* { return new FormServoTest(); }},
    {"FormAdvancedProperties", [](Model*) -> Form* { return new FormAdvancedProperties(); }},
    {"FormTrainer", [](Model*) -> Form* { return new FormTrainer(); }},
    {"FormSwitches", [](Model*) -> Form* { return new FormSwitches(0); }},
    {"FormImageSettings", [](Model* m) -> Form* { return new FormImageSettings(m); }},
};

// Texts that no inset or font of their cells can hold; their forms keep them until their
// languages have shorter words.
const std::set<std::string> kStillCut = {
    "fr FormSoundOfControl row/0 \"Commande\": cut by the box edge",
    // The PPM selector keeps the 150 pixels its 160 pixel caption leaves.
    "en FormConfig content/13/1 \"Zeta Data Stream\": cut by the box edge",
};

TEST_F(SystemAudioLayoutTest, EveryTextKeepsToItsCellInEveryLanguage) {
  // Both receivers shown with full antennas, the thresholds at their longest texts.
  config.trainerMode = TRAINER_DOUBLE_PATH;
  txAntenna1 = txAntenna2 = txAntenna3 = txAntenna4 = 40;
  const uint16_t voltage = config.getWarningVoltage();
  const int16_t inactivity = config.getInactivityValue();
  config.setWarningVoltage(410);
  config.setInactivityValue(60);
  const std::vector<std::string> found =
      formmisfits::inEveryLanguage(kForms, m, [this](Form* f, const std::function<bool(unsigned)>& each) { runForm(f, each); });
  config.setWarningVoltage(voltage);
  config.setInactivityValue(inactivity);
  for (const std::string& line : found)
    if (!kStillCut.count(line)) ADD_FAILURE() << line;
}

// "User Applications" with the widest texts its cells hold: apps with names of the longest
// length an app keeps, a version of seven characters and a share of 100 beside every status word.
class AppsListLayoutTest : public ActiveModelTest {
protected:
  void TearDown() override {
    Lua::close();
    clearVector(m->luaApps);
    FontFile::reset();
    locale.reset();
    ActiveModelTest::TearDown();
  }
};

TEST_F(AppsListLayoutTest, TheWidestNamesVersionsAndSharesFitTheirCellsInEveryLanguage) {
  // Names of the longest length an app keeps (the issue's own and a few of wide letters), one
  // app a status: killed, running ("Ok" in the language), failed, listed but not loaded.
  const std::string names[] = {"A twenty char n", "Flight Recorder", "WWWWWWWW", "Throttle Timers", "GPS Logger 2025"};
  const int states[] = {Lua::KILLED, Lua::RUNNING, Lua::FAILED, Lua::PLACEHOLDER, Lua::RUNNING};
  for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
    if (names[i][0] != 'W') EXPECT_EQ(names[i].size(), size_t(gen::kLuaAppNameBytes - 1)) << names[i];
    const std::string file = "W" + std::to_string(i) + ".lua";
    testhost::writeFile("Apps/" + file, "return { name = '" + names[i] + "', version = '8.88888', init = function() end }");
    m->luaApps.append(LuaAppCfg(Lua::appIdOf(file.c_str())));
  }
  ASSERT_EQ(Lua::loadApps(m->luaApps, false), 0);
  auto widen = [&] {
    for (int n = 0; Lua::AppData* app = luaapps::at(n); ++n) {
      app->status = uint8_t(states[n % 5]);
      app->peakCpu = 100;
    }
  };
  const formmisfits::FormCase forms[] = {{"FormLuaSettings", [&](Model*) -> Form* {
                                            widen();
                                            return new FormLuaSettings();
                                          }}};
  const std::vector<std::string> found = formmisfits::inEveryLanguage(
      forms, m, [&](Form* f, const std::function<bool(unsigned)>& each) {
        runForm(f, [&](unsigned tick) {
          widen();
          return each(tick);
        });
      });
  for (const std::string& line : found) ADD_FAILURE() << line;
}

}  // namespace
