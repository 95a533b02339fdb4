// What both generations' device forms take from the shared device sources: where a device
// page's components go, what a servo value slot's box shows, the command editor's channel
// choices and the command overview's rows.
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "devicetest.h"
#include "devices/devicecommands.h"
#include "devices/deviceeditsession.h"
#include "devices/devicelist.h"
#include "devices/iqsslots.h"
#include "model/model.h"
#include "runtime/config.h"
#include "ui/buttonbox.h"
#include "ui/row.h"

using namespace devtest;

namespace {

// Each page item, in order: its type, the row it lands in (the index of the OPEN_ROW item that
// opened it) or -1 for the page.
struct Placement {
  uint8_t type;
  uint8_t count;
  int row;
};

TEST(PageRows, ItemsFillTheOpenRowThenThePage) {
  const Placement cases[] = {
      {GuiParam::LABEL, 0, -1},     // no row open yet
      {GuiParam::OPEN_ROW, 2, -1},  // the row itself is on the page
      {GuiParam::INT, 0, 1},        {GuiParam::LIST, 0, 1},
      {GuiParam::LABEL, 0, -1},     // the row is full
      {GuiParam::OPEN_ROW, 2, -1},  {GuiParam::TEXT, 0, 5},
      {GuiParam::OPEN_ROW, 1, -1},  // a row never holds a row; it opens the next one
      {GuiParam::BUTTON, 0, 7},     {GuiParam::LABEL, 0, -1},
      {GuiParam::OPEN_ROW, 0, -1},  {GuiParam::LABEL, 0, -1},  // a row for no items
  };
  DeviceEditSession::PageRows<Row> rows;
  std::vector<std::unique_ptr<FormComponent>> made;
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    GuiParam item;
    item.type = cases[i].type;
    item.count = cases[i].count;
    FormComponent* c = item.type == GuiParam::OPEN_ROW ? static_cast<FormComponent*>(new Row())
                                                       : static_cast<FormComponent*>(new Spacer(10, 10));
    made.emplace_back(c);
    Row* row = rows.rowFor(item);
    const int expected = cases[i].row;
    EXPECT_EQ(row, expected < 0 ? nullptr : static_cast<Row*>(made[size_t(expected)].get())) << "item " << i;
    rows.placed(item, c);
  }
}

// The device lists' tree: depth first in the table's order below each parent, only what the
// filter takes, and a table whose ids loop ends at the table's size.
TEST(DeviceTree, WalksChildrenBelowTheirParent) {
  struct Entry {
    uint32_t id, parent;
  };
  const struct {
    const char* name;
    std::vector<Entry> table;
    std::string walk;  // "<id>@<depth>" a visit
  } cases[] = {
      {"tree", {{1, 0}, {2, 1}, {3, 0}, {4, 2}, {5, 1}}, "1@0 2@1 4@2 5@1 3@0"},
      {"free records and orphans left out", {{0, 0}, {7, 9}, {8, 0}}, "8@0"},
      {"a record its own parent is not walked into", {{6, 0}, {6, 6}}, "6@0 6@1"},
      {"ids that loop", {{1, 0}, {2, 1}, {1, 2}},
       "1@0 2@1 1@2 2@3 1@4 2@5 1@6 2@7 1@8 2@9 1@10 2@11 1@12 2@13 1@14 2@15"},
  };
  for (const auto& c : cases) {
    Vector<Device> copy;
    for (const Entry& e : c.table) {
      Device d;
      d.id = e.id;
      d.parent = e.parent;
      copy.append(d);
    }
    std::string walk;
    devicelist::walkTree(copy, devicelist::underParent, [&](const Device& d, uint32_t parent, int depth) {
      EXPECT_EQ(d.parent, parent) << c.name;
      walk += (walk.empty() ? "" : " ") + std::to_string(d.id) + "@" + std::to_string(depth);
    });
    EXPECT_EQ(walk, c.walk) << c.name;
  }
}

// A slot's box shows nothing until a value came; then the value by its size, its decimals and
// at most four characters of unit.
TEST(IqsSlotReading, FreshValuesWithDecimalsAndUnit) {
  struct Case {
    uint8_t age;
    uint8_t size;
    uint8_t bytes[4];
    int8_t decimals;
    const char* unit;
    bool fresh;
    int32_t value;
    const char* shown;
  };
  const Case cases[] = {
      {IQSParam::kNoFreshValue, 2, {0x10, 0x00}, 1, "V", false, 0, ""},
      {0, 1, {0xFE}, 0, "A", true, -2, "A"},
      {3, 2, {0x18, 0xFC}, 2, "mAh", true, -1000, "mAh"},
      {7, 4, {0x40, 0x42, 0x0F, 0x00}, 3, "rpmXY", true, 1000000, "rpmX"},  // no terminator
      {1, 3, {1, 2, 3}, 0, "%", true, 0, "%"},  // no value of three bytes
  };
  for (const Case& c : cases) {
    IQSParam p;
    p.age = c.age;
    p.sizeState = uint8_t(0x10 | c.size);
    memcpy(p.value, c.bytes, sizeof p.value);
    p.decimals = c.decimals;
    memset(p.unit, 0, sizeof p.unit);
    memcpy(p.unit, c.unit, strlen(c.unit) < sizeof p.unit ? strlen(c.unit) : sizeof p.unit);
    const iqsslots::Reading r = iqsslots::reading(p);
    EXPECT_EQ(r.fresh, c.fresh) << c.unit;
    if (!c.fresh) continue;
    EXPECT_EQ(r.value, c.value) << c.unit;
    EXPECT_EQ(r.decimals, c.decimals) << c.unit;
    EXPECT_STREQ(r.unit, c.shown) << c.unit;
  }
}

class SharedCommands : public DeviceTest {
protected:
  void SetUp() override {
    DeviceTest::SetUp();
    config.reset();
  }
  void TearDown() override {
    config.reset();
    DeviceTest::TearDown();
  }
};

TEST_F(SharedCommands, ChannelChoicesFollowTheModelsChannelCount) {
  EXPECT_EQ(devicecommands::channelCount(nullptr), 0);
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  m->commonBits = uint8_t(m->commonBits & ~Model::CB_24CH);
  EXPECT_EQ(devicecommands::channelCount(m), 16);
  m->commonBits = uint8_t(m->commonBits | Model::CB_24CH);
  EXPECT_EQ(devicecommands::channelCount(m), devicecommands::kChannelsMax);
}

TEST_F(SharedCommands, OverviewRowsAndTheOpeningCommand) {
  devicecommands::Overview none(nullptr);
  EXPECT_TRUE(none.addOpened(nullptr));
  EXPECT_EQ(none.addedIndex, -1);

  devicecommands::Overview o(config.getModel());
  EXPECT_TRUE(o.addOpened(nullptr));  // nothing to store
  EXPECT_EQ(o.addedIndex, -1);
  const int16_t rows[] = {-1, 4, 0, -1, 7};
  for (int16_t r : rows) o.commands.append(r);
  const struct {
    int row;
    int command;
  } cases[] = {{-5, -1}, {-1, -1}, {0, -1}, {1, 4}, {2, 0}, {3, -1}, {4, 7}, {5, -1}};
  for (const auto& c : cases) EXPECT_EQ(o.commandOfRow(c.row), c.command) << "row " << c.row;
}

}  // namespace
