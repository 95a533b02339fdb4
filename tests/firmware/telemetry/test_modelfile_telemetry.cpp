// The model file's telemetry, alarm, voice and sound sections: written and read back byte for
// byte, and the rules of reading them.
#include "../model/modelfile_test.h"

namespace {

// Assigns logic switch n, keeping the item's own construction flags.
void setLogic(SwitchItem& s, int n) { s.setSpecialFunc(int8_t(SwitchItem::SOURCE_LOGIC_FIRST + n), 4000, 0); }

// A file with one flight mode and the given sections.
std::string fileWith(const std::string& sections) {
  // The sections follow the comma unchanged, so the argument must hold at least one complete
  // "key":value pair, without outer braces. The one mode is there because display items name a
  // mode by index: index 0 is this entry, whatever its ID says.
  return "{\"Modes\":{\"Type\":\"Flight-Modes\",\"Data\":[{\"Type\":\"Fl-Mode\",\"ID\":1}]}," + sections + "}";
}

}  // namespace

// Fixture for both directions of the file code. The round-trip and key-order tests start from
// fill() and save, while the rest load small handwritten texts through fileWith() and look at the
// fields of m. A section added to fill() also needs its comparison in expectSameSections(), or a
// lost value shows up only where the saved bytes differ.
class TelemetrySections : public ModelFileTest {
protected:
  // A model with every section of this file filled with values other than the defaults.
  void fill(Model& model) {
    model.name.assign("Sections");
    model.stateWord = 1;
    // The modes must exist before display items are appended to flightModes[0] and [1] below.
    addModes(model, 2);
    Telemetry a(0x0005A401, 1);
    strcpy(a.label, "Climb");
    strcpy(a.unit, "m/s");
    a.flags = Telemetry::SAVING | Telemetry::REP;
    a.prio = 2;
    a.decimals = 2;
    a.unitIndex = 3;
    a.dataType = 1;
    // This id has its top bit set, so it only survives if it is written and read as an unsigned
    // 32-bit number. It is also the larger id only when compared unsigned: loading sorts the
    // sensors, and the comparison goes by index, so they are appended here in sorted order.
    Telemetry b(0xF0000001u, 0);
    // The literal is split before the last letter because e is a hex digit and would otherwise be
    // taken into the \x9F escape.
    strcpy(b.label, "Gr\xC3\xBC\xC3\x9F" "e");
    // SAVING is left out on purpose of the round trip: a new record has it set, so a cleared flag
    // must be stored and read back rather than left at its default.
    b.flags = Telemetry::TRIG;
    appendItem(model.sensors, a);
    appendItem(model.sensors, b);

    appendItem(model.flightModes[0].displayedItems, TimerTelemList(DISPLAYED_SENSOR, 0x0005A401, 1, true));
    // An id of -1 checks that display items, unlike sensors, keep a negative id.
    appendItem(model.flightModes[1].displayedItems, TimerTelemList(DISPLAYED_TIMER, -1, 0, false));
    appendItem(model.flightModes[1].displayedItems, TimerTelemList(DISPLAYED_LUA, 7, 3, false));

    VoiceTelemetry v;
    v.id = 14;
    v.param = 3;
    v.kindFlags = 0 | VoiceTelemetry::ANNOUNCED;
    // Each setLogic() call in this function uses a different number, so two switches exchanged in
    // writing or reading cannot compare equal.
    setLogic(v.voiceSwitch, 4);
    appendItem(model.voiceTelemetry, v);
    // The second entry gets no switch, so the unassigned state makes the round trip as well.
    VoiceTelemetry w;
    w.id = 0x0005A401;
    w.param = 2;
    w.kindFlags = 2 | VoiceTelemetry::ANNOUNCED;
    appendItem(model.voiceTelemetry, w);

    // A new model already holds the receiver voltage alarm at index 0. It is changed in place, and
    // the alarm appended below becomes index 1.
    AlarmSound& rx = model.alarms.data[0];
    rx.flagsB |= 0x01;
    rx.value = 480;
    rx.decimals = 2;
    AlarmSound alarm;
    alarm.sensorId = 0x0005A401;
    alarm.sensorParam = 2;
    setLogic(alarm.alarmSwitch, 1);
    strcpy(alarm.file, "Alt.wav");
    // Bits 0-2 hold the sound type and bits 3-4 the repeat value, both 2 here; with the two single
    // flags the byte is 2 + 16 + 32 + 128 = 178. Bit 0x40 stays clear and is left out of the
    // comparison too.
    alarm.flagsA = uint8_t(2 | (2 << 3) | 0x20 | 0x80);
    alarm.flagsB = uint8_t(0x01 | 0x02 | 0x08);
    alarm.vibration = 6;
    alarm.value = -125;
    alarm.decimals = 1;
    appendItem(model.alarms, alarm);

    EventSound e;
    setLogic(e.eventSwitch, 7);
    strcpy(e.file, "Gear.wav");
    e.delay = 35;
    e.repeat = 1;
    appendItem(model.eventSounds, e);

    // The sounds of controls are a fixed array in which position is the identity. Filling entry 2
    // and leaving 0 and 1 at their defaults shows that unused entries keep their place in the
    // file.
    SoundOfControl& c = model.soundOfControls[2];
    c.control.setProportionalFunc(3, 4);
    c.mode = SoundOfControl::MODE_VOICE;
    strcpy(c.file, "Flap.wav");

    model.vario.mode = 2;
    setLogic(model.vario.sw, 9);
    // The sensor, dead zone and decimals differ per setting so that a mix-up of indexes is
    // noticed: setting 2 gets sensor 1002, param 3, dead zone 7 and -7, and 2 decimals. Only
    // setting 1 is disabled.
    for (int i = 0; i < 3; ++i) {
      VarioSettings& s = model.vario.settings[i];
      s.sensorId = uint32_t(1000 + i);
      s.sensorParam = uint8_t(i + 1);
      s.deadZonePos = 5 + i;
      s.deadZoneNeg = -5 - i;
      s.minimum = -100;
      s.center = 1;
      s.maximum = 200;
      s.decimals = uint8_t(i);
      s.enabled = i != 1;
    }

    VoiceConfig& vc = model.voiceConfig;
    vc.timerId = 3;
    setLogic(vc.timerSwitch, 10);
    vc.timerPrevious = 1;
    vc.timeout = 45;
    setLogic(vc.repeatSwitch, 11);
    setLogic(vc.triggerSwitch, 12);
    // The first byte packs the repeat and trigger flags of all three sources, with the U-Rx
    // priority in bits 2-3. The second byte holds the A1 priority in bits 0-1 and the A2 priority
    // in bits 2-3, so 1 and 2 give 1 + 8 = 9.
    vc.receiverItems[0] = uint8_t(VoiceConfig::URX_REPEAT | (3 << 2) | VoiceConfig::A1_TRIGGER | VoiceConfig::A2_REPEAT);
    vc.receiverItems[1] = uint8_t(1 | (2 << 2));

    model.audioPlayer.path.assign("/Audio/Music");
    setLogic(model.audioPlayer.nextSwitch, 13);
    setLogic(model.audioPlayer.prevSwitch, 14);
    model.audioPlayer.mode = AudioPlayerSetting::CONTINUOUS;
    setLogic(model.voiceRecognition.voiceSwitch, 15);
    model.voiceRecognition.mode = 2;
    // 70000 does not fit in 16 bits, so a narrower type anywhere on the way would change it.
    model.voiceRecognition.active = 70000;
  }

