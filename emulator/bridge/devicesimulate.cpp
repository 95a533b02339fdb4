/*
 * Runs one step of the serial bridge for each firmware tick. run() settles port errors and port
 * changes, takes in replies, updates joystick and flight simulator, and ends in tick(), which
 * fetches the device layer's next message. simulate() may answer that message on the spot;
 * otherwise it goes out in a frame with the channel values. Received bytes pass through reader_,
 * which keeps a partial frame between calls, and whole packets go to deviceSettings. Only the
 * object held in INSTANCE owns a port, joystick and simulator.
 */
#include "devicesimulate.h"

#include <QDebug>

#include "devices/devices.h"
#include "hostinputs.h"
#include "model/model.h"
#include "runtime/config.h"
#include "safeserialport.h"
#include "sdljoystick.h"
#include "serialparameters.h"
#include "xsim.h"

DeviceSimulate* DeviceSimulate::INSTANCE = nullptr;

namespace {

void runInstalledBridge(int16_t elapsedMs) {
  if (DeviceSimulate::INSTANCE) DeviceSimulate::INSTANCE->run(elapsedMs);
}

}  // namespace

// The argument only switches the step on or off: the step itself runs INSTANCE, whichever object
// was passed.
void installBusBridge(DeviceSimulate* bridge) {
  txBusBridgeStep = bridge ? runInstalledBridge : nullptr;
}

DeviceSimulate::DeviceSimulate(QObject* parent) : QObject(parent) {
  // A second object stays an empty shell with null pointers: run() returns at its port test and
  // the destructor leaves the first object's INSTANCE alone.
  if (INSTANCE) return;
  parameters_ = new SerialParameters(this);
  port_ = new SafeSerialPort();
  SDLJoystick::Options joystickOptions;
  joystickOptions.listMissingChoice = false;
  joystickOptions.dropDetached = true;
  joystick_ = new SDLJoystick(joystickOptions, nullptr);
  simulator_ = new XSim(parameters_->simAddress(), parameters_->simPortRx(), parameters_->simPortTx(),
                        parameters_->sim());
  // Direct, so the status is updated within the call that opens or closes the port, without
  // waiting for an event loop.
  connect(port_, &SafeSerialPort::openStatusChanged, parameters_, &SerialParameters::setOpenStatus,
          Qt::DirectConnection);
  INSTANCE = this;
}

DeviceSimulate::~DeviceSimulate() {
  if (INSTANCE != this) return;
  INSTANCE = nullptr;
  // parameters_ is a child that QObject deletes later, so it is still there to receive the closing
  // status.
  if (port_->isOpen()) port_->close();
  delete port_;
  delete joystick_;
  delete simulator_;
}

void DeviceSimulate::serviceJoystick(int16_t elapsedMs) {
  if (joystick_->isOpen()) {
    // One unplugged now: the next tick looks for another at once.
    idleMs_ = kIdleJoystickMs;
    joystick_->processEvent();
    return;
  }
  // Without a controller SDL is asked about new ones a few times a second, not every tick;
  // it notices controllers plugged in since then only while it is updated.
  idleMs_ += elapsedMs > 0 ? elapsedMs : 0;
  // The first call looks at once, as scanned_ is still -1. After that, with ticks of 10 ms, SDL is
  // asked on every 50th.
  if (scanned_ >= 0 && idleMs_ < kIdleJoystickMs) return;
  idleMs_ = 0;
  joystick_->processEvent();
  if (joystick_->isOpen()) return;
  // A scan opens every controller again: only when SDL's count moved since the last one.
  if (scanned_ >= 0 && joystick_->connectedCount() == scanned_) return;
  // A transmitter connected as a joystick is preferred over any other controller.
  const JoystickVector list = joystick_->scan();
  // Stored even if no controller could be opened, so an unusable one is not scanned again until
  // the count changes.
  scanned_ = joystick_->connectedCount();
  const Joystick* chosen = nullptr;
  for (const Joystick& j : list) {
    if (j.handle && j.name.startsWith(QLatin1String("Korvan"), Qt::CaseInsensitive)) {
      chosen = &j;
      break;
    }
  }
  if (!chosen) {
    for (const Joystick& j : list) {
      if (j.handle) {
        chosen = &j;
        break;
      }
    }
  }
  if (!chosen) return;
  joystick_->setJoystick(chosen->guid);
  qDebug().noquote() << QStringLiteral("Set joystick ") + chosen->name;
}

