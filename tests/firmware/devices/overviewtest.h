// The command overview's refresh, checked the same way for both generations' forms.
#pragma once

#include <gtest/gtest.h>

#include "model/model.h"

namespace overviewtest {

// Gives the model's commands 0 and 1 a channel and a constant input with new values, runs the
// overview's timer and expects each command row's box to show its own command's source and
// value, and no box on a heading row.
template <class Overview>
void expectTimerShowsEachRowsCommand(Model* m, Overview& f) {
  struct Case {
    int index;
    uint8_t type, channel;
    int8_t constant;
    int16_t value;
    const char* text;
  } const cases[] = {{0, DeviceControlCommand::INPUT_CHANNEL, 7, 0, -200, "Ch  7"},
                     {1, DeviceControlCommand::INPUT_CONSTANT, 0, -25, 300, "X:- 25%"}};
  m->startEditing();
  for (const Case& c : cases) {
    DeviceControlCommand* d = m->getDeviceCommand(c.index);
    ASSERT_NE(d, nullptr);
    d->inputType = c.type;
    d->channel = c.channel;
    d->constant = c.constant;
    d->currentValue = c.value;
  }
  m->finishEditing(false);
  EXPECT_TRUE(f.timerCallback());
  unsigned seen = 0;
  for (unsigned r = 0; r < f.boxes.count; ++r) {
    SCOPED_TRACE(r);
    if (f.commands[r] < 0) {
      EXPECT_EQ(f.boxes[r], nullptr);
      continue;
    }
    ASSERT_NE(f.boxes[r], nullptr);
    for (const Case& c : cases) {
      if (c.index != f.commands[r]) continue;
      ++seen;
      EXPECT_STREQ(f.boxes[r]->name, c.text);
      EXPECT_EQ(f.boxes[r]->value, c.value);
    }
  }
  EXPECT_EQ(seen, 2u) << "both commands have a row";
}

}  // namespace overviewtest
