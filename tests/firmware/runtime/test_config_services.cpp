// The services of neighbouring subsystems that the settings use: the power-LED table, the
// model's application entries, the vario and the timer announcement files.
#include <gtest/gtest.h>

#include <cstring>

#include "audio/audio.h"
#include "lua/lua.h"
#include "runtime/sdram.h"
#include "runtime/pwrcontrol.h"
#include "telemetry/audioitem.h"
#include "screen.h"
#include "test_config.h"

namespace {

// An item's kind picks the field that readConfig returns and updateConfig writes: value1 for kind
// 1, value2 for kind 2. The other field must keep its value, so both are looked at after an
// update.
TEST(PwrControlTest, ItemsAreReadAndSetByTheirKind) {
  PwrControl p;
  EXPECT_EQ(p.readConfig(0), 0);    // kind 1, value 1
  EXPECT_EQ(p.readConfig(2), 0);    // kind 2, value 2
  EXPECT_EQ(p.readConfig(4), 5);
  EXPECT_EQ(p.readConfig(7), 255);
  EXPECT_EQ(p.readConfig(8), 0);
  EXPECT_EQ(p.readConfig(-1), 0);
  p.updateConfig(0, 17);
  EXPECT_EQ(p.readConfig(0), 17);
  EXPECT_EQ(p.item(0).value2, 0);
  p.updateConfig(5, 3);
  EXPECT_EQ(p.readConfig(5), 3);
  // Item 5 goes through value2, so its value1 still holds 12. The changed mark belongs to the
  // updated item; item 6 keeps 0.
  EXPECT_EQ(p.item(5).value1, 12);
  EXPECT_EQ(p.item(5).changed, 1);
  EXPECT_EQ(p.item(6).changed, 0);
  p.reset();
  EXPECT_EQ(p.readConfig(5), 2);
  EXPECT_EQ(p.item(5).changed, 0);
}

class LuaParamTest : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    testhost::ensureSdramPool();
  }
};

TEST_F(LuaParamTest, EntriesCopyTheirParameterLists) {
  // Measured before any entry exists. The inner block ends the life of the entries before the
  // second measurement, so a node left behind by a destructor shows as a difference.
  const size_t before = get_used_size(sdram_heap);
  {
    SwitchItem sw(true, false);
    sw.setSwitchFunc(3, 21, -200);
    Lua::DynamicParam* elements = Lua::DynamicParam::fromInt(7, nullptr, 4);
    elements->next = Lua::DynamicParam::fromString(7, "four");
    LuaAppCfg entry(7);
    entry.params = Lua::DynamicParam::fromInt(7, "count", -12);
    entry.params->next = Lua::DynamicParam::fromSwitch(7, "arm", &sw);
    entry.params->next->next = Lua::DynamicParam::fromArray(7, "list", elements);

    LuaAppCfg copy;
    copy = entry;
    // Emptying the source first proves a deep copy: shared nodes would be read below after they
    // were given back.
    entry.clearParams();
    const Lua::DynamicParam* p = copy.params;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(copy.appId, 7u);
    EXPECT_STREQ(p->name, "count");
    EXPECT_EQ(p->value.integer, -12);
    p = p->next;
    ASSERT_EQ(p->type, Lua::DynamicParam::SWITCH);
    EXPECT_STREQ(p->name, "arm");
    int16_t id;
    // The switch is packed into bytes: 21 in bytes 0 and 1, 3 in byte 2, -200 in bytes 4 and 5.
    // memcpy reads the two-byte values without needing alignment.
    memcpy(&id, p->value.switchBytes, 2);
    EXPECT_EQ(id, 21);
    EXPECT_EQ(p->value.switchBytes[2], 3);
    int16_t point;
    memcpy(&point, p->value.switchBytes + 4, 2);
    EXPECT_EQ(point, -200);
    p = p->next;
    ASSERT_EQ(p->type, Lua::DynamicParam::ARRAY);
    EXPECT_STREQ(p->name, "list");
    EXPECT_EQ(p->value.elements->value.integer, 4);
    EXPECT_EQ(p->value.elements->name, nullptr);
    EXPECT_STREQ(p->value.elements->next->value.text, "four");
    EXPECT_EQ(p->next, nullptr);

    LuaAppCfg again(copy);
    EXPECT_NE(again.params, copy.params);
    EXPECT_STREQ(again.params->name, "count");
  }
  EXPECT_EQ(get_used_size(sdram_heap), before);  // every node given back
}

