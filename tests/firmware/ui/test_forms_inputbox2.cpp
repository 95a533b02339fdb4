// Control assignment dialog and the source views: detection of a moved control (threshold,
// lowest index first, switch mode), the categories and picks from them, the F2 mode table,
// switch point keys, accept and cancel with the "Apply changes?" question, live values, the
// Inputbox that opens the dialog, and the overview's layout.
#include "layout_reference.h"
#include "model/control.h"
#include "test_widgets_common.h"
#include "ui/forminputbox2.h"
#include "ui/formyesno.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/link.h"

namespace {

class InputBox2Test : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    config.controls.detectControls();
    // Detection compares with the positions found when the dialog opens, so all 26 controls start
    // from a known zero.
    for (int i = 0; i < 26; ++i) config.controls.item(i).value = 0;
  }
  ControlItem& control(int i) { return config.controls.item(i); }
  // The form goes on the stack without its loop. Tests move it on by hand with timerCallback,
  // buttonClicked and redraw, so nothing happens between two statements.
  FormInputBox2* open(SwitchItem* item) {
    auto* f = new FormInputBox2(item);
    place(f);
    return f;
  }
  static int rowsOf(FormInputBox2* f) { return f->componentCount(); }
};

}  // namespace

TEST_F(InputBox2Test, OpeningWaitsOnlyForAnUnassignedItem) {
  // The first argument allows proportional use, the second leaves the voice category out.
  SwitchItem none(true, false);
  EXPECT_TRUE(open(&none)->waiting);
  SwitchItem control(true, false);
  control.setSwitchFunc(3, 4, 4000);
  EXPECT_FALSE(open(&control)->waiting);
  SwitchItem logic(true, false);
  logic.setSpecialFunc(5, 0, 0);
  EXPECT_FALSE(open(&logic)->waiting);
  auto* nullItem = open(nullptr);
  // With no item to edit, the dialog works on an unassigned one of its own that may be
  // proportional.
  EXPECT_TRUE(nullItem->waiting);
  EXPECT_TRUE(nullItem->item.flags & SwitchItem::PROPORTIONAL_ALLOWED);
  EXPECT_EQ(nullItem->softKeys[4].type, SOFTKEY_TEXT);
  EXPECT_EQ(nullItem->softKeys[1].type, SOFTKEY_EMPTY);
  EXPECT_EQ(nullItem->getTimeout(), 50);
}

TEST_F(InputBox2Test, DetectionNeedsMoreThan2000AndTakesTheLowestIndex) {
  SwitchItem item(true, false);
  item.flags |= SwitchItem::PROPORTIONAL;
  auto* f = open(&item);
  // Both controls moved by exactly 2000, one up and one down, which is still not enough. One more
  // unit in either direction is.
  control(5).value = 2000;
  control(2).value = -2000;
  f->timerCallback();
  EXPECT_TRUE(f->waiting);
  control(5).value = 2001;
  control(2).value = -2001;
  f->timerCallback();
  ASSERT_FALSE(f->waiting);
  EXPECT_TRUE(f->modified);
  // Controls 5 and 2 pass the threshold in the same callback and the lower index wins. The stored
  // id is the index plus one, here 3.
  EXPECT_EQ(f->item.controlIndex, 2);
  EXPECT_EQ(f->item.id, 3);
  EXPECT_TRUE(f->item.isProportional());
  EXPECT_EQ(f->item.value, 0);
  EXPECT_EQ(f->softKeys[0].type, SOFTKEY_TEXT_HIGHLIGHTED);  // centred
}