  // Lists are compared by index, and each count is asserted first so that no loop runs past the
  // shorter list. A failed ASSERT leaves only this function; the calling test goes on with its
  // next statement.
  static void expectSameSections(Model& a, Model& b) {
    ASSERT_EQ(a.sensors.count, b.sensors.count);
    for (int i = 0; i < a.sensors.count; ++i) {
      const Telemetry& x = a.sensors.data[i];
      const Telemetry& y = b.sensors.data[i];
      EXPECT_EQ(x.id, y.id);
      EXPECT_EQ(x.param, y.param);
      // Only bits 0x01, 0x08 and 0x10 take part; a difference in another flag bit is not reported
      // here.
      EXPECT_EQ(x.flags & 0x19, y.flags & 0x19);
      EXPECT_EQ(x.prio, y.prio);
      EXPECT_STREQ(x.label, y.label);
      EXPECT_STREQ(x.unit, y.unit);
      EXPECT_EQ(x.decimals, y.decimals);
      EXPECT_EQ(x.unitIndex, y.unitIndex);
      EXPECT_EQ(x.dataType, y.dataType);
    }
    ASSERT_EQ(a.flightModeCount, b.flightModeCount);
    for (int k = 0; k < a.flightModeCount; ++k) {
      ASSERT_EQ(a.flightModes[k].displayedItems.count, b.flightModes[k].displayedItems.count);
      for (int i = 0; i < a.flightModes[k].displayedItems.count; ++i)
        EXPECT_TRUE(a.flightModes[k].displayedItems.data[i] == b.flightModes[k].displayedItems.data[i]);
    }
    ASSERT_EQ(a.voiceTelemetry.count, b.voiceTelemetry.count);
    for (int i = 0; i < a.voiceTelemetry.count; ++i) {
      EXPECT_EQ(a.voiceTelemetry.data[i].id, b.voiceTelemetry.data[i].id);
      EXPECT_EQ(a.voiceTelemetry.data[i].param, b.voiceTelemetry.data[i].param);
      EXPECT_EQ(a.voiceTelemetry.data[i].kindFlags, b.voiceTelemetry.data[i].kindFlags);
      expectSameSwitch(a.voiceTelemetry.data[i].voiceSwitch, b.voiceTelemetry.data[i].voiceSwitch, "voice");
    }
    ASSERT_EQ(a.alarms.count, b.alarms.count);
    for (int i = 0; i < a.alarms.count; ++i) {
      const AlarmSound& x = a.alarms.data[i];
      const AlarmSound& y = b.alarms.data[i];
      EXPECT_EQ(x.sensorId, y.sensorId);
      EXPECT_EQ(x.sensorParam, y.sensorParam);
      expectSameSwitch(x.alarmSwitch, y.alarmSwitch, "alarm");
      EXPECT_STREQ(x.file, y.file);
      EXPECT_EQ(x.flagsA & 0xBF, y.flagsA & 0xBF);
      // The mask 0x0B covers exactly the three bits that fill() sets in the second alarm; the
      // other bits may differ after loading.
      EXPECT_EQ(x.flagsB & 0x0B, y.flagsB & 0x0B);
      EXPECT_EQ(x.vibration, y.vibration);
      EXPECT_EQ(x.value, y.value);
      EXPECT_EQ(x.decimals, y.decimals);
    }
    ASSERT_EQ(a.eventSounds.count, b.eventSounds.count);
    for (int i = 0; i < a.eventSounds.count; ++i) {
      expectSameSwitch(a.eventSounds.data[i].eventSwitch, b.eventSounds.data[i].eventSwitch, "event");
      EXPECT_STREQ(a.eventSounds.data[i].file, b.eventSounds.data[i].file);
      EXPECT_EQ(a.eventSounds.data[i].delay, b.eventSounds.data[i].delay);
      EXPECT_EQ(a.eventSounds.data[i].repeat, b.eventSounds.data[i].repeat);
    }
    // There is no count to compare, as the array has a fixed size; untouched entries must match as
    // well.
    for (int i = 0; i < Model::kSoundOfControls; ++i) {
      expectSameSwitch(a.soundOfControls[i].control, b.soundOfControls[i].control, "control");
      EXPECT_EQ(a.soundOfControls[i].mode, b.soundOfControls[i].mode);
      EXPECT_STREQ(a.soundOfControls[i].file, b.soundOfControls[i].file);
    }
    EXPECT_EQ(a.vario.mode, b.vario.mode);
    expectSameSwitch(a.vario.sw, b.vario.sw, "vario");
    for (int i = 0; i < 3; ++i) {
      const VarioSettings& x = a.vario.settings[i];
      const VarioSettings& y = b.vario.settings[i];
      EXPECT_EQ(x.sensorId, y.sensorId);
      EXPECT_EQ(x.sensorParam, y.sensorParam);
      EXPECT_EQ(x.deadZonePos, y.deadZonePos);
      EXPECT_EQ(x.deadZoneNeg, y.deadZoneNeg);
      EXPECT_EQ(x.minimum, y.minimum);
      EXPECT_EQ(x.center, y.center);
      EXPECT_EQ(x.maximum, y.maximum);
      EXPECT_EQ(x.decimals, y.decimals);
      EXPECT_EQ(x.enabled, y.enabled);
    }
    const VoiceConfig& x = a.voiceConfig;
    const VoiceConfig& y = b.voiceConfig;
    EXPECT_EQ(x.timerId, y.timerId);
    expectSameSwitch(x.timerSwitch, y.timerSwitch, "timer");
    EXPECT_EQ(x.timerPrevious, y.timerPrevious);
    EXPECT_EQ(x.timeout, y.timeout);
    expectSameSwitch(x.repeatSwitch, y.repeatSwitch, "repeat");
    expectSameSwitch(x.triggerSwitch, y.triggerSwitch, "trigger");
    EXPECT_EQ(x.receiverItems[0], y.receiverItems[0]);
    EXPECT_EQ(x.receiverItems[1], y.receiverItems[1]);
    EXPECT_EQ(text(a.audioPlayer.path), text(b.audioPlayer.path));
    expectSameSwitch(a.audioPlayer.nextSwitch, b.audioPlayer.nextSwitch, "next");
    expectSameSwitch(a.audioPlayer.prevSwitch, b.audioPlayer.prevSwitch, "prev");
    // Only the lowest bit of the player mode is expected to survive the file.
    EXPECT_EQ(a.audioPlayer.mode & 1, b.audioPlayer.mode & 1);
    expectSameSwitch(a.voiceRecognition.voiceSwitch, b.voiceRecognition.voiceSwitch, "ptt");
    EXPECT_EQ(a.voiceRecognition.mode, b.voiceRecognition.mode);
    EXPECT_EQ(a.voiceRecognition.active, b.voiceRecognition.active);
  }

