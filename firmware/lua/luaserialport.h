// The one serial port that Lua apps may use (the global `serial`), polled on the firmware
// thread, with a ring for what it received.
#pragma once

#include <stdint.h>

#include "lua/buffer.h"

class SerialPortWrapper {
public:
  static constexpr uint32_t kRxBytes = 10000;
  static constexpr int kNameBytes = 64;
  enum Owner : uint8_t { NONE = 0, LUA = 1 };

  ~SerialPortWrapper() { deinitPort(); }

  // Opens (or keeps) the port at the rate for an owner: false when it cannot be opened or the
  // ring cannot be allocated.
  bool init(const char* name, int baud, uint8_t owner);
  // Opens the named port (or changes only the rate of the one open under that name).
  bool changePort(const char* name, int baud);
  void deinitPort();
  bool setBaudRate(int baud);
  bool write(const uint8_t* data, uint32_t n);
  // Moves what the port received into rx: true when there was something.
  bool update();

  bool isConfigured() const { return configured != 0; }
  uint8_t getOwner() const { return owner; }
  const char* getPortName() const { return portName; }

  Buffer rx;
  uint8_t configured = 0;
  uint8_t owner = NONE;

private:
  int fd = -1;
  char portName[kNameBytes] = {};
};

extern SerialPortWrapper serial;

// The names of the serial ports of the host, in order; count at most max.
int listSerialPorts(char names[][SerialPortWrapper::kNameBytes], int max);