TEST_F(InputBox2Test, TwoPositionSwitchIsStoredInPositionMode) {
  config.controls.setControlType(10, CONTROL_SWITCH_2POS);
  // The switch is already at one end when the dialog opens, so the move to 4000 is a change of
  // 8000 from the starting position, not of 4000.
  control(10).value = -4000;
  SwitchItem item(false, false);
  auto* f = open(&item);
  control(10).value = 4000;
  f->timerCallback();
  ASSERT_FALSE(f->waiting);
  EXPECT_EQ(f->item.controlIndex, 10);
  EXPECT_EQ(f->item.value, 4000);
  EXPECT_FALSE(f->item.flags & SwitchItem::THRESHOLD_MODE);
  EXPECT_FALSE(f->item.isProportional());
  // F2 cannot make it proportional (not allowed, not a proportional kind) but marks a change.
  const uint8_t before = f->item.flags;
  f->modified = false;
  // The key is reported as handled although the mode stays the same.
  EXPECT_TRUE(f->buttonClicked(BUTTON_F2, 1));
  EXPECT_EQ(f->item.flags, before);
  EXPECT_TRUE(f->modified);
  EXPECT_EQ(f->softKeys[1].type, SOFTKEY_TEXT_DISABLED);
}

TEST_F(InputBox2Test, ModeTableOfF2) {
  struct Case {
    const char* what;
    bool allowed;
    int controlIndex;  // -1: a logical source
    uint8_t startFlags;
    uint8_t expectedModeFlags;  // PROPORTIONAL | THRESHOLD_MODE after F2
  };
  const uint8_t P = SwitchItem::PROPORTIONAL, T = SwitchItem::THRESHOLD_MODE;
  // Index 0 stands for a stick and 12 for a switch. The result of F2 depends on three things: the
  // present mode, the kind of source, and whether proportional use is allowed.
  const Case cases[] = {
      {"prop, stick", true, 0, P, T},
      {"prop, logical", true, -1, uint8_t(P | T), 0},
      {"threshold, stick", true, 0, T, 0},
      {"threshold, 3-pos switch", true, 12, T, T},
      {"threshold, logical, allowed", true, -1, T, uint8_t(P | T)},
      {"threshold, logical, not allowed", false, -1, T, T},
      {"position, allowed", true, 12, 0, P},
      {"position, stick, not allowed", false, 0, 0, T},
      {"position, switch, not allowed", false, 12, 0, 0},
  };
  for (const Case& c : cases) {
    SwitchItem item(c.allowed, false);
    if (c.controlIndex >= 0) {
      item.setSwitchFunc(int8_t(c.controlIndex), int16_t(c.controlIndex + 1), 1000);
    } else {
      item.setSpecialFunc(4, 0, 0);
    }
    // Replaces just the two mode bits after the source is set, so the other flags, such as the
    // permission for proportional use, stay as they were.
    item.flags = uint8_t((item.flags & ~(P | T)) | c.startFlags);
    auto* f = open(&item);
    f->buttonClicked(BUTTON_F2, 1);
    EXPECT_EQ(f->item.flags & (P | T), c.expectedModeFlags) << c.what;
    // Empties the stack before the next case, so f must not be used after this.
    fm->reset();
    fm = FormManager::instance();
  }
}

TEST_F(InputBox2Test, SwitchPointKeysStopAtTheEnds) {
  SwitchItem item(false, false);
  item.setSpecialFunc(3, 0, 0);
  // 3961 is 39 short of the end. One press has to land on 4000 exactly, and the same holds from
  // -3961 down to -4000.
  item.value = 3961;
  auto* f = open(&item);
  EXPECT_TRUE(f->buttonClicked(BUTTON_UP, 1));
  EXPECT_EQ(f->item.value, 4000);
  f->item.value = -3961;
  EXPECT_TRUE(f->buttonClicked(BUTTON_DOWN, 1));
  EXPECT_EQ(f->item.value, -4000);
  // A plain MENU press is taken by the dialog, while two keys pressed together are refused.
  EXPECT_TRUE(f->buttonClicked(BUTTON_MENU, 1));
  EXPECT_FALSE(f->buttonClicked(ButtonCode(BUTTON_F1 | BUTTON_F2), 1));  // combinations
  // A physical control in position mode does not move its switch point.
  SwitchItem pos(false, false);
  pos.setSwitchFunc(12, 13, 0);
  auto* g = open(&pos);
  g->buttonClicked(BUTTON_UP, 1);
  EXPECT_EQ(g->item.value, 0);
  // F1 captures the switch point: the source's present value, or the control's position.
  control(12).value = 4000;
  g->buttonClicked(BUTTON_F1, 1);
  EXPECT_EQ(g->item.value, 4000);
}

