#include "devices/zetabusshared.h"

#include "devices/serialportwrapper.h"
#include "shell/config.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaObject>

#include <cmath>
#include <limits>
#include <string.h>

namespace ZetaBus {

QString deviceName(const Device& device)
{
    return QString::fromLatin1(device.name, int(qstrnlen(device.name, sizeof device.name)));
}

QString outdatedNotice(const Device& device, const DeviceSettings& settings)
{
    const bool older = device.versionH < settings.requiredMajor
        || (device.versionH == settings.requiredMajor && device.versionL < settings.requiredMinor);
    if (!older)
        return QString();
    const auto hex = [](int v, int width) { return QStringLiteral("%1").arg(v, width, 16, QLatin1Char('0')); };
    return QObject::tr("Please update your device <ul><li>%1 Version %2.%3 <i>(Required %4.%5)</i></li></ul>")
        .arg(deviceName(device), hex(device.versionH, 1), hex(device.versionL, 2), hex(settings.requiredMajor, 1),
             hex(settings.requiredMinor, 2));
}

int32_t intValue(const DevParamMap& param)
{
    return param.knownValue();
}

float floatValue(const DevParamMap& param)
{
    if (!(param.state & ParamLoaded) || !(param.state & ParamFloat))
        return 0.0f;
    if (param.size != 4)
        return std::numeric_limits<float>::quiet_NaN();
    float f;
    memcpy(&f, &param.value, sizeof f);
    return f;
}

void storeValue(DevParamMap& param, uint32_t value)
{
    param.value = param.size == 1 ? (value & 0xFFu) : param.size == 2 ? (value & 0xFFFFu) : value;
    param.state |= ParamWritePending;
}

void activate(SerialPortWrapper* bus, const DeviceSettings& settings)
{
    if (bus)
        QMetaObject::invokeMethod(bus, "setActiveDevice", Qt::QueuedConnection,
                                  Q_ARG(DeviceSettings, settings));
}

void write(SerialPortWrapper* bus, const DevParamVector& params)
{
    if (bus)
        QMetaObject::invokeMethod(bus, "ZetaBusDeviceWrite", Qt::QueuedConnection,
                                  Q_ARG(DevParamVector, params));
}

void release(SerialPortWrapper* bus, DeviceSettings& settings)
{
    if (settings.deviceId == 0)
        return;
    settings.reset();
    activate(bus, settings);
}

namespace {
const char* const kZetaBusFilter = QT_TRANSLATE_NOOP("ZetaBus", "JSON files (*.jsn);;All files(*.*)");

QString zetaStartFolder()
{
    return QFileInfo(Config::getInstance()->exportDir).absolutePath();
}
}  // namespace

bool exportSettings(QWidget* parent, DeviceSettings& settings)
{
    const QString path = QFileDialog::getSaveFileName(parent, QObject::tr("Open Zeta Bus for export"), zetaStartFolder(),
                                                      QCoreApplication::translate("ZetaBus", kZetaBusFilter));
    if (path.isEmpty())
        return false;
    Config::getInstance()->exportDir = QFileInfo(path).absoluteFilePath();
    if (settings.exportDevice(path.toLocal8Bit().constData(), settings.name.c_str()) != 0) {
        QMessageBox::critical(parent, QObject::tr("Error"),
                              QObject::tr("<b>Unable to export device<br> configuration to a file:</b><ul><li>%1</li></ul>")
                                  .arg(path.toHtmlEscaped()));
        return false;
    }
    return true;
}

bool importSettings(QWidget* parent, DeviceSettings& settings, DevParamVector* written)
{
    const QString path = QFileDialog::getOpenFileName(parent, QObject::tr("Open Zeta Bus exported data"), zetaStartFolder(),
                                                      QCoreApplication::translate("ZetaBus", kZetaBusFilter));
    if (path.isEmpty())
        return false;
    Config::getInstance()->exportDir = QFileInfo(path).absoluteFilePath();
    if (settings.importDevice(path.toLocal8Bit().constData()) != 0) {
        QMessageBox::critical(parent, QObject::tr("Error"),
                              QObject::tr("<b>Unable to import device<br> configuration from a file:</b><ul><li>%1</li></ul>")
                                  .arg(path.toHtmlEscaped()));
        return false;
    }
    written->clear();
    for (int i = 0; DevParamMap* p = settings.getDeviceParam(i); i++)
        if ((p->state & ParamWrite) && (p->state & ParamWritePending))
            written->append(*p);
    return true;
}

}  // namespace ZetaBus
