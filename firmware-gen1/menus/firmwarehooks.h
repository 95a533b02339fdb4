// The check of every hook table the firmware calls, after installFirmwareForms: the program
// refuses to start while one is unfilled, and a test boots its start-up and checks the same.
#pragma once

struct HookReport;

// Adds every entry of the firmware's hook tables that the start-up left unfilled.
void reportFirmwareHooks(HookReport& report);
