// The active model's part of the status bar: its flight mode, throttle lock, logging, the
// receivers it uses, its run time and the item it chooses (a sensor, an application's window,
// the memory use).
#pragma once

void installStatusBarHooks();
