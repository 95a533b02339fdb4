// Work that GUI tools hand to the firmware thread: the firmware's global state (the language
// table, the settings) belongs to that thread, so a tool never changes or reads it itself.
// A task runs at the start of the firmware's next tick; while no firmware thread runs (tests,
// start-up, after the transmitter turned off) it runs at once on the caller's thread.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace FirmwareTasks {

// Runs task on the firmware thread, or at once when none runs.
void post(std::function<void()> task);

// Runs work on the firmware thread and then done(result) on the GUI thread, unless receiver
// was deleted in between. Without a firmware thread both run at once, in order.
template <typename T>
void request(QObject* receiver, std::function<T()> work, std::function<void(T)> done);

// Firmware thread: runs what was posted since its last call; true when it ran any.
bool runPending();
// Marks the firmware thread as taking tasks (true) or not; on false the tasks still waiting run
// at once on the calling (firmware) thread.
void setFirmwareRunning(bool running);
bool firmwareRunning();

// GUI thread: hands the call to the application's event loop (its own thread).
void deliverToGui(std::function<void()> call);
bool onGuiThread();

template <typename T>
void request(QObject* receiver, std::function<T()> work, std::function<void(T)> done) {
  QPointer<QObject> guard(receiver);
  post([guard, work = std::move(work), done = std::move(done)]() mutable {
    auto result = std::make_shared<T>(work());
    auto finish = [guard, result, done] {
      if (guard) done(std::move(*result));
    };
    if (onGuiThread()) finish();
    else deliverToGui(std::move(finish));
  });
}

}  // namespace FirmwareTasks
