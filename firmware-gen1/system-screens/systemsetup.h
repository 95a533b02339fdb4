// The system menu's own forms (configuration, information, inputs and calibration and the
// others of the transmitter as a whole), registered with the menus and the start-up.
#pragma once

// Called once by the firmware thread (and by tests) at start-up.
void registerSystemSetup();
