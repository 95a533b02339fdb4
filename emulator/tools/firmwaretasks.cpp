/*
 * Moves work between the GUI and firmware threads. While the running flag is set, post queues
 * tasks for runPending; otherwise it runs them on the caller's thread. One mutex guards the flag
 * and the queue, and it is released before a task runs, so a task may post again without deadlock.
 */
#include "firmwaretasks.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <mutex>
#include <vector>

namespace {

std::mutex firmwareTasksLock;
std::vector<std::function<void()>> firmwareTasksWaiting;
bool firmwareTasksRunning = false;

std::vector<std::function<void()>> takeFirmwareTasks() {
  std::lock_guard<std::mutex> lock(firmwareTasksLock);
  std::vector<std::function<void()>> taken;
  taken.swap(firmwareTasksWaiting);
  return taken;
}

}  // namespace

namespace FirmwareTasks {

void post(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(firmwareTasksLock);
    if (firmwareTasksRunning) {
      firmwareTasksWaiting.push_back(std::move(task));
      return;
    }
  }
  task();
}

// While the flag is set, tasks posted during the batch wait for the next call.
bool runPending() {
  auto tasks = takeFirmwareTasks();
  for (auto& task : tasks) task();
  return !tasks.empty();
}

void setFirmwareRunning(bool running) {
  {
    std::lock_guard<std::mutex> lock(firmwareTasksLock);
    firmwareTasksRunning = running;
  }
  // The flag is already clear here, so a task that posts runs its new task at once.
  if (!running) runPending();
}

bool firmwareRunning() {
  std::lock_guard<std::mutex> lock(firmwareTasksLock);
  return firmwareTasksRunning;
}

bool onGuiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

void deliverToGui(std::function<void()> call) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
}

}  // namespace FirmwareTasks
