// The forms of sounds on controls and of telemetry controls that the menus open.
#pragma once

void registerControlForms();
