// The main screen over a real model: the boot loading the configured model file, the windows
// it draws from the model (trims, timers) and the timer key.
#include "langtables.h"
#include "ui/langfonts.h"
#include "mainscreen_fixture.h"
#include "runtime/colorprofile.h"
#include "runtime/font.h"
#include "topform.h"
#include "ui/images.h"
#include "ui/inkareas.h"
#include "ui/picture_check.h"
#include "ui/selectbox.h"


TEST_F(MainScreenTest, TheBootActivatesTheConfiguredModelFile) {
  testhost::writeFile("Config.jsn", "{\"version\":\"5.08\",\"model-File\":\"aero.jsn\"}");
  testhost::writeFile("Model/aero.jsn", modelFile("aero.jsn"));
  boot();
  ASSERT_NE(config.getModel(), nullptr);
  EXPECT_STREQ(config.getModel()->name.data, "Extra 330 SC");
  EXPECT_EQ(config.getModel()->modelType, MODEL_AERO);
  EXPECT_FALSE(newModelOpened);
}

TEST_F(MainScreenTest, AMissingModelFileIsNamedAndTheNewModelSequenceOpens) {
  testhost::writeFile("Config.jsn", "{\"version\":\"5.08\",\"model-File\":\"gone.jsn\"}");
  boot();
  EXPECT_TRUE(newModelOpened);
  EXPECT_EQ(messageAtNewModel, "Unable to open model file");
  EXPECT_EQ(config.getModel()->name.length, 0);
}

// A big trims window in slot 0: the marker of trim 2 (bottom left bar, centre x 40) sits
// 27 pixels off centre at +-100, on the other side for a reversed function.
TEST_F(MainScreenTest, TrimMarkersMoveElevenFortiethsOfTheValue) {
  struct Case {
    int8_t value;
    bool reversed;
    int markerLeft;  // x of the 3-pixel marker inside the window
  };
  const Case cases[] = {{0, false, 39}, {100, false, 66}, {-100, false, 12}, {100, true, 12}, {40, false, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.value) * (c.reversed ? -1 : 1));
    config.reset();
    installModelHooks();
    Model* m = modelShowing({TimerTelemList(3, 8, 0, true)});
    ModelFunction f(1);
    f.control.setSwitchFunc(0, 1, 0);
    if (c.reversed) f.control.flags |= SwitchItem::REVERSE;
    m->clearFunctions();
    ASSERT_GE(m->addFunction(f), 0);
    for (TrimParams& t : m->flightModes[0].trims) t = TrimParams();
    m->flightModes[0].trims[2].funcId = 1;
    m->flightModes[0].trims[2].value = c.value;
    FormMainPage* page = new FormMainPage();
    runForm(page, [](unsigned t) { return t == 6; });
    if (getenv("KORVAN_KEEP_SHOTS")) testhost::screen::savePng(std::string(getenv("KORVAN_KEEP_SHOTS")) + "/trims.png");
    const int y = 84;  // inside the marker (79..85), below the bar (82) and the value
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(at(kSlot0X + c.markerLeft + x, y), role(1)) << "marker column " << x;
    EXPECT_NE(at(kSlot0X + c.markerLeft - 1, y), role(1));
    EXPECT_NE(at(kSlot0X + c.markerLeft + 3, y), role(1));
  }
}

