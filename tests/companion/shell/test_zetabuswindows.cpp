// The register table and the configuration window of a bus device against the scripted
// peer with a register memory on a socat pseudo-terminal pair: values read, edits and
// commands written byte for byte, settings files, and the device released on close.
#include "devices/serialportwrapper.h"
#include "devices/widgetzetabusconfig.h"
#include "devices/widgetzetabusparams.h"
#include "devices/zetabustablemodel.h"
#include "peerprocess.h"
#include "shell/config.h"
#include "testsupport.h"
#include "zetatestdevice.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMetaMethod>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// A float's bits, as a 4-byte register holds them.
uint32_t zetaFloatBits(float f)
{
    uint32_t bits;
    memcpy(&bits, &f, sizeof bits);
    return bits;
}

DevParamMap zetaReport(uint16_t addr, uint8_t size, uint32_t value, uint16_t flags = 0)
{
    DevParamMap p;
    p.addr = addr;
    p.size = size;
    p.value = value;
    p.state = uint16_t(ParamLoaded | flags);
    return p;
}

class ZetaTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeZetaTestDescription(dir.path()));
        Device device = zetaTestDevice();
        ASSERT_EQ(settings.loadDeviceSettings(&device), 0);
        model.setZetaBusData(settings);
    }
    void TearDown() override
    {
        DeviceSettings::setDevicesFolder(QString());
        Config::getInstance()->checkDev = false;
    }
    QString text(int row, int column) const { return model.index(row, column).data().toString(); }

    QTemporaryDir dir;
    DeviceSettings settings;
    ZetaBusTableModel model;
};

TEST_F(ZetaTableTest, ShowsRegistersWithAddressesValuesAndFlags)
{
    ASSERT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.columnCount(), 5);
    EXPECT_EQ(text(0, 0), QStringLiteral("  16\t[0x0010]"));
    EXPECT_EQ(text(5, 0), QStringLiteral("4660\t[0x1234]"));
    EXPECT_EQ(text(2, 1), QStringLiteral("4"));
    EXPECT_EQ(text(1, 2), QStringLiteral("Gain"));
    EXPECT_EQ(text(3, 2), QStringLiteral("---"));
    EXPECT_EQ(text(2, 3), QStringLiteral("-"));
    EXPECT_EQ(text(2, 4), QStringLiteral("RWF"));
    EXPECT_EQ(text(5, 4), QStringLiteral("RC"));
    EXPECT_EQ(model.headerData(2, Qt::Vertical).toInt(), 3);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Value"));

    model.ZetaBusValuesLoaded({zetaReport(44, 4, zetaFloatBits(1.5f), ParamFloat), zetaReport(16, 1, 0xFD),
                               zetaReport(50, 2, 0xFFFF)});
    EXPECT_EQ(text(2, 3), QStringLiteral("1.500"));
    EXPECT_EQ(text(0, 3), QStringLiteral("-3"));
    EXPECT_EQ(text(4, 3), QStringLiteral("-1"));
}

TEST_F(ZetaTableTest, OnlyReadWritableRegistersThatWereReadAreEditableInTestMode)
{
    const QModelIndex gain = model.index(1, 3);
    EXPECT_FALSE(model.isIndexEditable(gain));  // not read yet
    model.ZetaBusValuesLoaded({zetaReport(40, 2, 7), zetaReport(50, 2, 1)});
    EXPECT_TRUE(model.isIndexEditable(gain));
    EXPECT_FALSE(model.isIndexEditable(model.index(4, 3)));  // read only
    EXPECT_FALSE(model.isIndexEditable(model.index(1, 2)));
    EXPECT_FALSE(model.flags(gain) & Qt::ItemIsEditable);
    Config::getInstance()->checkDev = true;
    EXPECT_TRUE(model.flags(gain) & Qt::ItemIsEditable);

    // An edit asks for the write but shows the value only when the device reports it.
    QSignalSpy changed(&model, &ZetaBusTableModel::paramChanged);
    EXPECT_FALSE(model.setData(gain, QStringLiteral("abc")));
    EXPECT_TRUE(model.setData(gain, QStringLiteral("300")));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().at(0).toInt(), 2);
    EXPECT_EQ(changed.first().at(1).toInt(), 300);
    EXPECT_EQ(text(1, 3), QStringLiteral("7"));
}

