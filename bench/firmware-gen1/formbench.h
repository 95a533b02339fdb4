// A first-generation form timed as the form stack runs it: its tick and its redraw.
#pragma once

#include <benchmark/benchmark.h>

#include "ui/formmanager.h"
#include "ui/uihooks.h"

// Runs `tick` and the redraw of the form put on the stack (its loop ends at once: the
// transmitter is turning off).
template <typename Tick>
void timedForm(benchmark::State& state, Form* form, Tick tick) {
  FormManager* fm = FormManager::instance(nullptr);
  uiHooks().turningOff = [] { return true; };
  fm->addForm(form, true);
  for (auto _ : state) {
    tick();
    fm->redraw();
    benchmark::ClobberMemory();
  }
}
