// The workspace widget that lists the devices known to the serial link: bus devices with the
// devices on their ports, the terminal device, the GPS logger and transmitters on USB.
#pragma once

#include <QPointer>

#include "devices/device.h"
#include "shell/studiowidget.h"

#include <QIcon>
#include <QList>
#include <QTreeWidget>

namespace Transmitters {
// "major.minor" with two minor digits, and ".build" with four digits when there is a build.
QString getVersionFormated(const Device& device);
}

class WidgetDeviceTree : public StudioWidget<QTreeWidget>
{
    Q_OBJECT
public:
    explicit WidgetDeviceTree(QWidget* parent);

    void connectManager(WidgetManager* manager) override;
    int load(Vector<JsonKeyValue*>*) override { return 0; }
    int save(Json*, bool) override { return 0; }

    // Column 1 of a bus device: its id halves, firmware version and hardware id.
    static QString infoText(const Device& device);

signals:
    void sensorsReset();
    void deviceActivated(Device device, int code);

public slots:
    void updateItems(Vector<Device> devices);
    void customMenuRequested(QPoint pos);
    void resetSensors();
    void openProperties();
    void openParams();
    void doubleClickedItem(QModelIndex model);
    void onDeviceStateChanged(int devId, int state);

private:
    QTreeWidgetItem* createItem(const Device& device, QTreeWidgetItem* parent);
    void parseFolderElement(const Vector<Device>& devices, uint32_t parentId, QTreeWidgetItem* parentItem);
    void updateStatus(const QModelIndex& parent, uint32_t devId, int state);

    QIcon offlineIcon;
    QIcon onlineIcon;
    QIcon refreshIcon;
    // The hub's list of transmitters opened on their connection; the tree's own without a hub.
    QList<uint32_t>& opened();

    QList<uint32_t> openedTransmitters;
    QPointer<WidgetManager> hub;
};
