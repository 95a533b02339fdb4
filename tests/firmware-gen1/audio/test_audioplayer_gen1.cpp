// The audio player shell: no rows, F1 opens the registered audio options, the play, stop and
// volume keys are left to the framework, ESC closes; F4 and F5 show by the main volume and hide
// both under a volume control.
#include <string>

#include "audio/formaudioplayer.h"
#include "menus/menucodes.h"
#include "audio/soundsetup.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/images.h"
#include "ui/images_sources.h"

namespace {

class AudioPlayerGen1Test : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
  }
  void TearDown() override {
    FormAudioPlayer::setOptionsForm(nullptr);
    Gen1FormsTest::TearDown();
  }
};

// Stands for the audio options form.
class OptionsStandIn : public Form {
public:
  static int opened;
  OptionsStandIn() { ++opened; }
};
int OptionsStandIn::opened = 0;

}  // namespace

TEST_F(AudioPlayerGen1Test, AnEmptyPlayerWhoseF1OpensTheOptions) {
  registerSoundForms();
  Form* fromMenu = createMenuForm(MC_AUDIO_PLAYER, nullptr);
  EXPECT_NE(dynamic_cast<FormAudioPlayer*>(fromMenu), nullptr);
  delete fromMenu;

  FormAudioPlayer player;
  for (int l = 0; l < player.content->count(); ++l) EXPECT_FALSE(player.content->getComponent(l)->isVisible()) << l;
  EXPECT_EQ(player.buttons[0].caption, &Images::Options);
  EXPECT_EQ(player.buttons[1].caption, &Images::PlayButton);
  EXPECT_EQ(player.buttons[2].caption, &Images::StopButton);
  for (ButtonCode k : {BTN_F2, BTN_F3, BTN_F4, BTN_F5}) EXPECT_FALSE(player.buttonClicked(k, 1)) << k;
  // F1 with the options form registered opens it.
  FormAudioPlayer::setOptionsForm([](void*) -> Form* { return new OptionsStandIn(); });
  OptionsStandIn::opened = 0;
  bool shown = false;
  testhost::setSleepHook([&shown](unsigned) {
    if (auto* f = dynamic_cast<OptionsStandIn*>(FormManager::instance(nullptr)->topForm())) {
      shown = true;
      f->removeForm();
    }
  });
  EXPECT_TRUE(player.buttonClicked(BTN_F1, 1));
  testhost::setSleepHook(nullptr);
  EXPECT_TRUE(shown);
  EXPECT_EQ(OptionsStandIn::opened, 1);
  // ESC closes the player: its loop ends on the next tick, long before the fallback.
  unsigned last = 0;
  runForm(new FormAudioPlayer(), [&last](unsigned tick) {
    last = tick;
    if (tick == 1) { EXPECT_TRUE(FormManager::instance(nullptr)->topForm()->buttonClicked(BTN_ESC, 1)); }
    return tick > 100;
  });
  EXPECT_LT(last, 100u);
}

TEST_F(AudioPlayerGen1Test, VolumeKeysFollowTheMainVolume) {
  struct Case {
    bool sound;
    uint8_t volume;
    bool control;
    uint32_t f4, f5;
  };
  const Case cases[] = {
      {false, 9, false, KEY_EMPTY, KEY_PICTURE},   {true, 0, false, KEY_EMPTY, KEY_PICTURE},
      {true, 8, false, KEY_PICTURE, KEY_PICTURE},  {true, 16, false, KEY_PICTURE, KEY_EMPTY},
      {true, 8, true, KEY_EMPTY, KEY_EMPTY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sound) + " " + std::to_string(c.volume) + " " + std::to_string(c.control));
    config.setVolumeValue(VOLUME_MASTER, c.volume);
    config.setMute(!c.sound);
    SwitchItem control;
    if (c.control) control.source = 1;
    *config.getVolumeControl(VOLUME_MASTER) = control;
    FormAudioPlayer player;
    EXPECT_EQ(player.buttons[3].kind, c.f4);
    EXPECT_EQ(player.buttons[4].kind, c.f5);
    if (c.f4 != KEY_EMPTY) { EXPECT_EQ(player.buttons[3].caption, &Images::DecVol); }
  }
}