TEST_F(ZetaTableTest, ReportsRepaintOnlyTheChangedRange)
{
    QSignalSpy repaint(&model, &QAbstractItemModel::dataChanged);
    model.ZetaBusValuesLoaded({zetaReport(44, 4, zetaFloatBits(1000.0f), ParamFloat)});
    ASSERT_EQ(repaint.size(), 1);
    repaint.clear();
    // Less than 1/100000 of the value apart: unchanged.
    model.ZetaBusValuesLoaded({zetaReport(44, 4, zetaFloatBits(1000.005f), ParamFloat)});
    EXPECT_TRUE(repaint.isEmpty());
    model.ZetaBusValuesLoaded({zetaReport(44, 4, zetaFloatBits(1000.5f), ParamFloat)});
    EXPECT_EQ(repaint.size(), 1);
    repaint.clear();
    // Rows 1 and 5 change: one signal over rows 1 to 5 of the value column.
    model.ZetaBusValuesLoaded({zetaReport(4660, 2, 3), zetaReport(999, 2, 1), zetaReport(40, 2, 9)});
    ASSERT_EQ(repaint.size(), 1);
    EXPECT_EQ(repaint.first().at(0).toModelIndex(), model.index(1, 3));
    EXPECT_EQ(repaint.first().at(1).toModelIndex(), model.index(5, 3));
    repaint.clear();
    model.ZetaBusValuesLoaded({zetaReport(4660, 2, 3)});
    EXPECT_TRUE(repaint.isEmpty());
    model.ZetaBusValuesLoaded({});
    EXPECT_TRUE(repaint.isEmpty());
}

class ZetaBusWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }
    void SetUp() override
    {
        ASSERT_TRUE(startPtyPair(pty));
        ASSERT_TRUE(writeZetaTestDescription(pty.dir.path()));
        peerLog = pty.dir.filePath(QStringLiteral("peer.log"));
        ASSERT_TRUE(startZetaBusPeer(peer, pty, QStringLiteral("registers"), peerLog));
        bus.setSerialPort(pty.link);
        bus.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bus.getDevices()->getDeviceState(kZetaPeerId) == Online; }, 30000));
        device = *bus.getDevices()->getDeviceById(kZetaPeerId);
    }
    void TearDown() override
    {
        DeviceSettings::setDevicesFolder(QString());
        if (peer.state() != QProcess::NotRunning) {
            peer.kill();
            peer.waitForFinished(5000);
        }
    }
    QByteArray log() const
    {
        QFile f(peerLog);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs a step of a device window until `done`. On a loaded machine the peer can miss the
    // bus master's time-out: the device drops and the window closes after its "Device
    // disconnected" box. The device comes back with the next scan and the step begins again
    // (`again` set: the caller opens a new window), a few times at most. False when the step
    // never got done or the window closed for another reason.
    template <typename Window>
    bool runWindowStep(ModalDriver& driver, QPointer<Window>& window, const std::function<void(bool again)>& begin,
                       const std::function<bool()>& done)
    {
        const auto dropped = [&] {
            const qsizetype before = driver.boxes.size();
            driver.boxes.removeIf([](const ModalDriver::Box& b) { return b.text == kDropped; });
            return driver.boxes.size() != before;
        };
        for (int attempt = 0; attempt < 5; attempt++) {
            if (attempt > 0) {
                if (!QTest::qWaitFor([&] { return bus.getDevices()->getDeviceState(kZetaPeerId) == Online; }, 30000))
                    return false;
                device = *bus.getDevices()->getDeviceById(kZetaPeerId);
            }
            begin(attempt > 0);
            if (!QTest::qWaitFor([&] { return window.isNull() || done(); }, 30000))
                return false;
            if (!window.isNull())
                return true;
            if (!dropped())
                return false;
        }
        return false;
    }
    static constexpr const char* kDropped = "Zeta Bus: Device disconnected";

    PtyPair pty;
    QProcess peer;
    QString peerLog;
    SerialPortWrapper bus;
    Device device;
};

