// The serial link towards the device bus adapter. It lives in the serial thread: every tick
// it writes one channel frame carrying the next queued device request, parses the answers
// into the device list, passes live telemetry on, and, while no peer answers, cycles the
// port through the bus, the terminal device and the GPS logger. The GUI reaches it only
// through queued invocations and its signals.
#pragma once

#include "devices/device.h"
#include "devices/devicesettings.h"
#include "devices/lumexrecords.h"
#include "devices/sdcard.h"
#include "telemetry/telemetrymodel.h"
#include "devices/zetabusframe.h"
#include "desktop/sdljoystick.h"
#include "transmitter/transmitterwatcher.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QReadWriteLock>
#include <QSerialPort>
#include <QString>

class DeviceManager;
class RvMManager;
class DeviceUpdater;
class LumexImporter;
struct UpdatingStatus;
class SafeSerialPort;

// Port status shared with the GUI thread; every field is read and written under lock.
class SerialParameters : public QObject
{
    Q_OBJECT
public:
    explicit SerialParameters(QObject* parent = nullptr) : QObject(parent) {}

    mutable QReadWriteLock lock;
    QString portName;
    QString statusText;
    bool openStatus = false;

public slots:
    void setOpenStatus(bool open);
};

enum SerialState : int { StateBusMaster = 0, StateTerminal = 2, StateGpsLogger = 3, StateUpdater = 5 };

class SerialPortWrapper : public QObject
{
    Q_OBJECT
public:
    explicit SerialPortWrapper(QObject* parent = nullptr);
    ~SerialPortWrapper() override;

    SerialParameters* getParameters() const { return parameters; }
    SerialState getState() const { return state; }
    int getBaudRate() const;
    DeviceStruct* getDevices() const { return devices; }
    SDLJoystick* getJoystick() const { return joystick; }
    RvMManager* getRvMManager() const { return rvm; }
    DeviceUpdater* getUpdater() const { return updater; }
    LumexImporter* getLumexImporter() const { return gpsImporter; }
    // The protocol manager that runs the link in a state; null where the bus master itself does.
    DeviceManager* getManager(SerialState s) const;

    // One pass of the loop; the delay until the next one in milliseconds.
    int run();
    // Peer time-outs of the states that cycle on their own.
    static int stateTimeout(SerialState s) { return s == StateTerminal ? 1500 : 3000; }
    static constexpr int kResourceErrorLimit = 410;

signals:
    void error();
    void telemetryReceived(QByteArray data);
    void portOpenedStatus(bool status);
    void percentageChanged(int value);
    void detectedJoysticks(JoystickVector joysticks);
    void joystickUpdated(JoystickAxisMap axes);
    void deviceAdded(Vector<Device> devs);
    void deviceStateChanged(int devId, int state);
    // The configuration of the active bus device.
    void ZetaBusError(QString message);
    void ZetaBusValuesLoaded(DevParamVector params);
    void ZetaBusCommandConfirmed(int addr);
    void UpdaterUpdatingStatusChanged(UpdatingStatus status);
    void UpdaterDetectedFirmwares(QStringList firmwares);
    void UpdaterDetectedUpdateInfo(QStringList info);
    // Relayed from the terminal-device manager.
    void RvMaxelLogItemsLoaded(int result, QList<TelemetryDataPackage> logs);
    void RvMaxelLogItemStarted();
    void RvMaxelRecordsLoaded(SoundFATVector records);
    void RvMaxelSensorsDetected(QList<SensorData> sensors);
    void RvMaxelSoundFilesLoaded(SoundFATVector records);
    // Relayed from the GPS-logger importer.
    void LumexHeadersLoaded(LumexRecords records);
    void LumexRecordsLoaded(int result, QList<TelemetryDataPackage> logs);
    void LumexError(QString message);

public slots:
    void handleError(QSerialPort::SerialPortError code);
    void readResponse();
    void setPercentageLoaded(int percents);
    void setSerialPort(const QString& name);
    void detectJoysticks();
    void setJoystick(const QString& guid);
    void resetDevices(bool clearDevices);
    void resetDevices() { resetDevices(true); }
    void start();
    void setUpdateMode(bool enabled);
    void UpdaterRequestUpdateInfo(int index);
    void UpdaterRequestDeviceUpdate(int index);
    void UpdaterRequestDeviceUpdate(const QString& path);
    void setRvMMode(bool enabled);
    void RvMaxelReadFATRequest();
    void RvMaxelReadLogItems(QList<int> items);
    void setLumexMode(bool enabled);
    void LumexReadHeaders();
    void LumexReadRecords(QList<int> rows);
    void LumexCancelLoading();
    void setActiveDevice(DeviceSettings properties);
    void ZetaBusDeviceWrite(DevParamVector params);
    int ZetaBusDeviceExecCommand(int paramAddr, int value, int size);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void tick(qint64 elapsed);
    void openSerial();
    void goNextState();
    void changeState(SerialState next);
    void reportFailure(const QString& text);
    void takeLeftBytes();
    void frameReceived(const uint8_t* frame, unsigned length, bool fromDevice, bool crcOk);
    // The active device's configuration: answers, polling and writes, once per tick.
    void updateDeviceProperties(int16_t elapsed);
    void pollActiveDevice();
    void readZetaBusData(const uint8_t* data, int count, bool verify);
    void setZetaBusValuesLoaded();

    SafeSerialPort* port;
    SDLJoystick* joystick;
    SerialParameters* parameters;
    DeviceStruct* devices;
    RvMManager* rvm;
    DeviceUpdater* updater;
    LumexImporter* gpsImporter;
    TransmitterWatcher watcher;
    SerialState state = StateBusMaster;
    QElapsedTimer tickTimer;
    QElapsedTimer modeTimer;
    zetabus::Receiver receiver;
    int16_t resourceErrors = 0;
    bool terminalMode = false;
    bool gpsMode = false;
    bool updateMode = false;
    int percentage = -1;
    int timerId = 0;
    bool firstRun = true;
    // The first run opens the port the link was made with; a port set before it was opened then.
    bool openAtFirstRun = true;
    bool started = false;
    DeviceSettings activeSettings;
    uint32_t activeDeviceId = 0;
    // Once a device answered short, requests are sized for 20 answer bytes.
    bool shortAnswers = false;
    int pollCountdown = 0;
    bool writeRequested = false;
};