  // The first sensor of the model after loading the text.
  const Telemetry& onlySensor() {
    // EXPECT is used because ASSERT needs a function returning void. Call this again after each
    // loadText() instead of keeping the reference, which points into the list that a load fills.
    EXPECT_EQ(m->sensors.count, 1);
    return m->sensors.data[0];
  }
};

TEST_F(TelemetrySections, EverySectionIsReadBackAndWrittenAgainByteForByte) {
  fill(*m);
  const std::string first = saveText(*m);
  Model again;
  // The second model starts as new, so whatever matches afterwards came from the text or from the
  // defaults. A failed load ends the test here, since comparing a half-read model would tell
  // nothing.
  ASSERT_EQ(loadText(again, first, m->fileName), 0);
  expectSameSections(*m, again);
  expectSameModel(*m, again);
  // Saving again also catches differences in bits that the field comparison masks out, provided
  // they reach the file.
  expectSameBytes(first, saveText(again));
}

TEST_F(TelemetrySections, KeysAreWrittenInTheirOrder) {
  fill(*m);
  const std::string t = saveText(*m);
  // Collects the keys of the first object that begins with start, up to the next end. It suits
  // flat objects only: a nested closing brace would end the range early, and escaped quotes are
  // not understood. If start is not found, the list stays empty and the comparison fails too.
  const auto keysOf = [&t](const std::string& start, const std::string& end) {
    const size_t from = t.find(start);
    const size_t to = t.find(end, from);
    EXPECT_NE(from, std::string::npos) << start;
    std::vector<std::string> keys;
    for (size_t i = t.find('"', from); i != std::string::npos && i < to; i = t.find('"', i + 1)) {
      const size_t close = t.find('"', i + 1);
      // A quoted string followed directly by a colon is a key; any other is a value and is passed
      // over. This relies on the file being written without spaces.
      if (t[close + 1] == ':') keys.push_back(t.substr(i + 1, close - i - 1));
      // Continuing from the closing quote makes the next search find an opening one; otherwise the
      // text between two strings would be taken for a string.
      i = close;
    }
    return keys;
  };
  EXPECT_EQ(keysOf("{\"Type\":\"Telem-Dx\"", "}"),
            (std::vector<std::string>{"Type", "ID", "Param", "Saving", "Rep", "Trig", "Prio", "Decimal", "Label",
                                      "Unit", "UnitIDX", "DataType"}));
  EXPECT_EQ(keysOf("{\"Type\":\"Alarm\"", "}"),
            (std::vector<std::string>{"Type", "Active", "Switch", "Var-Greater", "Decimals", "File", "Sensor-ID",
                                      "Sensor-Param", "SType", "Repeat", "Voice", "Thro-Idle", "Value", "Vibr",
                                      "Prefl"}));
  EXPECT_EQ(keysOf("{\"Type\":\"Voice\"", "}"),
            (std::vector<std::string>{"Type", "Timer-ID", "TimerSw", "Timer-Prev", "Timeout", "RepeatSw", "TrigSw",
                                      "U-Rx", "A1", "A2"}));
  EXPECT_EQ(keysOf("{\"Type\":\"Telemetry\"", "}"),
            (std::vector<std::string>{"Type", "Flight-Mode", "Item-Type", "ID", "Param", "DblSize"}));
  // Each array is repeat, trigger, priority. From the two bytes set in fill(), U-Rx has repeat and
  // priority 3, A1 has trigger and priority 1, and A2 has repeat and priority 2.
  EXPECT_NE(t.find("\"U-Rx\":[1,0,3],\"A1\":[0,1,1],\"A2\":[1,0,2]"), std::string::npos);
  EXPECT_NE(t.find("\"Data\":[[\"0,0,0,1,1,4000,-1,0\",0,\"\",\"\"]"), std::string::npos) << "CtrlSound";
}