TEST_F(ZetaBusWindowTest, ConfigPagesShowValuesWriteEditsAndRunCommands)
{
    ModalDriver driver;
    // The window closes itself on a bus error and takes its scene along: nothing of it is held
    // past a wait but through the window's guarded pointer.
    QPointer<WidgetZetaBusConfig> window;
    const auto closeLeft = qScopeGuard([&] { delete window.data(); });
    const auto root = [&]() -> QObject* { return window ? window->rootObject() : nullptr; };
    const auto page1 = [&] {
        QObject* r = root();
        return r ? r->property("componentArray").toMap().value(QStringLiteral("ID1")).toList() : QVariantList();
    };
    const auto gain = [&]() -> QObject* {
        const QVariantList items = page1();
        return items.size() > 1 ? items[1].value<QObject*>() : nullptr;
    };
    const auto complete = [&] { return root() && root()->property("percentLoaded").toInt() == 100; };
    const auto open = [&] {
        window = new WidgetZetaBusConfig(device, &bus);
        window->show();
    };
    // A new window after a drop, loaded before the step is repeated.
    const auto reopen = [&] {
        open();
        (void)QTest::qWaitFor(complete, 30000);  // the step checks the outcome itself
    };
    ASSERT_TRUE(runWindowStep(driver, window, [&](bool) { open(); },
                              [&] { return complete() && gain() && gain()->property("pValue").toInt() == 0x1234; }));
    ASSERT_EQ(page1().size(), 15);
    EXPECT_FALSE(root()->property("loading").toBool());
    ASSERT_NE(gain()->findChild<QObject*>(QStringLiteral("spin")), nullptr);

    // An edit in the int box goes out as a write of the register.
    const auto edit = [&](bool again) {
        if (again)
            reopen();
        if (QObject* spin = gain() ? gain()->findChild<QObject*>(QStringLiteral("spin")) : nullptr)
            spin->setProperty("value", 1234);
    };
    ASSERT_TRUE(runWindowStep(driver, window, edit, [&] { return log().contains("write 0028 d204"); }))
        << log().constData();

    // A confirmed command runs once and moves to its page when the device confirms it.
    driver.onBox([](QMessageBox* box) {
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
            yes->click();
        else
            box->done(0);
    });
    const auto command = [&](bool again) {
        if (again)
            reopen();
        driver.boxes.clear();
        if (window)
            window->executeCommand(1, 7, 0, 2, -1);
    };
    ASSERT_TRUE(runWindowStep(driver, window, command,
                              [&] { return log().contains("write 01f4 07") && window && window->pages().size() == 2; }))
        << log().constData();
    EXPECT_EQ(window->pages().last().page, 2);
    EXPECT_FALSE(window->pending().waiting);
    EXPECT_EQ(driver.boxes.size(), 1);

    // Closing releases the device: commands are refused afterwards.
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 30000));
    // The release reaches the bus as a queued call.
    QCoreApplication::sendPostedEvents(&bus, QEvent::MetaCall);
    EXPECT_EQ(bus.ZetaBusDeviceExecCommand(500, 7, 1), 1);
}

TEST_F(ZetaBusWindowTest, RegisterTableExportsImportsAndRefusesForeignFiles)
{
    ModalDriver driver;
    QPointer<WidgetZetaBusParams> window;
    const auto closeLeft = qScopeGuard([&] { delete window.data(); });
    const auto loaded = [&] {
        return window && window->exportButtonWidget()->isEnabled() &&
               window->tableModel()->index(1, 3).data().toString() == QStringLiteral("4660");
    };
    const auto open = [&] {
        window = new WidgetZetaBusParams(device, &bus);
        window->show();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Zeta Bus Device Properties: TESTDEV"));
        EXPECT_FALSE(window->exportButtonWidget()->isEnabled());
    };
    ASSERT_TRUE(runWindowStep(driver, window, [&](bool) { open(); }, loaded));
    EXPECT_TRUE(window->importButtonWidget()->isEnabled());
    ZetaBusTableModel* model = window->tableModel();
    EXPECT_EQ(model->index(2, 3).data().toString(), QStringLiteral("3.750"));

    // Export: the writable registers with what the device reported.
    const QString file = pty.dir.filePath(QStringLiteral("gain.jsn"));
    driver.answerFile(file);
    window->exportButtonWidget()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 30000));
    ASSERT_FALSE(window.isNull());
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    QByteArray text = exported.readAll();
    exported.close();
    EXPECT_TRUE(text.contains("[40,4660]")) << text.constData();
    EXPECT_EQ(Config::getInstance()->exportDir, file);

    // Import of an edited file: the values go to the device.
    text.replace("[48,7]", "[48,300]");
    ASSERT_TRUE(exported.open(QIODevice::WriteOnly | QIODevice::Truncate));
    exported.write(text);
    exported.close();
    const auto import = [&](bool again) {
        if (again) {
            open();
            (void)QTest::qWaitFor([&] { return window && window->importButtonWidget()->isEnabled(); }, 30000);
        }
        driver.answerFile(file);
        if (window)
            window->importButtonWidget()->click();
    };
    ASSERT_TRUE(runWindowStep(driver, window, import, [&] { return log().contains("2c01"); })) << log().constData();
    EXPECT_TRUE(driver.boxes.isEmpty());

    // A file of another hardware: the import message, and nothing more is written.
    ASSERT_TRUE(text.contains("\"HW\":[42005]")) << text.constData();
    QByteArray foreign = text;
    foreign.replace("42005", "42006");
    const QString other = pty.dir.filePath(QStringLiteral("other.jsn"));
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(foreign);
    f.close();
    // The write of the import restarts the progress: the buttons wait for its end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window || window->importButtonWidget()->isEnabled(); }, 30000));
    ASSERT_FALSE(window.isNull());
    const int writesBefore = log().count("write ");
    driver.answerFile(other);
    window->importButtonWidget()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.boxes.isEmpty(); }, 30000));
    EXPECT_EQ(driver.boxes.first().text,
              QStringLiteral("<b>Unable to import device<br> configuration from a file:</b><ul><li>%1</li></ul>").arg(other));
    // A write asked for would reach the bus in a tick or two: the peer sees 25 more frames.
    QCoreApplication::sendPostedEvents(&bus, QEvent::MetaCall);
    const qsizetype frames = log().count('\n');
    ASSERT_TRUE(QTest::qWaitFor([&] { return log().count('\n') >= frames + 25; }, 20000));
    EXPECT_EQ(log().count("write "), writesBefore);

    // A bus error closes the window after its message.
    driver.boxes.clear();
    emit bus.ZetaBusError(QStringLiteral("Zeta Bus: Device disconnected"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 30000));
    ASSERT_EQ(driver.boxes.size(), 1);
    EXPECT_EQ(driver.boxes.first().title, QStringLiteral("Device error"));
}


