// The flight-mode list, adding a mode and the options of one mode.
#include "tuning/formflightmode.h"
#include "tuning_fixture.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/textbox.h"

namespace {

// Checks the flight-mode list and the options form of one mode against the model's mode array.
// Most expectations rest on one mapping: row r shows mode r + 1, and the last row shows mode 0,
// the default. modes() prepares recognisable names and delays, so a swap, copy or deletion can be
// read from the labels. Actions that ask a question get their answer queued with answerWith()
// before the key that raises it. The form manager's closeRequested is shared state, so a test that
// triggers it clears it before going on.
class FlightModesTest : public TuningTest {
protected:
  void SetUp() override {
    TuningTest::SetUp();
    build({1, 2, 3, 4}, 1);
  }
  // n modes labelled "M0", "M1", ... with delays 10 x index.
  void modes(int n) {
    // This loop just adds. A test that needs a fresh set lowers flightModeCount to 1 first, and
    // mode 0 then survives with whatever fields the last case left in it.
    while (m->flightModeCount < n) {
      FlightMode mode;
      ASSERT_EQ(m->addFlightMode(mode), 0);
    }
    for (int i = 0; i < n; ++i) {
      m->flightModes[i].name.assign(("M" + std::to_string(i)).c_str());
      m->flightModes[i].delay = int16_t(10 * i);
    }
  }
  // Reads the label widgets in row order instead of the model, so it also proves that the list was
  // refilled after a change.
  std::vector<std::string> labelsOf(FormFlightMode& f) {
    std::vector<std::string> out;
    for (int r = 0; r < f.labels.count; ++r) out.push_back(f.labels.data[r]->text.data);
    return out;
  }
  static SoftKeyType kind(Form& f, int slot) { return f.softKeys[slot].type; }
};

TEST_F(FlightModesTest, RowsShowModesOneUpwardsAndTheDefaultLast) {
  modes(3);
  FormFlightMode form(nullptr);
  EXPECT_EQ(labelsOf(form), (std::vector<std::string>{"M1", "M2", "M0"}));
  auto* last = static_cast<Row*>(form.list->getComponent(2));
  EXPECT_STREQ(static_cast<Label*>(last->getComponent(0))->text.data, "3");
  EXPECT_FALSE(form.switches.data[2]->isVisible()) << "the default mode has no switch";
  EXPECT_TRUE(form.switches.data[0]->isVisible());
  // Row 1 is mode 2, whose prepared delay is 10 x 2 = 20.
  EXPECT_EQ(form.delays.data[1]->value, 20);
}

// The heading's "Label" and "Delay" stand over their columns: the names' column is as wide in
// the heading as in the rows, wide enough for the caption and for a name with its edit icon.
TEST_F(FlightModesTest, HeadingColumnsLineUpWithTheRows) {
  modes(2);
  // A name longer than "M1", so that the width check at the end means something.
  m->flightModes[1].name.assign("Landing");
  FormFlightMode form(nullptr);
  auto* header = static_cast<Row*>(form.getComponent(0));
  auto* row = static_cast<Row*>(form.list->getComponent(0));
  auto* caption = static_cast<Label*>(header->getComponent(1));
  ASSERT_EQ(row->getComponent(1), form.labels.data[0]);
  EXPECT_EQ(header->columnWidths[0], row->columnWidths[0]);
  EXPECT_EQ(header->columnWidths[1], row->columnWidths[1]);
  EXPECT_EQ(header->columnWidths[2], row->columnWidths[2]);
  // Equal widths would also hold if both columns were too narrow, so the heading and the row are
  // each measured against their content.
  EXPECT_GE(header->columnWidths[1], caption->componentWidth());
  EXPECT_GE(row->columnWidths[1], form.labels.data[0]->componentWidth());
}

TEST_F(FlightModesTest, SoftKeysFollowTheFocusedRow) {
  struct Case {
    int modes;
    int row;
    SoftKeyType down, up, add, options;
  };
  const SoftKeyType on = SOFTKEY_IMAGE, off = SOFTKEY_IMAGE_DISABLED;
  // The mode counts must not fall from one case to the next, because modes() cannot remove any.
  const Case cases[] = {
      {1, 0, off, off, on, on},   // the default mode alone
      {3, 0, on, off, on, on},    // first row: only down
      {3, 1, off, on, on, on},    // above the default row: cannot move down
      {3, 2, off, off, on, on},   // the default row moves neither way
      {10, 4, on, on, off, on},   // full: no add
  };
  for (const Case& c : cases) {
    modes(c.modes);
    FormFlightMode form(nullptr);
    form.list->setFocus(true, c.row);
    form.checkButtons();
    SCOPED_TRACE(std::to_string(c.modes) + " modes, row " + std::to_string(c.row));
    // Slots 0 to 3 belong to F1 to F4: down, up, add and options.
    EXPECT_EQ(kind(form, 0), c.down);
    EXPECT_EQ(kind(form, 1), c.up);
    EXPECT_EQ(kind(form, 2), c.add);
    EXPECT_EQ(kind(form, 3), c.options);
  }
}

TEST_F(FlightModesTest, MovingRowsSwapsModesAndTheFocusFollows) {
  modes(4);
  FormFlightMode form(nullptr);
  form.list->setFocus(true, 0);
  EXPECT_TRUE(form.buttonClicked(BUTTON_F1, 1));
  // Rows 0 and 1 are modes 1 and 2, so moving down swaps those two records and the default stays
  // at the bottom.
  EXPECT_EQ(labelsOf(form), (std::vector<std::string>{"M2", "M1", "M3", "M0"}));
  EXPECT_EQ(form.focusedRow(), 1);
  form.buttonClicked(BUTTON_F1, 1);  // row 1 down to row 2
  EXPECT_EQ(labelsOf(form), (std::vector<std::string>{"M2", "M3", "M1", "M0"}));
  EXPECT_EQ(form.focusedRow(), 2);
  form.buttonClicked(BUTTON_F1, 1);  // the row above the default one: nothing
  EXPECT_EQ(labelsOf(form), (std::vector<std::string>{"M2", "M3", "M1", "M0"}));
  form.buttonClicked(BUTTON_F2, 1);
  EXPECT_EQ(labelsOf(form), (std::vector<std::string>{"M2", "M1", "M3", "M0"}));
  EXPECT_EQ(form.focusedRow(), 1);
  // M2 started as mode 2 with an id two above the default's and now sits at index 1. The id still
  // being two above shows that the whole record moved, not just its visible fields.
  EXPECT_EQ(m->flightModes[1].id, m->flightModes[0].id + 2) << "records move whole, with their ids (M2)";
}

TEST_F(FlightModesTest, RowEditsWriteLabelDelayAndSwitchOfItsMode) {
  modes(3);
  FormFlightMode form(nullptr);
  form.list->setFocus(true, 1);  // mode 2
  form.labels.data[1]->text.assign("Thermal");
  // Changing the box's own item is enough to reach the model, as with the label's text above; the
  // test sends no confirming key.
  form.switches.data[1]->item.setSwitchFunc(4, 5, 0);
  form.delays.data[1]->setValue(35, false);
  EXPECT_STREQ(m->flightModes[2].name.data, "Thermal");
  EXPECT_EQ(m->flightModes[2].delay, 35);
  EXPECT_EQ(m->flightModes[2].modeSwitch.id, 5);
  // The neighbouring mode must keep its name, which catches a row-to-mode mapping that is off by
  // one.
  EXPECT_STREQ(m->flightModes[1].name.data, "M1");
  // The edits are compared again after a save and load, so a field that never reaches the stored
  // form would show here.
  auto back = roundTrip();
  EXPECT_STREQ(back->flightModes[2].name.data, "Thermal");
  EXPECT_EQ(back->flightModes[2].delay, 35);
  EXPECT_EQ(back->flightModes[2].modeSwitch.id, 5);
}

TEST_F(FlightModesTest, AddingCopiesTheHighlightedModeOrMakesAFreshOne) {
  struct Case {
    const char* what;
    int row;  // focused row, -1 none
    uint32_t key;
    std::string label;
    int16_t delay;
    int16_t switchId;
  };
  // F3 as an answer means No to copying, and a mode is still added, with an empty name, no delay
  // and no switch. Yes takes over mode 1's name, its delay of 10 and switch id 7.
  const Case cases[] = {
      {"Yes copies everything, the switch too", 0, BUTTON_F5, "M1", 10, 7},
      {"No makes a fresh default copy", 0, BUTTON_F3, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the mode added by the previous case, so both cases start from three.
    m->flightModeCount = 1;
    modes(3);
    // Row 0 is mode 1, so the switch goes where the highlighted row will find it.
    m->flightModes[1].modeSwitch.setSwitchFunc(6, 7, 0);
    FormFlightMode form(nullptr);
    form.list->setFocus(true, c.row);
    answerWith({0, c.key});
    form.buttonClicked(BUTTON_F3, 1);
    ASSERT_EQ(m->flightModeCount, 4);
    const FlightMode& added = m->flightModes[3];
    EXPECT_EQ(std::string(added.name.data), c.label);
    EXPECT_EQ(added.delay, c.delay);
    EXPECT_EQ(added.modeSwitch.id, c.switchId);
    EXPECT_EQ(added.id, m->flightModes[2].id + 1) << "one above the largest id";
    // The new mode has index 3, which is row 2, just above the default's row.
    EXPECT_EQ(form.focusedRow(), 2) << "the row of the new mode";
  }
}

TEST_F(FlightModesTest, OptionsActionsAskAndChangeOnlyOnYes) {
  struct Case {
    const char* what;
    int row;
    uint32_t answer;
    std::vector<std::string> labels;  // modes 0.. after the action
  };
  // "Set as default" swaps modes 2 and 0 and leaves M1 in place; "delete" removes the last mode,
  // so the others keep their index.
  const Case cases[] = {
      {"set as default, No", FormFlightModeOptions::ROW_SET_DEFAULT, BUTTON_F1, {"M0", "M1", "M2"}},
      {"set as default", FormFlightModeOptions::ROW_SET_DEFAULT, BUTTON_F5, {"M2", "M1", "M0"}},
      {"delete", FormFlightModeOptions::ROW_DELETE, BUTTON_F5, {"M0", "M1"}},
      {"reset keeps ids and labels", FormFlightModeOptions::ROW_RESET, BUTTON_F5, {"M0", "M1", "M2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m->flightModeCount = 1;
    modes(3);
    // modes() rewrites names and delays but not switches, and the set-as-default case can leave
    // mode 2's switch in mode 0.
    for (int i = 0; i < 3; ++i) m->flightModes[i].modeSwitch.reset();
    m->flightModes[2].modeSwitch.setSwitchFunc(3, 4, 0);
    m->flightModes[2].delay = 55;
    {
      FormFlightModeOptions options(m, 2);
      options.setFocus(true, c.row);
      answerWith({0, c.answer});
      EXPECT_TRUE(options.buttonClicked(BUTTON_ENTER, 1));
      // The form asks to be closed after a confirmed action; a No leaves it open.
      EXPECT_EQ(fm->closeRequested != 0, c.answer == BUTTON_F5);
      // The request outlives the form, so it is cleared before the next case tests it.
      fm->closeRequested = 0;
    }
    std::vector<std::string> labels;
    for (int i = 0; i < m->flightModeCount; ++i) labels.push_back(m->flightModes[i].name.data);
    EXPECT_EQ(labels, c.labels);
  }
  // After the reset every mode carries the default mode's delay and (no) switch.
  EXPECT_EQ(m->flightModes[2].delay, 0);
  // These last checks depend on the reset case being the final one: mode 2 went into it with a
  // delay of 55 and a switch, while mode 0 had neither.
  EXPECT_FALSE(m->flightModes[2].modeSwitch.isAssigned());
}

TEST_F(FlightModesTest, RebuildingDropsTheSwitchANewDefaultModeBroughtAlong) {
  modes(3);
  m->flightModes[2].modeSwitch.setSwitchFunc(3, 4, 0);
  // The swap is a model edit and runs inside an editing bracket; finishing it with true keeps the
  // change.
  m->startEditing();
  m->swapFlightModes(0, 2);
  m->finishEditing(true);
  // Cleared so that the flag afterwards reports what the form wrote, not the swap.
  m->changed = 0;
  FormFlightMode form(nullptr);
  EXPECT_FALSE(m->flightModes[0].modeSwitch.isAssigned());
  EXPECT_TRUE(m->changed) << "written inside an editing bracket";
  m->changed = 0;
  // A second build finds the default mode already without a switch. Writing anyway would mark the
  // model changed each time the list is rebuilt.
  form.buildMenu();
  EXPECT_FALSE(m->changed) << "nothing to drop: nothing written";
}

TEST_F(FlightModesTest, DefaultModeOptionsHideItsActionsAndSoundNoneIsStored) {
  FormFlightModeOptions options(m, 0);
  EXPECT_FALSE(options.getComponent(FormFlightModeOptions::ROW_SET_DEFAULT)->isVisible());
  EXPECT_FALSE(options.getComponent(FormFlightModeOptions::ROW_DELETE)->isVisible());
  EXPECT_TRUE(options.getComponent(FormFlightModeOptions::ROW_RESET)->isVisible());
  ASSERT_TRUE(options.setFocus(true, FormFlightModeOptions::ROW_RESET));
  // The key counts as handled, yet nothing is carried out; the actions run on ENTER.
  EXPECT_TRUE(options.buttonClicked(BUTTON_F5, 1)) << "F5 on an action row does nothing";
  EXPECT_FALSE(fm->closeRequested);

  // A stored sound that the list lacks is not preselected; choosing "..." stores "...".
  strcpy(m->flightModes[0].audio, "gone");
  FormFlightMode form(nullptr);
  form.list->setFocus(true, 0);
  answerWith({0, BUTTON_F5});
  // F5 accepts the entry that is selected when the list opens. As "gone" is not in the list, that
  // entry is "...", and it replaces the stored name.
  press(form.sounds.data[0]);
  EXPECT_STREQ(m->flightModes[0].audio, "...");
  EXPECT_EQ(form.sounds.data[0]->picture, &Images::ReproOff);
}

}  // namespace