TEST_F(InputBox2Test, F4ClearsAndWaitsAgainWithTheCallersSwitchPoint) {
  SwitchItem item(true, false);
  item.setSwitchFunc(1, 2, 1200);
  // Cleared in the caller's item to show below that F4 keeps this flag instead of setting a
  // default.
  item.flags &= uint8_t(~SwitchItem::FULL_RANGE);
  auto* f = open(&item);
  // The edited value 100 differs from the caller's 1200, so the check after F4 shows which of the
  // two is brought back.
  f->item.value = 100;
  f->buttonClicked(BUTTON_F4, 1);
  EXPECT_TRUE(f->waiting);
  // An unassigned item has id 0, control index 255 and source -1.
  EXPECT_EQ(f->item.id, 0);
  EXPECT_EQ(f->item.controlIndex, 255);
  EXPECT_EQ(f->item.source, -1);
  EXPECT_EQ(f->item.value, 1200);
  EXPECT_FALSE(f->item.flags & SwitchItem::FULL_RANGE);
  EXPECT_EQ(f->softKeys[0].type, SOFTKEY_IMAGE);
  // Detection starts from the positions at the time of F4.
  control(1).value = 3000;
  f->timerCallback();
  EXPECT_TRUE(f->waiting);
}

TEST_F(InputBox2Test, CategoryListAndPicks) {
  SwitchItem item(true, false);
  auto* f = open(&item);
  EXPECT_EQ(rowsOf(f), 12);
  f->buttonClicked(BUTTON_F1, 1);  // show the list
  ASSERT_TRUE(f->listShown);
  EXPECT_EQ(f->softKeys[0].type, SOFTKEY_IMAGE_HIGHLIGHTED);
  // Open "Accelerometer" (row 1) through its link, as ENTER on it does.
  f->buttonClicked(BUTTON_UP, 1);  // UP moves on to the next row
  EXPECT_EQ(f->focusedRow(), 1);
  EXPECT_TRUE(f->buttonClicked(BUTTON_ENTER, 1));
  // ENTER only marks the menu for rebuilding and the redraw does the work. The new category and
  // its rows can be read only after fm->redraw().
  EXPECT_TRUE(f->rebuildPending);
  fm->redraw();
  EXPECT_EQ(f->category, 2);
  EXPECT_EQ(rowsOf(f), 9);      // back row and 8 motion values
  EXPECT_EQ(f->focusedRow(), 0);  // on the back row
  // From the back row at 0, three steps lead to row 3, the third motion value.
  for (int i = 0; i < 3; ++i) f->buttonClicked(BUTTON_UP, 1);
  // F5 has two meanings: with a list open it picks the focused row, and otherwise it accepts the
  // dialog. That is why it is pressed twice in this test.
  EXPECT_TRUE(f->buttonClicked(BUTTON_F5, 1));  // GZ
  EXPECT_FALSE(f->waiting);
  EXPECT_FALSE(f->listShown);
  EXPECT_EQ(f->item.source, 66);
  EXPECT_TRUE(f->item.flags & SwitchItem::THRESHOLD_MODE);
  EXPECT_EQ(f->item.controlIndex, 255);
  EXPECT_EQ(f->item.value, 0);
  // Accept writes the item back.
  EXPECT_TRUE(f->buttonClicked(BUTTON_F5, 1));
  // The dialog edits a copy in f->item, and the caller's item gets the new source on accepting.
  EXPECT_EQ(item.source, 66);
}

