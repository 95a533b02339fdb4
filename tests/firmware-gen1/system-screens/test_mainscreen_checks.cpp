// The main screen's checks of every tick (requests of the model, autotrim, pre-flight alarms),
// what it does after the main menu, and the value windows that refresh every 15 ticks.
#include "mainscreen_fixture.h"

#include "devices/devices.h"
#include "lua/lua.h"
#include "runtime/locale.h"
#include "topform.h"

namespace {

struct Opened {
  int count = 0;
  int argument = -1;
};
Opened openedForms[LF_COUNT];

// Counts the openings of a form (which then makes none).
void countOpenings(LaterForm which) {
  openedForms[which] = Opened();
  switch (which) {
#define KORVAN_COUNTING_CASE(F)                 \
  case F:                                       \
    registerLaterForm(F, [](int argument) -> Form* { \
      ++openedForms[F].count;                   \
      openedForms[F].argument = argument;       \
      return nullptr;                           \
    });                                         \
    break;
    KORVAN_COUNTING_CASE(LF_SELECT_MODEL)
    KORVAN_COUNTING_CASE(LF_CONVERT_SWITCHES)
    KORVAN_COUNTING_CASE(LF_TRIM)
    KORVAN_COUNTING_CASE(LF_PREFLIGHT_ALARM)
    KORVAN_COUNTING_CASE(LF_HELI_WIZARD)
    KORVAN_COUNTING_CASE(LF_TRAINER)
#undef KORVAN_COUNTING_CASE
    default: break;
  }
}

// A checksum of a rectangle of the content area.
uint32_t areaSum(int x0, int y0, int w, int h) {
  uint32_t sum = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) sum = sum * 31u + testhost::screen::pixel(x, y);
  return sum;
}

std::function<void(Model*)> menuAction;

class MainScreenChecksTest : public MainScreenTest {
protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    menuAction = nullptr;
    // The main menu stands for whatever the user did in it.
    registerLaterForm(LF_MAIN_MENU, [](int) -> Form* {
      if (menuAction) menuAction(config.getModel());
      return nullptr;
    });
  }
  void TearDown() override {
    menuAction = nullptr;
    packetTimeout1 = packetTimeout900 = kPacketSilentMs;
    MainScreenTest::TearDown();
  }
  // Runs a fresh main screen for that many ticks; each tick first runs `step`.
  FormMainPage* run(unsigned ticks, std::function<void(unsigned, FormMainPage*)> step = nullptr) {
    FormMainPage* page = new FormMainPage();
    runForm(page, [&](unsigned t) {
      if (step) step(t, page);
      return t == ticks;
    });
    return page;
  }
  static void press(unsigned t, unsigned at, uint32_t key) {
    if (t == at) testhost::pressKeys(key);
    if (t == at + 2) testhost::releaseAllKeys();
  }
};

}  // namespace

// A rejected receiver makes the page open the model selection once (as after a rejection);
// a model from another transmitter gets its switches converted until the form clears that.
TEST_F(MainScreenChecksTest, TheTickOpensTheFormsTheModelAsksFor) {
  countOpenings(LF_SELECT_MODEL);
  Model* m = modelShowing({});
  m->originFlags |= Model::OF_RX_REJECTED;
  run(10);
  EXPECT_EQ(openedForms[LF_SELECT_MODEL].count, 1);
  EXPECT_EQ(openedForms[LF_SELECT_MODEL].argument, 1);
  EXPECT_EQ(m->originFlags & Model::OF_RX_REJECTED, 0);

  registerLaterForm(LF_CONVERT_SWITCHES, [](int) -> Form* {
    ++openedForms[LF_CONVERT_SWITCHES].count;
    config.getModel()->transmitterDifferent = 0;  // converted
    return nullptr;
  });
  openedForms[LF_CONVERT_SWITCHES] = Opened();
  m->transmitterDifferent = 678 + 1;
  run(10);
  EXPECT_EQ(openedForms[LF_CONVERT_SWITCHES].count, 1);
  openedForms[LF_CONVERT_SWITCHES] = Opened();
  run(10);
  EXPECT_EQ(openedForms[LF_CONVERT_SWITCHES].count, 0);
}

