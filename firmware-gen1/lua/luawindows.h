// The apps' telemetry windows on the main screen: the main screen's window hooks answered
// from the windows the running apps registered.
#pragma once

void luaInstallMainPageWindows();
