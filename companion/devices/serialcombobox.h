// Drop-down list of the serial ports; the choice goes to the serial link by a queued call.
#pragma once

#include <QComboBox>

class SerialPortWrapper;

class SerialComboBox : public QComboBox
{
    Q_OBJECT
public:
    // With listLater the ports are listed from the event loop once the box has first been
    // painted (asking the system for them takes a while, and a window's first paint does not
    // wait for it); until then the list holds "None" only. Opening the list lists them at once.
    SerialComboBox(SerialPortWrapper* serial, QWidget* parent, bool listLater = false);
    // Unbound until setSerial (designer forms).
    explicit SerialComboBox(QWidget* parent = nullptr) : SerialComboBox(nullptr, parent) {}

    void setSerial(SerialPortWrapper* serial, bool listLater = false);
    void showPopup() override;

protected:
    bool event(QEvent* event) override;

public slots:
    void fillPortsInfo();
    void setSerialPort();

private:
    QString linkPortName() const;

    SerialPortWrapper* serial = nullptr;
    bool listOnPaint = false;
};