TEST_F(InputBox2Test, EscapeWalksBackOutOfTheLists) {
  auto* f = open(nullptr);
  f->buttonClicked(BUTTON_F1, 1);
  for (int i = 0; i < 4; ++i) f->buttonClicked(BUTTON_UP, 1);
  f->buttonClicked(BUTTON_ENTER, 1);  // "Digital Trim"
  // The rebuild asked for by ENTER happens here, before ESC is pressed.
  fm->redraw();
  ASSERT_EQ(f->category, 5);
  EXPECT_EQ(rowsOf(f), 7);
  f->buttonClicked(BUTTON_ESC, 1);
  EXPECT_EQ(f->category, 0);
  // In the full list the row is the category number less one, so category 5 gives row 4.
  EXPECT_EQ(f->focusedRow(), 4);  // the category opened last
  // The first ESC leaves the category, the second hides the list, and the dialog goes on waiting
  // for a control.
  f->buttonClicked(BUTTON_ESC, 1);
  EXPECT_FALSE(f->listShown);
  EXPECT_TRUE(f->waiting);
}

TEST_F(InputBox2Test, VoiceCategoryAbsentWhenExcluded) {
  SwitchItem noVoice(true, true);
  auto* f = open(&noVoice);
  EXPECT_EQ(rowsOf(f), 11);
  for (int i = 0; i < 11; ++i) EXPECT_NE(f->rowCategories[i], 7);
  // Without category 7 the later ones move up by one row, so a row's category has to be looked up
  // in rowCategories and cannot be worked out from its position.
  EXPECT_EQ(f->rowCategories[6], 8);
}

TEST_F(InputBox2Test, ChannelCategoryHas16Or24Rows) {
  Model* m = config.getModel();
  for (bool wide : {false, true}) {
    // Changes only the 24-channel bit and keeps the model's other common bits.
    m->commonBits = wide ? uint8_t(m->commonBits | Model::CB_24CH) : uint8_t(m->commonBits & ~Model::CB_24CH);
    auto* f = open(nullptr);
    // Sets the state directly instead of going through the keys; buildMenu then makes the rows for
    // it.
    f->listShown = true;
    f->category = 10;
    f->buildMenu();
    EXPECT_EQ(rowsOf(f), 1 + (wide ? 24 : 16));
    // The back row is a component but has no entry in rowCodes, so the component count is one
    // higher: 17 against 16, or 25 against 24.
    EXPECT_EQ(f->rowCodes.count, wide ? 24 : 16);
    EXPECT_EQ(f->rowIds[5], 5);
    fm->reset();
    fm = FormManager::instance();
  }
}

TEST_F(InputBox2Test, LiveValuesOfTheOpenCategory) {
  auto* f = open(nullptr);
  f->listShown = true;
  f->category = 4;  // PPM inputs: no trainer signal, all 0
  f->buildMenu();
  f->timerCallback();
  ASSERT_EQ(f->rowValues.count, 8);
  for (unsigned i = 0; i < 8; ++i) EXPECT_EQ(f->rowValues[i]->value, 0);
  f->category = 1;  // logical switches and the MAX row
  f->buildMenu();
  EXPECT_EQ(f->rowCodes[f->rowCodes.count - 1], 127);
  // A row without a live value has a null entry in rowValues, and the timer callback has to pass
  // over it.
  EXPECT_EQ(f->rowValues[f->rowValues.count - 1], nullptr);
  f->timerCallback();
  f->category = 12;
  f->buildMenu();
  f->timerCallback();
  f->category = 9;
  f->buildMenu();
  f->timerCallback();
  for (uint8_t c = 1; c <= 12; ++c) {  // every category builds and refreshes
    f->category = c;
    f->buildMenu();
    f->timerCallback();
    // Drawing is run as well, so each category is built, refreshed and printed at least once.
    DisplayAdapter root(nullptr);
    f->printForm(&root);
  }
}

