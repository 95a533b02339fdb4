// The forms of sounds on controls, telemetry controls and the microphone that the menus open.
#pragma once

void registerControlForms();
