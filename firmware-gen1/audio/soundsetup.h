// The forms of sounds, alarms and voice that the menus open.
#pragma once

void registerSoundForms();