TEST_F(TelemetrySections, APlainObjectWithAUnitIndexIsASensor) {
  // Neither the section nor the object carries a Type, and the surrounding names are arbitrary:
  // the UnitIDX key alone marks the object as a sensor, at this depth too.
  ASSERT_EQ(loadText(fileWith("\"Odd\":{\"Stuff\":[{\"UnitIDX\":3,\"ID\":5,\"Param\":1}]}")), 0);
  const Telemetry& t = onlySensor();
  EXPECT_EQ(t.id, 5u);
  EXPECT_EQ(t.param, 1);
  EXPECT_EQ(t.unitIndex, 3);
  EXPECT_EQ(t.flags, Telemetry::SAVING) << "other fields as in a new record";
}

TEST_F(TelemetrySections, SensorsAreSortedAfterLoading) {
  // The order is by id, then by param: (7,2), (5,1), (7,1) becomes (5,1), (7,1), (7,2). The third
  // entry also shows that the type name is matched without regard to case.
  ASSERT_EQ(loadText(fileWith("\"S\":{\"Type\":\"Telem-Detect\",\"Data\":["
                              "{\"Type\":\"Telem-Dx\",\"ID\":7,\"Param\":2},"
                              "{\"Type\":\"Telem-Dx\",\"ID\":5,\"Param\":1},"
                              "{\"Type\":\"telem-dx\",\"ID\":7,\"Param\":1}]}")),
            0);
  ASSERT_EQ(m->sensors.count, 3);
  EXPECT_EQ(m->sensors.data[0].id, 5u);
  EXPECT_EQ(m->sensors.data[1].param, 1);
  EXPECT_EQ(m->sensors.data[2].param, 2);
}

