// The entry point of an emulator: the application with the C locale as default, the one main
// window (stored in the program's `window` while the event loop runs), the end on SIGTERM or
// SIGINT, and the loop's result.
#pragma once

#include <QApplication>
#include <QLocale>

#include "signalbridge.h"

template <class Window>
int runEmulator(int argc, char* argv[], Window*& window) {
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale::c());
  Window* w = new Window();
  window = w;
  // SIGTERM and SIGINT switch the transmitter off as the window's close does.
  SignalBridge bridge;
  QObject::connect(&bridge, &SignalBridge::requested, w, &Window::endOnRequest);
  w->show();
  const int result = app.exec();
  window = nullptr;
  delete w;
  return result;
}
