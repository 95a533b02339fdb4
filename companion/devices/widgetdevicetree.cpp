#include "devices/widgetdevicetree.h"

#include "devices/serialportwrapper.h"
#include "shell/config.h"
#include "shell/widgetmanager.h"
#include "telemetry/telemetrydata.h"

#include <QHeaderView>
#include <QMenu>
#include <QStyle>

QString Transmitters::getVersionFormated(const Device& device)
{
    QString text = QStringLiteral("%1.%2").arg(device.versionH).arg(device.versionL, 2, 10, QLatin1Char('0'));
    if (device.build != 0)
        text += QStringLiteral(".%1").arg(device.build, 4, 10, QLatin1Char('0'));
    return text;
}

WidgetDeviceTree::WidgetDeviceTree(QWidget* parent)
    : StudioWidget<QTreeWidget>(parent)
    , offlineIcon(QStringLiteral(":/Icons/Program/Resources/cancel16x16.png"))
    , onlineIcon(QStringLiteral(":/Icons/Program/Resources/li-fw16x16.png"))
    , refreshIcon(style()->standardIcon(QStyle::SP_BrowserReload))
{
    setHeaderLabels({tr("Device"), tr("Info")});
    header()->setSectionResizeMode(QHeaderView::Interactive);
    setExpandsOnDoubleClick(false);
    setRootIsDecorated(false);
    setMinimumSize(200, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &WidgetDeviceTree::customMenuRequested);
    connect(this, &QAbstractItemView::doubleClicked, this, &WidgetDeviceTree::doubleClickedItem);
    connect(Config::getInstance()->serialPort, &SerialPortWrapper::deviceStateChanged, this,
            &WidgetDeviceTree::onDeviceStateChanged);
}

QList<uint32_t>& WidgetDeviceTree::opened()
{
    return hub ? hub->openedTransmitters : openedTransmitters;
}

void WidgetDeviceTree::connectManager(WidgetManager* manager)
{
    hub = manager;
    connect(manager, &WidgetManager::deviceAddedRequest, this, &WidgetDeviceTree::updateItems);
    connect(this, &WidgetDeviceTree::sensorsReset, manager, &WidgetManager::sensorsReset);
    connect(this, &WidgetDeviceTree::deviceActivated, manager, &WidgetManager::deviceActivated);
    QMetaObject::invokeMethod(Config::getInstance()->serialPort, "resetDevices", Qt::QueuedConnection,
                              Q_ARG(bool, false));
}

QString WidgetDeviceTree::infoText(const Device& device)
{
    return tr("ID: [%1:%2], Version %3, HW %4")
        .arg(device.id & 0xFFFF, 5, 10, QLatin1Char('0'))
        .arg(device.id >> 16, 5, 10, QLatin1Char('0'))
        .arg(TelemetryDataPackage::formatID(uint16_t(device.versionH * 256 + device.versionL)))
        .arg(TelemetryDataPackage::formatID(device.versionHW));
}

void WidgetDeviceTree::updateItems(Vector<Device> devices)
{
    clear();
    QList<uint32_t> stillThere;
    QList<uint32_t>& openedList = opened();
    for (uint32_t id : std::as_const(openedList)) {
        for (const Device& d : devices) {
            if (d.devType == Transmitter && d.id == id) {
                stillThere.append(id);
                break;
            }
        }
    }
    openedList = stillThere;
    parseFolderElement(devices, 0, nullptr);
    resizeColumnToContents(0);
}

QTreeWidgetItem* WidgetDeviceTree::createItem(const Device& device, QTreeWidgetItem* parent)
{
    QTreeWidgetItem* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setData(0, Qt::UserRole, QVariant::fromValue(device));
    return item;
}

void WidgetDeviceTree::parseFolderElement(const Vector<Device>& devices, uint32_t parentId,
                                          QTreeWidgetItem* parentItem)
{
    for (const Device& d : devices) {
        if (d.parentId != parentId || d.id == 0)
            continue;
        // A device listed as its own parent would never end.
        if (d.id == parentId)
            continue;
        QTreeWidgetItem* item = createItem(d, parentItem);
        const QString name = QString::fromLatin1(d.name, int(qstrnlen(d.name, sizeof d.name)));
        item->setText(0, name.isEmpty() ? tr("Device") : name);
        item->setIcon(0, d.state == Offline ? offlineIcon : onlineIcon);
        item->setExpanded(true);
        if (d.devType == Transmitter) {
            item->setText(1, tr("Version %1").arg(Transmitters::getVersionFormated(d)));
            if (Config::getInstance()->autoOpenTx && !opened().contains(d.id)) {
                opened().append(d.id);
                emit deviceActivated(d, 0);
            }
        } else {
            item->setText(1, infoText(d));
        }
        parseFolderElement(devices, d.id, item);
    }
}

void WidgetDeviceTree::onDeviceStateChanged(int devId, int state)
{
    updateStatus(QModelIndex(), uint32_t(devId), state);
}

void WidgetDeviceTree::updateStatus(const QModelIndex& parent, uint32_t devId, int state)
{
    QAbstractItemModel* m = model();
    for (int row = 0; row < m->rowCount(parent); row++) {
        const QModelIndex index = m->index(row, 0, parent);
        const QVariant data = index.data(Qt::UserRole);
        if (!data.canConvert<Device>())
            break;
        if (data.value<Device>().id == devId) {
            if (QTreeWidgetItem* item = itemFromIndex(index))
                item->setIcon(0, state == Offline ? offlineIcon : onlineIcon);
        }
        updateStatus(index, devId, state);
    }
}

void WidgetDeviceTree::doubleClickedItem(QModelIndex model)
{
    // The device is kept in the first column; a row is one device whichever column is hit.
    const QVariant data = model.siblingAtColumn(0).data(Qt::UserRole);
    if (data.canConvert<Device>())
        emit deviceActivated(data.value<Device>(), 0);
}

void WidgetDeviceTree::openProperties()
{
    doubleClickedItem(currentIndex());
}

void WidgetDeviceTree::openParams()
{
    const QVariant data = currentIndex().siblingAtColumn(0).data(Qt::UserRole);
    if (data.canConvert<Device>())
        emit deviceActivated(data.value<Device>(), 1);
}

void WidgetDeviceTree::resetSensors()
{
    clear();
    emit sensorsReset();
}

void WidgetDeviceTree::customMenuRequested(QPoint pos)
{
    QMenu menu(tr("Connected devices"), this);
    const QModelIndex index = indexAt(pos).siblingAtColumn(0);
    const QVariant data = index.data(Qt::UserRole);
    if (index.isValid() && data.canConvert<Device>()) {
        setCurrentIndex(index);
        QFont bold = menu.font();
        bold.setBold(true);
        if (data.value<Device>().devType == BusDevice) {
            QAction* edit = menu.addAction(tr("Edit properties..."), this, &WidgetDeviceTree::openProperties);
            edit->setStatusTip(tr("Opens device properties dialog"));
            edit->setFont(bold);
            QAction* regs = menu.addAction(tr("Show all registers"), this, &WidgetDeviceTree::openParams);
            regs->setStatusTip(tr("Displays all device registers"));
        } else {
            QAction* open = menu.addAction(tr("Open device dialog..."), this, &WidgetDeviceTree::openProperties);
            open->setStatusTip(tr("Opens device dialog"));
            open->setFont(bold);
        }
    }
    QAction* refresh = menu.addAction(refreshIcon, tr("Refresh sensors"), this, &WidgetDeviceTree::resetSensors);
    refresh->setStatusTip(tr("Refresh sensor list"));
    menu.exec(viewport()->mapToGlobal(pos));
}