// A device that falls silent while one of its window's dialogs is open: the "Device
// disconnected" box comes over the dialog and is answered, then the dialog; the window closes
// once its dialog has returned, and does nothing with the dialog's answer.
struct SilentUnderDialogCase
{
    const char* name;
    bool configWindow;
    // Opens the dialog from the window (as the user's click does, through the QML page for the
    // configuration window).
    std::function<void(QWidget* window)> open;
    // The file the held file dialog is answered with (none: cancel).
    const char* answer;
    // The message box the dialog itself is (empty: a file dialog).
    const char* heldBox;
};

void PrintTo(const SilentUnderDialogCase& c, std::ostream* os)
{
    *os << c.name;
}

class ZetaBusSilentUnderDialogTest : public ZetaBusWindowTest,
                                     public ::testing::WithParamInterface<SilentUnderDialogCase>
{
};

void clickTableButton(QWidget* window, bool import)
{
    auto* table = static_cast<WidgetZetaBusParams*>(window);
    (import ? table->importButtonWidget() : table->exportButtonWidget())->click();
}

// Emits a QML item's clicked signal, so that its handler runs as a click's would.
void clickPageItem(QWidget* window, const std::function<QObject*(QObject* root)>& find, const QVariantList& args)
{
    QObject* root = static_cast<WidgetZetaBusConfig*>(window)->rootObject();
    QObject* item = root ? find(root) : nullptr;
    ASSERT_NE(item, nullptr);
    const QMetaObject* meta = item->metaObject();
    QMetaMethod clicked;
    for (int i = 0; i < meta->methodCount(); i++)
        if (meta->method(i).name() == "clicked")
            clicked = meta->method(i);
    ASSERT_TRUE(clicked.isValid());
    QGenericArgument a[5];
    QList<QVariant> values = args;
    for (int i = 0; i < values.size() && i < 5; i++)
        a[i] = QGenericArgument(values[i].typeName(), values[i].constData());
    ASSERT_TRUE(clicked.invoke(item, Qt::DirectConnection, a[0], a[1], a[2], a[3], a[4]));
}

// A click on a link of the menu bar of the pages.
std::function<void(QWidget*)> clickPageLink(const char* name)
{
    return [name](QWidget* w) {
        clickPageItem(w, [name](QObject* r) { return r->findChild<QObject*>(QLatin1String(name)); },
                      {0, QString(), 0, 0});
    };
}

