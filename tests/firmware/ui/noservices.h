// Empties the services that the toolkit asks of the rooms above it for one scope (a program
// that starts none of them) and puts the test program's own back afterwards.
#pragma once

#include "ui/servicehooks.h"

// Saves the hook pointers in its members, sets them to null in the constructor and writes them
// back in the destructor. The hooks are static and shared by the whole program, so the object has
// to be a named local that lives as long as the code under test. Nested objects unwind correctly
// because the inner one restores the nulls it found.
class NoFirmwareServices {
public:
  NoFirmwareServices() {
    TickServices::statusMessageSound = nullptr;
    TickServices::soundQueue = nullptr;
    TickServices::appsStep = nullptr;
    TickServices::timerSound = nullptr;
    TickServices::appsReload = nullptr;
    TickServices::chargerPresent = nullptr;
    TickServices::powerForm = nullptr;
    HeaderApps::running = nullptr;
    HeaderApps::hasItem = nullptr;
    HeaderApps::drawItem = nullptr;
  }
  // Also runs when a failed ASSERT returns early from the test body. A hook cleared above but not
  // restored here would stay null for later tests.
  ~NoFirmwareServices() {
    TickServices::statusMessageSound = tick_.statusMessageSound;
    TickServices::soundQueue = tick_.soundQueue;
    TickServices::appsStep = tick_.appsStep;
    TickServices::timerSound = tick_.timerSound;
    TickServices::appsReload = tick_.appsReload;
    TickServices::chargerPresent = tick_.chargerPresent;
    TickServices::powerForm = tick_.powerForm;
    HeaderApps::running = header_.running;
    HeaderApps::hasItem = header_.hasItem;
    HeaderApps::drawItem = header_.drawItem;
  }
  // A copy would restore the same pointers a second time, possibly over newer ones.
  NoFirmwareServices(const NoFirmwareServices&) = delete;
  NoFirmwareServices& operator=(const NoFirmwareServices&) = delete;

private:
  // These initialisers run before the constructor's body, so they capture the hooks before they
  // are cleared.
  struct {
    decltype(TickServices::statusMessageSound) statusMessageSound = TickServices::statusMessageSound;
    decltype(TickServices::soundQueue) soundQueue = TickServices::soundQueue;
    decltype(TickServices::appsStep) appsStep = TickServices::appsStep;
    decltype(TickServices::timerSound) timerSound = TickServices::timerSound;
    decltype(TickServices::appsReload) appsReload = TickServices::appsReload;
    decltype(TickServices::chargerPresent) chargerPresent = TickServices::chargerPresent;
    decltype(TickServices::powerForm) powerForm = TickServices::powerForm;
  } tick_;
  struct {
    decltype(HeaderApps::running) running = HeaderApps::running;
    decltype(HeaderApps::hasItem) hasItem = HeaderApps::hasItem;
    decltype(HeaderApps::drawItem) drawItem = HeaderApps::drawItem;
  } header_;
};