TEST_F(InputBox2Test, F5WhileWaitingAcceptsTheUnassignedItem) {
  SwitchItem item(true, false);
  item.value = 77;
  auto* f = new FormInputBox2(&item);
  // The script pairs a tick with the keys held from then on, and 0 lets them go. Here F5 is
  // pressed at tick 3 and released at tick 4.
  runKeys(f, {{3, BUTTON_F5}, {4, 0}}, 50);
  EXPECT_EQ(fm->formCount(), 0);
  // The switch point 77 survives accepting although no source was chosen.
  EXPECT_EQ(item.value, 77);
  EXPECT_EQ(item.id, 0);
}

TEST_F(InputBox2Test, EscapeAsksOnlyAfterAChange) {
  SwitchItem item(false, false);
  item.setSwitchFunc(12, 13, 4000);
  bool asked = false;
  // The question is looked for on top of the stack in every tick, so it is noticed even if it is
  // up only briefly.
  runKeys(new FormInputBox2(&item), {{3, BUTTON_ESC}, {4, 0}}, 50, [&](unsigned) {
    if (dynamic_cast<FormYesNo*>(fm->topForm())) asked = true;
  });
  EXPECT_FALSE(asked);
  EXPECT_EQ(fm->formCount(), 0);

  // F3 then ESC asks; Yes (F5) writes the reversed item.
  runKeys(new FormInputBox2(&item), {{3, BUTTON_F3}, {4, 0}, {6, BUTTON_ESC}, {7, 0}, {40, BUTTON_F5}, {41, 0}},
          80, [&](unsigned) {
            if (dynamic_cast<FormYesNo*>(fm->topForm())) asked = true;
          });
  EXPECT_TRUE(asked);
  // The reversal made with F3 reaches the caller's item through the Yes answer alone, as F5 was
  // never pressed in the dialog itself.
  EXPECT_TRUE(item.isReversed());
  EXPECT_EQ(fm->formCount(), 0);
}

TEST_F(InputBox2Test, InputboxOpensTheDialogAndShowsTheAssignment) {
  auto* form = new Form;
  auto* row = new Row;
  auto* box = new Inputbox(nullptr, Font::getFont(0));
  int called = 0;
  // The callback counts through the pointer handed over with it, so the lambda needs no capture.
  box->setChangeCallback([](void* c, FormComponent*) { ++*static_cast<int*>(c); }, &called);
  row->addComponent(box);
  form->addComponent(row);
  EXPECT_TRUE(box->isUnassigned());
  Place p(0, 0, 300, 30);
  box->printComponent(&p.box, false);
  EXPECT_GT(p.countNotIn(250, 0, 50, 30, kGround), 5);  // the list icon
  testhost::screen::clear(kGround);

  // ENTER on the row opens the dialog; the switch Sf is flipped; F5 accepts.
  SwitchItem after;
  // Starts with the value that fails, so a run that ends before tick 59 is noticed.
  bool unassignedAfter = true;
  runKeys(form, {{3, BUTTON_ENTER}, {4, 0}, {20, BUTTON_F5}, {21, 0}}, 60, [&](unsigned tick) {
    // The switch moves while the dialog is open and waiting, between ENTER at tick 3 and F5 at
    // tick 20.
    if (tick == 10) testhost::setControl(13, 4000);
    if (tick == 59) {
      // The result is copied out in the last tick because the box belongs to the form, which may
      // be gone once the run is over.
      after = box->item;
      unassignedAfter = box->isUnassigned();
    }
  });
  // The position is held by the host and not by the form, so it is put back for whatever runs
  // next.
  testhost::setControl(13, 0);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(after.controlIndex, 13);
  EXPECT_EQ(after.id, 14);
  EXPECT_FALSE(unassignedAfter);
}