// The autotrim switch held on opens the trim window, and again every 50 ticks after it closed;
// a trim that just moved opens it too; neither: never.
TEST_F(MainScreenChecksTest, AutotrimOpensTheTrimWindow) {
  ControlItem& sa = config.controls.item(8);
  sa.type = CONTROL_SWITCH_3POS;
  struct Case {
    const char* name;
    bool switchOn;
    bool trimMoved;
    int minimum, maximum;
  };
  // 120 ticks with the switch on: at the first tick, 50 later and 100 later.
  const Case cases[] = {{"switch on", true, false, 3, 3}, {"switch off", false, false, 0, 0},
                        {"trim moved", false, true, 1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    countOpenings(LF_TRIM);
    Model* m = modelShowing({});
    m->autotrimSwitch.setSwitchFunc(8, 9, 4000);
    testhost::setControl(8, c.switchOn ? 4000 : -4000);
    run(120, [&](unsigned t, FormMainPage*) {
      if (t == 1 && c.trimMoved) m->trimRunState = uint8_t(5 << 4);
    });
    EXPECT_GE(openedForms[LF_TRIM].count, c.minimum);
    EXPECT_LE(openedForms[LF_TRIM].count, c.maximum);
  }
}

// An active pre-flight alarm is listed after 50 ticks with the receiver answering, then every
// 200 ticks; without signal, or without such an alarm, never.
TEST_F(MainScreenChecksTest, PreflightAlarmsAreListedWhileTheReceiverAnswers) {
  struct Case {
    const char* name;
    bool signal;
    bool alarm;
    int expected;
  };
  const Case cases[] = {{"alarm and signal", true, true, 2}, {"no signal", false, true, 0},
                        {"no alarm", true, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    countOpenings(LF_PREFLIGHT_ALARM);
    Model* m = modelShowing({});
    clearVector(m->alarms);
    AlarmSound alarm;
    ASSERT_TRUE(appendItem(m->alarms, alarm));
    run(300, [&](unsigned, FormMainPage*) {
      m->alarms.data[0].flagsB = c.alarm ? uint8_t(AlarmSound::ACTIVE | AlarmSound::PREFLIGHT) : 0;
      m->stateWord = 4;
      packetTimeout1 = c.signal ? 0 : kPacketSilentMs;
    });
    EXPECT_EQ(openedForms[LF_PREFLIGHT_ALARM].count, c.expected);
  }
}

// After the main menu: a model activated in it starts the page again at page 1; the same
// model kept leaves the page where it was.
TEST_F(MainScreenChecksTest, AModelReloadedInTheMenuStartsAtTheFirstPage) {
  for (bool reload : {false, true}) {
    SCOPED_TRACE(reload);
    // Seven small windows: two pages.
    modelShowing({TimerTelemList(3, 1), TimerTelemList(3, 1), TimerTelemList(3, 1), TimerTelemList(3, 1),
                  TimerTelemList(3, 1), TimerTelemList(3, 1), TimerTelemList(3, 1)});
    // Activating the same model again (as choosing it in the model list does).
    menuAction = [reload](Model* m) {
      if (!reload) return;
      Model* copy = new Model();
      *copy = *m;
      *m = *copy;
      delete copy;
    };
    int16_t pageBefore = -1, pageAfter = -1;
    run(30, [&](unsigned t, FormMainPage* page) {
      press(t, 3, BTN_F3);
      if (t == 10) pageBefore = page->currentPage;
      press(t, 12, BTN_MENU);
      if (t == 25) pageAfter = page->currentPage;
    });
    EXPECT_EQ(pageBefore, 1);
    EXPECT_EQ(pageAfter, reload ? 0 : 1);
  }
}

// A new model made in the menu: a helicopter gets the set-up wizard; another model without a
// receiver is asked "Pair the receiver(s) now?", and Yes opens the trainer form.
TEST_F(MainScreenChecksTest, ANewModelFromTheMenuIsPairedOrSetUp) {
  struct Case {
    const char* name;
    int32_t type;
    uint32_t receiver;
    uint32_t answer;  // key answering the question
    int wizards, questions, trainers;
  };
  const Case cases[] = {{"helicopter", MODEL_HELI, 0, 0, 1, 0, 0},
                        {"aeroplane, Yes", MODEL_AERO, 0, BTN_F5, 0, 1, 1},
                        {"aeroplane, No", MODEL_AERO, 0, BTN_F1, 0, 1, 0},
                        {"paired aeroplane", MODEL_AERO, 0x1234, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    countOpenings(LF_HELI_WIZARD);
    countOpenings(LF_TRAINER);
    modelShowing({});
    static Case current;
    current = c;
    menuAction = [](Model* m) {
      m->originFlags |= Model::OF_ACTIVATED_NEW;
      m->modelType = current.type;
      m->receiverId1 = current.receiver;
    };
    int questions = 0;
    TopFormWatch<Form> watch;
    FormMainPage* page = nullptr;
    run(40, [&](unsigned t, FormMainPage* p) {
      page = p;
      Form* top = fm->topForm();
      if (watch.changed(top, fm->formCount()) && dynamic_cast<FormYesNo*>(top)) ++questions;
      press(t, 3, BTN_MENU);
      if (c.answer) press(t, 15, c.answer);
    });
    EXPECT_EQ(openedForms[LF_HELI_WIZARD].count, c.wizards);
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(openedForms[LF_TRAINER].count, c.trainers);
    EXPECT_EQ(config.getModel()->originFlags & Model::OF_ACTIVATED_NEW, 0);
  }
}

// A language chosen in the menu rebuilds the quick menu in it.
TEST_F(MainScreenChecksTest, TheQuickMenuFollowsALanguageChosenInTheMenu) {
  testhost::writeFile("Lang/en/lang.jsn", "[{\"id\":1,\"text\":\"English\"}]");
  // The file counts its ids from 1: message 619 is the entry 620.
  testhost::writeFile("Lang/de/lang.jsn", "[{\"id\":1,\"text\":\"Deutsch\"},{\"id\":620,\"text\":\"Farbprofil\"}]");
  config.setLanguage(String("en"));
  modelShowing({});
  menuAction = [](Model*) { config.setLanguage(String("de")); };
  std::string before, after;
  auto firstLabel = [](FormMainPage* page) {
    Label* label = dynamic_cast<Label*>(page->content->getComponent(0)->getComponent(0));
    return label && label->label.data ? std::string(label->label.data) : std::string();
  };
  run(20, [&](unsigned t, FormMainPage* page) {
    if (t == 2) before = firstLabel(page);
    press(t, 3, BTN_MENU);
    if (t == 15) after = firstLabel(page);
  });
  EXPECT_EQ(before, "Color profile");
  EXPECT_EQ(after, "Farbprofil");
}

// With the settings' debug flag the quick menu starts with the "Debug form" link, which opens the
// diagnostics; without it the menu starts with the colour profile.
TEST_F(MainScreenChecksTest, TheDebugFlagAddsTheDiagnosticsLink) {
  static int diagnostics;
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    diagnostics = 0;
    registerLaterForm(LF_DEBUG_CONFIG, [](int) -> Form* {
      ++diagnostics;
      return nullptr;
    });
    config.debug = debug ? 1 : 0;
    modelShowing({});
    std::string first;
    run(30, [&](unsigned t, FormMainPage* page) {
      if (t == 2) {
        Link* link = dynamic_cast<Link*>(page->content->getComponent(0));
        first = link && link->label.data ? link->label.data : "";
      }
      press(t, 4, BTN_F1);     // the quick menu, focus on its first row
      press(t, 10, BTN_ENTER);
      press(t, 20, BTN_ESC);
    });
    EXPECT_EQ(first, debug ? "Debug form" : "");
    EXPECT_EQ(diagnostics, debug ? 1 : 0);
  }
  config.debug = 0;
}

// A sensor window changes its value only at a refresh, about every 15 ticks: a new value
// right after one is not shown for ten ticks, and is by twenty.
TEST_F(MainScreenChecksTest, SensorValuesChangeOnlyAtARefresh) {
  Model* m = modelShowing({TimerTelemList(2, 4242, 1)});
  Telemetry volts(4242, 1);
  strcpy(volts.label, "Volt");
  strcpy(volts.unit, "V");
  volts.decimals = 2;
  volts.value = 1234;
  volts.age = 0;
  ASSERT_TRUE(appendItem(m->sensors, volts));
  m->getDisplayedItem(0, 0)->param = 1;
  auto value = [] { return areaSum(kSlot0X, kContentTop + 20, 152, 25); };
  uint32_t old = 0;
  std::vector<uint32_t> after;
  unsigned changedAt = 0;
  run(120, [&](unsigned t, FormMainPage* page) {
    m->stateWord = 4;
    Telemetry* live = m->getTelemetryByIdPtr(4242, 1, nullptr);
    live->age = 0;
    if (t == 40) old = value();
    // Just after a refresh pass: the counter has restarted.
    if (t > 40 && !changedAt && page->refreshCounter == 1) {
      live->value = 4321;
      changedAt = t;
    }
    if (changedAt && t > changedAt && t <= changedAt + 20) after.push_back(value());
  });
  ASSERT_GT(changedAt, 0u);
  ASSERT_EQ(after.size(), 20u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(after[i], old) << "shown " << i + 1 << " ticks after the change";
  EXPECT_NE(after[19], old) << "not shown after 20 ticks";
}

// The 900 MHz window: levels of its two antennas and, in a big window, the receiver's voltage
// while it answers; without signal dashes and no voltage.
TEST_F(MainScreenChecksTest, The900MHzWindowShowsItsReceiver) {
  struct Drawn {
    uint32_t levels, voltage;
  };
  auto draw = [&](bool signal, uint8_t rawA, uint16_t volts) {
    modelShowing({TimerTelemList(3, 13, 0, true)});
    run(20, [&](unsigned, FormMainPage*) {
      config.getModel()->stateWord = 4;
      packetTimeout900 = signal ? 0 : kPacketSilentMs;
      txAntenna900a = rawA;
      txAntenna900b = 90;
      rxVoltage900 = volts;
    });
    // Below the status line's banner: the lower half of the level row, then the voltage.
    return Drawn{areaSum(kSlot0X, kContentTop + 44, 90, 13), areaSum(kSlot0X + 60, kContentTop + 58, 90, 16)};
  };
  const Drawn level2 = draw(true, 4, 512), level6 = draw(true, 20, 512), otherVoltage = draw(true, 20, 498);
  const Drawn none2 = draw(false, 4, 512), none6 = draw(false, 20, 498);
  EXPECT_NE(level2.levels, level6.levels) << "the level is not the antenna's";
  EXPECT_EQ(none2.levels, none6.levels) << "a level without signal";
  EXPECT_NE(level6.levels, none6.levels);
  EXPECT_NE(level6.voltage, otherVoltage.voltage) << "the voltage is not the receiver's";
  EXPECT_EQ(none2.voltage, none6.voltage) << "a voltage without signal";
}

// A device-value window: the device, pin and label as its title and the slot's value while
// the model runs; a window naming no slot has its frame and title bar only.
TEST_F(MainScreenChecksTest, ADeviceValueWindowShowsItsSlot) {
  Model* m = config.getModel();
  IQSParam* slot = m->getIQSTelemetryParam(2);
  ASSERT_NE(slot, nullptr);
  slot->deviceId = 0x5151;
  slot->param = 3;
  strcpy(slot->label, "Temp");
  strcpy(slot->unit, "C");
  slot->sizeState = 0x12;
  const int16_t raw = 215;
  memcpy(slot->value, &raw, 2);
  slot->decimals = 1;
  slot->minimum = 100;
  slot->maximum = 300;
  auto draw = [&](uint8_t parameter, int32_t state, uint32_t* title) {
    TimerTelemList item(3, 14, 0, true);
    modelShowing({item});
    config.getModel()->getDisplayedItem(0, 0)->param = parameter;
    run(20, [&](unsigned, FormMainPage*) {
      config.getModel()->stateWord = state;
      config.getModel()->getIQSTelemetryParam(2)->age = 0;
    });
    if (title) *title = areaSum(kSlot0X, kContentTop + 6, 152, 15);
    return areaSum(kSlot0X, kContentTop + 25, 152, 60);
  };
  uint32_t titleShown = 0, titleMissing = 0, titleStopped = 0;
  const uint32_t running = draw(3, 4, &titleShown);
  const uint32_t stopped = draw(3, 1, &titleStopped);
  const uint32_t missing = draw(5, 4, &titleMissing);
  EXPECT_NE(running, stopped) << "the value is not shown while the model runs";
  EXPECT_EQ(titleShown, titleStopped);
  EXPECT_NE(titleShown, titleMissing) << "no title for the slot";
  EXPECT_NE(stopped, missing) << "a stopped model shows no dash and range";
  slot->sizeState = 0x12;
  memcpy(slot->value, &raw, 2);
  const int16_t other = 216;
  memcpy(m->getIQSTelemetryParam(2)->value, &other, 2);
  EXPECT_NE(draw(3, 4, nullptr), running) << "the value is not the slot's";
}

// A Lua window draws its application's content below its title bar; one of size 4 takes the
// whole page and hides the model box; without a record it shows "...".
TEST_F(MainScreenChecksTest, ALuaWindowDrawsTheApplicationsContent) {
  static int luaSize;
  static int printedWidth, printedHeight;
  mainPageHooks().luaWindowSize = [](uint32_t app, uint8_t window) { return app == 77 && window == 1 ? luaSize : -1; };
  mainPageHooks().luaWindowTitle = [](uint32_t app, uint8_t window) -> const char* {
    return app == 77 && window == 1 ? "App" : nullptr;
  };
  mainPageHooks().luaPrintWindow = [](uint32_t, uint8_t, DisplayAdapter* area) {
    printedWidth = area->width;
    printedHeight = area->height;
    Form::setColor(area, 4);
    area->filledRectangle(0, 0, 4, 4);
  };
  struct Case {
    int size;
    int x, y;          // where the application's area starts on the content area
    int width, height;
    bool modelBox;
  };
  const Case cases[] = {{1, kSlot0X + 1, 21, 151, 24, true}, {2, kSlot0X + 1, 21, 151, 69, true},
                        {3, 1, 21, 319, 159, true}, {4, 1, 21, 319, 159, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    luaSize = c.size;
    printedWidth = printedHeight = 0;
    TimerTelemList item(4, 77, 1);
    modelShowing({item});
    config.getModel()->getDisplayedItem(0, 0)->param = 1;
    uint32_t corner = 0, boxFrame = 0;
    run(10, [&](unsigned t, FormMainPage*) {
      if (t == 8) {
        corner = at(c.x, c.y);
        boxFrame = at(5, 150);
      }
    });
    EXPECT_EQ(corner, role(4));
    EXPECT_EQ(printedWidth, c.width);
    EXPECT_EQ(printedHeight, c.height);
    EXPECT_EQ(boxFrame == role(2), c.modelBox);
  }
  // An application without that window: "..." in the window, nothing printed.
  TimerTelemList unknown(4, 78, 1);
  modelShowing({unknown});
  printedWidth = 0;
  int dots = 0;
  run(10, [&](unsigned t, FormMainPage*) {
    if (t == 8) dots = testhost::screen::countNot(kSlot0X + 8, kContentTop + 20, 30, 14, testhost::screen::pixel(kSlot0X + 50, kContentTop + 30));
  });
  EXPECT_EQ(printedWidth, 0);
  EXPECT_GT(dots, 0);
}

// The boot creates the application state, so the transmitter logs with no application at all:
// F4 starts the timers and a log named by the host's clock opens with its header; F4 again
// closes it.
TEST_F(MainScreenChecksTest, TheTransmitterLogsWhileItsTimersRun) {
  testhost::setClock(1710493503000ull);  // 2024-03-15 09:05:03
  testhost::writeFile("Config.jsn", "{\"version\":\"5.08\",\"model-File\":\"aero.jsn\"}");
  testhost::writeFile("Model/aero.jsn", modelFile("aero.jsn"));
  boot();
  ASSERT_TRUE(Lua::isActive());
  // This model logs while its timers run ("Log-Mode" 0).
  config.getModel()->receiverStatus &= uint8_t(~Model::RS_LOG_MODE);
  const char* path = "Log/20240315/09-05-03.log";
  bool openBefore = true, openWhileRunning = false;
  run(60, [&](unsigned t, FormMainPage*) {
    config.getModel()->stateWord = 4;  // past the start-up position check
    if (t == 3) openBefore = config.getModel()->telemetryLog != nullptr;
    press(t, 5, BTN_F4);
    if (t == 30) openWhileRunning = config.getModel()->telemetryLog != nullptr;
    press(t, 40, BTN_F4);
  });
  EXPECT_FALSE(openBefore);
  EXPECT_TRUE(openWhileRunning);
  EXPECT_EQ(config.getModel()->telemetryLog, nullptr);
  const std::string header = "# Extra 330 SC\n000000000;1234557890;0;Tx; \n";
  EXPECT_EQ(testhost::readFile(path).substr(0, header.size()), header);
}