// F4 starts and stops the timers: the timer window's time moves only while they run, and the
// key's caption says what the next press does.
TEST_F(MainScreenTest, TheTimerKeyRunsTheTimerShownInItsWindow) {
  Model* m = config.getModel();
  onlyTimer();
  modelShowing({TimerTelemList(1, 1, 0, true)});
  m->stateWord = 4;  // running: the start-up check has ended

  FormMainPage* page = new FormMainPage();
  std::string captions[3];
  uint32_t windowShots[4] = {};
  auto timeArea = [] {
    // A checksum of the big window's time row.
    uint32_t sum = 0;
    for (int y = 30; y < 85; ++y)
      for (int x = 10; x < 150; ++x) sum = sum * 31u + testhost::screen::pixel(kSlot0X + x, kContentTop + y);
    return sum;
  };
  runForm(page, [&](unsigned t) {
    if (t == 2) captions[0] = caption(page, 3);
    if (t == 5 || t == 200) testhost::pressKeys(BTN_F4);
    if (t == 7 || t == 202) testhost::releaseKeys(BTN_F4);
    if (t == 20) captions[1] = caption(page, 3);
    if (t == 60) windowShots[0] = timeArea();
    if (t == 180) windowShots[1] = timeArea();
    if (t == 220) {
      captions[2] = caption(page, 3);
      windowShots[2] = timeArea();
    }
    if (t == 300) windowShots[3] = timeArea();
    return t == 310;
  });
  EXPECT_EQ(captions[0], "Start");
  EXPECT_EQ(captions[1], "Stop");
  EXPECT_EQ(captions[2], "Start");
  EXPECT_NE(windowShots[0], windowShots[1]) << "the time stood still while running";
  EXPECT_EQ(windowShots[2], windowShots[3]) << "the time moved while stopped";
  m->startEditing();
  const Timer* after = m->getTimerById(1);
  ASSERT_NE(after, nullptr);
  EXPECT_GE(after->time, 2000);
  m->finishEditing(false);
}

// The page's first tick checks the start positions once: a model whose controls are out of
// position gets the violated-inputs form, one that is not out of position none.
TEST_F(MainScreenTest, TheFirstTickOpensTheViolatedInputsFormForControlsOutOfPosition) {
  static int opened;
  for (bool violated : {false, true}) {
    SCOPED_TRACE(violated);
    opened = 0;
    registerLaterForm(LF_VIOLATED_INPUTS, [](int) -> Form* {
      ++opened;
      return nullptr;
    });
    Model* m = modelShowing({});
    // Switch Sa must start down; the model is in its start-up check.
    ControlItem& sa = config.controls.item(8);
    sa.type = CONTROL_SWITCH_3POS;
    sa.setRequiredPosition(REQUIRED_DOWN, false);
    testhost::setControl(8, violated ? 4000 : -4000);
    m->stateWord = 1;
    FormMainPage* page = new FormMainPage();
    runForm(page, [](unsigned t) { return t == 10; });
    EXPECT_EQ(opened, violated ? 1 : 0);
  }
}

// A sensor window shows "-" until the model runs and the sensor has a value; then its value,
// and a sensor that falls silent goes back to "-".
TEST_F(MainScreenTest, ASensorWindowShowsItsValueOnlyWhileTheModelRunsAndItHasOne) {
  Model* m = modelShowing({TimerTelemList(2, 4242, 1)});
  Telemetry device(4242, 0), volts(4242, 1);
  strcpy(device.label, "Rx");
  strcpy(volts.label, "Volt");
  strcpy(volts.unit, "V");
  volts.decimals = 2;
  volts.value = 1234;
  ASSERT_TRUE(appendItem(m->sensors, device));
  ASSERT_TRUE(appendItem(m->sensors, volts));
  const TimerTelemList shown = *m->getDisplayedItem(0, 0);
  m->getDisplayedItem(0, 0)->param = 1;
  ASSERT_EQ(shown.kind(), 2);

  struct Case {
    const char* name;
    int32_t state;
    uint8_t age;
  };
  const Case cases[] = {{"no value", 4, Telemetry::kNoValue},
                        {"start-up check", 1, 0},
                        {"running with a value", 4, 0}};
  uint32_t area[3] = {};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].name);
    m->getTelemetryByIdPtr(4242, 1, nullptr)->age = cases[i].age;
    FormMainPage* page = new FormMainPage();
    runForm(page, [&](unsigned t) {
      // The tick keeps the state it is given from here on.
      m->stateWord = cases[i].state;
      if (t == 8) {
        for (int y = 20; y < 45; ++y)
          for (int x = 0; x < 152; ++x) area[i] = area[i] * 31u + at(kSlot0X + x, y);
      }
      return t == 8;
    });
    if (getenv("KORVAN_KEEP_SHOTS"))
      testhost::screen::savePng(std::string(getenv("KORVAN_KEEP_SHOTS")) + "/sensor" + std::to_string(i) + ".png");
  }
  EXPECT_EQ(area[0], area[1]) << "the start-up check shows a value";
  EXPECT_NE(area[2], area[0]) << "the running model's value is not shown";
}

