// The servo and range test as both generations' servo test forms run it: the sweep of the
// chosen outputs (it runs on in the model after the form closes) and the reduced output power.
#pragma once

#include <stdint.h>

class Model;

// Codes below this are no output of the model: such an output is never swept.
constexpr int16_t kServoTestFirstOutput = 257;

// Whether output i can be swept.
bool servoTestable(Model* model, int i);
// Every output of the model: swept at the speed when on[i] (i < count) and testable, else
// stopped. True when one sweeps.
bool servoTestStart(Model* model, const bool* on, int count, int16_t speed);
// Stops every output's sweep.
void servoTestStopAll(Model* model);
// Whether output i sweeps; *speed gets its speed.
bool servoTestRunning(Model* model, int i, int16_t* speed);
// The range test's button: from reduced power back to full (false), else to reduced (true).
bool rangeTestToggle();
// Leaving the test: full power again; true when it was reduced.
bool rangeTestEnd();
// A signal level as shown: "-" for no signal (raw 0), else its step 0-9.
void signalLevelText(uint8_t raw, char out[4]);