TEST_F(TelemetrySections, LongLabelsAndUnitsAreCutAtCharacterBoundaries) {
  const std::string label50(50, 'L');
  ASSERT_EQ(loadText(fileWith("\"S\":{\"Type\":\"Telem-Dx\",\"ID\":9,\"Param\":1,\"Label\":\"" + label50 +
                              "\",\"Unit\":\"abcdef\",\"Decimal\":2}")),
            0);
  // A label keeps at most 44 bytes and a unit at most 4; longer text is shortened and the load
  // still succeeds.
  EXPECT_EQ(std::string(onlySensor().label), std::string(44, 'L'));
  EXPECT_STREQ(onlySensor().unit, "abcd");
  EXPECT_EQ(onlySensor().decimals, 2) << "nothing after them changes";

  // 43 bytes and a two-byte character: the character is not split.
  const std::string label = std::string(43, 'x') + "\xC3\xA9";
  ASSERT_EQ(loadText(fileWith("\"S\":{\"Type\":\"Telem-Dx\",\"ID\":9,\"Param\":1,\"Label\":\"" + label +
                              "\",\"Unit\":\"m\xC2\xB3\xC2\xB3\"}")),
            0);
  EXPECT_EQ(std::string(onlySensor().label), std::string(43, 'x'));
  // The unit is 1 + 2 + 2 = 5 bytes long. Cutting at 4 would halve the second two-byte character,
  // so 3 bytes remain.
  EXPECT_STREQ(onlySensor().unit, "m\xC2\xB3");
}