// Connecting the USB cable asks "Connect USB?" once; Yes opens the USB screen, No leaves the
// main screen, and neither asks again while the cable stays in.
TEST_F(MainScreenTest, ConnectingTheCableAsksOnceAndYesOpensTheUsbScreen) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    USB_Connected = 0;
    int questions = 0, usbScreens = 0;
    TopFormWatch<Form> watch;
    FormMainPage* page = new FormMainPage();
    runForm(page, [&](unsigned t) {
      Form* top = fm->topForm();
      if (watch.changed(top, fm->formCount()) && top != page) {
        if (dynamic_cast<FormYesNo*>(top)) ++questions;
        if (dynamic_cast<FormUsb*>(top)) ++usbScreens;
      }
      if (t == 5) USB_Connected = 1;
      if (t == 20) testhost::pressKeys(yes ? BTN_F5 : BTN_F1);
      if (t == 23) testhost::releaseAllKeys();
      if (t == 40 && dynamic_cast<FormUsb*>(top)) testhost::pressKeys(BTN_ESC);
      if (t == 43) testhost::releaseAllKeys();
      return t == 80;
    });
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(usbScreens, yes ? 1 : 0);
    USB_Connected = 0;
  }
}

// With the terminal window first on the page, ESC sends F1-F4 to the terminal device (active
// low in bits 7, 4, 6, 5, bit 0 while forwarding) instead of the page, and F5 ends it.
TEST_F(MainScreenTest, EscapeForwardsTheFunctionKeysToTheTerminalDevice) {
  modelShowing({TimerTelemList(3, WINDOW_TERMINAL)});
  FormMainPage* page = new FormMainPage();
  std::vector<int> bytes;
  bool menuOpened = false;
  int modeAfterF5 = -1;
  runForm(page, [&](unsigned t) {
    if (t == 3) bytes.push_back(RvButtons);                 // not forwarding
    if (t == 5) testhost::pressKeys(BTN_ESC);
    if (t == 7) testhost::releaseAllKeys();
    if (t == 10) testhost::pressKeys(BTN_F1);
    if (t == 14) bytes.push_back(RvButtons);                // F1 held, forwarded
    if (t == 15) menuOpened = page->menuShown();
    if (t == 16) testhost::releaseAllKeys();
    if (t == 20) testhost::pressKeys(BTN_F3);
    if (t == 24) bytes.push_back(RvButtons);                // F3 held
    if (t == 26) testhost::releaseAllKeys();
    if (t == 30) testhost::pressKeys(BTN_F5);
    if (t == 32) testhost::releaseAllKeys();
    if (t == 36) bytes.push_back(RvButtons);                // back to the page
    if (t == 38) modeAfterF5 = page->terminalKeyMode;
    return t == 40;
  });
  EXPECT_EQ(bytes, (std::vector<int>{0xF0, 0x71, 0xB1, 0xF0}));
  EXPECT_FALSE(menuOpened) << "F1 reached the page while forwarding";
  EXPECT_EQ(modeAfterF5, 0);
}

// The pictures the main screen, its menus and the system dialogs name exist, with the sizes
// their layouts count on, and carry ink.
TEST_F(MainScreenTest, ThePicturesTheScreensNameHaveTheirSizes) {
  struct Case {
    const char* name;
    const Image& image;
    int width, height;
  };
  const Case cases[] = {
      {"StopSmall", Images::StopSmall, 14, 14},       {"GraphSmall", Images::GraphSmall, 16, 16},
      {"Servos", Images::Servos, 24, 20},             {"ReproOff", Images::ReproOff, 12, 16},
      {"ModelAircraftSmall", Images::ModelAircraftSmall, 39, 28},
      {"ModelHeliSmall", Images::ModelHeliSmall, 42, 20},
      {"ModelCopterSmall", Images::ModelCopterSmall, 30, 24},
      {"ModelGeneralSmall", Images::ModelGeneralSmall, 30, 24},
      {"ModelGeneralSmallSorel", Images::ModelGeneralSmallSorel, 30, 24},
      {"Vantor", Images::Vantor, 96, 32},             {"LogoTop", Images::LogoTop, 320, 85},
      {"Stick", Images::Stick, 306, 104},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.image.width, c.width);
    EXPECT_EQ(c.image.height, c.height);
    ASSERT_NE(c.image.pixels, nullptr);
    const int bytes = c.image.bpp == 1 ? (c.image.width + 7) / 8 * c.image.height : c.image.width * c.image.height;
    int ink = 0;
    for (int i = 0; i < bytes; ++i) ink += c.image.pixels[i] != 0;
    EXPECT_GT(ink, 0);
  }
}

