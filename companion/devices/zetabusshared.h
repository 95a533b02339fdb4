// What the register table window and the configuration window of a bus device share:
// the version notice, settings files, releasing the device and the value forms.
#pragma once

#include "devices/device.h"
#include "devices/devicesettings.h"

#include <QString>

class DialogGuard;
class QWidget;
class SerialPortWrapper;

namespace ZetaBus {

// The device's name as shown in titles and messages.
QString deviceName(const Device& device);
// The notice for a device older than its description asks for; empty when it is current.
QString outdatedNotice(const Device& device, const DeviceSettings& settings);
// A parameter's value as an integer (0 until read) and as a float (NaN for a float that
// is not 4 bytes wide; 0 until read or for integers).
int32_t intValue(const DevParamMap& param);
float floatValue(const DevParamMap& param);
// Stores value in the parameter's width and marks it to be written.
void storeValue(DevParamMap& param, uint32_t value);

// Makes the description the bus master's active one (queued, by value).
void activate(SerialPortWrapper* bus, const DeviceSettings& settings);
// Writes the parameters (queued, by value).
void write(SerialPortWrapper* bus, const DevParamVector& params);
// When a device is loaded, resets the description and tells the bus master to let it go.
void release(SerialPortWrapper* bus, DeviceSettings& settings);

// The save dialog and export of the settings; false when nothing was written. The dialogs run
// as the window's own: a window that is closing meanwhile does nothing after them.
bool exportSettings(QWidget* parent, DialogGuard& dialogs, DeviceSettings& settings);
// The open dialog and import; on success the writable parameters that the file set, in
// description order, go to *written. False when cancelled or failed (with a message).
bool importSettings(QWidget* parent, DialogGuard& dialogs, DeviceSettings& settings, DevParamVector* written);

}  // namespace ZetaBus
