// The emulator's bridge between the firmware's device layer and the serial device bus: one
// master frame a firmware tick with the channel block and at most one device message; replies
// reassembled, checked and handed back. Lives on the firmware thread.
#pragma once

#include <QObject>
#include <QString>

#include "korvan/busframes.h"

class SafeSerialPort;
class SDLJoystick;
class SerialParameters;
class XSim;

class DeviceSimulate : public QObject {
  Q_OBJECT
public:
  static DeviceSimulate* INSTANCE;
  // Without a controller open, SDL is asked for one this often instead of every tick.
  static constexpr int kIdleJoystickMs = 500;

  explicit DeviceSimulate(QObject* parent = nullptr);
  ~DeviceSimulate() override;

  // One firmware tick: port error and port change, receive, then send.
  void run(int16_t elapsedMs);
  // Builds and sends this tick's frame.
  void tick(int16_t elapsedMs);
  // Reads what the port has and feeds the reply reader.
  void readResponse();
  // Answers a message for the simulated receivers and hand-added devices; true when answered.
  bool simulate(const uint8_t* message, uint8_t length);
  // Feeds received bytes to the reply reader (the port's bytes, or a test's).
  void receiveBytes(const uint8_t* data, int length);

  void openSerial();
  void setSerialPort(const QString& name);

  SerialParameters* parameters() const { return parameters_; }
  SDLJoystick* joystick() const { return joystick_; }
  XSim* simulator() const { return simulator_; }

  // The channel block of this tick's frame: 24 values from the open joystick's axes, else the
  // two idle values. Returns the count written to values (room for 24).
  int channelValues(uint16_t* values) const;

private:
  bool answer(const uint8_t* packet, uint8_t length, const char* caption = nullptr);
  bool simulateParameters(const uint8_t* m, uint8_t length, uint32_t id);
  // Reads the open controller every tick; without one, looks for one every kIdleJoystickMs.
  void serviceJoystick(int16_t elapsedMs);
  void serviceSimulator();
  // A servo report taken into the device layer's mailbox: the model's slots take its values.
  void servoReport(const uint8_t* packet);

  SerialParameters* parameters_ = nullptr;
  SafeSerialPort* port_ = nullptr;
  SDLJoystick* joystick_ = nullptr;
  XSim* simulator_ = nullptr;
  korvan::busframe::FrameReader reader_;
  int scanned_ = -1;  // controllers SDL knew of at the last scan; -1: none yet
  int idleMs_ = 0;    // ms since SDL was last asked without a controller open
};

// Installs the bridge's step as the firmware's bus bridge (firmware thread).
void installBusBridge(DeviceSimulate* bridge);
