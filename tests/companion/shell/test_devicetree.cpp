// The device explorer filled from device lists as the serial link reports them.
#include "devices/widgetdevicetree.h"
#include "shell/config.h"
#include "shell/widgetfactory.h"
#include "shell/widgetmanager.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTreeWidgetItem>

#include <string.h>

namespace {

// A parentId of 0 puts the device at the top level. Version, build and numExt are left to the
// tests that check them.
Device makeDevice(uint32_t id, const char* name, uint32_t parentId = 0, uint8_t parentPort = 0,
                  DeviceType type = BusDevice)
{
    Device d;
    d.id = id;
    strcpy_safe(d.name, sizeof d.name, name);
    d.parentId = parentId;
    d.parentPort = parentPort;
    d.devType = type;
    d.state = Online;
    return d;
}

// Top-level rows keep the order of this list, and the tests address them by position: in {bus, tx}
// the transmitter is row 1.
Vector<Device> listOf(std::initializer_list<Device> devices)
{
    Vector<Device> v(16, 16, true);
    for (const Device& d : devices)
        v.append(d);
    return v;
}

// QIcon has no comparison of its own, so icons are compared by the pixels they draw at 16 by 16.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(16).toImage();
}

TEST(DeviceTree, BuildsTheTreeFromTheList)
{
    Config::getInstance();
    WidgetDeviceTree tree(nullptr);
    Device parent = makeDevice(0x10, "HUB");
    parent.numExt = 2;
    Device child = makeDevice(0x20, "CHILD", 0x10, 1);
    Device freePort = makeDevice(0, "", 0x10, 2);
    // An entry with id 0 and this state stands for a port of the hub with nothing on it.
    freePort.state = Unidentified;
    // 131073 is 0x00020001; the low half is printed first, which gives [00001:00002].
    Device unnamed = makeDevice(131073, "");
    unnamed.versionH = 1;
    unnamed.versionL = 5;
    // The two bytes are printed in hex with a dot between them, A4.15, while the version's low
    // part is padded to two digits, 1.05.
    unnamed.versionHW = 0xA415;
    tree.updateItems(listOf({parent, child, freePort, unnamed}));

    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QTreeWidgetItem* hub = tree.topLevelItem(0);
    EXPECT_EQ(hub->text(0), QStringLiteral("HUB"));
    ASSERT_EQ(hub->childCount(), 1);  // the free port is not shown
    EXPECT_EQ(hub->child(0)->text(0), QStringLiteral("CHILD"));
    EXPECT_TRUE(hub->isExpanded());
    QTreeWidgetItem* second = tree.topLevelItem(1);
    // A device without a name gets a general label instead of an empty cell.
    EXPECT_EQ(second->text(0), QStringLiteral("Device"));
    EXPECT_EQ(second->text(1), QStringLiteral("ID: [00001:00002], Version  1.05, HW A4.15"));

    // A state change swaps the icon in place, children included.
    const QImage offline = iconImage(QIcon(QStringLiteral(":/Icons/Program/Resources/cancel16x16.png")));
    const QImage online = iconImage(QIcon(QStringLiteral(":/Icons/Program/Resources/li-fw16x16.png")));
    // Two null images compare equal, so a missing resource would let the icon checks below pass
    // without testing anything.
    ASSERT_FALSE(offline.isNull());
    ASSERT_FALSE(online.isNull());
    EXPECT_EQ(iconImage(hub->child(0)->icon(0)), online);
    tree.onDeviceStateChanged(0x20, Offline);
    EXPECT_EQ(iconImage(hub->child(0)->icon(0)), offline);
    EXPECT_EQ(iconImage(hub->icon(0)), online);
    EXPECT_EQ(tree.topLevelItem(0), hub);  // not rebuilt
}