TEST_F(TelemetrySections, IncompleteEntriesStopTheLoad) {
  // A sensor needs both ID and Param, a spoken value needs its Param, and a control sound row
  // needs at least three elements with a file name of at most 14 bytes.
  const char* const bad[] = {
      "\"S\":{\"Type\":\"Telem-Dx\",\"ID\":9}",
      "\"S\":{\"Type\":\"Telem-Dx\",\"Param\":1}",
      "\"S\":{\"Type\":\"Telem-Voice\",\"Data\":[{\"ID\":1}]}",
      "\"S\":{\"Type\":\"Telemetry\",\"Item-Type\":2}",
      "\"S\":{\"Type\":\"Telemetry\",\"Flight-Mode\":-1}",
      "\"S\":{\"Type\":\"CtrlSound\",\"Data\":[[\"0,0,0,1,1,4000,-1,0\",1]]}",
      "\"S\":{\"Type\":\"CtrlSound\",\"Data\":[[\"0,0,0,1,1,4000,-1,0\",1,\"fifteen-bytes.w\"]]}",
  };
  for (const char* sections : bad) {
    SCOPED_TRACE(sections);
    EXPECT_EQ(loadText(fileWith(sections)), 21);
  }
  // The longest name that fits, 14 bytes. Only control sounds refuse a longer one: alarms and
  // event sounds drop the name and load on, as later tests show.
  EXPECT_EQ(loadText(fileWith("\"S\":{\"Type\":\"CtrlSound\",\"Data\":[[\"0,0,0,1,1,4000,-1,0\",1,\"fourteen-bytes\"]]}")), 0);
  EXPECT_STREQ(m->soundOfControls[0].file, "fourteen-bytes");
}

TEST_F(TelemetrySections, AnItemOfAFlightModeNotLoadedIsIgnored) {
  // A mode index beyond the loaded modes only drops the item, whereas the entry with index -1 in
  // the test above stops the load.
  ASSERT_EQ(loadText(fileWith("\"D\":[{\"Type\":\"Telemetry\",\"Flight-Mode\":4,\"Item-Type\":2,\"ID\":5},"
                              "{\"Type\":\"Telemetry\",\"Flight-Mode\":0,\"Item-Type\":9,\"ID\":5,\"DblSize\":1}]")),
            0);
  ASSERT_EQ(m->flightModeCount, 1);
  ASSERT_EQ(m->flightModes[0].displayedItems.count, 1);
  EXPECT_EQ(m->flightModes[0].displayedItems.data[0].kind(), 4) << "kinds are clamped to 0..4";
  EXPECT_TRUE(m->flightModes[0].displayedItems.data[0].doubleSize());
}