TEST_F(InputBox2Test, GaugesAndChannelLabels) {
  SwitchItem prop(true, false);
  prop.setProportionalFunc(0, 1);
  control(0).value = 3900;  // drawn as 4000: its half of the gauge is full
  Inputbox box(&prop, Font::getFont(0));
  box.fixedHeight = 22;
  Place p(0, 0, 200, 22);
  box.printComponent(&p.box, false);
  // The gauge ends 10 pixels before the right edge, at 190. A point 5 pixels inside that is
  // coloured only if the upper half is filled right to its end.
  const int R = 200 - 10;
  EXPECT_EQ(p.at(R - 5, 2), rgb(COLOR_SELECTION));
  EXPECT_EQ(p.at(R - 5, 10), rgb(COLOR_SELECTION));

  InputViewbox view(100);
  view.value = -50;
  view.fixedHeight = 22;
  testhost::screen::clear(kGround);
  Place v(0, 30, 12, 22);
  view.printComponent(&v.box, false);
  // Half of the lower half: 10 / 2 = 5 rows below the middle line.
  int bar = 0;
  for (int y = 12; y < 22; ++y) bar += v.at(5, y) == rgb(COLOR_SELECTION);
  EXPECT_EQ(bar, 5);
  InputViewbox zero(0);  // a zero range draws nothing and does not divide by zero
  zero.printComponent(&v.box, true);

  Channelbox wide(3, Font::getFont(0));
  wide.fixedWidth = 100;
  wide.name.assign("Aileron");
  Channelbox narrow(3, Font::getFont(0));
  narrow.fixedWidth = 60;
  // Wipes the gauges drawn above, so only the two channel boxes are in the picture that is
  // compared.
  testhost::screen::clear(kGround);
  Place a(0, 100, 100, 30), b(0, 150, 60, 30);
  wide.printComponent(&a.box, false);
  narrow.printComponent(&b.box, false);
  EXPECT_TRUE(matchesLayout("sourceviews"));
  EXPECT_TRUE(wide.buttonClicked(BUTTON_ENTER, 1));
  EXPECT_FALSE(wide.buttonClicked(BUTTON_UP, 1));
}

TEST_F(InputBox2Test, DeviceboxShowsItsNameAndGauge) {
  InputDevicebox dev(nullptr, Font::getFont(0));
  dev.fixedHeight = 22;
  Place p(0, 0, 200, 22);
  dev.printComponent(&p.box, false);  // no name: "..." and the list icon
  EXPECT_GT(p.countNot(kGround), 10);
  strcpy(dev.name, "Gear");
  dev.value = -3850;
  dev.printComponent(&p.box, true);
  // Printing writes the value back, so -3850 has become -4000 in the box itself and not just on
  // the screen.
  EXPECT_EQ(dev.value, -4000);  // the snapped value is kept
  int called = 0;
  dev.setChangeCallback([](void* c, FormComponent*) { ++*static_cast<int*>(c); }, &called);
  EXPECT_TRUE(dev.buttonClicked(BUTTON_ENTER, 1));  // no device form registered: callback only
  EXPECT_EQ(called, 1);
}

TEST_F(InputBox2Test, OverviewLayouts) {
  // Opens the dialog on the item, draws it once through the stack and compares the screen with the
  // stored layout. The final reset clears the stack so that the pictures do not affect one
  // another.
  auto shot = [&](SwitchItem* item, const char* name) {
    auto* f = new FormInputBox2(item);
    place(f);
    testhost::screen::clear(kGround);
    fm->redraw();
    EXPECT_TRUE(matchesLayout(name)) << name;
    fm->reset();
    fm = FormManager::instance();
  };
  SwitchItem none(true, false);
  shot(&none, "inputbox2_waiting");
  SwitchItem sw(false, false);
  // The type and the position of a control have to be set before the shot, since the dialog draws
  // from the live control.
  config.controls.setControlType(12, CONTROL_SWITCH_3POS);
  sw.setSwitchFunc(12, 13, 0);
  shot(&sw, "inputbox2_position");
  SwitchItem logic(true, false);
  logic.setSpecialFunc(SwitchItem::SOURCE_ALWAYS_ON, 1000, 0);
  shot(&logic, "inputbox2_switchpoint");
  SwitchItem prop(true, false);
  prop.setProportionalFunc(1, 2);
  control(1).value = 2000;
  shot(&prop, "inputbox2_proportional");
}