namespace {

// A model function's output as an X-Plane control value (+-4000 is +-1.0), trying each code.
float devicesimulateActuator(Model* model, int16_t code, int16_t fallback) {
  if (!model) return 0.0f;
  ModelFunction* f = model->getFunctionById(code);
  // The fallback counts only when the model lacks the first function, not when that function's
  // output is 0; a fallback of 0 means there is none.
  if (!f && fallback) f = model->getFunctionById(fallback);
  return f ? float(f->output) * 0.00025f : 0.0f;
}

}  // namespace

void DeviceSimulate::serviceSimulator() {
  if (!simulator_->isEnabled()) return;
  Model* model = config.getModel();
  simulator_->setActuators(devicesimulateActuator(model, FUNC_AILERON, FUNC_CYCLIC_ROLL),
                           devicesimulateActuator(model, FUNC_ELEVATOR, FUNC_CYCLIC_ELEVATOR),
                           devicesimulateActuator(model, FUNC_RUDDER, FUNC_TAIL_ROTOR),
                           devicesimulateActuator(model, FUNC_THROTTLE, FUNC_NONE));
  simulator_->updateSim();
}

int DeviceSimulate::channelValues(uint16_t* values) const {
  using namespace korvan::busframe;
  if (!joystick_ || !joystick_->isOpen()) {
    for (int i = 0; i < kIdleChannels; ++i) values[i] = kChannelCentre;
    return kIdleChannels;
  }
  const JoystickAxisMap axes = joystick_->getCurrentAxes();
  int n = 0;
  // Six axes fill values 0 to 5 in the map's order and the rest are centred; axes beyond
  // kJoystickChannels are dropped.
  for (auto it = axes.cbegin(); it != axes.cend() && n < kJoystickChannels; ++it) values[n++] = axisToChannel(it.value());
  for (; n < kJoystickChannels; ++n) values[n] = kChannelCentre;
  return kJoystickChannels;
}

void DeviceSimulate::run(int16_t elapsedMs) {
  if (!port_) return;
  // A timeout is no fault here: the 1 ms wait below ends in one whenever the bus is quiet.
  if (port_->isOpen() && port_->error() != QSerialPort::NoError &&
      port_->error() != QSerialPort::TimeoutError) {
    qDebug() << port_->errorString();
    parameters_->setErrorString(tr("<b>Serial port error:</b><br>%1").arg(port_->errorString()));
    // Clears the name in the port and in the parameters alike, so the comparison below finds no
    // change and a failed port is not reopened on every tick.
    setSerialPort(QString());
  }
  const QString wanted = parameters_->portName();
  if (wanted != port_->portName()) setSerialPort(wanted);
  if (port_->isOpen()) {
    port_->waitForReadyRead(1);
    if (port_->bytesAvailable() > 0) readResponse();
  }
  serviceJoystick(elapsedMs);
  serviceSimulator();
  tick(elapsedMs);
}

void DeviceSimulate::tick(int16_t elapsedMs) {
  using namespace korvan::busframe;
  DeviceStruct* devices = &deviceSettings;
  devices->updateDevices(elapsedMs);
  uint8_t length = 0;
  const uint8_t* message = devices->getBufferNext(&length);
  // An answered message ends the tick without a frame, so no channel values go out either. This
  // comes before the port test, so simulated receivers work with no port open.
  if (message && length && simulate(message, length)) return;
  uint16_t channels[kJoystickChannels];
  const int count = channelValues(channels);
  uint8_t out[kMaxWrite];
  const int n = buildMasterWrite(out, channels, count, message, message ? length : 0);
  if (!port_ || !port_->isOpen() || n == 0) return;
  if (port_->write(reinterpret_cast<const char*>(out), n) > 0) port_->waitForBytesWritten(1);
}