// The page keys are pictures: F1 the options, F2 and F3 the arrows (greyed at either end);
// while the keys go to the terminal device, the four arrows (F3 down, F4 up).
TEST_F(MainScreenTest, ThePageKeysAndTheTerminalKeysArePictures) {
  modelShowing({TimerTelemList(3, WINDOW_TERMINAL), TimerTelemList(1, 1), TimerTelemList(1, 1),
                TimerTelemList(1, 1)});
  FormMainPage* page = new FormMainPage();
  // An active key's picture is drawn in role 3 on role 2, a greyed one's in role 7 on role 6.
  const bool active = true, greyed = false;
  auto key = [&](int n, const Image& image, bool on) {
    return pictureAt(image, keyPictureX(n, image), keyPictureY(*page, image), on ? role(3) : role(7),
                     on ? role(2) : role(6));
  };
  bool pageKeys = false, terminalKeys = false;
  runForm(page, [&](unsigned t) {
    if (t == 4) {
      keepShot("gen1_main_page_keys");
      EXPECT_EQ(page->buttons[0].caption, &Images::Options);
      EXPECT_TRUE(key(0, Images::Options, active));
      EXPECT_EQ(page->buttons[1].kind, uint32_t(KEY_PICTURE_INACTIVE));
      EXPECT_TRUE(key(1, Images::ButtonLeft, greyed));
      EXPECT_EQ(page->buttons[2].kind, uint32_t(KEY_PICTURE));
      EXPECT_TRUE(key(2, Images::ButtonRight, active));
      pageKeys = true;
    }
    if (t == 5) testhost::pressKeys(BTN_ESC);
    if (t == 7) testhost::releaseAllKeys();
    if (t == 12) {
      keepShot("gen1_main_page_terminal_keys");
      EXPECT_EQ(page->terminalKeyMode, 1);
      EXPECT_TRUE(key(0, Images::ButtonLeft, active));
      EXPECT_TRUE(key(1, Images::ButtonRight, active));
      EXPECT_TRUE(key(2, Images::ButtonDown, active));
      EXPECT_TRUE(key(3, Images::ButtonUp, active));
      terminalKeys = true;
    }
    return t == 14;
  });
  EXPECT_TRUE(pageKeys);
  EXPECT_TRUE(terminalKeys);
}

// F5 pressed and released with the timers stopped clears the flight and turns F5 into the
// data analyzer's picture key; the next F5 opens the analyzer, and ESC brings "Clr" back.
TEST_F(MainScreenTest, AfterClearingF5OffersTheDataAnalyzerUntilEscape) {
  static int analyzers;
  analyzers = 0;
  registerLaterForm(LF_DATA_ANALYZER, [](int) -> Form* {
    ++analyzers;
    return nullptr;
  });
  FormMainPage* page = new FormMainPage();
  uint32_t kinds[3] = {};
  int analyzersBeforeEscape = -1;
  runForm(page, [&](unsigned t) {
    if (t == 5 || t == 20 || t == 35) testhost::pressKeys(t == 35 ? BTN_ESC : BTN_F5);
    if (t == 7 || t == 22 || t == 37) testhost::releaseAllKeys();
    if (t == 3) kinds[0] = page->buttons[4].kind;
    if (t == 15) kinds[1] = page->buttons[4].kind;
    if (t == 30) analyzersBeforeEscape = analyzers;
    if (t == 45) kinds[2] = page->buttons[4].kind;
    return t == 50;
  });
  EXPECT_EQ(kinds[0], uint32_t(KEY_TEXT));
  EXPECT_EQ(kinds[1], uint32_t(KEY_PICTURE));
  EXPECT_EQ(analyzersBeforeEscape, 1);
  EXPECT_EQ(kinds[2], uint32_t(KEY_TEXT));
}