TEST(VarioTest, ResetRestoresTheDefaults) {
  Vario v;
  EXPECT_EQ(v.mode, 0u);
  EXPECT_TRUE(v.sw.flags & SwitchItem::PROPORTIONAL);
  v.mode = 2;
  v.getSettings(1).deadZonePos = 4;
  v.getSettings(2).minimum = -50;
  v.sw.setSwitchFunc(2, 9, 0);
  v.toneValue = 30;
  v.reset();
  EXPECT_EQ(v.mode, 0u);
  EXPECT_EQ(v.getSettings(1).deadZonePos, 0);
  EXPECT_EQ(v.getSettings(2).minimum, -10);
  EXPECT_EQ(v.getSettings(2).maximum, 10);
  EXPECT_FALSE(v.sw.isAssigned());
  EXPECT_EQ(v.toneValue, 0);
  // Index 7 falls back to entry 0; equal addresses show that it is the same object and not a copy.
  EXPECT_EQ(&v.getSettings(7), &v.getSettings(0));
}

class TimerAudioTest : public CardTest {};

TEST_F(TimerAudioTest, FileItemsAreClampedAndSorted) {
  // Four objects give three items, as the one of type 0 is dropped. The leading comment line and
  // keys in another case are accepted.
  testhost::writeFile("TimerV.jsn",
                      "// announcements\n[{\"Type\":5,\"Time\":40000,\"File\":\"Go.wav\"},"
                      "{\"Type\":1,\"Time\":-2,\"Vib\":12,\"Freq\":100,\"Cnt\":20,\"Length\":1},"
                      "{\"Type\":0,\"Time\":1},{\"type\":1,\"TIME\":0}]");
  Vector<AudioItem> list(80);
  EXPECT_EQ(loadTimeAudio("./TimerV.jsn", list), 0);
  ASSERT_EQ(list.count, 3);
  // Values out of range move to the nearest limit before sorting by time: vibration 12 becomes 8,
  // frequency 100 becomes 200, time 40000 becomes 32767.
  EXPECT_EQ(list[0].time, -2);
  EXPECT_EQ(list[0].vibration, 8);
  EXPECT_EQ(list[0].tone.frequency, 200);
  EXPECT_EQ(list[0].tone.count, 10);
  EXPECT_EQ(list[0].tone.length, 10);
  EXPECT_EQ(list[1].time, 0);
  EXPECT_EQ(list[1].tone.frequency, 3000);
  EXPECT_EQ(list[2].time, 32767);
  EXPECT_EQ(list[2].type, AudioItem::TYPE_FILE);
  EXPECT_STREQ(list[2].file, "Go.wav");
  EXPECT_EQ(list.find(int16_t(0)), 1);
  EXPECT_EQ(list.find(int16_t(5)), -1);
}

TEST_F(TimerAudioTest, MissingFileGetsTheBuiltInListWrittenThere) {
  Vector<AudioItem> list(80);
  // This entry must be gone after the load, which shows that the list is emptied before it is
  // filled.
  AudioItem item;
  item.time = 9;
  list.append(item);
  EXPECT_EQ(loadTimeAudio("./TimerB2.jsn", list), 0);
  ASSERT_EQ(list.count, 16);
  EXPECT_EQ(list[0].time, -60);
  EXPECT_EQ(list[15].time, 0);
  EXPECT_EQ(list.find(int16_t(9)), -1);
  EXPECT_TRUE(fileInfo("./TimerB2.jsn", nullptr));
}

TEST_F(TimerAudioTest, BadEntryGivesTheBuiltInListAndKeepsTheFile) {
  // One bad entry between two good ones rejects the whole file: the list gets the 16 built-in
  // items, not the two good ones.
  const std::string user = "[{\"Type\":1,\"Time\":-1},{\"Type\":2,\"Time\":3,"
                           "\"File\":\"FifteenLetters.wav\"},{\"Type\":1,\"Time\":-3}]";
  testhost::writeFile("TimerB1.jsn", user);
  Vector<AudioItem> list(80);
  loadTimeAudio("./TimerB1.jsn", list);
  ASSERT_EQ(list.count, 16);
  EXPECT_EQ(list[0].time, -60);
  EXPECT_EQ(testhost::readFile("TimerB1.jsn"), user);
}

TEST_F(TimerAudioTest, AtMostEightyItems) {
  std::string file = "[";
  for (int i = 0; i < 90; i++) file += (i ? ",{\"Type\":1,\"Time\":" : "{\"Type\":1,\"Time\":") + std::to_string(-i) + "}";
  testhost::writeFile("TimerB1.jsn", file + "]");
  Vector<AudioItem> list(80);
  loadTimeAudio("./TimerB1.jsn", list);
  ASSERT_EQ(list.count, 80);
  // The limit counts in file order, before sorting: the times 0 to -79 are taken, and -80 to -89
  // are not read into the list.
  EXPECT_EQ(list[0].time, -79);
  EXPECT_EQ(list[79].time, 0);
}

}  // namespace