TEST_P(ZetaBusSilentUnderDialogTest, TheWindowClosesAfterItsDialogReturns)
{
    const SilentUnderDialogCase& c = GetParam();
    ModalDriver driver;
    QPointer<QWidget> window;
    const auto closeLeft = qScopeGuard([&] { delete window.data(); });
    const auto loaded = [&] {
        if (c.configWindow) {
            auto* pages = static_cast<WidgetZetaBusConfig*>(window.data());
            return pages && pages->rootObject() && pages->rootObject()->property("percentLoaded").toInt() == 100;
        }
        auto* table = static_cast<WidgetZetaBusParams*>(window.data());
        return table && table->importButtonWidget()->isEnabled();
    };
    QPointer<WidgetZetaBusConfig> pages;
    QPointer<WidgetZetaBusParams> table;
    const auto open = [&](bool) {
        if (c.configWindow)
            window = new WidgetZetaBusConfig(device, &bus);
        else
            window = new WidgetZetaBusParams(device, &bus);
        window->show();
    };
    if (c.configWindow)
        ASSERT_TRUE(runWindowStep(
            driver, pages, [&](bool again) { open(again), pages = static_cast<WidgetZetaBusConfig*>(window.data()); },
            loaded));
    else
        ASSERT_TRUE(runWindowStep(
            driver, table, [&](bool again) { open(again), table = static_cast<WidgetZetaBusParams*>(window.data()); },
            loaded));
    driver.boxes.clear();

    // The foreign file of the import error box; the file of the file dialog's answer.
    const QString foreign = pty.dir.filePath(QStringLiteral("foreign.jsn"));
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[{\"Type\":\"Params\",\"HW\":[1],\"Data\":[[40,4660]]}]");
    f.close();
    const QString answer = c.answer ? pty.dir.filePath(QString::fromLatin1(c.answer)) : QString();
    driver.answerFile(QString::fromLatin1(c.heldBox).isEmpty() ? answer : foreign);

    const auto dropAnswered = [&] {
        for (const ModalDriver::Box& b : driver.boxes)
            if (b.text == QLatin1String(kDropped))
                return true;
        return false;
    };
    bool silenced = false;
    driver.hold([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && box->text() == QLatin1String(kDropped))
            return false;
        const bool held = QString::fromLatin1(c.heldBox).isEmpty() ? qobject_cast<QFileDialog*>(modal) != nullptr
                                                                   : box && box->text().startsWith(QLatin1String(c.heldBox));
        if (!held || dropAnswered())
            return false;
        if (!silenced) {
            silenced = true;
            peer.kill();
            peer.waitForFinished(5000);
        }
        return true;
    });
    QTimer::singleShot(0, window, [&] { c.open(window); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 60000));
    EXPECT_TRUE(silenced);
    QStringList seen;
    for (const ModalDriver::Box& b : driver.boxes)
        seen << b.text;
    const std::string all = seen.join(QLatin1Char('\n')).toStdString();
    // One drop box, the held box if it was one, and nothing more: no import error, no export.
    EXPECT_EQ(seen.removeAll(QLatin1String(kDropped)), 1) << all;
    const QString held = QString::fromLatin1(c.heldBox);
    ASSERT_EQ(seen.size(), held.isEmpty() ? 0 : 1) << all;
    if (!held.isEmpty())
        EXPECT_TRUE(seen.first().startsWith(held)) << all;
    if (c.answer != nullptr && std::string(c.answer) == "export.jsn")
        EXPECT_FALSE(QFile::exists(answer));
}

INSTANTIATE_TEST_SUITE_P(
    DeviceWindows, ZetaBusSilentUnderDialogTest,
    ::testing::Values(
        SilentUnderDialogCase{"TableImport", false, [](QWidget* w) { clickTableButton(w, true); }, "foreign.jsn", ""},
        SilentUnderDialogCase{"TableExport", false, [](QWidget* w) { clickTableButton(w, false); }, "export.jsn", ""},
        SilentUnderDialogCase{"TableImportError", false, [](QWidget* w) { clickTableButton(w, true); }, nullptr,
                              "<b>Unable to import device"},
        SilentUnderDialogCase{"PagesImport", true,
                              clickPageLink("importLink"),
                              "foreign.jsn", ""},
        SilentUnderDialogCase{"PagesExport", true,
                              clickPageLink("exportLink"),
                              "export.jsn", ""},
        SilentUnderDialogCase{"PagesCommandQuestion", true,
                              [](QWidget* w) {
                                  clickPageItem(
                                      w,
                                      [](QObject* r) {
                                          const QVariantList items = r->property("componentArray")
                                                                         .toMap()
                                                                         .value(QStringLiteral("ID1"))
                                                                         .toList();
                                          return items.size() > 13 ? items[13].value<QObject*>() : nullptr;
                                      },
                                      {1, 7, 0, 2, -1});
                              },
                              nullptr, "<b>Execude command?"}),
    [](const ::testing::TestParamInfo<SilentUnderDialogCase>& info) { return std::string(info.param.name); });

}  // namespace
