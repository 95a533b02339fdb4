// Detection of a transmitter on USB from an injected block-device folder and mount table,
// over a volume laid out like corvina-sim's storage card.
#include "devices/widgetdevicetree.h"
#include "transmitter/transmitterwatcher.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Creates the missing folders and replaces the whole content of an existing file; the second call
// for the mount table relies on this to make a line vanish. The file is closed at the end of the
// function, so the watcher's thread can read the text from then on.
void writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Lays out one device the way Linux shows it under /sys/block: a "removable" flag and the vendor
// and model texts below "device".
void blockDevice(const QString& root, const char* name, const char* removable, const char* vendor, const char* model)
{
    const QString p = root + QLatin1Char('/') + QLatin1String(name);
    writeText(p + QStringLiteral("/removable"), removable);
    writeText(p + QStringLiteral("/device/vendor"), vendor);
    writeText(p + QStringLiteral("/device/model"), model);
}

TEST(TransmitterWatcher, FindsTheVolumeReadsItsIdentityAndNoticesItsRemoval)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString blockRoot = dir.filePath(QStringLiteral("sys/block"));
    // The first two devices each miss a single condition, so each condition is tested by itself.
    // The third differs from them in case, padding and a longer model text, and must match all the
    // same.
    blockDevice(blockRoot, "sda", "0\n", "Korvan\n", "Arvex Flash\n");         // not removable
    blockDevice(blockRoot, "sdc", "1\n", "Other   \n", "Arvex Flash\n");       // another maker
    blockDevice(blockRoot, "sdb", "1\n", "KORVAN  \n", "arvex flash disk\n");  // the transmitter
    // The volume: corvina-sim's card with its settings at the root and the identity file that
    // the firmware writes into "Config", mounted under a name with a space.
    const QString volume = dir.filePath(QStringLiteral("media/Arvex Card"));
    ASSERT_TRUE(QDir().mkpath(volume + QStringLiteral("/Config")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORVAN_CORVINA_DATA "/Config.jsn"), volume + QStringLiteral("/Config.jsn")));
    writeText(volume + QStringLiteral("/Config/.MCU_ID"),
              QString::asprintf("%s %05u:%05u HW=%04X BL=%04X SW=%04X\n", "GUI", 12345u, 57890u, 0x0F1Bu, 0x0102u,
                                0x0424u)
                  .toLatin1());
    // Fields of a mount table are separated by spaces, so a space inside a path is written as the
    // octal escape \040: "Arvex Card" becomes "Arvex\040Card".
    QByteArray escaped = volume.toUtf8().replace(" ", "\\040");
    const QString mounts = dir.filePath(QStringLiteral("mounts"));
    writeText(mounts, "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 " + escaped + " vfat rw 0 0\n");

    TransmitterWatcher watcher(20, blockRoot, mounts);
    QSignalSpy connected(&watcher, &TransmitterWatcher::transmitterConnected);
    QSignalSpy removed(&watcher, &TransmitterWatcher::transmitterRemoved);
    // Started only after both spies are attached, so the first signal cannot be missed.
    watcher.watcherThread.start();
    ASSERT_TRUE(connected.wait(30000));
    const Device d = connected.first().first().value<Device>();
    // The id is the last letter of the device name, 'b' for sdb, and the removal signal carries
    // the same one.
    EXPECT_EQ(d.id, uint32_t('b'));
    EXPECT_STREQ(d.name, "Korvan Mivor");
    // 3867 is the 0F1B of the identity line: 15 * 256 + 27.
    EXPECT_EQ(d.versionHW, 3867);
    EXPECT_EQ(d.versionH, 4);
    EXPECT_EQ(d.versionL, 24);
    EXPECT_EQ(d.build, 2191);
    EXPECT_EQ(d.devType, Transmitter);
    EXPECT_EQ(d.protocol, 1);
    // The stored path holds at most 31 characters and a longer one is cut, so only that much is
    // compared. It has the plain space again, not the escape.
    EXPECT_EQ(QByteArray(d.path), volume.toLatin1().left(31));
    EXPECT_EQ(Transmitters::getVersionFormated(d), QStringLiteral("4.24.2191"));
    auto data = d.userData.dynamicCast<TransmitterData>();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->fontInstalled);
    ASSERT_TRUE(data->mcuRowsValid);
    ASSERT_EQ(data->mcuRows.size(), 1);
    EXPECT_EQ(data->mcuRows[0].firstId, 12345);
    EXPECT_EQ(data->mcuRows[0].secondId, 57890);
    EXPECT_EQ(data->mcuRows[0].hw, 0x0F1B);

    // Unplugged: the mount line goes away.
    writeText(mounts, "/dev/sda1 / ext4 rw 0 0\n");
    ASSERT_TRUE(removed.wait(30000));
    EXPECT_EQ(removed.first().first().toUInt(), uint32_t('b'));
}

TEST(TransmitterWatcher, NamesAndMountEscapes)
{
    const struct
    {
        int hw;
        const char* name;
    } names[] = {{673, "Korvan Avrel"}, {680, "Korvan Gastrel"}, {652, "Korvan Hovic"}, {3867, "Korvan Mivor"},
                 {1, "Unknown Transmitter"}};
    // The last entry is a number that belongs to no known transmitter: it gives a fallback name
    // and not a null pointer.
    for (const auto& n : names)
        EXPECT_STREQ(Transmitters::nameForHardware(n.hw), n.name) << n.hw;
    // Octal escapes: \040 is 32, a space; \134 is 92, a backslash; \011 is 9, a tab. The backslash
    // produced by \134 is not read again as the start of another escape.
    EXPECT_EQ(Transmitters::decodeMountField(QStringLiteral("/media/a\\040b\\134c\\011")),
              QStringLiteral("/media/a b\\c\t"));
    // An escape needs three digits; with two it is left as it stands.
    EXPECT_EQ(Transmitters::decodeMountField(QStringLiteral("/x\\04")), QStringLiteral("/x\\04"));
}

}  // namespace
