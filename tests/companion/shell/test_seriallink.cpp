#include "shell/config.h"
#include "devices/serialcombobox.h"
#include "devices/serialportwrapper.h"
#include "peerprocess.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QReadLocker>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The link against one end of a socat pseudo-terminal pair.
class SerialLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startPtyPair(pty));
        link = pty.link;
        peer = pty.peer;
    }

    static QString portName(SerialPortWrapper& wrapper)
    {
        QReadLocker locker(&wrapper.getParameters()->lock);
        return wrapper.getParameters()->portName;
    }
    static bool isOpen(SerialPortWrapper& wrapper)
    {
        QReadLocker locker(&wrapper.getParameters()->lock);
        return wrapper.getParameters()->openStatus;
    }

    PtyPair pty;
    QTemporaryDir& dir = pty.dir;
    QString link;
    QString peer;
};

TEST_F(SerialLinkTest, OpensClosesAndReportsAFailedOpen)
{
    SerialPortWrapper wrapper;
    wrapper.start();
    QSignalSpy status(&wrapper, &SerialPortWrapper::portOpenedStatus);
    QSignalSpy errors(&wrapper, &SerialPortWrapper::error);

    wrapper.setSerialPort(link);
    ASSERT_EQ(status.count(), 1);
    EXPECT_TRUE(status.last().first().toBool());
    EXPECT_TRUE(isOpen(wrapper));
    EXPECT_EQ(portName(wrapper), link);
    EXPECT_EQ(errors.count(), 0);

    wrapper.setSerialPort(QString());
    EXPECT_FALSE(status.last().first().toBool());
    EXPECT_FALSE(isOpen(wrapper));
    EXPECT_TRUE(portName(wrapper).isEmpty());

    wrapper.setSerialPort(dir.filePath(QStringLiteral("no-such-tty")));
    EXPECT_EQ(errors.count(), 1);
    EXPECT_FALSE(status.last().first().toBool());
    QReadLocker locker(&wrapper.getParameters()->lock);
    EXPECT_FALSE(wrapper.getParameters()->statusText.isEmpty());
}

// A port set before the link's first pass is tried once: the first pass does not open it again
// (a second "Unable to open" box for one choice).
TEST_F(SerialLinkTest, APortSetBeforeTheFirstPassIsTriedOnce)
{
    SerialPortWrapper wrapper;
    QSignalSpy errors(&wrapper, &SerialPortWrapper::error);
    wrapper.setSerialPort(dir.filePath(QStringLiteral("no-such-tty")));
    EXPECT_EQ(errors.count(), 1);
    wrapper.run();
    EXPECT_EQ(errors.count(), 1);
}

TEST_F(SerialLinkTest, SettingsReachTheLinkInItsThreadAndSaveItsPort)
{
    QDir().mkpath(Config::configLocation());
    Config::resetInstance();
    Config* config = Config::getInstance();
    Config::setSerialPort(link);
    QDeadlineTimer deadline(30000);
    while (!isOpen(*config->serialPort) && !deadline.hasExpired())
        QTest::qWait(10);
    EXPECT_TRUE(isOpen(*config->serialPort));
    ASSERT_EQ(Config::save(), 0);
    QFile file(config->configFilePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(QByteArray("\"Port\":\"") + link.toUtf8() + "\""));
    Config::resetInstance();
    QFile::remove(file.fileName());
}

TEST_F(SerialLinkTest, PortChooserStartsWithNoneAndSendsNothingWithoutALink)
{
    SerialComboBox unbound(nullptr, nullptr);
    ASSERT_GE(unbound.count(), 1);
    EXPECT_EQ(unbound.itemText(0), QStringLiteral("None"));
    unbound.setSerialPort();  // no link: nothing to call

    SerialPortWrapper wrapper;
    wrapper.start();
    SerialComboBox box(&wrapper, nullptr);
    QSignalSpy status(&wrapper, &SerialPortWrapper::portOpenedStatus);
    box.setCurrentIndex(0);
    box.setSerialPort();  // "None" while no port is set: nothing is asked
    QCoreApplication::sendPostedEvents();  // whatever was asked (queued) is handled
    EXPECT_EQ(status.count(), 0);

    wrapper.setSerialPort(link);
    box.setCurrentIndex(0);
    box.setSerialPort();  // "None" while a port is in use closes it (queued)
    QDeadlineTimer deadline(30000);
    while (isOpen(wrapper) && !deadline.hasExpired())
        QTest::qWait(10);
    EXPECT_FALSE(isOpen(wrapper));
}

TEST(SerialPortChooser, ListedLaterEndsAsOneListedAtOnce)
{
    SerialPortWrapper wrapper;
    wrapper.start();
    SerialComboBox later(&wrapper, nullptr, true);
    ASSERT_EQ(later.count(), 1);  // "None" until the event loop lists the ports
    EXPECT_EQ(later.itemText(0), QStringLiteral("None"));
    // Not before the box has been painted: a window's first frame does not wait for the list.
    QSignalSpy listed(later.model(), &QAbstractItemModel::rowsInserted);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(listed.count(), 0);
    later.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
    if (listed.count() == 0)
        ASSERT_TRUE(listed.wait(30000));

    SerialComboBox atOnce(&wrapper, nullptr);
    ASSERT_EQ(later.count(), atOnce.count());
    for (int i = 0; i < atOnce.count(); ++i) {
        EXPECT_EQ(later.itemText(i), atOnce.itemText(i));
        EXPECT_EQ(later.itemData(i), atOnce.itemData(i));
    }
    EXPECT_EQ(later.currentIndex(), atOnce.currentIndex());
}

}  // namespace