// An empty page: the start-up picture at the top, page 1 of 1, and the user's logo from
// "./Img/logo.bin" centred in the lower right; a page whose slot 4 holds a window has no logo.
TEST_F(MainScreenTest, AnEmptyPageShowsTheStartupPictureAndTheUsersLogo) {
  // A 20 x 10 logo of pure blue.
  std::vector<uint8_t> raw(20 * 10 * 4);
  for (size_t i = 0; i < raw.size(); i += 4) {
    raw[i + 2] = 255;
    raw[i + 3] = 255;
  }
  testhost::writeFile("Img/logo.bin", testhost::makePng(20, 10, LCT_RGBA, raw, LCT_RGBA));
  const uint32_t blue = 0xFF0000;  // 0x00BBGGRR
  // The logo area starts at (165, 90) and is 155 x 95: the logo's centre pixel.
  const int cx = 165 + (155 - 20) / 2 + 10, cy = 90 + (95 - 10) / 2 + 5;
  for (bool windows : {false, true}) {
    SCOPED_TRACE(windows);
    if (windows) {
      modelShowing({TimerTelemList(3, 1), TimerTelemList(3, 1), TimerTelemList(3, 1),
                    TimerTelemList(3, 1), TimerTelemList(3, 1)});
    } else {
      modelShowing({});
    }
    int topPixels = 0;
    uint32_t centre = 0;
    runForm(new FormMainPage(), [&](unsigned t) {
      if (t == 6) {
        topPixels = testhost::screen::countNot(0, kContentTop, 320, 85, testhost::screen::pixel(0, kContentTop));
        centre = at(cx, cy);
      }
      return t == 6;
    });
    if (windows) {
      EXPECT_NE(centre, blue) << "the logo is drawn under a window";
    } else {
      EXPECT_EQ(centre, blue);
      EXPECT_GT(topPixels, 500) << "no start-up picture above the empty page";
    }
  }
}

// A GPS sensor shows degrees, minutes and the hemisphere letter its decimals field names:
// north and south of the same position draw differently, the same hemisphere alike.
TEST_F(MainScreenTest, AGpsSensorShowsItsHemisphere) {
  Model* m = modelShowing({TimerTelemList(2, 77, 1)});
  Telemetry gps(77, 1);
  strcpy(gps.label, "Lat");
  gps.dataType = Telemetry::TYPE_GPS;
  gps.value = int32_t((49u << 16) | 12345u);
  gps.age = 0;
  ASSERT_TRUE(appendItem(m->sensors, gps));
  m->getDisplayedItem(0, 0)->param = 1;
  auto draw = [&](uint8_t hemisphere) {
    m->getTelemetryByIdPtr(77, 1, nullptr)->decimals = hemisphere;
    m->getTelemetryByIdPtr(77, 1, nullptr)->age = 0;
    uint32_t sum = 0;
    runForm(new FormMainPage(), [&](unsigned t) {
      if (t == 6)
        for (int y = 20; y < 45; ++y)
          for (int x = 0; x < 152; ++x) sum = sum * 31u + at(kSlot0X + x, y);
      return t == 6;
    });
    if (getenv("KORVAN_KEEP_SHOTS"))
      testhost::screen::savePng(std::string(getenv("KORVAN_KEEP_SHOTS")) + "/gps" + std::to_string(hemisphere) + ".png");
    return sum;
  };
  const uint32_t north = draw(0), south = draw(2), northAgain = draw(0);
  EXPECT_NE(north, south);
  EXPECT_EQ(north, northAgain);
}

// A switch that sets the master volume is named beside the volume box, which then can't be
// focused; without one the box is the volume's control.
TEST_F(MainScreenTest, TheQuickMenuNamesTheVolumeSwitchAndLocksItsBox) {
  for (bool assigned : {false, true}) {
    SCOPED_TRACE(assigned);
    config.switches[Config::SW_MASTER_VOLUME].reset();
    if (assigned) config.switches[Config::SW_MASTER_VOLUME].setSwitchFunc(8, 9, 0);
    FormMainPage* page = new FormMainPage();
    std::string source;
    bool focusable = false;
    runForm(page, [&](unsigned t) {
      if (t == 4) {
        source = page->volumeSource->label.data ? page->volumeSource->label.data : "";
        focusable = page->volumeBox->isFocusable();
      }
      return t == 4;
    });
    EXPECT_EQ(source.empty(), !assigned) << source;
    EXPECT_EQ(focusable, !assigned);
  }
  config.switches[Config::SW_MASTER_VOLUME].reset();
}