void DeviceSimulate::readResponse() {
  const QByteArray bytes = port_->readAll();
  receiveBytes(reinterpret_cast<const uint8_t*>(bytes.constData()), int(bytes.size()));
}

void DeviceSimulate::receiveBytes(const uint8_t* data, int length) {
  using Result = korvan::busframe::FrameReader::Result;
  for (int i = 0; i < length; ++i) {
    switch (reader_.feed(data[i])) {
      case Result::Packet: {
        const int size = reader_.packetSize();
        // The range is tested on the int, before the cast: a size of 300 would pass as 44 in a
        // byte.
        if (size >= bus::kMinPacket && size <= bus::kMaxPacket &&
            deviceSettings.receivePacket(reader_.packet(), uint8_t(size)))
          servoReport(reader_.packet());
        break;
      }
      case Result::CrcError:
        printbuffer("CRC Error: ", reader_.frame(), uint8_t(reader_.frameSize() > 255 ? 255 : reader_.frameSize()));
        break;
      default:
        break;
    }
  }
}

void DeviceSimulate::servoReport(const uint8_t* packet) {
  // A servo report of a device on the wire also refreshes the model's chosen servo values, as
  // one relayed by the receiver does.
  const uint8_t n = packet[2];
  if (n <= 6) return;
  Model* m = config.getModel();
  // True when this call began the edit; an edit already under way is left for its owner to finish.
  const bool took = m->startEditingIf();
  m->parseIQSTelPacket(packet + 3, n);
  if (took) m->finishEditing(false);
}

void DeviceSimulate::setSerialPort(const QString& name) {
  if (port_->isOpen()) port_->close();
  port_->setPortName(name);
  parameters_->setPortName(name);
  // Ends the mutual calls: openSerial() comes back here with an empty name when the port can't be
  // opened.
  if (name.isEmpty()) return;
  qInfo() << "Set Port:" << name;
  openSerial();
}

void DeviceSimulate::openSerial() {
  if (!port_->isOpen() && !port_->open(QIODevice::ReadWrite)) {
    // The message is built first, as setSerialPort() then wipes the port name it quotes.
    parameters_->setErrorString(
        tr("Unable to open serial port %1.\nError: %2").arg(port_->portName(), port_->errorString()));
    setSerialPort(QString());
    return;
  }
  deviceSettings.reset(false);
  const qint32 baud = qint32(korvan::busframe::kBaudRate);
  bool ok = true;
  // Each setting is written only where it differs, and the first refusal skips the rest, so the
  // message below tells of that one.
  if (ok && port_->baudRate(QSerialPort::Input) != baud) ok = port_->setBaudRate(baud, QSerialPort::Input);
  if (ok && port_->baudRate(QSerialPort::Output) != baud) ok = port_->setBaudRate(baud, QSerialPort::Output);
  if (ok && port_->stopBits() != QSerialPort::OneStop) ok = port_->setStopBits(QSerialPort::OneStop);
  if (ok && port_->dataBits() != QSerialPort::Data8) ok = port_->setDataBits(QSerialPort::Data8);
  if (ok && port_->parity() != QSerialPort::NoParity) ok = port_->setParity(QSerialPort::NoParity);
  if (ok && port_->flowControl() != QSerialPort::NoFlowControl)
    ok = port_->setFlowControl(QSerialPort::NoFlowControl);
  if (ok && port_->isBreakEnabled()) ok = port_->setBreakEnabled(false);
  if (!ok) {
    parameters_->setErrorString(tr("Unable to set serial port parameters!\nError: %1").arg(port_->errorString()));
  }
  // Frames are binary: text mode would translate bytes that look like line ends.
  if (port_->isTextModeEnabled()) port_->setTextModeEnabled(false);
}
