#include "devices/serialcombobox.h"

#include "devices/serialportwrapper.h"

#include <QEvent>
#include <QReadLocker>
#include <QSerialPortInfo>
#include <QStyle>
#include <QStyleOptionComboBox>

SerialComboBox::SerialComboBox(SerialPortWrapper* serial, QWidget* parent, bool listLater)
    : QComboBox(parent)
{
    setSerial(serial, listLater);
    connect(this, &QComboBox::textActivated, this, &SerialComboBox::setSerialPort);

    QStyleOptionComboBox option;
    option.initFrom(this);
    const int arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).width();
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("ttyUSB99_")) + arrow);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void SerialComboBox::setSerial(SerialPortWrapper* link, bool listLater)
{
    if (serial != nullptr)
        disconnect(serial, &SerialPortWrapper::portOpenedStatus, this, &SerialComboBox::fillPortsInfo);
    serial = link;
    if (listLater) {
        clear();
        addItem(tr("None"));
        listOnPaint = true;
        update();
    } else {
        fillPortsInfo();
    }
    if (serial != nullptr)
        connect(serial, &SerialPortWrapper::portOpenedStatus, this, &SerialComboBox::fillPortsInfo);
}

bool SerialComboBox::event(QEvent* event)
{
    // Queued: the frame this paint belongs to goes to the screen first.
    if (event->type() == QEvent::Paint && listOnPaint) {
        listOnPaint = false;
        QMetaObject::invokeMethod(this, &SerialComboBox::fillPortsInfo, Qt::QueuedConnection);
    }
    return QComboBox::event(event);
}

void SerialComboBox::showPopup()
{
    fillPortsInfo();
    QComboBox::showPopup();
}

QString SerialComboBox::linkPortName() const
{
    SerialParameters* parameters = serial->getParameters();
    QReadLocker locker(&parameters->lock);
    return parameters->portName;
}

void SerialComboBox::fillPortsInfo()
{
    listOnPaint = false;
    clear();
    addItem(tr("None"));
    const QString current = serial != nullptr ? linkPortName() : QString();
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        addItem(info.portName(), QStringList{info.portName(), info.description(), info.manufacturer()});
        if (!current.isEmpty() && info.portName() == current)
            setCurrentIndex(count() - 1);
    }
}

void SerialComboBox::setSerialPort()
{
    if (serial == nullptr)
        return;
    const QStringList data = currentData().toStringList();
    const QString linkPort = linkPortName();
    if (data.isEmpty()) {
        if (!linkPort.isEmpty())
            QMetaObject::invokeMethod(serial, "setSerialPort", Qt::QueuedConnection, Q_ARG(QString, QString()));
        return;
    }
    if (linkPort != data.first())
        QMetaObject::invokeMethod(serial, "setSerialPort", Qt::QueuedConnection, Q_ARG(QString, data.first()));
}
