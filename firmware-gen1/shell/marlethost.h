// marlet-sim's side of the hal that depends on the first generation: the 320 x 240 frame
// buffer behind the LCD entries, and what the window reads of the firmware.
#pragma once

#include "emulatorwindow.h"
#include "hal/framebuffer.h"

namespace MarletHost {

// The one frame buffer of the emulated LCD: the firmware draws into its draw buffer and
// publishes with LCD_SwitchLayer; the LCD widget paints its display buffer.
hal::FrameBuffer& frame();

// The window's settings: title, settings version, language tables and data folder.
const EmulatorProfile& profile();

// What the window reads of the firmware (switch types, the turn-off flag, terminal keys) and
// the host's request to switch off.
FirmwareHooks hooks();

}  // namespace MarletHost