TEST_F(TelemetrySections, TooManyItemsOrAlarmsStopTheLoad) {
  std::string items;
  // The loop runs to the limit inclusive and so makes one item too many.
  for (int i = 0; i <= FlightMode::kMaxDisplayedItems; ++i)
    items += std::string(i ? "," : "") + "{\"Type\":\"Telemetry\",\"Flight-Mode\":0,\"ID\":" + std::to_string(i) + "}";
  EXPECT_EQ(loadText(fileWith("\"D\":[" + items + "]")), 21);
  std::string alarms;
  for (int i = 0; i <= Model::kMaxAlarms; ++i) alarms += std::string(i ? "," : "") + "{\"Type\":\"Alarm\"}";
  EXPECT_EQ(loadText(fileWith("\"A\":{\"Type\":\"Alarms\",\"Data\":[" + alarms + "]}")), 21);
}

TEST_F(TelemetrySections, AlarmKeysOutsideTheirRange) {
  ASSERT_EQ(loadText(fileWith("\"A\":{\"Type\":\"Alarms\",\"Data\":["
                              "{\"Type\":\"Alarm\",\"Sensor-ID\":0,\"Sensor-Param\":1,\"Value\":430,\"Decimals\":2},"
                              "{\"Type\":\"Alarm\",\"SType\":7,\"Repeat\":5,\"Decimals\":12,\"File\":\"longer-than-14.wav\","
                              "\"Sensor-ID\":500,\"Sensor-Param\":300},"
                              "{\"Type\":\"Alarm\",\"SType\":3,\"Repeat\":-1}]}")),
            0);
  ASSERT_EQ(m->alarms.count, 3) << "the first is the receiver voltage alarm: nothing is added";
  const AlarmSound& a = m->alarms.data[1];
  // A type of 7 would fit the three bits but is read as 2, although 3 is accepted in the third
  // alarm. So an unknown type is not simply clamped to the highest accepted one.
  EXPECT_EQ(a.flagsA & 0x07, 2);
  EXPECT_EQ((a.flagsA >> 3) & 0x03, 2);
  // Numbers out of range are pulled to the nearest limit: decimals 12 to 10, sensor param 300 to
  // 255, repeat -1 to 0.
  EXPECT_EQ(a.decimals, 10);
  EXPECT_STREQ(a.file, "");
  EXPECT_EQ(a.sensorParam, 255);
  EXPECT_EQ(m->alarms.data[2].flagsA & 0x07, 3);
  EXPECT_EQ((m->alarms.data[2].flagsA >> 3) & 0x03, 0);
}

TEST_F(TelemetrySections, ADefaultReceiverAlarmFollowsAFirstAlarmOfAnotherSensor) {
  // Loading appends the receiver alarm, with its default value of 450, when the file starts with
  // another sensor's alarm. After a load it can therefore be at index 1, so code must not rely on
  // index 0.
  ASSERT_EQ(loadText(fileWith("\"A\":{\"Type\":\"Alarms\",\"Data\":[{\"Type\":\"Alarm\",\"Sensor-ID\":500,\"Active\":1}]}")), 0);
  ASSERT_EQ(m->alarms.count, 2);
  EXPECT_EQ(m->alarms.data[1].sensorParam, 1);
  EXPECT_EQ(m->alarms.data[1].value, 450);
}

TEST_F(TelemetrySections, AVarioOfTheOlderFormFillsAllThreeSettings) {
  // Here the values stand directly in the Vario object instead of in a Setting array, and one set
  // of keys is copied to all three settings.
  ASSERT_EQ(loadText(fileWith("\"V\":{\"Type\":\"Vario\",\"Mode\":1,\"Sensor-ID\":77,\"Sensor-Par\":2,"
                              "\"Min\":-30,\"Max\":30,\"Decimals\":9,\"En\":0}")),
            0);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m->vario.settings[i].sensorId, 77u);
    EXPECT_EQ(m->vario.settings[i].sensorParam, 2);
    EXPECT_EQ(m->vario.settings[i].minimum, -30);
    // Vario decimals stop at 5, unlike alarm decimals, which go up to 10.
    EXPECT_EQ(m->vario.settings[i].decimals, 5);
  }
  // The En key of this form does not switch the setting off: the file says 0 and the setting is
  // still enabled.
  EXPECT_EQ(m->vario.settings[2].enabled, 1);
  EXPECT_EQ(m->vario.mode, 1u);
}