TEST(DeviceTree, OpensATransmitterOnceAConnection)
{
    Config* config = Config::getInstance();
    // The settings singleton is shared with the other tests, so the old value is put back at the
    // end.
    const bool saved = config->autoOpenTx;
    config->autoOpenTx = true;
    WidgetDeviceTree tree(nullptr);
    QSignalSpy activated(&tree, &WidgetDeviceTree::deviceActivated);
    Device tx = makeDevice('b', "Korvan Mivor", 0, 0, Transmitter);
    tx.versionH = 5;
    tx.versionL = 3;
    tx.build = 12;
    const Device bus = makeDevice(0x30, "RX");
    tree.updateItems(listOf({bus, tx}));
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.first().at(0).value<Device>().id, uint32_t('b'));
    // The second argument tells the views apart: 0 for the usual window, 1 for the registers that
    // openParams() asks for.
    EXPECT_EQ(activated.first().at(1).toInt(), 0);
    // The build number is padded to four digits, so 12 becomes 0012.
    EXPECT_EQ(tree.topLevelItem(1)->text(1), QStringLiteral("Version 5.03.0012"));
    // The same list again is still the same connection and must not open the transmitter a second
    // time.
    tree.updateItems(listOf({bus, tx}));
    EXPECT_EQ(activated.count(), 1);
    // A list without the transmitter ends its connection, so the next list that has it counts as a
    // new one.
    tree.updateItems(listOf({bus}));  // unplugged
    tree.updateItems(listOf({bus, tx}));  // and back
    EXPECT_EQ(activated.count(), 2);
    // A build of 0 is left out, and only 5.03 remains.
    tx.build = 0;
    EXPECT_EQ(Transmitters::getVersionFormated(tx), QStringLiteral("5.03"));

    // Double click and the register view of a bus device.
    tree.setCurrentItem(tree.topLevelItem(0));
    tree.openParams();
    EXPECT_EQ(activated.last().at(1).toInt(), 1);
    EXPECT_EQ(activated.last().at(0).value<Device>().id, 0x30u);
    // A row is one device whichever column is hit.
    const int before = activated.count();
    // Emitting the view's own signal also tests the connection made inside the tree; the index is
    // row 1, the transmitter, in the Info column.
    emit tree.doubleClicked(tree.model()->index(1, 1));
    ASSERT_EQ(activated.count(), before + 1);
    EXPECT_EQ(activated.last().at(0).value<Device>().id, uint32_t('b'));
    EXPECT_EQ(activated.last().at(1).toInt(), 0);
    tree.setCurrentIndex(tree.model()->index(0, 1));
    tree.openParams();
    ASSERT_EQ(activated.count(), before + 2);
    EXPECT_EQ(activated.last().at(0).value<Device>().id, 0x30u);
    config->autoOpenTx = saved;
}

TEST(DeviceTree, ReachesTheHubAndIsMadeByTheFactory)
{
    Config::getInstance();
    TelemetryData telemetry;
    WidgetManager manager(&telemetry, nullptr);
    WidgetDeviceTree tree(nullptr);
    tree.connectManager(&manager);
    QSignalSpy activate(&manager, &WidgetManager::activateDeviceRequest);
    QSignalSpy reset(&manager, &WidgetManager::resetSensorsRequest);
    manager.deviceAdded(listOf({makeDevice(0x40, "ESC")}));
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    // The tree's activation has to come out as a request of the manager, which is what the spy
    // watches.
    tree.doubleClickedItem(tree.model()->index(0, 0));
    ASSERT_EQ(activate.count(), 1);
    tree.resetSensors();
    EXPECT_EQ(reset.count(), 1);
    // Resetting the sensors also empties the tree, besides passing the request on.
    EXPECT_EQ(tree.topLevelItemCount(), 0);

    IWidgetCreator* creator = WidgetFactory::getCreator(QStringLiteral("ZetaBusDevices"));
    ASSERT_NE(creator, nullptr);
    QWidget parent;
    IKorvanLeafWidget* leaf = creator->create(&parent);
    ASSERT_NE(leaf, nullptr);
    // The creator returns only an interface, so the cast checks which widget is behind it.
    EXPECT_NE(dynamic_cast<WidgetDeviceTree*>(leaf), nullptr);
}

// A change of model makes the workspace, and its device tree, anew while the transmitter stays
// plugged in: its wizard opened once for the connection, not once a tree.
TEST(DeviceTree, ATransmitterOpensOnceAConnectionWhateverTheTreesMadeMeanwhile)
{
    Config* config = Config::getInstance();
    const bool saved = config->autoOpenTx;
    config->autoOpenTx = true;
    TelemetryData telemetry;
    WidgetManager manager(&telemetry, nullptr);
    // The spy sits on the manager, which outlives each tree of the loop, so it counts requests
    // across all of them.
    QSignalSpy activate(&manager, &WidgetManager::activateDeviceRequest);
    const Device tx = makeDevice('b', "Korvan Mivor", 0, 0, Transmitter);
    const Device bus = makeDevice(0x30, "RX");
    for (int rebuild = 0; rebuild < 4; ++rebuild) {
        // This tree ends with each pass. Four trees see the same transmitter and one request comes
        // out, so what was already opened cannot be remembered in the tree alone.
        WidgetDeviceTree tree(nullptr);
        tree.connectManager(&manager);
        manager.deviceAdded(listOf({bus, tx}));
        ASSERT_EQ(tree.topLevelItemCount(), 2);
    }
    EXPECT_EQ(activate.count(), 1);

    // Unplugged and back: a new connection, one wizard more, in whichever tree is there.
    {
        WidgetDeviceTree tree(nullptr);
        tree.connectManager(&manager);
        // The tree that sees the transmitter leave is gone before the transmitter returns; the
        // next tree must still treat the return as a new connection.
        manager.deviceAdded(listOf({bus}));
    }
    WidgetDeviceTree tree(nullptr);
    tree.connectManager(&manager);
    manager.deviceAdded(listOf({bus, tx}));
    manager.deviceAdded(listOf({bus, tx}));
    // One request from the loop and one for the return; the repeated list adds none.
    EXPECT_EQ(activate.count(), 2);
    config->autoOpenTx = saved;
}

}  // namespace
