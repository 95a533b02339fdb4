// Headless host for the firmware tests: a virtual clock, a scripted key mask and a
// temporary folder standing in for the storage card.
#pragma once

#include <gtest/gtest.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class String;

namespace testhost {

constexpr uint32_t kTickMs = 20;

// Virtual clock behind txGetTime(). Starts at a fixed instant so results repeat. setClock
// steps the wall clock only (as a daylight-saving change does); advance and tick move it and
// the steady clock behind txGetTicks() together.
void setClock(uint64_t msSince1970);
uint64_t clock();
void advance(uint64_t ms);
inline void tick(unsigned n = 1) { advance(uint64_t(kTickMs) * n); }

// Key mask as the host window would set it.
void pressKeys(uint32_t mask);
void releaseKeys(uint32_t mask);
void releaseAllKeys();

// Raw positions of the 26 physical inputs behind txGetControlValue (all 0 after reset).
constexpr int kControlInputs = 26;
void setControl(int index, int32_t raw);
int32_t control(int index);

// The firmware's txSleep: advances the clock by the ms asked for, counts the sleep and then
// calls the hook with the count so far. The hook runs on the firmware thread between two
// ticks of the modal loop: it may press keys, change state or close forms.
void setSleepHook(std::function<void(unsigned sleeps)> hook);
unsigned sleepCount();

// Steps of the bus bridge (txBusBridgeRun) and the elapsed time of the last one.
unsigned busBridgeRuns();
int16_t lastBusBridgeElapsed();

// Lines the firmware wrote to its debug log since the last reset (the newest 1000).
const std::vector<std::string>& debugLines();

// Text the firmware appended to the window's log pane (txLogAppend) since the last reset.
const std::string& windowLog();
void clearWindowLog();

// Restores every host-side global to its start value.
void reset();

// Reads a whole file of the card (relative to the card root); empty when missing.
std::string readFile(const std::string& path);
// Writes a whole file of the card, creating parent folders.
void writeFile(const std::string& path, const std::string& bytes);
bool exists(const std::string& path);

// The text of a firmware string; "<null>" for none.
std::string str(const String& s);
std::string str(const String* s);

}  // namespace testhost

// A fresh temporary storage card made the working directory for each test.
class CardTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  const std::string& card() const { return card_; }

private:
  std::string card_;
  std::string oldCwd_;
};