// The model box of a teacher: a check mark while the trainer switch is on, a cross in the
// alarm colour while it is off.
TEST_F(MainScreenTest, TheTeachersModelBoxShowsTheTrainerSwitch) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    Model* m = modelShowing({TimerTelemList(3, 1)});
    config.trainerMode = TrainerMode(4);
    ControlItem& sa = config.controls.item(8);
    sa.type = CONTROL_SWITCH_3POS;
    m->trainerSwitch.setSwitchFunc(8, 9, 4000);
    testhost::setControl(8, on ? 4000 : -4000);
    uint32_t markPixel = 0;
    const int x = Font::getFontWidth(FONT_14x18_BOLD, text(240), -1) + 15;
    runForm(new FormMainPage(), [&](unsigned t) {
      if (t == 6) markPixel = at(x + 4, 130 + 9);
      return t == 6;
    });
    if (on) EXPECT_EQ(markPixel, role(2));
    else EXPECT_NE(markPixel, role(2));
  }
}

// The model box's trainer status, with the teacher's mark, stays left of the model's picture in
// every language and model type: the status is drawn and taken away (trainer off), and where
// it stood nothing else is drawn.
TEST_F(MainScreenTest, TheTrainerStatusStaysLeftOfTheModelPicture) {
  for (const std::string& code : langtables::codes(KORVAN_FW1_LANG_TABLES)) {
    ASSERT_TRUE(langfonts::loadShipped(KORVAN_FW1_LANG_TABLES, KORVAN_ZH_FONTS, code)) << code;
    for (uint8_t type : {MODEL_AERO, MODEL_HELI, MODEL_GENERAL})
      for (int mode : {TRAINER_STUDENT, TRAINER_TEACHER, TRAINER_DOUBLE_PATH}) {
        SCOPED_TRACE(code + " type " + std::to_string(type) + " mode " + std::to_string(mode));
        Model* m = modelShowing({TimerTelemList(3, 1)});
        m->modelType = type;
        runForm(new FormMainPage(), [&](unsigned t) {
          if (t < 2) return false;
          const inkareas::Part status = inkareas::part(
              fm, [mode](bool shown) { config.trainerMode = TrainerMode(shown ? mode : TRAINER_OFF); });
          EXPECT_FALSE(status.area.empty());
          EXPECT_EQ(status.foreign, 0) << status.area;
          return true;
        });
      }
    FontFile::reset();
  }
  config.trainerMode = TRAINER_OFF;
}

// The quick menu's colour profile row shows its caption in every language and every profile
// name whole beside the list icon.
TEST_F(MainScreenTest, TheQuickMenusColourRowHoldsItsCaptionAndEveryProfileName) {
  for (const std::string& code : langtables::codes(KORVAN_FW1_LANG_TABLES)) {
    ASSERT_TRUE(langfonts::loadShipped(KORVAN_FW1_LANG_TABLES, KORVAN_ZH_FONTS, code)) << code;
    FormMainPage* page = new FormMainPage();
    auto* row = static_cast<Row*>(page->colorBox->parent);
    auto* caption = static_cast<Label*>(row->getComponent(0));
    EXPECT_LE(Font::getFontWidth(caption->font, caption->label.data, -1) + caption->padding, row->slotWidths[0])
        << code << " \"" << caption->label.data << "\"";
    const int P = page->colorBox->padding;
    const int room = row->slotWidths[1] - 15 - P - P / 2;
    for (int i = 0; i < kColorProfiles; ++i)
      EXPECT_LE(Font::getFontWidth(FONT_14x18, COLOR_PROFILENAMES[i], -1), room) << COLOR_PROFILENAMES[i];
    EXPECT_LE(row->slotWidths[0] + row->slotWidths[1], FormMainPage::kMenuWidth - 10);
    delete page;
    FontFile::reset();
  }
  locale.reset();
}