TEST_F(TelemetrySections, AVarioSettingThatIsNoObjectStaysAsItWas) {
  // The number 5 uses up index 1, so the object after it still lands in setting 2. Mode 7 is
  // clamped to 2.
  ASSERT_EQ(loadText(fileWith("\"V\":{\"Type\":\"Vario\",\"Mode\":7,\"Setting\":[{\"Sensor-ID\":3,\"En\":1},5,"
                              "{\"Sensor-ID\":4}]}")),
            0);
  EXPECT_EQ(m->vario.mode, 2u);
  EXPECT_EQ(m->vario.settings[0].sensorId, 3u);
  EXPECT_EQ(m->vario.settings[0].enabled, 1);
  EXPECT_EQ(m->vario.settings[1].sensorId, 0u);
  EXPECT_EQ(m->vario.settings[2].sensorId, 4u);
}

TEST_F(TelemetrySections, VoiceKeysAreReadOneByOne) {
  ASSERT_EQ(loadText(fileWith("\"V\":{\"Type\":\"Voice\",\"Timeout\":300,\"U-Rx\":[1],\"A1\":[0,1,9],\"A2\":[\"x\",1]}")), 0);
  const VoiceConfig& v = m->voiceConfig;
  EXPECT_EQ(v.timeout, 250);
  EXPECT_EQ(v.timerId, 0);
  // Missing or unusable elements are skipped one at a time: U-Rx has only its repeat element, and
  // in A2 the text leaves repeat unset while the trigger after it still counts.
  EXPECT_EQ(v.receiverItems[0], VoiceConfig::URX_REPEAT | VoiceConfig::A1_TRIGGER | VoiceConfig::A2_TRIGGER);
  EXPECT_EQ(v.receiverItems[1], 3) << "A1 priority clamped to 3";
}

TEST_F(TelemetrySections, SpokenValuesAndEventSounds) {
  ASSERT_EQ(loadText(fileWith(
                "\"TV\":{\"Type\":\"Telem-Voice\",\"Data\":[{\"ID\":14,\"Param\":3,\"T\":6},{\"ID\":1,\"Param\":2,\"Sw\":\"bad\"},7,"
                "{\"ID\":9,\"Param\":9}]},"
                "\"ES\":{\"Type\":\"Event-Sounds\",\"Data\":[{\"Delay\":300,\"File\":\"way-too-long-name.wav\"},"
                "{\"Repeat\":1,\"File\":\"Gear.wav\"},\"stop\",{\"File\":\"x\"}]}")),
            0);
  ASSERT_EQ(m->voiceTelemetry.count, 2) << "reading ends at the first element that is no object";
  // Kind 6 is clamped to 4, and the announced flag is set although the entry has no key for it.
  EXPECT_EQ(m->voiceTelemetry.data[0].kindFlags, 4 | VoiceTelemetry::ANNOUNCED);
  // An unreadable switch text leaves the switch unassigned but keeps the entry.
  EXPECT_FALSE(m->voiceTelemetry.data[1].voiceSwitch.isAssigned());
  ASSERT_EQ(m->eventSounds.count, 2);
  EXPECT_EQ(m->eventSounds.data[0].delay, 250);
  // The name is too long and is dropped whole, not cut, since a shortened name would point to a
  // different file.
  EXPECT_STREQ(m->eventSounds.data[0].file, "");
  EXPECT_STREQ(m->eventSounds.data[1].file, "Gear.wav");
  EXPECT_EQ(m->eventSounds.data[1].latched, 1) << "a switch on at start waits until it was off";
}