TEST_F(InputBox2Test, FunctionAndTimerRowsCarryTheirParameterAndRoundHalfUp) {
  Model* m = config.getModel();
  ModelFunction aileron(2);
  ASSERT_EQ(m->addFunction(aileron), 0);
  m->modelType = MODEL_AERO;
  m->wingType = 1;
  // The timer is added between startEditing and finishEditing, and the timer category is read from
  // the model afterwards.
  m->startEditing();
  Timer t;
  m->addTimer(t);
  m->finishEditing(false);
  auto* f = open(nullptr);
  f->listShown = true;
  f->category = 9;
  f->buildMenu();
  const unsigned n = f->rowCodes.count;
  ASSERT_GE(n, 2u);
  EXPECT_EQ(f->rowCodes[n - 1], SwitchItem::SOURCE_FUNCTION);
  EXPECT_EQ(f->rowIds[n - 1], FUNC_BUTTERFLY);  // the extra row of a winged aero model
  // The row is found by its function id because its position depends on the model. The assertion
  // stops the test before -1 could be used as an index.
  int row = -1;
  for (unsigned i = 0; i < n; ++i)
    if (f->rowIds[i] == 2) row = int(i);
  ASSERT_GE(row, 0);
  struct Case {
    int16_t output;
    int shown;
  };
  // An output of 4000 is 100 percent, so 40 units make one. 2020 is 50.5 and shows 50, 2021 is
  // 50.525 and shows 51, while -2021 is -50.525 and shows -50. The negative side is therefore not
  // a mirror of the positive one.
  for (const Case& c : {Case{2020, 50}, Case{2021, 51}, Case{-2021, -50}, Case{4000, 100}}) {
    m->getFunctionById(2)->output = c.output;
    f->timerCallback();
    EXPECT_EQ(f->rowValues[unsigned(row)]->value, c.shown) << c.output;
  }
  // Picking the row stores the function value source with the function's code.
  f->setFocus(true, row + 1);
  f->buttonClicked(BUTTON_F5, 1);
  EXPECT_EQ(f->item.source, SwitchItem::SOURCE_FUNCTION);
  EXPECT_EQ(f->item.id, 2);

  // The second dialog is placed over the first and takes the same model's timers.
  auto* g = open(nullptr);
  g->listShown = true;
  g->category = 12;
  g->buildMenu();
  ASSERT_EQ(g->rowCodes.count, m->timers.count);
  EXPECT_EQ(g->rowCodes[0], SwitchItem::SOURCE_TIMER);
  EXPECT_EQ(g->rowIds[0], m->timers[0].id);
  g->setFocus(true, 1);
  // ENTER on a value row picks it just as F5 does above.
  g->buttonClicked(BUTTON_ENTER, 1);
  EXPECT_EQ(g->item.source, SwitchItem::SOURCE_TIMER);
  EXPECT_EQ(g->item.id, m->timers[0].id);
}

TEST_F(InputBox2Test, ListLayouts) {
  auto* f = open(nullptr);
  f->buttonClicked(BUTTON_F1, 1);
  testhost::screen::clear(kGround);
  fm->redraw();
  EXPECT_TRUE(matchesLayout("inputbox2_categories"));
  f->category = 5;
  f->buildMenu();
  // Fills in the live values before the redraw; without it the picture would be taken before the
  // first refresh.
  f->timerCallback();
  testhost::screen::clear(kGround);
  fm->redraw();
  EXPECT_TRUE(matchesLayout("inputbox2_trims"));
}
