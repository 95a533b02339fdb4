// The register table of one bus device: every register of its description with the values
// the bus master reads, settings export and import, and in test mode in-place editing.
#pragma once

#include "devices/device.h"
#include "devices/devicesettings.h"
#include "shell/dialogguard.h"

#include <QWidget>

class QPushButton;
class QTableView;
class SerialPortWrapper;
class ZetaBusTableModel;

class WidgetZetaBusParams : public QWidget
{
    Q_OBJECT
public:
    WidgetZetaBusParams(const Device& device, SerialPortWrapper* bus, QWidget* parent = nullptr);

    void buildMenu(bool checkVersion);
    ZetaBusTableModel* tableModel() const { return model; }
    QTableView* tableView() const { return view; }
    QPushButton* importButtonWidget() const { return importButton; }
    QPushButton* exportButtonWidget() const { return exportButton; }
    const DeviceSettings& currentSettings() const { return settings; }

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void ZetaBusError(QString error);
    void importData();
    void exportData();
    void serialPercentage(int percent);
    void checkLoaded(DevParamVector params);
    void writeParam(int paramId, int value);

private:
    SerialPortWrapper* bus;
    Device device;
    DeviceSettings settings;
    ZetaBusTableModel* model;
    QTableView* view;
    QPushButton* exportButton;
    QPushButton* importButton;
    // Its message boxes and file dialogs: a bus error during one closes the window after it.
    DialogGuard dialogs{this};
};
